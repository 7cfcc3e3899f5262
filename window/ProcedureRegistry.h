// The error reporter as the window sees it: which procedure is active.
#pragma once

#include <string_view>

namespace tarvello {

// Keeps, per thread, the name of the procedure that is active, so that a message could name
// where it arose. The program's entry hands the process-wide error reporter in.
class ProcedureRegistry {
public:
    virtual ~ProcedureRegistry() = default;

    virtual void registerProcedure(std::string_view name) = 0;
    virtual void withdrawProcedure(std::string_view name) = 0;
};

} // namespace tarvello
