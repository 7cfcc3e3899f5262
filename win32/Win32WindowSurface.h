// The calculator window on Win32: the surface CalculatorWindow drives, and the translation of
// the window's messages into the window's neutral events.
#pragma once

#include "win32/CalculatorFrame.h"
#include "win32/FramePlacement.h"
#include "window/CalculatorWindow.h"
#include "window/WindowSurface.h"

#include <windows.h>

#include <deque>
#include <functional>

namespace tarvello {

// Implements the surface on a CalculatorFrame. Once attached to its CalculatorWindow it
// reports every key the window's behaviour tells apart (before the focused control sees it:
// see deliver), button presses, radio buttons turned on, entry fields left, keystrokes refused,
// close requests (the close box, the window menu's Close, Alt+F4, the end of the session) and
// size changes.
class Win32WindowSurface final : public WindowSurface {
public:
    // Rings the beep of a MessageBeep type.
    using Beep = std::function<void(UINT type)>;

    explicit Win32WindowSurface(CalculatorFrame& frame, Beep beep = messageBeep);
    ~Win32WindowSurface() override;
    Win32WindowSurface(const Win32WindowSurface&) = delete;
    Win32WindowSurface& operator=(const Win32WindowSurface&) = delete;

    // Starts reporting to the window; call once, before the window opens. When the session
    // ends, the window is closed (its placement saved) and `finishProgram` runs before Windows
    // ends the process: the program's shutdown.
    void attach(CalculatorWindow& window, std::function<void()> finishProgram = {});
    // The show command the program was started with (startupShowCommand), which the window's
    // first show honours when it asks for a minimized window.
    void setStartupCommand(std::optional<WORD> command) { m_placement.setStartupCommand(command); }
    // Whether the window's run is over (endRun): the event loop delivers no more messages.
    bool isRunOver() const { return m_ended; }

    // Delivers one message of the thread, as the event loop does: a key pressed in the window
    // (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt) that is Enter, Esc, Tab or F4, or a letter with
    // Alt, goes to the window's behaviour first, and one it takes goes no further; every other
    // message is translated and dispatched.
    void deliver(MSG& message);

    std::string entryText(int control) const override;
    void setEntryText(int control, std::string_view text) override;
    bool isEntryChanged(int control) const override;
    void selectAll(int control) override;
    void setResultText(int control, std::string_view text) override;
    void setRadioOn(int control) override;
    void setAccessibleName(int control, std::string_view name) override;
    void setAccessibleDescription(int control, std::string_view description) override;
    void announce(std::string_view text, Announcement kind) override;
    void setFocus(int control) override;
    int focusedControl() const override;
    void showPressed(int control) override;
    // The beep of MB_OK.
    void defaultBeep() override;
    // The beep of 0xFFFFFFFF, the simple beep.
    void simpleBeep() override;
    void showRefusal(int control) override;
    WindowPlacement& placement() override { return m_placement; }
    void show() override;
    void runLater(std::function<void()> work) override;
    // Posts a message to the window, so that an event loop waiting in GetMessage looks again.
    void endRun() override;

private:
    // Runs the first work of runLater's queue.
    void runDueWork();

    static void messageBeep(UINT type) { MessageBeep(type); }

    bool isInWindow(HWND window) const;
    // Keys the user presses show the focus marks and the access keys' underlines (UISF_ flags),
    // which Windows hides until the keyboard is used.
    void showKeyboardCues(WORD cues);

    CalculatorFrame& m_frame;
    Beep m_beep;
    FramePlacement m_placement;
    CalculatorWindow* m_window = nullptr;
    std::deque<std::function<void()>> m_work;
    bool m_ended = false;
    WORD m_cuesShown = 0;
};

} // namespace tarvello
