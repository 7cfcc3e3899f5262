#include "app/ErrorReporter.h"

#include <algorithm>
#include <vector>

namespace tarvello {

namespace {

thread_local std::vector<std::string> t_procedures;

} // namespace

void ErrorReporter::prepare()
{
    t_procedures.clear();
}

void ErrorReporter::registerProcedure(std::string_view name)
{
    t_procedures.emplace_back(name);
}

void ErrorReporter::withdrawProcedure(std::string_view name)
{
    const auto last = std::find(t_procedures.rbegin(), t_procedures.rend(), name);
    if (last != t_procedures.rend())
        t_procedures.erase(std::next(last).base());
}

std::string ErrorReporter::activeProcedure() const
{
    return t_procedures.empty() ? std::string() : t_procedures.back();
}

} // namespace tarvello
