// A one-line entry field on Win32: an EDIT control whose text stands aligned on its decimal
// separator and whose typing goes through the limits of window/TypingRules.h.
#pragma once

#include "window/EditHistory.h"
#include "window/TypingRules.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// Takes over an EDIT control (single line, no automatic horizontal scrolling) for its life:
//  - its text starts where alignedTextStart puts it, through the control's left margin, so the
//    decimal separator begins a fixed distance in from the inner right edge; the text itself
//    never carries blanks for it;
//  - a typed character (WM_CHAR, a character outside the Basic Multilingual Plane as its two
//    halves) and a paste (WM_PASTE: Ctrl+V, Shift+Insert, the context menu) go through the typing
//    limits, measured in the control's font; a refusal calls `refused`. The other editing keys
//    (Backspace, Delete, Ctrl+C, Ctrl+X, Ctrl+A) are the control's own;
//  - its context menu (a right click, the menu key, Shift+F10) is the field's own, in Norwegian
//    as on Linux: "Angre", "Gjør om", "Klipp ut", "Kopier", "Lim inn", "Slett", "Merk alt",
//    with their shortcuts, each doing what its key does;
//  - undo (Ctrl+Z, WM_UNDO, EM_UNDO) and redo (Ctrl+Y, Ctrl+Shift+Z) are an
//    EditHistory's, which records every edit the user makes; an undo or redo whose text would
//    not fit the field calls `refused`. The control's own undo is never used;
//  - losing the focus calls `left` with the window that takes it (null when the focus leaves
//    the thread's windows), after the control has let go of it.
class DecimalEdit {
public:
    struct Reports {
        std::function<void()> refused;
        std::function<void(HWND to)> left;
    };

    DecimalEdit(HWND edit, char16_t decimalSeparator, Reports reports);
    ~DecimalEdit();
    DecimalEdit(const DecimalEdit&) = delete;
    DecimalEdit& operator=(const DecimalEdit&) = delete;

    // Gives the control its font and the distance of the separator from the inner right edge,
    // in pixels; both change with the window's DPI.
    void setFont(HFONT font, int decimalOffsetPixels);

    std::wstring text() const;
    // Replaces the text, clears the changed mark, puts the cursor at the start and starts the
    // history afresh.
    void setText(std::wstring_view text);
    bool isModified() const;
    // Selects the whole text with the cursor at its start, so a text wider than the field shows
    // its beginning.
    void selectWhole();

    // Draws the field's border in the highlight colour for WindowSurface::kRefusalMilliseconds:
    // a refusal seen as well as heard.
    void showRefusal();

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The control's messages apart from the history's: the typing limits, the focus, the
    // refusal's frame.
    LRESULT handleEdit(UINT message, WPARAM wParam, LPARAM lParam);
    // Inserts text at the cursor as typed, within the limits.
    void type(std::u16string_view typed);
    // Inserts text at the cursor as a paste, within the limits.
    void paste(std::u16string_view text);
    void typeCharacter(wchar_t unit);
    // The clipboard's text; nullopt when it holds none or cannot be opened.
    std::optional<std::u16string> clipboardText() const;
    void pasteFromClipboard();
    // Shows the field's context menu at a point of the screen (-1, -1 from the keyboard: below
    // the cursor) and carries out what is chosen in it.
    void showContextMenu(LPARAM at);

    EntryText entryText() const;
    FieldFont fieldFont() const;
    int innerWidth() const;
    int alignedStart(std::u16string_view text) const;
    void setTextStart(int start);
    void realign();
    // Removes the selection and inserts as the rules decided, or reports the refusal.
    void carryOut(const TypingOutcome& outcome);
    void paintRefusal() const;
    // Undoes or redoes the last edit; false when there was none, or it was refused.
    bool stepThroughHistory(bool redo);
    // Puts back a field the history kept: its text, then its selection and cursor.
    void show(const EntryText& field);

    HWND m_edit;
    char16_t m_separator;
    Reports m_reports;
    HDC m_measure; // a memory DC holding the control's font, for the limits' measures
    HGDIOBJ m_originalFont = nullptr;
    int m_offset = 0;
    bool m_refusalShown = false;
    wchar_t m_highSurrogate = 0; // the first half of a character typed in two WM_CHARs
    EditHistory m_history;
    bool m_editing = false;  // an edit or a step through the history is being carried out
    unsigned m_textsSet = 0; // texts put in by setText
};

} // namespace tarvello
