// The program's start-up and shutdown around the calculator window.
#pragma once

#include "app/DesktopParameters.h"
#include "app/ErrorReporter.h"
#include "app/SettingsFile.h"

#include <functional>
#include <string_view>

namespace tarvello {

inline constexpr std::string_view kSettingsFileName = "tarvello.INI";

// The process-wide objects and the calculator, as the program's entry hands them in.
struct ProgramParts {
    ErrorReporter& errors;
    SettingsFile& settings;
    DesktopParameters& desktop;
    // Runs the calculator window until it has closed; its response does not matter.
    std::function<void()> runCalculator;
};

// Start-up, the window, shutdown, in this order:
//   1. the error reporter starts with no procedure registered;
//   2. the settings file is opened on "tarvello.INI";
//   3. the drag-full-windows setting is read, and switched off only if it is exactly on
//      (keeping the change in the profile and announcing it);
//   4. the calculator runs until its window has closed (it saves its own placement);
//   5. the setting is switched back on only if this program switched it off, whatever
//      happened to it meanwhile;
//   6. the settings file is closed, which writes its bookkeeping section.
// Returns the process's exit code: 0, however the window was closed and whether or not the
// settings file could be written.
int runProgram(const ProgramParts& parts);

} // namespace tarvello
