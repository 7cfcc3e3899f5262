// A stand-in for tarvello.exe in the installer's tests: a window of the calculator's class
// ("TarvelloCalculator", titled "Tarvello") that does nothing but end when it is asked to close,
// as the real one does, so that the installer can be tested without the real window.
//
// With the environment variable TARVELLO_STAND_IN_LOG naming a file, it appends "started <pid>"
// to it once its window is there and "closed <pid>" when a close request (WM_CLOSE) ends it, as
// the real program saves its placement then. Started with the argument "refuse", it ignores
// close requests: a copy that will not close.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

bool g_refuse = false;

void log(const char* what)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TARVELLO_STAND_IN_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string line = std::string(what) + " " + std::to_string(GetCurrentProcessId()) + "\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (g_refuse)
            return 0;
        log("closed");
        DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    g_refuse = std::strstr(commandLine, "refuse") != nullptr;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TarvelloCalculator";
    if (RegisterClassW(&windowClass) == 0)
        return 1;
    const HWND window
        = CreateWindowExW(0, L"TarvelloCalculator", L"Tarvello",
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                          CW_USEDEFAULT, 260, 240, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, show);
    log("started");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
