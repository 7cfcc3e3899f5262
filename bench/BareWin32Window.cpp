// The floor of the Windows start-up benchmark (bench/startup-windows): a Win32 window with the
// same kinds and number of controls as the calculator (push buttons, labels, two edit fields,
// two etched panels, a group box with two radio buttons, three icon buttons with tooltips, a
// flat text button), built the plainest way: CreateWindowEx at fixed pixel positions, the
// default GUI font, the system's own icon, no layout units, no owner drawing, no subclassing, no
// settings. Its one resource is the calculator's manifest (BareWin32Window.rc), so that its
// controls are the same ones: the themed common controls of version 6, at the same DPI
// awareness. (Without it Windows gives a program the unthemed controls of old, which draw in a
// fraction of the time under Wine.) Typing goes to the second edit field, as it goes to the
// amount field in the calculator; Esc does nothing, the close box and "Close" end it.
#include <windows.h>

#include <commctrl.h>

namespace {

constexpr int kClose = 1;

HWND g_window = nullptr;
HFONT g_font = nullptr;

HWND add(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width,
         int height, int id = 0)
{
    const HWND control = CreateWindowExW(
        0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, g_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
    return control;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kClose && HIWORD(wParam) == BN_CLICKED)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&classes);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    windowClass.lpszClassName = L"BareWin32Window";
    RegisterClassExW(&windowClass);

    g_window = CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 window",
                               WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 270, 270, nullptr,
                               nullptr, instance, nullptr);
    if (g_window == nullptr)
        return 1;
    g_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    // 22 controls in all. A close button, a label, an edit field and its unit:
    add(WC_BUTTONW, L"Close", WS_TABSTOP | BS_PUSHBUTTON, 8, 6, 48, 27, kClose);
    add(WC_STATICW, L"Rate:", 0, 82, 12, 50, 16);
    add(WC_EDITW, L"25.00", WS_BORDER | ES_LEFT, 159, 13, 52, 16);
    add(WC_STATICW, L"%", 0, 217, 15, 12, 16);
    // a panel with a label, an edit field, a button and a group box with two radio buttons:
    add(WC_STATICW, nullptr, SS_ETCHEDFRAME, 8, 52, 238, 78);
    add(WC_STATICW, L"Amount:", 0, 15, 72, 40, 16);
    const HWND amount = add(WC_EDITW, L"0.00", WS_TABSTOP | WS_BORDER | ES_LEFT, 58, 72, 90, 16);
    add(WC_BUTTONW, L"Calculate", WS_TABSTOP | BS_PUSHBUTTON, 57, 96, 68, 21);
    add(WC_BUTTONW, L"Mode", BS_GROUPBOX, 162, 58, 76, 54);
    const HWND first = add(WC_BUTTONW, L"including", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                           168, 74, 66, 15);
    add(WC_BUTTONW, L"excluding", BS_AUTORADIOBUTTON, 168, 92, 66, 15);
    SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
    // a panel with three rows of a caption, a value and a button with an icon and a tooltip:
    add(WC_STATICW, nullptr, SS_ETCHEDFRAME, 8, 139, 238, 63);
    const HWND tooltip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, g_window, nullptr, instance, nullptr);
    const HICON icon = LoadIconW(nullptr, IDI_INFORMATION);
    for (int row = 0; row < 3; ++row) {
        const int y = 144 + row * 19;
        add(WC_STATICW, L"Result", 0, 14, y + 2, 50, 16);
        add(WC_STATICW, L"0.00", SS_RIGHT, 69, y + 2, 100, 16);
        const HWND copy = add(WC_BUTTONW, nullptr, WS_TABSTOP | BS_ICON | BS_FLAT, 186, y, 26, 19);
        SendMessageW(copy, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = g_window;
        tool.uId = reinterpret_cast<UINT_PTR>(copy);
        tool.lpszText = const_cast<wchar_t*>(L"Copy");
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // and a flat text button.
    add(WC_BUTTONW, L"example.org", WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT, 8, 210, 238, 21);

    ShowWindow(g_window, show);
    SetFocus(amount);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
