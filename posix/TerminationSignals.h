// The signals that end a program politely, turned into something an event loop can watch.
#pragma once

namespace tarvello {

// SIGTERM (sent by desktops at logout and by `kill`), SIGHUP (a closed terminal) and SIGINT
// (Ctrl+C) are caught from watchTerminationSignals() on, instead of ending the process on the
// spot, and each arrival makes a pipe readable, so that the program can close its window and
// save its settings as after any other close request. A signal that is ignored when the
// program starts (nohup ignores SIGHUP) stays ignored.
//
// Returns the pipe's reading end (non-blocking, closed on exec), or -1 when the pipe cannot be
// made: the signals then keep their default action. Call once, before any other thread starts.
int watchTerminationSignals();

// Empties the pipe; true when at least one of the signals had arrived since the last call.
bool takeTerminationSignals(int fd);

} // namespace tarvello
