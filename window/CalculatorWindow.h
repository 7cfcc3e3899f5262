// The calculator at work: what each thing the user does in the window brings about. Portable:
// a front end reports neutral events and CalculatorWindow drives it through WindowSurface.
#pragma once

#include "calc/VatCalculation.h"
#include "window/DesktopServices.h"
#include "window/PlacementStore.h"
#include "window/ProcedureRegistry.h"
#include "window/WindowSurface.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// The process-wide services the calculator is handed by the program's entry.
struct CalculatorServices {
    DesktopServices& desktop;
    PlacementStore& placements;
    ProcedureRegistry& procedures;
};

// The fields of the calculator procedure as the window opens: rate 25.00, amount 0,
// "inkl.MVA." (mode 1), every result 0.
VatFields startFields();

// What a screen reader says of a result field: its row's caption and the value it shows,
// without the blanks that align it ("MVA. 200,00").
std::string spokenResult(int control, std::string_view resultText);

// What a screen reader is told after a calculation: the three results, row by row
// ("Eksl. MVA. 800,00, MVA. 200,00, Inkl. MVA. 1.000,00").
std::string spokenResults(const VatFields& fields);
// What a screen reader is told when an entry field's text was refused: the field's prompt and
// the value put back ("Belop: ikke godtatt, satt tilbake til 1.000,00").
std::string spokenRefusal(int control, std::string_view restored);

// A key as the window's behaviour tells keys apart; every other key is the front end's own.
// Letter is a letter key, A to Z, named in upper case.
enum class Key { Enter, Escape, Tab, F4, Letter, Other };

// Modifier keys held with a key, as a set of bits.
enum Modifier : unsigned { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };

// Manages the open window. Everything the user does becomes an event, handled one at a time
// in the order it arose:
//  - opened: all controls show their fields; the focus goes to the amount field, its text
//    selected.
//  - activated (a control): "Regn ut" calculates and shows the results; a copy button puts
//    its result's clipboard text on the clipboard; the link button opens the maker's web
//    address. After each of these the focus is in the amount field, its text selected.
//    An accepted entry field and a radio button turned on are activated too, with no action.
//  - rejected (an entry field): the simple beep, the field's stored value shown again, the
//    focus back in the field and the refusal shown on it.
//  - sized: the first one, which comes with opening, is ignored; every later one shows again
//    each field whose value changed.
//  - close request ("Lukk", the close box, the window menu's Close, Alt+F4, Esc in the
//    body): always granted; the focused entry field's text is first stored if its picture
//    accepts it, silently, and the run ends.
//
// Completion: an entry field's text reaches its field when the field is left. If the text
// was changed since the field last showed its value, it is parsed: an accepted text is
// stored, shown in its entry form and the field activated; a refused one is rejected. A
// refusal cancels what the same key press or click asked for: Enter does not calculate, and
// a click on "Regn ut", a copy button or the link does nothing, so no result is ever shown or
// copied for a value other than the one on the screen.
// Wherever the window itself moves the focus away from an entry field being typed in (the
// hot key, Tab, an access key), it first completes that field and then moves the focus: two
// steps, in this order, so the calculation that follows uses the text just typed, and a
// refused text keeps the focus where it is.
//
// Keys, examined before the focused control sees them:
//  - Enter (either Enter key, without Shift, Ctrl or Alt) is the hot key of "Regn ut": the
//    field being typed in is completed, the button takes the focus, is shown pressed and is
//    activated, wherever the focus was.
//  - Esc raises a close request, except in the rate field, where it undoes the typing and
//    returns the focus to the body control that had it last.
//  - Tab and Shift+Tab move round the body's Tab stops in creation order; from the rate
//    field Tab goes to the first stop and Shift+Tab to the last.
//  - Alt+F4 raises a close request.
//  - Alt with a control's access key (Shift may be held too): "MVA Sats:" S and "Belop:" B
//    move the focus to their fields, "Regn ut" R presses it as Enter does, "inkl.MVA." I and
//    "eksl.MVA." E turn their radio button on and move the focus to it, "Lukk" L raises a
//    close request as its click does. Leaving an entry field by one completes the field
//    first, and a refusal cancels the rest.
//
// Wherever the window itself gives an entry field the focus (opening, after an action, after a
// refusal, Esc in the rate field, Tab, an access key) the field's whole text is selected, so
// that typing replaces it.
//
// A screen reader is told the three results after each calculation, and the field and the value
// put back after each refusal.
class CalculatorWindow {
public:
    // The procedure's name, and the settings section its placement is kept under.
    static constexpr std::string_view kProcedureName = "Main";

    // Shows the fields' present values on the surface. All three must outlive the window.
    CalculatorWindow(WindowSurface& surface, VatFields& fields, const CalculatorServices& services);
    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    // The program's entry opens the window, delivers the platform's events to it in its own
    // event loop until the window asks for the loop's end (WindowSurface::endRun, after a close
    // request), then closes it. open() registers the procedure, applies a saved placement
    // before the window is shown, shows it and handles the opened event (a close request may
    // already have come by then); close() saves the placement and withdraws the procedure,
    // once however often it is called.
    void open();
    bool isCloseRequested() const { return m_closeRequested; }
    void close();

    // What the front end reports. A push button was pressed (clicked, or Space while it has
    // the focus); "Lukk" is a close request.
    void buttonPressed(int control);
    // A radio button was turned on by the user.
    void radioTurnedOn(int control);
    // The focus left an entry field for another control of the window (not for another
    // application or a menu); `text` is the field's text, `to` the control that took the focus
    // (0 when unknown). When the text is refused and the focus went to a push button of the
    // body or a radio button, that button's press, which follows as part of the same click, is
    // dropped: a radio button turned on by it is turned off again.
    void entryLeft(int control, std::string_view text, int to = 0);
    // A key was pressed; true when the window took it and the focused control must not see it.
    // `letter` names a Key::Letter.
    bool keyPressed(Key key, unsigned modifiers, char letter = 0);
    // The close box, the window menu's Close or the desktop's own Alt+F4.
    void closeRequested();
    // The window's size changed.
    void sized();
    // A keystroke or paste was refused by an entry field's typing rules: the default beep,
    // and the refusal shown on the field.
    void keystrokeRefused(int control);

private:
    // Shows a bound control's field again through its picture: an entry field gets the entry
    // form (and counts as unchanged), a display field the result form, the option group turns
    // on the radio button whose value the field holds.
    void redisplay(int control);
    // Shows again each bound field whose value changed since it was last shown; an entry
    // field whose value did not change keeps its text, even text the user is still typing.
    void redisplayChanged();
    void redisplayAll();

    enum class EventType { Opened, Activated, Rejected, Sized };
    struct Event {
        EventType type;
        int control = 0;
    };

    void post(Event event);
    void drainLater();
    void drain();
    void handle(const Event& event);

    void activate(int control);
    void copyResult(const DecimalValue& result);
    void focusAmountSelected();
    // Moves the focus; an entry field being typed in that loses it is completed first.
    void giveFocus(int control);
    // Returns false when the field's text was refused.
    bool complete(int control, std::string_view text);
    void requestClose();
    void pressHotKey();
    bool pressAccessKey(char letter);
    // Completes the entry field that has the focus, if any; false when its text was refused,
    // which is then answered.
    bool completeFocused();
    void moveAlongTabRing(bool forward);
    void undoRateTyping();
    void noteBodyFocus(int control);
    // Stores an entry field's text in its field if the picture accepts it; says whether it did.
    bool storeTypedText(int control, std::string_view text);
    DecimalValue* fieldOf(int control);

    WindowSurface& m_surface;
    VatFields& m_fields;
    CalculatorServices m_services;

    bool m_opened = false;
    bool m_takenDown = false;
    bool m_closeRequested = false;
    bool m_sizedOnce = false;
    int m_lastBodyFocus = 0;
    // The entry field the window completed itself while it moves the focus away from it.
    int m_completedByWindow = 0;
    // The push button or radio button whose press is dropped because the click that pressed
    // it left an entry field with a refused text; 0 for none.
    int m_droppedPress = 0;

    std::deque<Event> m_events;
    bool m_drainScheduled = false;

    // What each bound control showed last: its field's value, or the mode for the group.
    std::array<std::optional<DecimalValue>, 22> m_shown{};
    int m_shownMode = -1;
};

} // namespace tarvello
