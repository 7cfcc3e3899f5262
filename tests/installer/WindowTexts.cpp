// Prints what a person sees in the visible top-level windows whose title begins with TITLE: for
// each, a line "window <class> <title>", then one line per visible control inside it (at any depth),
// "<class> <text>", a check box or radio button with " [x]" or " [ ]" after it. Texts are
// UTF-8, line breaks in them shown as "\n". So a test can read an installer's page, or a message
// box, from outside the program.
//
// Usage: window_texts.exe TITLE   (exit code 1 when no such window is visible)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    std::string shown;
    for (const char c : out) {
        if (c == '\r')
            continue;
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return shown;
}

std::wstring textOf(HWND window)
{
    // WM_GETTEXT reaches the controls of another process, where GetWindowText does not.
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied < text.size() ? copied : 0);
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

void print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    // The "text" of a picture is its resource's name.
    const DWORD picture = style & SS_TYPEMASK;
    const bool isPicture
        = classOf(control) == L"Static" && (picture == SS_ICON || picture == SS_BITMAP);
    std::string line = utf8(classOf(control)) + " "
        + (isPicture ? std::string("(picture)") : utf8(textOf(control)));
    const DWORD kind = style & BS_TYPEMASK;
    if (classOf(control) == L"Button"
        && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON
            || kind == BS_AUTORADIOBUTTON))
        line += SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? " [x]" : " [ ]";
    print(line);
    return TRUE;
}

struct Search {
    std::wstring title;
    int found = 0;
};

BOOL CALLBACK printWindow(HWND window, LPARAM parameter)
{
    Search& search = *reinterpret_cast<Search*>(parameter);
    const std::wstring title = textOf(window);
    if (!IsWindowVisible(window) || title.compare(0, search.title.size(), search.title) != 0)
        return TRUE;
    ++search.found;
    print("window " + utf8(classOf(window)) + " " + utf8(title));
    EnumChildWindows(window, printControl, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts.exe TITLE\n");
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(printWindow, reinterpret_cast<LPARAM>(&search));
    std::fflush(stdout);
    return search.found > 0 ? 0 : 1;
}
