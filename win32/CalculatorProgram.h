// The program on Windows once the process-wide objects are made: start-up, the calculator window
// in the thread's message loop, shutdown.
#pragma once

#include "app/Startup.h"
#include "window/DesktopServices.h"

namespace tarvello {

// Starts the program (Program::start), builds the calculator window and opens it (minimized
// when the program was started so: see firstShow in win32/FramePlacement.h), delivers the
// thread's messages through Win32WindowSurface::deliver until the window's run is over (or a
// WM_QUIT comes), closes the window and finishes the program. At the end of the session the
// window is closed and the program finished from inside WM_ENDSESSION, before it is answered,
// since Windows ends the process then. Returns the exit code: 0.
int runCalculatorProgram(const ProgramParts& parts, DesktopServices& desktop);

} // namespace tarvello
