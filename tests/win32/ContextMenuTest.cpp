// An entry field's context menu on Win32: the field's own, in Norwegian whatever the language of
// the desktop, opened by a right click, the menu key and Shift+F10, its items enabled as on Linux
// and each doing what its key does, the paste through the typing limits.
#include "ComApartmentTest.h"
#include "Win32TestWindow.h"
#include "win32/WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tarvello;
using tarvello::test::HeldKeys;
using tarvello::test::OpenWindow;

namespace {

class Win32ContextMenu : public tarvello::test::ComApartmentTest {};

enum class Way { RightClick, MenuKey, ShiftF10 };

// A menu as it was shown: each item's text ("-" for a separator) and whether it was enabled.
struct ShownMenu {
    std::vector<std::wstring> items;
    std::vector<bool> enabled;
};

// What the timer that looks at the menu while it is open found, and the item it then chooses by
// its access key (0: it closes the menu).
struct MenuVisit {
    wchar_t choose = 0;
    std::vector<ShownMenu> shown;
    HMENU seen = nullptr; // the menu last looked at
};
MenuVisit* g_visit = nullptr;

HWND openPopupMenu()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring_view(name) == L"#32768" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK lookAtTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND window = openPopupMenu();
    if (window == nullptr || g_visit == nullptr)
        return;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    // A menu still open once its item was chosen is one that had no such item.
    if (menu == g_visit->seen) {
        EndMenu();
        return;
    }
    g_visit->seen = menu;
    ShownMenu shown;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = 64;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        shown.items.push_back((item.fType & MFT_SEPARATOR) != 0 ? L"-" : text);
        shown.enabled.push_back((item.fState & MFS_DISABLED) == 0);
    }
    g_visit->shown.push_back(shown);
    if (g_visit->choose != 0)
        PostMessageW(window, WM_CHAR, g_visit->choose, 1);
    else
        EndMenu();
}

// Opens a field's context menu the way given, looks at it and chooses an item by its access key
// (or closes it); what was shown, once for each menu opened.
std::vector<ShownMenu> useMenu(OpenWindow& w, int field, Way way, wchar_t choose)
{
    MenuVisit visit{choose, {}, nullptr};
    g_visit = &visit;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, lookAtTheMenu);
    const HWND control = w.control(field);
    switch (way) {
    case Way::RightClick: {
        RECT r{};
        GetClientRect(control, &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        PostMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, middle);
        PostMessageW(control, WM_RBUTTONUP, 0, middle);
        break;
    }
    case Way::MenuKey: w.pressKey(VK_APPS); break;
    case Way::ShiftF10: {
        // F10 is a system key, with Alt or without.
        const HeldKeys shift(Shift);
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F10, 1);
        PostMessageW(GetFocus(), WM_SYSKEYUP, VK_F10, 1 | (LPARAM{3} << 30));
        w.deliverWaiting();
        break;
    }
    }
    w.deliverWaiting();
    KillTimer(nullptr, timer);
    g_visit = nullptr;
    return visit.shown;
}

std::wstring clipboardText(HWND owner)
{
    std::wstring text;
    if (!OpenClipboard(owner))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

} // namespace

// The same menu in both fields, however it is opened: the Linux menu's items in Norwegian, the
// shortcuts after a tab (Windows shows them right-aligned).
TEST_F(Win32ContextMenu, NorwegianWithItsShortcutsInBothFields)
{
    const std::vector<std::wstring> items = {
        L"&Angre\tCtrl+Z",   L"&Gjør om\tCtrl+Y", L"-", L"Klipp &ut\tCtrl+X", L"&Kopier\tCtrl+C",
        L"&Lim inn\tCtrl+V", L"&Slett",           L"-", L"&Merk alt\tCtrl+A",
    };
    for (const int field : {kRateField, kAmountField}) {
        for (const Way way : {Way::RightClick, Way::MenuKey, Way::ShiftF10}) {
            SCOPED_TRACE(testing::Message()
                         << "field " << field << ", way " << static_cast<int>(way));
            OpenWindow w;
            if (way != Way::RightClick) {
                w.click(field);
                ASSERT_EQ(w.focus(), field);
            }
            const std::vector<ShownMenu> shown = useMenu(w, field, way, 0);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown.front().items, items);
            EXPECT_EQ(w.focus(), field);
        }
    }
}

// Each item enabled where the Linux menu enables it (undo and redo as the history can, cut, copy
// and delete with a selection, paste with text on the clipboard, select all with text in the
// field), and doing what its key does; the paste goes in whole or not at all.
TEST_F(Win32ContextMenu, ItemsEnabledAsOnLinuxDoWhatTheirKeysDo)
{
    const auto none = [](OpenWindow&) {};
    const auto type = [](std::wstring_view typed) {
        return [typed](OpenWindow& w) { w.typeCharacters(typed); };
    };
    const auto typeAndUndo = [](OpenWindow& w) {
        w.typeCharacters(L"12");
        w.pressKey('Z', Control);
    };
    const std::wstring tooWide(30, L'1');
    const struct {
        const char* name;
        const wchar_t* clipboard;
        std::function<void(OpenWindow&)> before;
        // The items by their access keys, in their order, each '.' where it is disabled.
        const char* enabled;
        wchar_t choose;
        const wchar_t* text; // the amount field's afterwards
        std::pair<DWORD, DWORD> selection;
        const wchar_t* clipboardAfter;
        int beeps;
    } cases[] = {
        // The window selects the amount "0,00" as it opens.
        {"opened", L"7", none, "..UKLSM", 0, L"0,00", {0, 4}, L"7", 0},
        {"paste", L"1 234,50", none, "..UKLSM", 'l', L"1234,50", {7, 7}, L"1 234,50", 0},
        {"paste_too_wide", tooWide.c_str(), type(L"9"), "A...L.M", 'l', L"9", {1, 1}, nullptr, 1},
        {"empty_field_and_clipboard", L"", type(L"\b"), "A......", 0, L"", {0, 0}, nullptr, 0},
        // Typing is undone as one edit, the selection it replaced coming back.
        {"undo", L"7", type(L"12"), "A...L.M", 'a', L"0,00", {0, 4}, nullptr, 0},
        {"redo", L"7", typeAndUndo, ".GUKLSM", 'g', L"12", {2, 2}, nullptr, 0},
        {"cut", L"7", none, "..UKLSM", 'u', L"", {0, 0}, L"0,00", 0},
        {"copy", L"7", none, "..UKLSM", 'k', L"0,00", {0, 4}, L"0,00", 0},
        {"delete", L"7", none, "..UKLSM", 's', L"", {0, 0}, L"7", 0},
        {"select_all", L"7", type(L"12"), "A...L.M", 'm', L"12", {0, 2}, L"7", 0},
    };
    constexpr std::string_view letters = "AGUKLSM";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        test::putOnClipboard(w.frame.handle(), c.clipboard);
        c.before(w);
        const std::vector<ShownMenu> shown = useMenu(w, kAmountField, Way::ShiftF10, c.choose);
        ASSERT_EQ(shown.size(), 1u);
        std::string enabled;
        for (std::size_t i = 0; i < shown.front().items.size(); ++i) {
            if (shown.front().items[i] != L"-")
                enabled += shown.front().enabled[i] ? letters[enabled.size()] : '.';
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(w.text(kAmountField), c.text);
        EXPECT_EQ(w.selection(kAmountField), c.selection);
        if (c.clipboardAfter != nullptr) {
            EXPECT_EQ(clipboardText(w.frame.handle()), c.clipboardAfter);
        }
        EXPECT_EQ(w.defaultBeeps, c.beeps);
        EXPECT_EQ(w.focus(), kAmountField);
    }
}
