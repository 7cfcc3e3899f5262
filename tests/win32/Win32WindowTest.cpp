// The Win32 window as the program builds and runs it: its 22 controls and its frame, its
// geometry in the units of its font, the start values, keys delivered through the message loop
// reaching the window's behaviour, and the end of the session running the program to its end.
// The behaviour itself is tested without a display in tests/window/.
#include "ComApartmentTest.h"
#include "Win32TestWindow.h"
#include "app/ErrorReporter.h"
#include "app/SettingsFile.h"
#include "support/FakeDesktopServices.h"
#include "support/MemoryFileStore.h"
#include "win32/CalculatorFrame.h"
#include "win32/CalculatorProgram.h"
#include "win32/FramePlacement.h"
#include "win32/WideText.h"
#include "win32/Win32WindowSurface.h"
#include "window/CalculatorWindow.h"
#include "window/ControlGeometry.h"

#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tarvello;
using tarvello::test::FakeDesktopServices;
using tarvello::test::OpenWindow;

namespace {

std::wstring textOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD styleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

class Win32Window : public tarvello::test::ComApartmentTest {};

} // namespace

TEST_F(Win32Window, ControlsInDefinitionOrderWithTheirClassesStylesAndTexts)
{
    const std::wstring zero = std::wstring(16, L' ') + L"0,00";
    struct Row {
        const wchar_t* className;
        DWORD type; // the button or static type, or 0 for an edit
        std::wstring text;
    } const rows[] = {
        {WC_BUTTONW, BS_PUSHBUTTON, L"&Lukk"},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"MVA &Sats:"},
        {WC_EDITW, 0, L"25.00"},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"%"},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"&Belop:"},
        {WC_EDITW, 0, L"0,00"},
        {WC_BUTTONW, BS_DEFPUSHBUTTON, L"&Regn ut"},
        {WC_STATICW, SS_OWNERDRAW, L""},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"Inkl. MVA."},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"MVA."},
        {WC_STATICW, SS_RIGHT, zero},
        // An icon-only button carries its tooltip as its name.
        {WC_BUTTONW, BS_OWNERDRAW, L"Kopier MVA til utklipstavlen"},
        {WC_STATICW, SS_RIGHT, zero},
        {WC_BUTTONW, BS_OWNERDRAW, L"Kopier beløp ink.MVA. til utklipstavlen."},
        {WC_STATICW, SS_LEFTNOWORDWRAP, L"Eksl. MVA."},
        {WC_STATICW, SS_RIGHT, zero},
        {WC_BUTTONW, BS_OWNERDRAW, L"Kopier beløp eksl.MVA til utklipstavlen"},
        {WC_STATICW, SS_OWNERDRAW, L""},
        {WC_BUTTONW, BS_GROUPBOX, L"Velg mva"},
        {WC_BUTTONW, BS_AUTORADIOBUTTON, L"&inkl.MVA."},
        {WC_BUTTONW, BS_AUTORADIOBUTTON, L"&eksl.MVA."},
        {WC_BUTTONW, BS_OWNERDRAW, L"© 2026 Tarvello – tarvello.no"},
    };
    static_assert(std::size(rows) == kControls.size());

    OpenWindow w;
    std::vector<HWND> children;
    for (HWND child = GetWindow(w.frame.handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    ASSERT_EQ(children.size(), kControls.size());

    for (int number = 1; number <= static_cast<int>(kControls.size()); ++number) {
        SCOPED_TRACE(number);
        const Row& row = rows[number - 1];
        const HWND child = children[static_cast<std::size_t>(number - 1)];
        const DWORD style = styleOf(child);
        EXPECT_EQ(GetDlgCtrlID(child), number);
        EXPECT_EQ(lstrcmpiW(classOf(child).c_str(), row.className), 0) << classOf(child);
        EXPECT_EQ(textOf(child), row.text);
        EXPECT_EQ((style & WS_TABSTOP) != 0, definitionOf(number).tabStop);
        if (row.className == std::wstring_view(WC_EDITW)) {
            EXPECT_EQ(style & (ES_AUTOHSCROLL | ES_MULTILINE), 0u);
        } else if (row.className == std::wstring_view(WC_STATICW)) {
            EXPECT_EQ(style & SS_TYPEMASK, row.type);
            // An "&" marks the access key, which Windows underlines; elsewhere it is a letter.
            if (row.type != SS_OWNERDRAW) {
                EXPECT_EQ((style & SS_NOPREFIX) == 0, definitionOf(number).accessKey != 0);
            }
        } else {
            EXPECT_EQ(style & BS_TYPEMASK, row.type);
        }
    }
    // The radio buttons are one group, which the control after them closes.
    EXPECT_NE(styleOf(w.control(20)) & WS_GROUP, 0u);
    EXPECT_EQ(styleOf(w.control(21)) & WS_GROUP, 0u);
    EXPECT_NE(styleOf(w.control(22)) & WS_GROUP, 0u);
    EXPECT_EQ(SendMessageW(w.control(20), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(w.control(21), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

namespace {

// The tooltip window that the frame owns, if any.
HWND tooltipOf(HWND frame)
{
    struct Search {
        HWND frame;
        HWND found = nullptr;
    } search{frame};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) {
            auto& s = *reinterpret_cast<Search*>(lParam);
            if (classOf(window) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == s.frame)
                s.found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

// None while the window is made and drawn (they would hold back its first paint, or the first
// key); once the pointer comes over a copy button, each copy button's tooltip says what its name
// says.
TEST_F(Win32Window, CopyButtonsGetTheirTooltipsWhenThePointerComes)
{
    OpenWindow w;
    Sleep(50);
    w.deliverWaiting();
    EXPECT_EQ(tooltipOf(w.frame.handle()), nullptr);

    for (const ControlDefinition& c : kControls) {
        if (c.kind == ControlKind::PushButton && !c.copyIcon)
            PostMessageW(w.control(c.number), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    }
    w.deliverWaiting();
    EXPECT_EQ(tooltipOf(w.frame.handle()), nullptr) << "made for a button without one";

    int copyButton = 0;
    for (const ControlDefinition& c : kControls) {
        if (c.copyIcon && copyButton == 0)
            copyButton = c.number;
    }
    PostMessageW(w.control(copyButton), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    w.deliverWaiting();
    const HWND tooltip = tooltipOf(w.frame.handle());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    for (const ControlDefinition& c : kControls) {
        if (!c.copyIcon)
            continue;
        wchar_t text[100] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = w.frame.handle();
        tool.uId = reinterpret_cast<UINT_PTR>(w.control(c.number));
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), textOf(w.control(c.number))) << c.number;
        EXPECT_FALSE(std::wstring(text).empty()) << c.number;
    }
}

// A saved placement is where the window first shows, in its state; one that would leave the
// window partly off the screen brings the whole window back onto the work area.
TEST_F(Win32Window, SavedPlacementIsWhereTheWindowShows)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* name;
        std::int32_t x, y, width, height; // layout units
        bool maximized;
        bool onScreenAsSaved;
    } cases[] = {
        {"normal", 20, 30, 200, 180, false, true},
        {"maximized", 24, 16, 190, 170, true, true},
        {"off_the_screen", 3000, -500, 169, 158, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> readBack;
        bool shownWhileRestoring = false;
        OpenWindow w([&](WindowPlacement& placement) {
            placement.setX(c.x);
            placement.setY(c.y);
            placement.setClientWidth(c.width);
            placement.setClientHeight(c.height);
            if (c.maximized)
                placement.maximize();
            readBack
                = {placement.x(), placement.y(), placement.clientWidth(), placement.clientHeight()};
            shownWhileRestoring = IsWindowVisible(GetActiveWindow()) != FALSE;
        });
        EXPECT_EQ(readBack, (std::vector<std::int32_t>{c.x, c.y, c.width, c.height}));
        EXPECT_FALSE(shownWhileRestoring);

        const HWND frame = w.frame.handle();
        EXPECT_TRUE(IsWindowVisible(frame));
        EXPECT_EQ(IsZoomed(frame) != FALSE, c.maximized);
        const LayoutUnits units = w.frame.units();
        const auto normalPosition = [frame] {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof placement;
            GetWindowPlacement(frame, &placement);
            return placement.rcNormalPosition;
        };
        const auto standsAsExpected = [&](const RECT& r) {
            if (c.onScreenAsSaved)
                return r.left == units.toPixelsX(c.x) && r.top == units.toPixelsY(c.y);
            return r.left >= work.left && r.top >= work.top && r.right <= work.right
                && r.bottom <= work.bottom;
        };
        // The window manager takes the shown window into a frame of its own, and on a busy
        // machine Wine may report the window for a moment at the screen's corner before that
        // frame stands (a move the program never made, put right within milliseconds): where
        // the window stays is what counts.
        w.deliverUntil([&] { return standsAsExpected(normalPosition()); }, 2000);
        const RECT normal = normalPosition();
        const SIZE frameSize
            = w.frame.frameSizeFor(units.toPixelsX(c.width), units.toPixelsY(c.height));
        EXPECT_EQ(normal.right - normal.left, frameSize.cx);
        EXPECT_EQ(normal.bottom - normal.top, frameSize.cy);
        if (c.onScreenAsSaved) {
            EXPECT_EQ(normal.left, units.toPixelsX(c.x));
            EXPECT_EQ(normal.top, units.toPixelsY(c.y));
        } else {
            EXPECT_GE(normal.left, work.left);
            EXPECT_GE(normal.top, work.top);
            EXPECT_LE(normal.right, work.right);
            EXPECT_LE(normal.bottom, work.bottom);
        }
    }
}

TEST_F(Win32Window, FrameHasNoMaximizeAndCloseIsTheMenuDefault)
{
    OpenWindow w;
    const HWND frame = w.frame.handle();
    const DWORD style = styleOf(frame);
    EXPECT_EQ(textOf(frame), L"Tarvello");
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX));
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);

    const HMENU menu = GetSystemMenu(frame, FALSE);
    for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_CLOSE}) {
        SCOPED_TRACE(command);
        EXPECT_NE(GetMenuState(menu, command, MF_BYCOMMAND), static_cast<UINT>(-1));
    }
    EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(SC_CLOSE));
}

TEST_F(Win32Window, GeometryInTheUnitsOfTheWindowFont)
{
    OpenWindow w;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(w.control(5), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    GetObjectW(font, sizeof logical, &logical);
    EXPECT_EQ(logical.lfHeight, -MulDiv(kFontPoints, static_cast<int>(w.frame.dpi()), 72));
    EXPECT_EQ(logical.lfWeight, FW_NORMAL);
    EXPECT_EQ(logical.lfCharSet, ANSI_CHARSET);

    // The units, measured here again from the font the controls have.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const LayoutUnits& u = w.frame.units();
    EXPECT_EQ(u.averageWidth, (letters.cx / 26 + 1) / 2);
    EXPECT_EQ(u.height, metrics.tmHeight);

    RECT client{};
    GetClientRect(w.frame.handle(), &client);
    EXPECT_EQ(client.right, u.toPixelsX(kClientWidth));
    EXPECT_EQ(client.bottom, u.toPixelsY(kClientHeight));

    // Each control where the table puts it: the strip's from the client area's corner, the
    // body's from the strip's bottom, radio buttons too; fixed sizes as given (a radio button
    // may take more width for its text, within its group's frame); sizes taken from the text as
    // the geometry gives them for the font measured here.
    const ControlFont measured{
        [dc](std::string_view text) {
            const std::wstring wide = widen(text);
            SIZE size{};
            GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
            return static_cast<int>(size.cx);
        },
        static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmAveCharWidth)};
    const ControlDefinition& group = definitionOf(kOptionGroup);
    for (const ControlDefinition& c : kControls) {
        SCOPED_TRACE(c.number);
        RECT r{};
        GetWindowRect(w.control(c.number), &r);
        MapWindowPoints(nullptr, w.frame.handle(), reinterpret_cast<POINT*>(&r), 2);
        const int top = c.area == Area::Body ? u.toPixelsY(kStripHeight) : 0;
        EXPECT_EQ(r.left, u.toPixelsX(c.x));
        EXPECT_EQ(r.top, top + u.toPixelsY(c.y));
        if (c.height != kNatural) {
            EXPECT_EQ(r.bottom - r.top, u.toPixelsY(c.height));
        }
        if (c.width != kNatural && c.kind != ControlKind::RadioButton) {
            EXPECT_EQ(r.right - r.left, u.toPixelsX(c.width));
        }
        if (c.kind == ControlKind::RadioButton) {
            EXPECT_GE(r.right - r.left, u.toPixelsX(c.width));
            EXPECT_LE(r.right, u.toPixelsX(group.x + group.width));
        }
        const Rect natural = rectInClient(c, measured, u);
        if (c.width == kNatural) {
            EXPECT_EQ(r.right - r.left, natural.width);
        }
        if (c.height == kNatural) {
            EXPECT_EQ(r.bottom - r.top, natural.height);
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// An icon's width in pixels (0 for no icon).
int iconWidth(HICON icon)
{
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// At the system's DPI the window shows its class's icons; at twice that it has icons of its own,
// of the sizes of its DPI, as crisp as the font.
TEST_F(Win32Window, IconsFollowTheDpi)
{
    OpenWindow w;
    const HWND frame = w.frame.handle();
    ASSERT_EQ(w.frame.dpi(), GetDpiForSystem());
    EXPECT_EQ(iconWidth(reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICON))),
              GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(iconWidth(reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICONSM))),
              GetSystemMetrics(SM_CXSMICON));

    const unsigned dpi = 2 * w.frame.dpi();
    const RECT suggested{40, 30, 40 + 600, 30 + 500};
    SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(iconWidth(reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_BIG, 0))),
              GetSystemMetricsForDpi(SM_CXICON, dpi));
    EXPECT_EQ(iconWidth(reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0))),
              GetSystemMetricsForDpi(SM_CXSMICON, dpi));
}

// Moved to a monitor of another DPI, the window takes a font of that DPI, measures its units
// again, lays every control out again and stands where Windows suggests, its client area as
// large in the new units as it was in the old.
TEST_F(Win32Window, NewDpiGivesNewFontUnitsAndLayout)
{
    OpenWindow w;
    const unsigned dpi = 2 * w.frame.dpi();
    const LayoutUnits before = w.frame.units();
    const RECT suggested{40, 30, 40 + 600, 30 + 500};
    SendMessageW(w.frame.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));

    const LayoutUnits& u = w.frame.units();
    EXPECT_GT(u.averageWidth, before.averageWidth);
    EXPECT_GT(u.height, before.height);
    for (int number : {kAmountField, kCalculateButton, kLinkButton}) {
        SCOPED_TRACE(number);
        const auto font
            = reinterpret_cast<HFONT>(SendMessageW(w.control(number), WM_GETFONT, 0, 0));
        LOGFONTW logical{};
        GetObjectW(font, sizeof logical, &logical);
        EXPECT_EQ(logical.lfHeight, -MulDiv(kFontPoints, static_cast<int>(dpi), 72));
    }
    RECT r{};
    GetWindowRect(w.control(kCalculateButton), &r);
    MapWindowPoints(nullptr, w.frame.handle(), reinterpret_cast<POINT*>(&r), 2);
    const ControlDefinition& calculate = definitionOf(kCalculateButton);
    EXPECT_EQ(r.left, u.toPixelsX(calculate.x));
    EXPECT_EQ(r.top, u.toPixelsY(kStripHeight) + u.toPixelsY(calculate.y));
    EXPECT_EQ(r.right - r.left, u.toPixelsX(calculate.width));
    RECT frame{};
    GetWindowRect(w.frame.handle(), &frame);
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
    RECT client{};
    GetClientRect(w.frame.handle(), &client);
    EXPECT_EQ(client.right, u.toPixelsX(kClientWidth));
    EXPECT_EQ(client.bottom, u.toPixelsY(kClientHeight));
}

TEST_F(Win32Window, EnterThroughTheLoopCalculatesTheTypedAmount)
{
    OpenWindow w;
    ASSERT_EQ(GetFocus(), w.control(kAmountField));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(w.control(kAmountField), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u); // "0,00" selected whole

    w.typeCharacters(L"1.000");
    EXPECT_EQ(textOf(w.control(kAmountField)), L"1.000");
    w.pressKey(VK_RETURN);

    EXPECT_EQ(textOf(w.control(kAmountField)), L"1.000,00");
    EXPECT_EQ(textOf(w.control(16)), L"              800,00");
    EXPECT_EQ(textOf(w.control(11)), L"              200,00");
    EXPECT_EQ(textOf(w.control(13)), L"            1.000,00");
    EXPECT_EQ(GetFocus(), w.control(kAmountField));
}

TEST_F(Win32Window, KeysReachTheWindowsBehaviour)
{
    struct Case {
        const char* name;
        int focus;
        WPARAM key;
        bool alt;
        int focusAfter;      // 0: not looked at
        bool closeRequested; //
        const char* copied;  // what went on the clipboard, or null for nothing
    } const cases[] = {
        {"tab_moves_round_the_body", kAmountField, VK_TAB, false, kCalculateButton, false, nullptr},
        {"tab_from_the_rate_field_goes_to_the_first_stop", kRateField, VK_TAB, false, kAmountField,
         false, nullptr},
        {"escape_in_the_body_closes", kAmountField, VK_ESCAPE, false, 0, true, nullptr},
        {"escape_in_the_rate_field_returns_to_the_body", kRateField, VK_ESCAPE, false, kAmountField,
         false, nullptr},
        {"alt_f4_closes", kAmountField, VK_F4, true, 0, true, nullptr},
        {"space_presses_the_focused_button", kCopyMvaButton, VK_SPACE, false, kAmountField, false,
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        SetFocus(w.control(c.focus));
        w.deliverWaiting();
        w.pressKey(c.key, c.alt ? Alt : NoModifier);
        EXPECT_EQ(w.window.isCloseRequested(), c.closeRequested);
        if (c.focusAfter != 0) {
            EXPECT_EQ(GetFocus(), w.control(c.focusAfter));
        }
        if (c.copied != nullptr) {
            EXPECT_EQ(w.desktop.clipboard, std::vector<std::string>{c.copied});
        } else {
            EXPECT_TRUE(w.desktop.clipboard.empty());
        }
    }
}

// The focus rectangles are asked to show once the keyboard moves the focus, as in a dialog, and
// Alt shows the access keys' underlines with them; keys typed into a field leave them as they
// are (showing them repaints every control that has them). Wine keeps no hidden cues, so what
// is asked of the frame is what is looked at.
TEST_F(Win32Window, KeyboardCuesShowWhenTheKeyboardMovesTheFocusOrAltIsPressed)
{
    constexpr WORD focusOnly = UISF_HIDEFOCUS;
    constexpr WORD both = UISF_HIDEFOCUS | UISF_HIDEACCEL;
    const struct {
        const char* name;
        WPARAM key;
        unsigned modifiers;
        WORD shown; // the cues asked to show
    } cases[] = {
        {"digit", '7', NoModifier, 0},
        {"backspace", VK_BACK, NoModifier, 0},
        {"home", VK_HOME, NoModifier, 0},
        {"tab", VK_TAB, NoModifier, focusOnly},
        {"enter", VK_RETURN, NoModifier, focusOnly},
        {"arrow", VK_DOWN, NoModifier, focusOnly},
        {"alt", VK_MENU, Alt, both},
        {"alt_with_a_letter", 'S', Alt, both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        WORD shown = 0;
        const auto recordCues = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) -> LRESULT {
            if (message == WM_CHANGEUISTATE && LOWORD(wParam) == UIS_CLEAR)
                *reinterpret_cast<WORD*>(data) |= HIWORD(wParam);
            return DefSubclassProc(window, message, wParam, lParam);
        };
        SetWindowSubclass(w.frame.handle(), recordCues, 1, reinterpret_cast<DWORD_PTR>(&shown));
        w.pressKey(c.key, c.modifiers);
        EXPECT_EQ(shown, c.shown);
        RemoveWindowSubclass(w.frame.handle(), recordCues, 1);
    }
}

namespace {

// The desktop's drag-full-windows setting, on at first, saying what was done with it.
class FakeDragFullWindows final : public DesktopParameters {
public:
    std::vector<std::string> log; // "read", "off", "on"
    std::int32_t value = 1;

    bool readDragFullWindows(std::int32_t& setting) override
    {
        log.push_back("read");
        setting = value;
        return true;
    }
    void writeDragFullWindows(bool on, unsigned) override
    {
        log.push_back(on ? "on" : "off");
        value = on ? 1 : 0;
    }
};

// Run when the window procedure has answered WM_ENDSESSION.
std::function<void()> g_endSessionAnswered;

} // namespace

// Windows ends the process as soon as WM_ENDSESSION is answered: by then the window has closed,
// its placement saved, and the program has finished, the drag-full-windows setting back on and
// the settings file closed. The message loop ends afterwards, and nothing more is done.
TEST_F(Win32Window, EndOfSessionRunsTheProgramToItsEndBeforeItIsAnswered)
{
    const struct {
        const char* name;
        bool askedFirst; // WM_QUERYENDSESSION before, as Windows asks
    } cases[] = {
        {"ended", false},
        {"asked_then_ended", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::MemoryFileStore files;
        SettingsFile settings(files, "C:\\settings");
        ErrorReporter errors;
        FakeDragFullWindows dragFullWindows;
        FakeDesktopServices desktop;

        // What the program had done when WM_ENDSESSION was answered.
        struct Answered {
            std::string settingsText;
            bool settingsOpen;
            std::vector<std::string> dragFullWindows;
            int replacements;
        };
        std::vector<Answered> answers;
        g_endSessionAnswered = [&] {
            answers.push_back({files.texts[settings.path()], settings.sectors().has_value(),
                               dragFullWindows.log, files.replacements});
        };
        const HHOOK hook = SetWindowsHookExW(
            WH_CALLWNDPROCRET,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (code == HC_ACTION
                    && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_ENDSESSION)
                    g_endSessionAnswered();
                return CallNextHookEx(nullptr, code, wParam, lParam);
            },
            nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        // Once the window runs, the session ends.
        static bool askedFirst;
        askedFirst = c.askedFirst;
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            const HWND frame = FindWindowW(L"TarvelloCalculator", nullptr);
            if (askedFirst) {
                EXPECT_EQ(SendMessageW(frame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
            }
            SendMessageW(frame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        });

        const int exitCode = runCalculatorProgram({errors, settings, dragFullWindows}, desktop);
        UnhookWindowsHookEx(hook);
        g_endSessionAnswered = nullptr;

        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(answers.size(), 1u);
        const Answered& answered = answers.front();
        EXPECT_NE(answered.settingsText.find("[Main]\nMaximize=No\nMinimize=No\nXPos="),
                  std::string::npos)
            << answered.settingsText;
        EXPECT_NE(answered.settingsText.find("Width=169\nHeight=158\n"), std::string::npos)
            << answered.settingsText;
        EXPECT_NE(answered.settingsText.find("[__Dont_Touch_Me__]\nSectors=0"), std::string::npos)
            << answered.settingsText;
        EXPECT_FALSE(answered.settingsOpen);
        EXPECT_EQ(answered.dragFullWindows, (std::vector<std::string>{"read", "off", "on"}));
        // Closing and finishing after the message loop did nothing more.
        EXPECT_EQ(files.replacements, answered.replacements);
        EXPECT_EQ(dragFullWindows.log.size(), 3u);
    }
}

namespace {

// A result as its display field shows it, right-aligned in 20 places.
std::wstring resultForm(std::wstring_view shown)
{
    return std::wstring(20 - shown.size(), L' ') + std::wstring(shown);
}

// Counts the WM_SYSCHAR messages the thread takes from its queue: what TranslateMessage makes
// of an Alt with a letter that goes on to the controls, where, with no menu to open, it beeps.
class SysCharCounter {
public:
    SysCharCounter()
        : m_hook(SetWindowsHookExW(WH_GETMESSAGE, record, nullptr, GetCurrentThreadId()))
    {
        s_count = 0;
    }
    ~SysCharCounter() { UnhookWindowsHookEx(m_hook); }
    SysCharCounter(const SysCharCounter&) = delete;
    SysCharCounter& operator=(const SysCharCounter&) = delete;
    int count() const { return s_count; }

private:
    static LRESULT CALLBACK record(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && wParam == PM_REMOVE
            && reinterpret_cast<const MSG*>(lParam)->message == WM_SYSCHAR)
            ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int s_count = 0;
    HHOOK m_hook;
};

void expectSelectedWhole(const OpenWindow& w, int field)
{
    const auto length = static_cast<DWORD>(w.text(field).size());
    EXPECT_EQ(w.selection(field), (std::pair<DWORD, DWORD>{0, length}));
    EXPECT_EQ(w.cursor(field), 0u) << "the cursor at the end of the text";
}

} // namespace

// Alt with a control's access key, delivered as the keyboard delivers it, reaches that control;
// the key goes no further (no WM_SYSCHAR, which would beep). A refused amount cancels what it asked for.
TEST_F(Win32Window, AccessKeysThroughTheLoop)
{
    const auto none = [](OpenWindow&) {};
    const auto refusedAmount = [](OpenWindow& w) { w.typeCharacters(L"12a"); };
    const struct {
        const char* name;
        std::function<void(OpenWindow&)> before;
        char letter;
        int focus; // afterwards; an entry field then has its whole text selected
        int radioOn;
        const wchar_t* inkl; // the amount including VAT shown afterwards
        int refusals;
        bool closes;
    } cases[] = {
        {"s_reaches_the_rate_field", none, 'S', kRateField, 20, L"0,00", 0, false},
        {"b_reaches_the_amount_field", [](OpenWindow& w) { w.pressKey(VK_TAB); }, 'B', kAmountField,
         20, L"0,00", 0, false},
        {"r_calculates", [](OpenWindow& w) { w.typeCharacters(L"1000"); }, 'R', kAmountField, 20,
         L"1.000,00", 0, false},
        {"e_turns_its_radio_button_on", none, 'E', 21, 21, L"0,00", 0, false},
        {"i_turns_its_radio_button_on", [](OpenWindow& w) { w.pressKey('E', Alt); }, 'I', 20, 20,
         L"0,00", 0, false},
        {"l_closes", none, 'L', 0, 20, L"0,00", 0, true},
        {"refused_amount_cancels_r", refusedAmount, 'R', kAmountField, 20, L"0,00", 1, false},
        {"refused_amount_cancels_e", refusedAmount, 'E', kAmountField, 20, L"0,00", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        const SysCharCounter sysChars;
        c.before(w);
        w.pressKey(static_cast<WPARAM>(c.letter), Alt);
        EXPECT_EQ(w.window.isCloseRequested(), c.closes);
        EXPECT_EQ(sysChars.count(), 0);
        EXPECT_EQ(w.defaultBeeps, 0);
        EXPECT_EQ(w.simpleBeeps, c.refusals);
        if (c.closes)
            continue;
        EXPECT_EQ(w.focus(), c.focus);
        if (w.frame.entry(c.focus) != nullptr)
            expectSelectedWhole(w, c.focus);
        EXPECT_EQ(SendMessageW(w.control(c.radioOn), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(w.text(13), resultForm(c.inkl));
    }
}

// Wherever the window itself puts the focus in an entry field, the field's whole text is
// selected with the cursor at its start, so that typing replaces it and a long text shows its
// beginning.
TEST_F(Win32Window, FieldsTheWindowFocusesAreSelectedWhole)
{
    const auto typeRate = [](OpenWindow& w, std::wstring_view typed) {
        w.click(kRateField);
        w.pressKey(VK_END);
        w.pressKey(VK_HOME, Shift);
        w.typeCharacters(typed);
    };
    const struct {
        const char* name;
        std::function<void(OpenWindow&)> act;
        int focus;
        const wchar_t* text;
        int refusals;
    } cases[] = {
        {"refused_amount_left_by_tab",
         [](OpenWindow& w) {
             w.typeCharacters(L"12a");
             w.pressKey(VK_TAB);
         },
         kAmountField, L"0,00", 1},
        {"refused_rate_left_by_tab",
         [&](OpenWindow& w) {
             typeRate(w, L"100");
             w.pressKey(VK_TAB);
         },
         kRateField, L"25.00", 1},
        {"escape_in_the_rate_field",
         [&](OpenWindow& w) {
             typeRate(w, L"8");
             w.pressKey(VK_ESCAPE);
         },
         kAmountField, L"0,00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        c.act(w);
        EXPECT_EQ(w.simpleBeeps, c.refusals);
        EXPECT_EQ(w.focus(), c.focus);
        EXPECT_EQ(w.text(c.focus), c.text);
        expectSelectedWhole(w, c.focus);
    }
}

// The window is open, the amount field focused and its text selected, before any key is
// handled: keys typed while the program starts replace the amount shown.
TEST_F(Win32Window, KeysTypedAheadLandInTheSelectedAmount)
{
    OpenWindow w{test::NotOpened{}};
    for (wchar_t c : std::wstring_view(L"123"))
        PostMessageW(w.control(kAmountField), WM_CHAR, c, 1);
    w.window.open();
    w.deliverWaiting();
    EXPECT_EQ(w.text(kAmountField), L"123");
}

// As a dialog does, the window hides the focus rectangles and the access keys' underlines before
// it first shows, unless the keyboard was used last (UIS_INITIALIZE: Windows decides); Alt
// pressed alone shows them.
TEST_F(Win32Window, KeyboardCuesHiddenUntilAltShowsThem)
{
    OpenWindow w{test::NotOpened{}};
    struct Asked {
        WORD action, cues;
        bool shown; // the frame was visible then
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    const auto record = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) -> LRESULT {
        if (message == WM_CHANGEUISTATE)
            reinterpret_cast<std::vector<Asked>*>(data)->push_back(
                {LOWORD(wParam), HIWORD(wParam), IsWindowVisible(window) != FALSE});
        return DefSubclassProc(window, message, wParam, lParam);
    };
    SetWindowSubclass(w.frame.handle(), record, 1, reinterpret_cast<DWORD_PTR>(&asked));
    w.window.open();
    w.deliverWaiting();
    w.pressKey(VK_MENU, Alt);
    RemoveWindowSubclass(w.frame.handle(), record, 1);
    EXPECT_EQ(asked,
              (std::vector<Asked>{{UIS_INITIALIZE, 0, false},
                                  {UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL, true}}));
}

// "Regn ut" is drawn as the default button, and stays so wherever the focus goes: Enter presses
// it from every control, a push button and a radio button included, as the window decides.
TEST_F(Win32Window, RegnUtIsTheDefaultButtonWhereverTheFocusIs)
{
    for (const int focus : {kAmountField, kCloseButton, kCopyMvaButton, 20, 21}) {
        SCOPED_TRACE(focus);
        OpenWindow w;
        w.typeCharacters(L"1000");
        SetFocus(w.control(focus));
        w.deliverWaiting();
        w.pressKey(VK_RETURN);
        EXPECT_FALSE(w.window.isCloseRequested());
        EXPECT_EQ(w.text(13), resultForm(L"1.000,00"));
        for (const ControlDefinition& c : kControls) {
            if (c.kind == ControlKind::PushButton && !c.flat) {
                EXPECT_EQ(styleOf(w.control(c.number)) & BS_TYPEMASK,
                          c.number == kCalculateButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
                    << c.number;
            }
        }
    }
}

// In the option group the arrow keys move the focus to the other radio button and turn it on,
// round the group, as in a dialog; the window learns of it as of a click. Elsewhere they keep
// their meaning: in an entry field they move the cursor.
TEST_F(Win32Window, ArrowKeysGoRoundTheRadioButtons)
{
    const struct {
        const char* name;
        int focus;
        bool eksl; // "eksl.MVA." on first
        WPARAM key;
        int focusAfter;
        int mode; // the field's mode afterwards: 1 including VAT, 2 excluding it
    } cases[] = {
        {"down_from_inkl", 20, false, VK_DOWN, 21, 2},
        {"right_from_inkl", 20, false, VK_RIGHT, 21, 2},
        {"up_from_inkl_goes_round", 20, false, VK_UP, 21, 2},
        {"up_from_eksl", 21, true, VK_UP, 20, 1},
        {"left_from_eksl", 21, true, VK_LEFT, 20, 1},
        {"down_from_eksl_goes_round", 21, true, VK_DOWN, 20, 1},
        {"left_in_the_amount", kAmountField, false, VK_LEFT, kAmountField, 1},
        {"down_in_the_amount", kAmountField, false, VK_DOWN, kAmountField, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        w.typeCharacters(L"1000");
        if (c.eksl)
            SendMessageW(w.control(21), BM_CLICK, 0, 0);
        SetFocus(w.control(c.focus));
        w.deliverWaiting();
        w.pressKey(c.key);
        EXPECT_EQ(w.focus(), c.focusAfter);
        EXPECT_EQ(w.fields.mvavalg, c.mode);
        const int on = c.mode == 1 ? 20 : 21;
        EXPECT_EQ(SendMessageW(w.control(on), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(w.control(41 - on), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        if (c.focus == kAmountField) {
            const DWORD cursor = c.key == VK_LEFT ? 3 : 4; // from the end of "1000"
            EXPECT_EQ(w.selection(kAmountField), (std::pair<DWORD, DWORD>{cursor, cursor}));
        }
        // The calculation that follows is in the mode turned on.
        w.pressKey(VK_RETURN);
        EXPECT_EQ(w.text(13), resultForm(c.mode == 1 ? L"1.000,00" : L"1.250,00"));
    }
}

// The first show: the placement's state, unless the program was started to show minimized.
TEST(Win32FirstShow, MinimizedWhenStartedSoElseAsPlaced)
{
    const std::optional<WORD> none;
    const struct {
        std::optional<WORD> startup;
        bool minimized, maximized; // as placed
        FirstShow show;
    } cases[] = {
        {none, false, false, {SW_SHOW, 0}},
        {none, false, true, {SW_SHOWMAXIMIZED, 0}},
        {none, true, false, {SW_SHOWMINIMIZED, 0}},
        {none, true, true, {SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED}},
        {SW_SHOWNORMAL, false, false, {SW_SHOW, 0}},
        {SW_SHOWDEFAULT, false, true, {SW_SHOWMAXIMIZED, 0}},
        {SW_SHOWMAXIMIZED, false, false, {SW_SHOW, 0}}, // no maximize box
        {SW_HIDE, true, false, {SW_SHOWMINIMIZED, 0}},
        {SW_SHOWMINNOACTIVE, false, false, {SW_SHOWMINNOACTIVE, 0}},
        {SW_SHOWMINNOACTIVE, false, true, {SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED}},
        {SW_MINIMIZE, false, false, {SW_SHOWMINNOACTIVE, 0}},
        {SW_FORCEMINIMIZE, true, true, {SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED}},
        {SW_SHOWMINIMIZED, false, false, {SW_SHOWMINIMIZED, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "started with " << (c.startup ? int{*c.startup} : -1) << ", minimized "
                     << c.minimized << ", maximized " << c.maximized);
        const FirstShow show = firstShow(c.startup, c.minimized, c.maximized);
        EXPECT_EQ(show.command, c.show.command);
        EXPECT_EQ(show.flags, c.show.flags);
    }
}

// Started minimized, the window opens minimized, its saved placement kept for when it is
// restored; the next show is the placement's own.
TEST_F(Win32Window, StartedMinimizedOpensMinimizedAndRestoresToItsPlacement)
{
    OpenWindow w{test::NotOpened{}};
    w.placements.onRestore = [](WindowPlacement& placement) {
        placement.setX(30);
        placement.setY(20);
        placement.setClientWidth(190);
    };
    w.surface.setStartupCommand(SW_SHOWMINNOACTIVE);
    w.window.open();
    w.deliverWaiting();
    const HWND frame = w.frame.handle();
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_TRUE(w.surface.placement().isMinimized());
    // Where a restore puts the window is the placement's normal position: the program's part.
    // The restored window is then the window manager's to place under Wine, which may take it
    // for a new window (openbox centres it) when the machine is busy, so its position after
    // the restore is not asserted; its size is the program's and is.
    const LayoutUnits& u = w.frame.units();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(frame, &placement);
    EXPECT_EQ(placement.rcNormalPosition.left, u.toPixelsX(30));
    EXPECT_EQ(placement.rcNormalPosition.top, u.toPixelsY(20));
    const SIZE frameSize = w.frame.frameSizeFor(u.toPixelsX(190), u.toPixelsY(kClientHeight));
    EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, frameSize.cx);
    EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, frameSize.cy);

    ShowWindow(frame, SW_RESTORE);
    w.deliverWaiting();
    EXPECT_FALSE(IsIconic(frame));
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, u.toPixelsX(190));
    EXPECT_EQ(client.bottom, u.toPixelsY(kClientHeight));
}
