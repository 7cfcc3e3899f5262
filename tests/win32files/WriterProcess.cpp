/*
 * Starts the test program again as a child process and, in that child, runs the role its command
 * line names. The parent builds the arguments with endingAtOnce or writingKeys and hands them to
 * WriterProcess, which launches this program's own path. main calls runChildRole before any test,
 * so a child reads its role from the second argument and never runs the tests. A writer waits on a
 * named event so that several writers start together.
 */
#include "WriterProcess.h"

#include "app/ProfileFile.h"
#include "win32/Win32FileStore.h"
#include "win32/WindowsPaths.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <shellapi.h>

namespace tarvello::test {

namespace {

constexpr std::wstring_view kEnd = L"--child-end";
constexpr std::wstring_view kWriteKeys = L"--child-write-keys";

std::wstring quoted(const std::wstring& argument)
{
    return L"\"" + argument + L"\"";
}

std::wstring thisProgram()
{
    // GetModuleFileNameW returns the full buffer size when it had to cut the path short, so only a
    // shorter length is a whole path; otherwise the buffer doubles, as in 260 then 520.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length
            = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw std::runtime_error("the test program's path cannot be had");
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int writeKeys(const std::vector<std::wstring>& arguments)
{
    // Program path, role, file, writer, keys and event name make six. Exit codes: 3 for the wrong
    // count, 4 for no event, 5 when the wait fails or times out, 1 when a write fails.
    if (arguments.size() != 6)
        return 3;
    const std::string file = narrowPath(arguments[2]);
    const int writer = std::stoi(arguments[3]);
    const int keys = std::stoi(arguments[4]);
    const HANDLE start = ::OpenEventW(SYNCHRONIZE, FALSE, arguments[5].c_str());
    if (start == nullptr)
        return 4;
    const DWORD waited = ::WaitForSingleObject(start, 60000);
    ::CloseHandle(start);
    if (waited != WAIT_OBJECT_0)
        return 5;
    Win32FileStore files;
    for (int i = 0; i < keys; ++i) {
        // Writer 2 at i = 3 stores "W2_3" = "21".
        const std::string key = "W" + std::to_string(writer) + "_" + std::to_string(i);
        if (!writeProfileString(files, file, "Main", key, std::to_string(i * 7)))
            return 1;
    }
    return 0;
}

} // namespace

WriterProcess::WriterProcess(const std::wstring& arguments)
{
    const std::wstring program = thisProgram();
    // CreateProcessW may write into the command line, so it is a mutable copy; the quoted path
    // keeps a path with spaces as one argument.
    std::wstring commandLine = quoted(program) + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         nullptr, &startup, &process)
        == 0)
        throw std::runtime_error("the child process cannot be started");
    ::CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_id = process.dwProcessId;
}

WriterProcess::~WriterProcess()
{
    // A negative wait(0) means the child has not ended, so it is killed with code 99 before its
    // handle closes.
    if (wait(0) < 0) {
        ::TerminateProcess(m_process, 99);
        ::WaitForSingleObject(m_process, 10000);
    }
    ::CloseHandle(m_process);
}

long long WriterProcess::wait(DWORD milliseconds)
{
    DWORD code = 0;
    if (::WaitForSingleObject(m_process, milliseconds) != WAIT_OBJECT_0
        || ::GetExitCodeProcess(m_process, &code) == 0)
        return -1;
    // The DWORD code is widened to long long, so no exit code can equal the -1 for a timeout.
    return code;
}

int runChildRole()
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> list(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    if (!list || count < 2)
        return -1;
    const std::vector<std::wstring> arguments(list.get(), list.get() + count);
    if (arguments[1] == kEnd)
        return 0;
    if (arguments[1] == kWriteKeys)
        return writeKeys(arguments);
    return -1;
}

std::wstring endingAtOnce()
{
    return std::wstring(kEnd);
}

std::wstring writingKeys(const std::filesystem::path& file, int writer, int keys,
                         const std::wstring& start)
{
    // The file and event name are quoted so that spaces in them survive CommandLineToArgvW.
    return std::wstring(kWriteKeys) + L" " + quoted(file.native()) + L" " + std::to_wstring(writer)
        + L" " + std::to_wstring(keys) + L" " + quoted(start);
}

} // namespace tarvello::test
