// What the calculator window needs of a front end: the one interface each toolkit implements
// (Qt Widgets on Linux, Win32 on Windows) so that CalculatorWindow decides everything and the
// front end only shows and reports.
#pragma once

#include "window/WindowPlacement.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvello {

// Controls are named by their numbers in the window definition (1 to 22). Texts are UTF-8.
class WindowSurface {
public:
    // How long showPressed draws a button pressed, and showRefusal shows a refusal.
    static constexpr int kPressedMilliseconds = 100;
    static constexpr int kRefusalMilliseconds = 200;

    virtual ~WindowSurface() = default;

    // An entry field's text as it stands, typing included.
    virtual std::string entryText(int control) const = 0;
    // Replaces an entry field's text, clears its changed mark and puts the cursor at the start.
    virtual void setEntryText(int control, std::string_view text) = 0;
    // Whether the user changed the entry field's text since it was last set.
    virtual bool isEntryChanged(int control) const = 0;
    // Selects an entry field's whole text.
    virtual void selectAll(int control) = 0;
    // Shows a display field's text (the result form).
    virtual void setResultText(int control, std::string_view text) = 0;
    // Turns a radio button on; the other button of its group goes off.
    virtual void setRadioOn(int control) = 0;
    // What a screen reader says of a control: its name, and a description it reads after
    // the name (a copy button is named by its tooltip and described by the result it copies).
    virtual void setAccessibleName(int control, std::string_view name) = 0;
    virtual void setAccessibleDescription(int control, std::string_view description) = 0;
    // What an announcement tells: the results of a calculation (the three result fields, which
    // hold their new values and names already), or a refused entry and the value put back.
    enum class Announcement { Results, Refusal };
    // Has a screen reader say a text once, as news from the window, without moving the focus. A
    // front end whose desktop has the result fields speak for themselves (live regions) may
    // announce the results that way instead of the text.
    virtual void announce(std::string_view text, Announcement kind) = 0;

    // Gives a control the focus. The front end must not report the entry field that loses it
    // as left when the window itself has completed it first (see CalculatorWindow).
    virtual void setFocus(int control) = 0;
    // The control that has the focus, or 0 when none of the window's controls has it.
    virtual int focusedControl() const = 0;
    // Draws a push button pressed for kPressedMilliseconds, as a key that presses it does.
    virtual void showPressed(int control) = 0;

    // The default message beep: a keystroke or paste an entry field refuses.
    virtual void defaultBeep() = 0;
    // The simple beep: an entry text the field's picture refuses.
    virtual void simpleBeep() = 0;
    // Shows for kRefusalMilliseconds, on the entry field itself, that it refused a keystroke, a
    // paste or its text: with the bell muted, or where the desktop has none, a refusal is still
    // seen.
    virtual void showRefusal(int control) = 0;

    // The window's placement, for the settings file.
    virtual WindowPlacement& placement() = 0;
    // Shows the window, placed as it is now (brought back on screen where it would be off
    // every screen).
    virtual void show() = 0;
    // Runs `work` once the event being handled is over, on the same thread.
    virtual void runLater(std::function<void()> work) = 0;
    // The window's run is over (a close request was granted): the platform's event loop, which
    // the program's entry runs, ends once the event being handled is over.
    virtual void endRun() = 0;
};

} // namespace tarvello
