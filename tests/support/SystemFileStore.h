// The file primitives of the system the tests run on, for the tests that hold on every system:
// Win32FileStore on Windows, PosixFileStore elsewhere. Link ${tarvello_system_files}.
#pragma once

#include <string>
#include <string_view>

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

// The text with each LF in the line break that the system's store ends a new file's lines with
// (CR LF on Windows): what a new file written there holds.
inline std::string withSystemLineBreaks(std::string_view text)
{
    const std::string_view lineBreak = SystemFileStore().lineBreak();
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

} // namespace tarvello::test
