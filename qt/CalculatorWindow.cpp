/*
 * Runs the VAT calculator's window: clicks, radio toggles, completed entry fields, keys, close
 * requests and resizes become events that are queued and handled one at a time. The constructor
 * installs an application-wide event filter and connects the controls; run() calls open(), spins a
 * local event loop until requestClose() quits it, then calls close(). post() appends to a deque
 * that drain() empties in order, either at once or, through drainSoon(), once from the event
 * queue. m_closeRequested stops draining and discards pending events, and m_takenDown lets close()
 * do its work once.
 */
#include "qt/CalculatorWindow.h"

#include "qt/EntryField.h"
#include "calc/FloatConversion.h"
#include "window/TextForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace tarvello {

namespace {

// How long "Regn ut" is drawn pressed when Enter presses it.
constexpr int kPressedMilliseconds = 100;

} // namespace

int runMain(const CalculatorServices& services)
{
    // The view is built from the fields, so the rate and mode must be stored before it; the window
    // keeps references to both, so both must outlive run().
    VatFields fields; // every field zero, the mode 1
    storeFromDouble(25.0, fields.mvasats);
    fields.mvavalg = 1;
    CalculatorView view(fields);
    CalculatorWindow window(view, fields, services);
    return window.run();
}

CalculatorWindow::CalculatorWindow(CalculatorView& view, VatFields& fields,
                                   const CalculatorServices& services)
    : m_view(view), m_fields(fields), m_services(services), m_placement(view)
{
    // The filter sees the events of every object in the application; eventFilter passes on all but
    // those for the view and its descendants, and the destructor removes it again.
    qApp->installEventFilter(this);

    connect(static_cast<QAbstractButton*>(view.control(kCloseButton)), &QAbstractButton::clicked,
            this, &CalculatorWindow::requestClose);
    // Button clicks are posted and drained at once, whereas toggles and completions wait for a
    // queued drain.
    for (int number : {kCalculateButton, kCopyMvaButton, kCopyInklButton, kCopyEkslButton, kLinkButton}) {
        connect(static_cast<QAbstractButton*>(view.control(number)), &QAbstractButton::clicked, this,
                [this, number] {
                    post({EventType::Activated, number});
                    drain();
                });
    }
    for (const ControlDefinition& c : kControls) {
        if (c.kind != ControlKind::RadioButton)
            continue;
        // toggled fires for the button turned off as well as for the one turned on; only the
        // latter stores its value and posts an event.
        connect(static_cast<QAbstractButton*>(view.control(c.number)), &QAbstractButton::toggled, this,
                [this, c](bool on) {
                    if (!on)
                        return;
                    m_fields.mvavalg = static_cast<std::uint8_t>(c.value);
                    post({EventType::Activated, c.number});
                    drainSoon();
                });
    }
    for (int number : {kRateField, kAmountField}) {
        EntryField* field = view.entryField(number);
        connect(field, &EntryField::left, this, [this, number] { complete(number); });
        connect(field, &EntryField::keystrokeRefused, this, [this] { m_services.desktop.defaultBeep(); });
    }
    // Focus moving to a control outside kTabStops (numberOf gives 0 for foreign widgets) leaves
    // m_lastBodyFocus unchanged, so undoRateTyping always has a body control to return to.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const int number = m_view.numberOf(now);
        if (std::find(kTabStops.begin(), kTabStops.end(), number) != kTabStops.end())
            m_lastBodyFocus = number;
    });
}

CalculatorWindow::~CalculatorWindow()
{
    qApp->removeEventFilter(this);
}

int CalculatorWindow::run()
{
    open();
    // A close requested while opening skips the loop; m_loop is set only while exec runs, so
    // requestClose knows whether there is a loop to quit.
    if (!m_closeRequested) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    return close();
}

void CalculatorWindow::open()
{
    m_services.procedures.registerProcedure(kProcedureName);
    m_firstField = kFirstField;
    m_view.placeCentred();
    m_opened = true;
    // Applied before the window is shown, so it neither flashes at the centre nor drifts.
    m_services.placements.restoreWindow(kProcedureName, m_placement);
    if (m_placement.hasPosition())
        m_view.keepTitleBarOnScreen();
    m_view.show();
    post({EventType::Opened});
    drain();
}

int CalculatorWindow::close()
{
    // A second call returns the response without saving or withdrawing again; the placement is
    // saved only if open() got as far as setting m_opened.
    if (m_takenDown)
        return m_response;
    m_takenDown = true;
    if (m_opened)
        m_services.placements.saveWindow(kProcedureName, m_placement); // the window still exists
    m_services.procedures.withdrawProcedure(kProcedureName);
    return m_response;
}

void CalculatorWindow::post(Event event)
{
    m_events.push_back(event);
}

void CalculatorWindow::drainSoon()
{
    // From inside a change of focus: the events are handled once it is over.
    if (m_drainScheduled)
        return;
    // The flag makes several calls before the queued drain runs produce one drain; drain clears it
    // first, so events posted while handling can schedule another.
    m_drainScheduled = true;
    QMetaObject::invokeMethod(this, &CalculatorWindow::drain, Qt::QueuedConnection);
}

void CalculatorWindow::drain()
{
    m_drainScheduled = false;
    // Events posted while handling one join the back of the deque and are handled in the same
    // drain.
    while (!m_events.empty() && !m_closeRequested) {
        const Event event = m_events.front();
        m_events.pop_front();
        handle(event);
    }
}

void CalculatorWindow::handle(const Event& event)
{
    switch (event.type) {
    case EventType::Opened: {
        m_view.redisplayAll();
        // The first field is a prompt, which cannot hold the focus: the focus goes to the
        // next control in creation order that can be tabbed to.
        for (int number = m_firstField; number <= static_cast<int>(kControls.size()); ++number) {
            QWidget* w = m_view.control(number);
            if (w->isVisibleTo(&m_view) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                if (auto* field = qobject_cast<EntryField*>(w))
                    field->selectAll();
                break;
            }
        }
        break;
    }
    case EventType::Activated:
        activate(event.control);
        break;
    case EventType::Rejected:
        m_services.desktop.simpleBeep();
        m_view.redisplay(event.control);
        m_view.control(event.control)->setFocus(Qt::OtherFocusReason);
        break;
    case EventType::Sized:
        m_view.redisplayChanged();
        break;
    }
}

void CalculatorWindow::activate(int control)
{
    switch (control) {
    case kCalculateButton:
        calculateVat(m_fields);
        m_view.redisplayChanged();
        break;
    case kCopyMvaButton:
        copyResult(m_fields.mva);
        break;
    case kCopyInklButton:
        copyResult(m_fields.inklmva);
        break;
    case kCopyEkslButton:
        copyResult(m_fields.ekslmva);
        break;
    case kLinkButton:
        m_services.desktop.openWebAddress(kMakerAddress);
        break;
    default:
        // Returning here skips focusAmountSelected, so the focus stays where the user put it.
        return; // an accepted entry field or a radio button: its value is already stored
    }
    focusAmountSelected();
}

void CalculatorWindow::copyResult(const DecimalValue& result)
{
    // A clipboard that cannot be taken leaves everything as it was.
    m_services.desktop.setClipboardText(clipboardText(readAsDouble(result)));
}

void CalculatorWindow::focusAmountSelected()
{
    EntryField* amount = m_view.entryField(kAmountField);
    amount->setFocus(Qt::OtherFocusReason);
    amount->selectAll();
}

bool CalculatorWindow::storeTypedText(int control)
{
    // The text is parsed by the control's picture; an empty result means it was refused and the
    // field keeps its old value.
    const auto value = parseEntryText(m_view.entryField(control)->text().toStdString(),
                                      CalculatorView::pictureOf(control));
    if (value)
        store(*value, m_view.enteredField(control));
    return value.has_value();
}

void CalculatorWindow::complete(int control)
{
    if (m_closeRequested)
        return;
    // Leaving a field without typing posts nothing: its stored value is only shown again.
    if (!m_view.entryField(control)->isModified()) {
        m_view.redisplay(control);
        return;
    }
    if (storeTypedText(control)) {
        m_view.redisplay(control);
        // activate ignores an entry field's number, so this event only keeps the order of events.
        post({EventType::Activated, control});
    } else {
        post({EventType::Rejected, control});
    }
    drainSoon();
}

void CalculatorWindow::requestClose()
{
    if (m_closeRequested)
        return;
    // The text being typed is kept if its picture accepts it; nothing else follows from it.
    if (auto* field = qobject_cast<EntryField*>(m_view.focusWidget()); field && field->isModified())
        storeTypedText(m_view.numberOf(field));
    m_closeRequested = true;
    // Pending events are discarded, and the condition in drain stops one already running.
    m_events.clear();
    if (m_loop != nullptr)
        m_loop->quit();
}

void CalculatorWindow::pressHotKey()
{
    auto* button = static_cast<QPushButton*>(m_view.control(kCalculateButton));
    // Taking the focus completes the field being edited before the calculation.
    button->setFocus(Qt::ShortcutFocusReason);
    button->setDown(true);
    // The timer uses the button as its context, so it is dropped if the button is destroyed first.
    QTimer::singleShot(kPressedMilliseconds, button, [button] { button->setDown(false); });
    post({EventType::Activated, kCalculateButton});
    drain();
}

void CalculatorWindow::undoRateTyping()
{
    m_view.redisplay(kRateField);
    // Typed text in the rate field is replaced by its stored value, and the focus returns to the
    // last tab stop the body had.
    m_view.control(m_lastBodyFocus)->setFocus(Qt::OtherFocusReason);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for other windows and objects pass on untouched.
    if (widget == nullptr || (widget != &m_view && !m_view.isAncestorOf(widget)))
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is cleared so that Esc and Alt+F4 from the keypad compare equal to the
        // main keys.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            pressHotKey();
            // Consuming the key keeps the focused control from acting on Enter itself.
            return true;
        }
        if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            if (QApplication::focusWidget() == m_view.control(kRateField))
                undoRateTyping();
            else
                requestClose();
            return true;
        }
        if (key->key() == Qt::Key_F4 && modifiers == Qt::AltModifier) {
            requestClose();
            return true;
        }
        return false;
    }
    case QEvent::Close:
        if (widget == &m_view && !m_takenDown) {
            // The close box, the window menu's Close or the desktop's Alt+F4: a close
            // request; the window is taken down once the run is over.
            requestClose();
            // Ignoring the event keeps the window open until run() ends; once close() has run,
            // closes pass through.
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Resize:
        if (widget == &m_view && m_opened && !m_closeRequested) {
            // The first size change comes with opening and is not one of the user's.
            if (!m_sizedOnce) {
                m_sizedOnce = true;
                return false;
            }
            post({EventType::Sized});
            drainSoon();
        }
        return false;
    default:
        return false;
    }
}

} // namespace tarvello
