// The calculator window on Win32, built from its definition: the frame, the toolbar strip and
// the body, and the 22 numbered controls as child windows in definition order.
#pragma once

#include "win32/AccessibleNames.h"
#include "win32/DecimalEdit.h"
#include "window/ControlGeometry.h"
#include "window/LayoutUnits.h"
#include "window/Placement.h"
#include "window/WindowDefinition.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvello {

// Shows nothing of its own accord: CalculatorWindow fills the fields through the window's
// surface (Win32WindowSurface) and decides what each event brings about.
//
// The controls are the frame's own children, created in definition order, which is their order
// among the frame's children and the Tab order; each has its number as its control identifier.
// Each control stands where window/ControlGeometry.h puts it, its texts measured in the window
// font; a radio button takes more width where its text needs it, up to the inner edge of its
// group's frame. Font, layout units, icons and every control's place follow the DPI of the
// monitor the window is on; the client area keeps its size in layout units, and is never
// smaller than the one the window opens with.
//
// As in a dialog: "Regn ut", which Enter presses wherever the focus is, is drawn as the default
// button, and the arrow keys move the focus round the radio buttons, turning on the one they
// reach (reported as a click is).
class CalculatorFrame {
public:
    static constexpr DWORD kStyle
        = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    static constexpr DWORD kExStyle = 0;

    // What the frame reports of the user's doings, in the window's terms; a report left empty
    // is not made.
    struct Reports {
        // A push button was clicked, or pressed with Space while it had the focus.
        std::function<void(int control)> buttonPressed;
        // A radio button that was off was turned on by the user.
        std::function<void(int control)> radioTurnedOn;
        // The focus went from an entry field to another control of the window, `to`; not to
        // another application, a menu or the frame itself.
        std::function<void(int control, int to)> entryLeft;
        // An entry field refused a keystroke or a paste.
        std::function<void(int control)> keystrokeRefused;
        // The close box, the window menu's Close, the desktop's Alt+F4, or the session asking
        // whether it may end.
        std::function<void()> closeRequested;
        std::function<void()> sized;
        // The session ends now: Windows ends the process as soon as this returns.
        std::function<void()> sessionEnded;
        // Work posted with postWork() is due.
        std::function<void()> workDue;
    };

    // Builds the window and every control, hidden, with a client area of 169 x 158 units,
    // centred on the primary monitor's work area. What a screen reader is told goes through
    // `accessibility`.
    explicit CalculatorFrame(HINSTANCE instance = GetModuleHandleW(nullptr),
                             const AccessibilityServices& accessibility = {});
    ~CalculatorFrame();
    CalculatorFrame(const CalculatorFrame&) = delete;
    CalculatorFrame& operator=(const CalculatorFrame&) = delete;

    // Reports through `reports` from now on; empty ones stop the reports.
    void setReports(Reports reports) { m_reports = std::move(reports); }

    HWND handle() const { return m_frame; }
    // The control with a number from 1 to 22.
    HWND control(int number) const;
    // The number of a control of this window, or 0.
    int numberOf(HWND window) const;
    // The entry field with a number from 1 to 22, or null for another control.
    DecimalEdit* entry(int number) const;

    unsigned dpi() const { return m_dpi; }
    const LayoutUnits& units() const { return m_units; }
    HFONT font() const { return m_font; }
    AccessibleNames& accessibleNames() { return m_names; }

    // Has a screen reader speak the results: the result fields, live regions that hold their
    // new values and names already, each tell that they changed, row by row.
    void announceResults();
    // Has a screen reader speak a text at once: a live region of the window's own, not seen,
    // takes it (made the first time).
    void announceUrgently(std::wstring_view text);
    // The live region announceUrgently speaks through, or null before the first announcement.
    HWND announcer() const { return m_announcer; }

    // Turns a radio button on and the other one off, without a report.
    void setRadioOn(int control);
    // Draws a push button pressed for WindowSurface::kPressedMilliseconds.
    void showPressed(int control);
    // Makes the frame report workDue once the messages before it are handled.
    void postWork();

    // The frame's outer size for a client area of the given size: with the border and caption
    // the window has at its DPI.
    SIZE frameSizeFor(int clientWidth, int clientHeight) const;
    // The smallest client area, at the window's DPI: the one it opens with, 169 x 158 units.
    // The frame cannot be made smaller (WM_GETMINMAXINFO).
    SIZE smallestClient() const;
    // The client area's size in layout units, which it keeps when its DPI changes.
    Size clientUnits() const;
    // Where a frame of this rectangle stands whole on a monitor's work area: moved, and shrunk
    // only if it cannot fit, so that a placement saved on a larger or unplugged monitor does not
    // leave a sliver in a corner. A frame wholly visible, also across two monitors, stays.
    static RECT onScreen(const RECT& frame);
    // The monitors' work areas as the placement decisions see them.
    static std::vector<Screen> desktopScreens();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK flatButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK radioButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Moves the focus from a radio button to the next one of its group, or the one before,
    // round the group, and turns it on.
    void moveWithinRadioGroup(HWND from, bool forward);
    void command(HWND from, WORD code);
    void drawItem(const DRAWITEMSTRUCT& item);
    void drawFlatButton(const DRAWITEMSTRUCT& item, const ControlDefinition& c);
    void changeDpi(unsigned dpi, const RECT& suggested);
    static SIZE frameSizeAt(unsigned dpi, int clientWidth, int clientHeight);
    // The frame's border and caption as the window has them, in its normal state.
    void measureNonClient();
    // Moves the frame and gives its client area a size.
    void resizeClient(int x, int y, int width, int height);
    // The layout units of the window font at a DPI.
    LayoutUnits unitsAt(unsigned dpi) const;
    // The frame's size at a DPI for the client area's present size in layout units.
    SIZE frameSizeKeepingUnits(unsigned dpi) const;

    void createControls();
    HWND createControl(const ControlDefinition& c);
    // The tooltip window with the copy buttons' tooltips; made once, when the pointer first
    // comes over a copy button.
    void addTooltips();
    void addTooltip(HWND button, const ControlDefinition& c);
    // Fonts, units and icons for the present DPI.
    void prepareForDpi();
    // Places every control (as at a change of DPI).
    void layOut();
    void place(const ControlDefinition& c);
    void cutOutPanel(const ControlDefinition& c);
    RECT geometryOf(const ControlDefinition& c) const;
    void placeCentred();
    void keepRadioTabStops();

    HINSTANCE m_instance;
    HWND m_frame = nullptr;
    HWND m_tooltip = nullptr;
    Reports m_reports;
    unsigned m_dpi = USER_DEFAULT_SCREEN_DPI;
    LayoutUnits m_units;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    HICON m_copyIcon = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    int m_copyIconSize = 16;
    HDC m_measure;          // a memory DC holding the window font, for measuring text
    ControlFont m_measured; // the window font as m_measure measures it
    HGDIOBJ m_originalFont = nullptr;
    std::array<HWND, kControls.size()> m_controls{};
    std::array<std::unique_ptr<DecimalEdit>, kControls.size()> m_entries{};
    std::array<bool, kControls.size()> m_hot{}; // the pointer is over a flat button
    int m_radioOn = 0;
    SIZE m_nonClient{};         // the frame's border and caption across and down
    HWND m_lastFocus = nullptr; // the control that had the focus when the window went inactive
    AccessibleNames m_names;
    HWND m_announcer = nullptr;
};

} // namespace tarvello
