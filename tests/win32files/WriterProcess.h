// The test program as a child process of itself, for the tests between processes: a writer
// that ends at once (leaving its process id to no running process), and writers of many keys
// that start together.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

namespace tarvello::test {

// A writer: the test program as a child process of itself; ended (if still running) and waited
// for when the object goes.
class WriterProcess {
public:
    // Starts the test program with `arguments` after its path; throws when it cannot start.
    explicit WriterProcess(const std::wstring& arguments);
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;
    ~WriterProcess();

    DWORD id() const { return m_id; }
    // The exit code once the process has ended, waiting at most `milliseconds`; -1 when it has
    // not ended by then.
    long long wait(DWORD milliseconds);

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// Runs the role main.cpp finds in the command line and returns the process's exit code, or -1
// when the command line names no role (then the program runs the tests).
int runChildRole();

// Arguments for a child that ends at once.
std::wstring endingAtOnce();
// Arguments for a child that waits until the manual-reset event `start` is set (at most a
// minute), then stores "W<writer>_<i>" = "<i * 7>" for i below `keys` in section "Main" of
// `file`, one write each, and ends with 0 when every write succeeded.
std::wstring writingKeys(const std::filesystem::path& file, int writer, int keys,
                         const std::wstring& start);

} // namespace tarvello::test
