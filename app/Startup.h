// The program's start-up and shutdown around the calculator window.
#pragma once

#include "app/DesktopParameters.h"
#include "app/ErrorReporter.h"
#include "app/SettingsFile.h"

#include <cstdint>
#include <string_view>

namespace tarvello {

inline constexpr std::string_view kSettingsFileName = "tarvello.INI";

// The process-wide objects, as the program's entry hands them in.
struct ProgramParts {
    ErrorReporter& errors;
    SettingsFile& settings;
    DesktopParameters& desktop;
};

// Start-up and shutdown around the calculator window, which the program's entry opens, runs in
// the platform's own event loop and closes between them:
//   start():  1. the error reporter starts with no procedure registered;
//             2. the settings file is opened on "tarvello.INI";
//             3. the drag-full-windows setting is read, and switched off only if it is exactly
//                on, for this session only (the change is announced, not kept in the user's
//                profile, so that a program that never finishes changes the desktop at most
//                until the next logon);
//   (the calculator window opens, runs until its window has closed, and saves its placement)
//   finish(): 4. the setting is switched back on only if this program switched it off,
//                whatever happened to it meanwhile;
//             5. the settings file is closed, which writes its bookkeeping section.
// finish() does its work once, however often it is called: the end of the desktop session may
// finish the program from inside the event loop, which then ends and finishes it again.
class Program {
public:
    explicit Program(const ProgramParts& parts) : m_parts(parts) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void start();
    // Returns the process's exit code: 0, however the window was closed and whether or not the
    // settings file could be written.
    int finish();

private:
    ProgramParts m_parts;
    std::int32_t m_savedDragFullWindows = 0; // stays 0 when the setting cannot be read
    bool m_started = false;
    bool m_finished = false;
};

} // namespace tarvello
