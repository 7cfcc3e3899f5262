// The calculator at work: what each thing the user does in the window brings about.
#pragma once

#include "qt/CalculatorView.h"
#include "window/DesktopServices.h"
#include "window/PlacementStore.h"
#include "window/ProcedureRegistry.h"
#include "qt/ViewPlacement.h"

#include <QObject>

#include <deque>
#include <string_view>

class QEventLoop;

namespace tarvello {

// The process-wide services the calculator is handed by the program's entry.
struct CalculatorServices {
    DesktopServices& desktop;
    PlacementStore& placements;
    ProcedureRegistry& procedures;
};

// The calculator procedure: sets up the fields (rate 25.00, amount 0, "inkl.MVA."), builds the
// window, runs it until it is closed and takes it down. Returns the window's response, which
// is 2 (cancelled) in every run.
int runMain(const CalculatorServices& services);

// Manages the open window. Everything the user does becomes an event, handled one at a time
// in the order it arose:
//  - opened: all controls show their fields; the focus goes to the amount field.
//  - activated (a control): "Regn ut" calculates and shows the results; a copy button puts
//    its result's clipboard text on the clipboard; the link button opens the maker's web
//    address. After each of these the focus is in the amount field, its text selected.
//  - rejected (an entry field): the simple beep, the field's stored value shown again and
//    the focus back in the field.
//  - close request ("Lukk", the close box, the window menu's Close, Alt+F4, Esc in the
//    body): always granted; the focused entry field's text is first stored if its picture
//    accepts it, silently.
// An entry field's text reaches its field when the user leaves the field (completion): an
// accepted text is stored and shown in its entry form, a refused one is rejected.
//
// Enter (either Enter key, without Shift, Ctrl or Alt) is the hot key of "Regn ut", examined
// before any control sees the key: the button takes the focus, so the text being typed is
// completed first, and then calculates. Esc in the rate field undoes the typing there and
// returns the focus to the body instead of closing.
class CalculatorWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int kCompleted = 1;
    static constexpr int kCancelled = 2;
    // The procedure's name, and the settings section its placement is kept under.
    static constexpr std::string_view kProcedureName = "Main";

    CalculatorWindow(CalculatorView& view, VatFields& fields, const CalculatorServices& services);
    ~CalculatorWindow() override;

    // Opens the window, handles events until a close request, then closes. Returns the
    // response: kCancelled, since no action of this window completes it.
    int run();

    // The steps of run(), for a caller that drives the event loop itself: open() registers
    // the procedure, places the window (a saved placement replaces the centred one before
    // the window is shown) and shows it; once isCloseRequested(), close() saves the
    // placement and withdraws the procedure, once, and returns the response.
    void open();
    bool isCloseRequested() const { return m_closeRequested; }
    int close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EventType { Opened, Activated, Rejected, Sized };
    struct Event {
        EventType type;
        int control = 0;
    };

    void post(Event event);
    void drainSoon();
    void drain();
    void handle(const Event& event);

    void activate(int control);
    void complete(int control);
    void requestClose();
    void pressHotKey();
    void undoRateTyping();
    void focusAmountSelected();
    void copyResult(const DecimalValue& result);
    // Stores an entry field's text in its field if the picture accepts it; says whether it did.
    bool storeTypedText(int control);

    CalculatorView& m_view;
    VatFields& m_fields;
    CalculatorServices m_services;
    ViewPlacement m_placement;

    int m_firstField = 0;
    bool m_opened = false;
    int m_response = kCancelled;
    bool m_takenDown = false;
    bool m_closeRequested = false;
    bool m_sizedOnce = false;
    int m_lastBodyFocus = kAmountField;

    std::deque<Event> m_events;
    bool m_drainScheduled = false;
    QEventLoop* m_loop = nullptr;
};

} // namespace tarvello
