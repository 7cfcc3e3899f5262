#include "win32/DecimalEdit.h"

#include "win32/WideText.h"
#include "window/WindowSurface.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>
#include <optional>

namespace tarvello {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT_PTR kRefusalTimer = 1;

// Ctrl held without Alt: Ctrl+Alt is AltGr on many keyboards, which types characters.
bool controlHeld()
{
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

// The messages after which the control's text may have changed.
bool mayChangeText(UINT message)
{
    switch (message) {
    case WM_SETTEXT:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_CLEAR:
    case EM_REPLACESEL:
    case WM_SETFONT:
    case WM_SIZE: return true;
    default: return false;
    }
}

// The keys that open a context menu: the menu key, and Shift+F10.
bool isContextMenuKey(WPARAM key)
{
    return key == VK_APPS
        || (key == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0
            && GetKeyState(VK_MENU) >= 0);
}

enum class HistoryStep { None, Undo, Redo };

// What the user asks of the history, if anything.
HistoryStep historyStepOf(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_UNDO:
    case EM_UNDO: return HistoryStep::Undo;
    case WM_CHAR:
        if (!controlHeld())
            return HistoryStep::None;
        if (wParam == 0x1A) // Ctrl+Z, and with Shift Ctrl+Shift+Z
            return GetKeyState(VK_SHIFT) < 0 ? HistoryStep::Redo : HistoryStep::Undo;
        if (wParam == 0x19) // Ctrl+Y
            return HistoryStep::Redo;
        return HistoryStep::None;
    default: return HistoryStep::None;
    }
}

// The messages through which the user edits the text, and the kind of edit each is.
std::optional<EditHistory::Kind> userEditOf(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_CHAR:
        // Backspace and the Ctrl shortcuts (Ctrl+V, Ctrl+X) are not typing.
        return wParam < 0x20 ? EditHistory::Kind::Other : EditHistory::Kind::Typing;
    case WM_IME_CHAR: return EditHistory::Kind::Typing;
    case WM_KEYDOWN: // Delete, Shift+Delete, Shift+Insert
    case WM_CUT:
    case WM_CLEAR:
    case WM_PASTE:
    case EM_REPLACESEL:
    case WM_SETTEXT: return EditHistory::Kind::Other;
    default: return std::nullopt;
    }
}

// The commands of the field's context menu.
enum MenuCommand : UINT {
    kMenuUndo = 1,
    kMenuRedo,
    kMenuCut,
    kMenuCopy,
    kMenuPaste,
    kMenuDelete,
    kMenuSelectAll,
};

} // namespace

DecimalEdit::DecimalEdit(HWND edit, char16_t decimalSeparator, Reports reports)
    : m_edit(edit),
      m_separator(decimalSeparator),
      m_reports(std::move(reports)),
      m_measure(CreateCompatibleDC(nullptr))
{
    SetWindowSubclass(m_edit, subclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

DecimalEdit::~DecimalEdit()
{
    RemoveWindowSubclass(m_edit, subclassProcedure, kSubclassId);
    if (m_originalFont != nullptr)
        SelectObject(m_measure, m_originalFont);
    DeleteDC(m_measure);
}

void DecimalEdit::setFont(HFONT font, int decimalOffsetPixels)
{
    const HGDIOBJ previous = SelectObject(m_measure, font);
    if (m_originalFont == nullptr)
        m_originalFont = previous;
    m_offset = decimalOffsetPixels;
    // The control sets its margins from the font's own measures when it gets a font: the
    // alignment is worked out again afterwards.
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::wstring DecimalEdit::text() const
{
    const int length = GetWindowTextLengthW(m_edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(m_edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void DecimalEdit::setText(std::wstring_view text)
{
    const std::wstring terminated(text);
    SetWindowTextW(m_edit, terminated.c_str());
    SendMessageW(m_edit, EM_SETMODIFY, FALSE, 0);
    SendMessageW(m_edit, EM_SETSEL, 0, 0);
    ++m_textsSet;
    m_history.clear();
}

bool DecimalEdit::isModified() const
{
    return SendMessageW(m_edit, EM_GETMODIFY, 0, 0) != 0;
}

void DecimalEdit::selectWhole()
{
    // The cursor goes to the end given second: the start.
    SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(m_edit)), 0);
}

void DecimalEdit::paste(std::u16string_view text)
{
    carryOut(pasteText(entryText(), text, m_separator, innerWidth(), fieldFont()));
}

void DecimalEdit::type(std::u16string_view typed)
{
    carryOut(typeText(entryText(), typed, innerWidth(), fieldFont()));
}

void DecimalEdit::showRefusal()
{
    m_refusalShown = true;
    SetTimer(m_edit, kRefusalTimer, WindowSurface::kRefusalMilliseconds, nullptr);
    RedrawWindow(m_edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

EntryText DecimalEdit::entryText() const
{
    EntryText field;
    field.text = toU16(text());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    field.selectionStart = start;
    field.selectionLength = end - start;
    field.cursor = start;
    // The control does not tell at which end of a selection its cursor stands; its caret, which
    // it has while it has the focus, shows it.
    POINT caret{};
    if (end > start && GetFocus() == m_edit && GetCaretPos(&caret)) {
        const auto at = static_cast<DWORD>(SendMessageW(m_edit, EM_POSFROMCHAR, start, 0));
        const int startX = static_cast<short>(LOWORD(at));
        const int endX = startX
            + fieldFont().textWidth(std::u16string_view(field.text).substr(start, end - start));
        if (std::abs(caret.x - endX) < std::abs(caret.x - startX))
            field.cursor = end;
    }
    return field;
}

FieldFont DecimalEdit::fieldFont() const
{
    const HDC dc = m_measure;
    return {[dc](std::u16string_view t) {
                const std::wstring wide = fromU16(t);
                SIZE size{};
                GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
                return static_cast<int>(size.cx);
            },
            [dc](char32_t c) {
                // The font is a Western one, drawn without fallback fonts: nothing beyond the
                // Basic Multilingual Plane is in it.
                if (c > 0xFFFF)
                    return false;
                const auto unit = static_cast<wchar_t>(c);
                WORD glyph = 0;
                return GetGlyphIndicesW(dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS)
                    != GDI_ERROR
                    && glyph != 0xFFFF;
            }};
}

int DecimalEdit::innerWidth() const
{
    // The area the control writes its text in when it has no margins: inside the border it
    // draws itself and the gap it keeps from it.
    RECT format{};
    SendMessageW(m_edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto margins = static_cast<DWORD>(SendMessageW(m_edit, EM_GETMARGINS, 0, 0));
    return static_cast<int>(format.right - format.left) + LOWORD(margins) + HIWORD(margins);
}

int DecimalEdit::alignedStart(std::u16string_view text) const
{
    return alignedTextStart(text, m_separator, innerWidth(), m_offset, fieldFont().textWidth);
}

void DecimalEdit::setTextStart(int start)
{
    // The text starts at the left margin.
    const auto margins = static_cast<DWORD>(SendMessageW(m_edit, EM_GETMARGINS, 0, 0));
    if (LOWORD(margins) == start && HIWORD(margins) == 0)
        return;
    // The right margin stays 0: the rules end a text at least 2 pixels inside the inner right
    // edge, so the control never finds it too wide to show.
    SendMessageW(m_edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(static_cast<WORD>(start), 0));
    InvalidateRect(m_edit, nullptr, TRUE);
}

void DecimalEdit::realign()
{
    setTextStart(alignedStart(toU16(text())));
}

void DecimalEdit::carryOut(const TypingOutcome& outcome)
{
    if (outcome.selectionRemoved) {
        SendMessageW(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
        SendMessageW(m_edit, EM_SETMODIFY, TRUE, 0);
    }
    if (outcome.refused) {
        if (m_reports.refused)
            m_reports.refused();
        return;
    }
    // Aligned for the text it is about to hold, so that the control, which refuses an
    // insertion that it could not show whole, takes all of it.
    setTextStart(alignedStart(outcome.after.text));
    const std::wstring inserted = fromU16(outcome.inserted);
    SendMessageW(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
    SendMessageW(m_edit, EM_SETMODIFY, TRUE, 0);
}

void DecimalEdit::typeCharacter(wchar_t unit)
{
    if (IS_HIGH_SURROGATE(unit)) {
        m_highSurrogate = unit;
        return;
    }
    std::u16string typed;
    if (IS_LOW_SURROGATE(unit) && m_highSurrogate != 0)
        typed.push_back(static_cast<char16_t>(m_highSurrogate));
    typed.push_back(static_cast<char16_t>(unit));
    m_highSurrogate = 0;
    type(typed);
}

std::optional<std::u16string> DecimalEdit::clipboardText() const
{
    if (!OpenClipboard(m_edit))
        return std::nullopt;
    std::optional<std::u16string> pasted;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            pasted = toU16(text);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return pasted;
}

void DecimalEdit::pasteFromClipboard()
{
    // A clipboard that cannot be opened, or holds no text, pastes nothing, as the control's
    // own paste does.
    if (const std::optional<std::u16string> pasted = clipboardText())
        paste(*pasted);
}

void DecimalEdit::showContextMenu(LPARAM at)
{
    // Like a click, the menu's key or Shift+F10 works in the field that has the focus; a click
    // gives it the focus first, unless the window keeps it where it is (a refused text).
    if (GetFocus() != m_edit)
        SetFocus(m_edit);
    if (GetFocus() != m_edit)
        return;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: below the cursor.
        RECT field{};
        GetClientRect(m_edit, &field);
        GetCaretPos(&point);
        point.y = field.bottom;
        ClientToScreen(m_edit, &point);
    }

    // The field's own menu rather than the control's: the window speaks Norwegian, so does its
    // menu, whatever the language of the desktop, with the usual shortcuts beside; and its paste
    // goes through the same limits as Ctrl+V. Enabled as on Linux.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const bool selection = end > start;
    const std::optional<std::u16string> pasted = clipboardText();
    const HMENU menu = CreatePopupMenu();
    const auto add = [menu](UINT command, std::string_view caption, bool enabled) {
        const std::wstring text = widen(caption);
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text.c_str());
    };
    add(kMenuUndo, "&Angre\tCtrl+Z", m_history.canUndo());
    add(kMenuRedo, "&Gjør om\tCtrl+Y", m_history.canRedo());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuCut, "Klipp &ut\tCtrl+X", selection);
    add(kMenuCopy, "&Kopier\tCtrl+C", selection);
    add(kMenuPaste, "&Lim inn\tCtrl+V", pasted.has_value() && !pasted->empty());
    add(kMenuDelete, "&Slett", selection);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuSelectAll, "&Merk alt\tCtrl+A", GetWindowTextLengthW(m_edit) > 0);
    const auto command
        = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                           point.x, point.y, 0, m_edit, nullptr));
    DestroyMenu(menu);

    // Each as its key does it: the edits through the history, the paste through the limits.
    switch (command) {
    case kMenuUndo: SendMessageW(m_edit, WM_UNDO, 0, 0); break;
    case kMenuRedo: stepThroughHistory(true); break;
    case kMenuCut: SendMessageW(m_edit, WM_CUT, 0, 0); break;
    case kMenuCopy: SendMessageW(m_edit, WM_COPY, 0, 0); break;
    case kMenuPaste: SendMessageW(m_edit, WM_PASTE, 0, 0); break;
    case kMenuDelete: SendMessageW(m_edit, WM_CLEAR, 0, 0); break;
    case kMenuSelectAll: SendMessageW(m_edit, EM_SETSEL, 0, -1); break;
    default: break; // dismissed
    }
}

void DecimalEdit::paintRefusal() const
{
    // Over the border and the pixel inside it, in the highlight colour, which follows the
    // desktop's colours and stands out from the field's own border in light and dark ones.
    const HDC dc = GetWindowDC(m_edit);
    RECT frame{};
    GetWindowRect(m_edit, &frame);
    OffsetRect(&frame, -frame.left, -frame.top);
    const HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    FrameRect(dc, &frame, brush);
    InflateRect(&frame, -1, -1);
    FrameRect(dc, &frame, brush);
    ReleaseDC(m_edit, dc);
}

bool DecimalEdit::stepThroughHistory(bool redo)
{
    if (redo ? !m_history.canRedo() : !m_history.canUndo())
        return false;
    const EntryText current = entryText();
    const std::optional<EntryText> field = redo
        ? m_history.redo(current, innerWidth(), fieldFont())
        : m_history.undo(current, innerWidth(), fieldFont());
    if (!field) {
        if (m_reports.refused)
            m_reports.refused();
        return false;
    }
    m_editing = true;
    show(*field);
    m_editing = false;
    return true;
}

void DecimalEdit::show(const EntryText& field)
{
    // Aligned for the text it is about to hold, so that the control, which cuts an insertion
    // that it could not show whole, takes all of it.
    setTextStart(alignedStart(field.text));
    const std::wstring text = fromU16(field.text);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendMessageW(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    // The cursor goes to the end given second.
    const auto start = static_cast<WPARAM>(field.selectionStart);
    const auto end = static_cast<WPARAM>(field.selectionStart + field.selectionLength);
    if (field.cursor == field.selectionStart)
        SendMessageW(m_edit, EM_SETSEL, end, static_cast<LPARAM>(start));
    else
        SendMessageW(m_edit, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageW(m_edit, EM_SETMODIFY, TRUE, 0);
}

LRESULT CALLBACK DecimalEdit::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    (void)window;
    return reinterpret_cast<DecimalEdit*>(self)->handleMessage(message, wParam, lParam);
}

LRESULT DecimalEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (historyStepOf(message, wParam)) {
    case HistoryStep::Undo: {
        const bool done = stepThroughHistory(false);
        return message == WM_CHAR ? 0 : done;
    }
    case HistoryStep::Redo: stepThroughHistory(true); return 0;
    case HistoryStep::None: break;
    }
    if (message == EM_CANUNDO)
        return m_history.canUndo();
    // The menu key and Shift+F10 open the context menu when pressed, and nothing more when let
    // go: not the window menu, which F10 alone opens, nor a second context menu. The menu is
    // no edit of its own: what is chosen in it is recorded as its key would be.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP
         || message == WM_SYSKEYUP)
        && isContextMenuKey(wParam)) {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            showContextMenu(MAKELPARAM(-1, -1));
        return 0;
    }

    // An edit is recorded as the user made it, not the steps the control and the typing limits
    // take inside it.
    const std::optional<EditHistory::Kind> edit
        = m_editing ? std::nullopt : userEditOf(message, wParam);
    if (!edit)
        return handleEdit(message, wParam, lParam);
    const EntryText before = entryText();
    const unsigned textsSet = m_textsSet;
    m_editing = true;
    const LRESULT result = handleEdit(message, wParam, lParam);
    m_editing = false;
    // Unless the window put a text of its own in meanwhile, which started the history afresh.
    if (m_textsSet == textsSet)
        m_history.record(before, entryText(), *edit);
    return result;
}

LRESULT DecimalEdit::handleEdit(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR: {
        const auto unit = static_cast<wchar_t>(wParam);
        if (unit == L'\b')
            break; // Backspace: an editing key
        if (controlHeld() && unit < 0x20) {
            if (unit == 0x16) { // Ctrl+V
                pasteFromClipboard();
                return 0;
            }
            break; // Ctrl+A, Ctrl+C, Ctrl+X: the control's own
        }
        typeCharacter(unit);
        return 0;
    }
    case WM_KEYDOWN:
        // The control pastes Shift+Insert itself, past WM_PASTE.
        if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
            pasteFromClipboard();
            return 0;
        }
        break;
    case WM_PASTE: pasteFromClipboard(); return 0;
    case WM_CONTEXTMENU: showContextMenu(lParam); return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(m_edit, message, wParam, lParam);
        if (m_reports.left)
            m_reports.left(reinterpret_cast<HWND>(wParam));
        return result;
    }
    case WM_TIMER:
        if (wParam == kRefusalTimer) {
            KillTimer(m_edit, kRefusalTimer);
            m_refusalShown = false;
            RedrawWindow(m_edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return 0;
        }
        break;
    case WM_NCPAINT:
    case WM_PAINT: {
        const LRESULT result = DefSubclassProc(m_edit, message, wParam, lParam);
        if (m_refusalShown)
            paintRefusal();
        return result;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(m_edit, subclassProcedure, kSubclassId); break;
    default: break;
    }
    const LRESULT result = DefSubclassProc(m_edit, message, wParam, lParam);
    if (mayChangeText(message))
        realign();
    return result;
}

} // namespace tarvello
