// The thread's message loop, kept on a fiber of its own beside the program's flow, so that the
// end of the Windows session can run the rest of the program from inside the message that
// announces it: Windows ends the process as soon as WM_ENDSESSION has been answered, and the
// program must have saved the window's placement and put the desktop's drag-full-windows
// setting back by then.
#pragma once

#include <windows.h>

#include <functional>

namespace tarvello::messageloop {

// Delivers one message: examines it, then translates and dispatches it unless it was taken.
using Deliver = std::function<void(MSG&)>;

// Runs `program` on a fiber of its own, and the thread's message loop on the thread's own
// fiber: whenever the program waits for events (runUntil), the loop delivers them. Returns the
// program's result; an exception leaving the program is thrown again here. Where no fiber can
// be had, the program runs on the thread as it is.
int runProgram(const std::function<int()>& program);

// Delivers the thread's messages through `deliver` until `ended` is true; whoever sets it also
// posts a message to one of the thread's windows, so that the loop looks again. Under
// runProgram the loop of the thread's fiber delivers them; elsewhere (a test) a loop here. A
// WM_QUIT ends the wait as well.
void runUntil(const bool& ended, const Deliver& deliver);

// For a message handled by the loop of runProgram once the program's `ended` has been set:
// runs the program on to its end (or to its next wait) before returning. Does nothing outside
// runProgram or while the program is not waiting.
void finishProgram();

} // namespace tarvello::messageloop
