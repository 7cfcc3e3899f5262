// The entry fields of the Win32 window as the user edits them: undo and redo, pastes, and where
// a text stands in its field. The rules themselves are tested in tests/window/.
#include "ComApartmentTest.h"
#include "Win32TestWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tarvello;
using tarvello::test::OpenWindow;

namespace {

class Win32EntryField : public tarvello::test::ComApartmentTest {};

using Selection = std::pair<DWORD, DWORD>;

std::wstring resultForm(std::wstring_view shown)
{
    return std::wstring(20 - shown.size(), L' ') + std::wstring(shown);
}

} // namespace

// Undo puts back the whole text an edit took away, selected as it was, and the field counts as
// changed: Enter calculates with it. (The control's own undo put the text back while the margin
// still stood for the empty field, and the control cut it to "1.2".)
TEST_F(Win32EntryField, UndoPutsBackTheWholeTextDeleted)
{
    const struct {
        const char* name;
        std::function<void(OpenWindow&)> undo;
    } ways[] = {
        {"ctrl_z", [](OpenWindow& w) { w.pressKey('Z', Control); }},
        {"menu_undo",
         [](OpenWindow& w) {
             SendMessageW(w.control(kAmountField), WM_UNDO, 0, 0);
             w.deliverWaiting();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        OpenWindow w;
        w.typeCharacters(L"1250");
        w.pressKey(VK_RETURN);
        ASSERT_EQ(w.text(kAmountField), L"1.250,00");
        ASSERT_EQ(w.selection(kAmountField), (Selection{0, 8}));
        w.pressKey(VK_DELETE);
        ASSERT_EQ(w.text(kAmountField), L"");

        way.undo(w);
        EXPECT_EQ(w.text(kAmountField), L"1.250,00");
        EXPECT_EQ(w.selection(kAmountField), (Selection{0, 8}));
        EXPECT_EQ(w.cursor(kAmountField), 0u);
        w.pressKey(VK_RETURN);
        EXPECT_EQ(w.text(16), resultForm(L"1.000,00"));
        EXPECT_EQ(w.text(11), resultForm(L"250,00"));
        EXPECT_EQ(w.text(13), resultForm(L"1.250,00"));
        EXPECT_EQ(w.defaultBeeps + w.simpleBeeps, 0);
    }
}

// The selection an edit replaced comes back with the cursor at the end where it stood.
TEST_F(Win32EntryField, UndoPutsBackTheSelectionWithItsCursor)
{
    const struct {
        const char* name;
        WPARAM from; // where the cursor goes first
        WPARAM to;   // where Shift takes it
        DWORD cursor;
    } cases[] = {
        {"cursor_at_the_start", VK_END, VK_HOME, 0},
        {"cursor_at_the_end", VK_HOME, VK_END, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        w.typeCharacters(L"12,50");
        w.pressKey(c.from);
        w.pressKey(c.to, Shift);
        ASSERT_EQ(w.cursor(kAmountField), c.cursor);
        w.typeCharacters(L"7");
        w.pressKey('Z', Control);
        EXPECT_EQ(w.text(kAmountField), L"12,50");
        EXPECT_EQ(w.selection(kAmountField), (Selection{0, 5}));
        EXPECT_EQ(w.cursor(kAmountField), c.cursor);
    }
}

// Characters typed one after the other are one edit: undo takes all of them back and puts back
// the selection they replaced; redo (Ctrl+Y, or Ctrl+Shift+Z) types them again. Undo with
// nothing left to undo does nothing.
TEST_F(Win32EntryField, UndoAndRedoOfTyping)
{
    const struct {
        const char* name;
        unsigned modifiers;
        WPARAM key;
    } redos[] = {
        {"ctrl_y", Control, 'Y'},
        {"ctrl_shift_z", Control | Shift, 'Z'},
    };
    for (const auto& redo : redos) {
        SCOPED_TRACE(redo.name);
        OpenWindow w;
        const HWND amount = w.control(kAmountField);
        EXPECT_EQ(SendMessageW(amount, EM_CANUNDO, 0, 0), FALSE);
        w.typeCharacters(L"12");
        EXPECT_EQ(SendMessageW(amount, EM_CANUNDO, 0, 0), TRUE);

        w.pressKey('Z', Control);
        EXPECT_EQ(w.text(kAmountField), L"0,00");
        EXPECT_EQ(w.selection(kAmountField), (Selection{0, 4}));
        EXPECT_EQ(SendMessageW(amount, EM_CANUNDO, 0, 0), FALSE);
        w.pressKey('Z', Control);
        EXPECT_EQ(w.text(kAmountField), L"0,00");

        w.pressKey(redo.key, redo.modifiers);
        EXPECT_EQ(w.text(kAmountField), L"12");
        EXPECT_EQ(w.selection(kAmountField), (Selection{2, 2}));
        w.pressKey(VK_RETURN);
        EXPECT_EQ(w.text(kAmountField), L"12,00");
        EXPECT_EQ(w.defaultBeeps + w.simpleBeeps, 0);
    }
}

// A text that would not fit the field whole (here after a change to a font twice as large) does
// not come back: the undo is refused with the default beep, and can be made once it fits again.
TEST_F(Win32EntryField, UndoOfATextThatNoLongerFitsIsRefused)
{
    OpenWindow w;
    DecimalEdit& field = *w.frame.entry(kAmountField);
    const int offset = w.frame.units().toPixelsX(kDecimalOffset);
    w.typeCharacters(L"123456789");
    w.pressKey(VK_HOME, Shift);
    w.pressKey(VK_BACK);
    ASSERT_EQ(w.text(kAmountField), L"");

    LOGFONTW large{};
    GetObjectW(w.frame.font(), sizeof large, &large);
    large.lfHeight *= 2;
    const HFONT largeFont = CreateFontIndirectW(&large);
    field.setFont(largeFont, offset);
    w.pressKey('Z', Control);
    EXPECT_EQ(w.text(kAmountField), L"");
    EXPECT_EQ(w.defaultBeeps, 1);

    field.setFont(w.frame.font(), offset);
    DeleteObject(largeFont);
    w.pressKey('Z', Control);
    EXPECT_EQ(w.text(kAmountField), L"123456789");
    EXPECT_EQ(w.defaultBeeps, 1);
}

// What other programs put on the clipboard pastes as the number it means: the copy buttons'
// "1412.5" with its point as the decimal separator, a number grouped with no-break spaces
// without them.
TEST_F(Win32EntryField, PastedNumbersReadAsMeant)
{
    const struct {
        const char* name;
        std::wstring_view copied;
        bool byMenu; // WM_PASTE, as the context menu pastes; otherwise Ctrl+V
        const wchar_t* pasted;
        const wchar_t* calculated; // the amount shown after Enter
    } cases[] = {
        {"copy_button_form", L"1412.5", false, L"1412,5", L"1.412,50"},
        {"grouped_by_no_break_spaces", L"1\u00A0234,50", true, L"1234,50", L"1.234,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow w;
        test::putOnClipboard(w.frame.handle(), c.copied);
        if (c.byMenu) {
            SendMessageW(w.control(kAmountField), WM_PASTE, 0, 0);
            w.deliverWaiting();
        } else {
            w.pressKey('V', Control);
        }
        EXPECT_EQ(w.text(kAmountField), c.pasted);
        w.pressKey(VK_RETURN);
        EXPECT_EQ(w.text(kAmountField), c.calculated);
        EXPECT_EQ(w.defaultBeeps + w.simpleBeeps, 0);
    }
}

// A text too wide to stand on the decimal alignment starts 2 pixels from the field's inner left
// edge, not as far right as it could.
TEST_F(Win32EntryField, TextTooWideForTheAlignmentStartsTwoPixelsIn)
{
    OpenWindow w;
    const HWND amount = w.control(kAmountField);
    w.typeCharacters(L"12,3456");
    ASSERT_EQ(w.text(kAmountField), L"12,3456");
    const auto margins = static_cast<DWORD>(SendMessageW(amount, EM_GETMARGINS, 0, 0));
    RECT format{};
    SendMessageW(amount, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto first = static_cast<DWORD>(SendMessageW(amount, EM_POSFROMCHAR, 0, 0));
    const int innerLeft = static_cast<int>(format.left) - LOWORD(margins);
    EXPECT_EQ(static_cast<short>(LOWORD(first)) - innerLeft, 2);
    EXPECT_EQ(LOWORD(margins), 2); // the text starts at the left margin
}
