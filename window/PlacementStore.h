// Where the calculator window keeps its placement between runs.
#pragma once

#include "window/WindowPlacement.h"

#include <string_view>

namespace tarvello {

// Saves and restores a window's placement under a section name. The settings file implements
// it; the window receives it from the program's entry and never looks it up itself. Neither
// operation reports a failure.
class PlacementStore {
public:
    virtual ~PlacementStore() = default;

    // Applies a placement saved by an earlier run, if there is one.
    virtual void restoreWindow(std::string_view section, WindowPlacement& window) = 0;
    // Saves the window's present placement.
    virtual void saveWindow(std::string_view section, WindowPlacement& window) = 0;
};

} // namespace tarvello
