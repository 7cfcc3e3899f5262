/*
 * Runs the program on Windows: starts it, builds the frame and, if a window was made, joins a
 * Win32WindowSurface and a CalculatorWindow to it, delivers messages through the surface until its
 * run is over or GetMessageW fails or returns WM_QUIT, then closes the window.
 */
#include "win32/CalculatorProgram.h"

#include "win32/CalculatorFrame.h"
#include "win32/Win32WindowSurface.h"
#include "window/CalculatorWindow.h"

#include <windows.h>

namespace tarvello {

int runCalculatorProgram(const ProgramParts& parts, DesktopServices& desktop)
{
    Program program(parts);
    program.start();
    VatFields fields = startFields();
    CalculatorFrame frame;
    if (frame.handle() != nullptr) { // else no window could be made: nothing to run
        Win32WindowSurface surface(frame);
        surface.setStartupCommand(startupShowCommand());
        CalculatorWindow window(surface, fields, {desktop, parts.settings, parts.errors});
        surface.attach(window, [&program] { program.finish(); });
        window.open();
        MSG message{};
        while (!surface.isRunOver() && GetMessageW(&message, nullptr, 0, 0) > 0)
            surface.deliver(message);
        window.close();
    }
    // Reached also when no window could be made, so the program started above is finished either
    // way.
    return program.finish();
}

} // namespace tarvello
