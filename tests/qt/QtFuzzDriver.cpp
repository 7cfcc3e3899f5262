/*
 * Drives a freshly built calculator window through Qt Test for the window fuzzer. open builds and
 * opens a FuzzedWindow and waits until it is exposed and active. perform turns each action into
 * key clicks, a clipboard paste or a mouse click on the focused widget. screen reads the entries,
 * checked mode, result labels, focus, refusal count and stored values back. Each of open, perform
 * and close ends by settling the event queue, so screen sees the state after any queued work;
 * perform and screen need open to have run first.
 */
#include "QtFuzzDriver.h"

#include "qt/CalculatorView.h"
#include "qt/DecimalLineEdit.h"
#include "qt/QtWindowSurface.h"
#include "support/FakeDesktopServices.h"
#include "support/WindowFakes.h"
#include "window/CalculatorWindow.h"
#include "window/TextForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

namespace tarvello::test {

// The window wired as the program wires it, with recording fakes, counting refused entries.
struct FuzzedWindow {
    FakeDesktopServices desktop;
    FakePlacementStore placements;
    FakeProcedures procedures;
    int refusals = 0;
    VatFields fields = startFields();
    CalculatorView view;
    // The first callback does nothing and the second counts refusals; view and refusals are
    // declared above, so both exist when surface is built.
    QtWindowSurface surface{view, [] {}, [this] { ++refusals; }};
    CalculatorWindow window{surface, fields, {desktop, placements, procedures}};

    // The window is built from the surface, so the surface can only be handed the window
    // afterwards.
    FuzzedWindow() { surface.attach(window); }
};

namespace {

using fuzz::Action;

Qt::Key qtKeyOf(Action::EditKey key)
{
    switch (key) {
    case Action::EditKey::Backspace: return Qt::Key_Backspace;
    case Action::EditKey::Delete: return Qt::Key_Delete;
    case Action::EditKey::Left: return Qt::Key_Left;
    case Action::EditKey::Right: return Qt::Key_Right;
    case Action::EditKey::Home: return Qt::Key_Home;
    case Action::EditKey::End: return Qt::Key_End;
    }
    // Reached only for a value outside the enumerators.
    return Qt::Key_unknown;
}

// Lets the window handle everything the action brought about, the work it queued included.
void settle()
{
    // Several passes, so events posted while an earlier pass ran are handled too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

QtFuzzDriver::QtFuzzDriver() = default;
QtFuzzDriver::~QtFuzzDriver() = default;

void QtFuzzDriver::open()
{
    m_window = std::make_unique<FuzzedWindow>();
    m_window->window.open();
    (void)QTest::qWaitForWindowExposed(&m_window->view);
    m_window->view.activateWindow();
    (void)QTest::qWaitForWindowActive(&m_window->view);
    settle();
}

void QtFuzzDriver::close()
{
    // Destroys the window before settling, so its pending deletions and focus changes are
    // processed before the next open.
    m_window.reset();
    settle();
}

void QtFuzzDriver::perform(const Action& action)
{
    CalculatorView& view = m_window->view;
    // Input goes where a real keyboard would send it: the focused widget, or the view when nothing
    // has focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        focus = &view;
    switch (action.kind) {
    case Action::Kind::Type: QTest::keyClicks(focus, QString::fromStdString(action.text)); break;
    case Action::Kind::Key:
        QTest::keyClick(focus, qtKeyOf(action.key),
                        action.shift ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::Kind::Paste:
        QGuiApplication::clipboard()->setText(QString::fromStdString(action.text));
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::Kind::Undo: QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier); break;
    case Action::Kind::Redo:
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Action::Kind::Click: {
        QWidget* w = view.widget(action.control);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        break;
    }
    case Action::Kind::Tab:
        // Qt reports Shift+Tab as Backtab, so both are sent together.
        QTest::keyClick(focus, action.shift ? Qt::Key_Backtab : Qt::Key_Tab,
                        action.shift ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::Kind::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
    case Action::Kind::AccessKey:
        // Expects an uppercase letter: 'C' gives Key_A + 2, which is Key_C.
        QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_A + (action.letter - 'A')),
                        Qt::AltModifier);
        break;
    case Action::Kind::Enter: QTest::keyClick(focus, Qt::Key_Return); break;
    }
    settle();
}

fuzz::Screen QtFuzzDriver::screen()
{
    const CalculatorView& view = m_window->view;
    fuzz::Screen s;
    s.rate = view.lineEdit(kRateField)->text().toStdString();
    s.amount = view.lineEdit(kAmountField)->text().toStdString();
    // If neither radio button is checked, mode keeps its default.
    for (int radio : {20, 21}) {
        if (static_cast<QAbstractButton*>(view.widget(radio))->isChecked())
            s.mode = definitionOf(radio).value;
    }
    const int results[] = {16, 11, 13};
    for (std::size_t i = 0; i < 3; ++i)
        s.results[i] = static_cast<QLabel*>(view.widget(results[i]))->text().toStdString();
    s.focus = view.numberOf(QApplication::focusWidget());
    s.refusals = m_window->refusals;
    // Stored values are formatted with the entry pictures, so they compare directly with the shown
    // texts.
    s.storedRate = formatEntryText(m_window->fields.mvasats, ratePicture());
    s.storedAmount = formatEntryText(m_window->fields.belop, amountPicture());
    return s;
}

} // namespace tarvello::test
