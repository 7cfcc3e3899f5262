#include "app/ErrorReporter.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

namespace tarvello {

namespace {

using Names = std::vector<std::string>;

// Every thread's names live in one process-wide list, and each thread holds a pointer to its
// own: a thread_local with a destructor is not safe at the end of a thread where thread-local
// storage is emulated (mingw-w64 may free it before the destructor runs, and the destructor then
// frees whatever took its place). A thread's names go when its last one is withdrawn; those of a
// thread that ended with names registered stay until the process ends.
std::mutex g_namesMutex;
std::list<Names> g_names;
thread_local Names* t_names = nullptr;

Names& namesOfThisThread()
{
    if (t_names == nullptr) {
        const std::lock_guard lock(g_namesMutex);
        t_names = &g_names.emplace_back();
    }
    return *t_names;
}

void forgetNamesOfThisThread()
{
    if (t_names == nullptr)
        return;
    const std::lock_guard lock(g_namesMutex);
    g_names.remove_if([](const Names& names) { return &names == t_names; });
    t_names = nullptr;
}

} // namespace

void ErrorReporter::prepare()
{
    forgetNamesOfThisThread();
}

void ErrorReporter::registerProcedure(std::string_view name)
{
    namesOfThisThread().emplace_back(name);
}

void ErrorReporter::withdrawProcedure(std::string_view name)
{
    if (t_names == nullptr)
        return;
    Names& names = *t_names;
    const auto last = std::find(names.rbegin(), names.rend(), name);
    if (last != names.rend())
        names.erase(std::next(last).base());
    if (names.empty())
        forgetNamesOfThisThread();
}

std::string ErrorReporter::activeProcedure() const
{
    return t_names == nullptr || t_names->empty() ? std::string() : t_names->back();
}

} // namespace tarvello
