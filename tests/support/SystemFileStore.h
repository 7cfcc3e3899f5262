// The file primitives of the system the tests run on, for the tests that hold on every system:
// Win32FileStore on Windows, PosixFileStore elsewhere. Link ${tarvello_system_files}.
#pragma once

#ifdef _WIN32
#include "win32/Win32FileStore.h"
#else
#include "posix/PosixFileStore.h"
#endif

namespace tarvello::test {

#ifdef _WIN32
using SystemFileStore = Win32FileStore;
#else
using SystemFileStore = PosixFileStore;
#endif

} // namespace tarvello::test
