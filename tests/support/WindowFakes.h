// Fakes for what the calculator window is handed: a placement store and a procedure registry
// that record what they were asked.
#pragma once

#include "window/PlacementStore.h"
#include "window/ProcedureRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvello::test {

class FakePlacementStore final : public PlacementStore {
public:
    std::vector<std::string> calls; // "restore Main", "save Main"
    // Run on restore, to apply a placement of the test's choosing.
    std::function<void(WindowPlacement&)> onRestore;
    // What the window looked like when it was saved.
    struct Saved {
        bool maximized, minimized;
        int x, y, width, height;
    };
    std::vector<Saved> saved;

    void restoreWindow(std::string_view section, WindowPlacement& window) override
    {
        calls.push_back("restore " + std::string(section));
        if (onRestore)
            onRestore(window);
    }
    void saveWindow(std::string_view section, WindowPlacement& window) override
    {
        calls.push_back("save " + std::string(section));
        saved.push_back({window.isMaximized(), window.isMinimized(), window.x(), window.y(),
                         window.clientWidth(), window.clientHeight()});
    }
};

class FakeProcedures final : public ProcedureRegistry {
public:
    std::vector<std::string> calls; // "register Main", "withdraw Main"

    void registerProcedure(std::string_view name) override
    {
        calls.push_back("register " + std::string(name));
    }
    void withdrawProcedure(std::string_view name) override
    {
        calls.push_back("withdraw " + std::string(name));
    }
};

} // namespace tarvello::test
