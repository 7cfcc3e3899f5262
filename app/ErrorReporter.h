// The process-wide error reporter: which procedure is active, per thread.
#pragma once

#include "window/ProcedureRegistry.h"

#include <string>
#include <string_view>

namespace tarvello {

// Keeps, for each thread, the names of the procedures that are active, so that a message
// could name the procedure in which it arose. Nothing in the calculator reports through it:
// it shows no message and writes no log. Names nest: withdrawing a name makes the one
// registered before it active again.
class ErrorReporter final : public ProcedureRegistry {
public:
    // Starts with no procedure registered on the calling thread.
    void prepare();

    void registerProcedure(std::string_view name) override;
    // Withdraws the most recent registration of the name on this thread; a name that is not
    // registered changes nothing.
    void withdrawProcedure(std::string_view name) override;

    // The active procedure on this thread, or an empty text.
    std::string activeProcedure() const;
};

} // namespace tarvello
