#include "qt/QtWindowSurface.h"

#include "posix/TerminationSignals.h"
#include "qt/DecimalLineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>

namespace tarvello {

namespace {

// How long "Regn ut" is drawn pressed when Enter presses it.
constexpr int kPressedMilliseconds = 100;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Key keyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_F4: return Key::F4;
    default: return Key::Other;
    }
}

unsigned modifiersOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    unsigned result = NoModifier;
    // Qt reports Shift+Tab as Backtab, with or without the Shift bit.
    if ((m & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab)
        result |= Shift;
    if (m & Qt::ControlModifier)
        result |= Control;
    if (m & Qt::AltModifier)
        result |= Alt;
    return result;
}

} // namespace

int runMain(const CalculatorServices& services, int closeRequests)
{
    VatFields fields = startFields();
    CalculatorView view;
    QtWindowSurface surface(view);
    CalculatorWindow window(surface, fields, services);
    surface.attach(window, closeRequests);
    return window.run();
}

QtWindowSurface::QtWindowSurface(CalculatorView& view, std::function<void()> bell)
    : m_view(view), m_placement(view), m_bell(bell ? std::move(bell) : [] { QApplication::beep(); })
{}

QtWindowSurface::~QtWindowSurface()
{
    qApp->removeEventFilter(this);
}

void QtWindowSurface::attach(CalculatorWindow& window, int closeRequests)
{
    m_window = &window;
    qApp->installEventFilter(this);

    // Logging out ends the program as a close does: the placement is saved first.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this] { m_window->closeRequested(); });
    if (closeRequests >= 0) {
        auto* notifier = new QSocketNotifier(closeRequests, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, closeRequests] {
            if (takeTerminationSignals(closeRequests))
                m_window->closeRequested();
        });
    }

    for (const ControlDefinition& c : kControls) {
        QWidget* w = m_view.widget(c.number);
        const int number = c.number;
        switch (c.kind) {
        case ControlKind::PushButton:
            connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
                    [this, number] { m_window->buttonPressed(number); });
            break;
        case ControlKind::RadioButton:
            connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this,
                    [this, number](bool on) {
                        if (on)
                            m_window->radioTurnedOn(number);
                    });
            break;
        case ControlKind::EntryField: {
            auto* field = static_cast<DecimalLineEdit*>(w);
            connect(field, &DecimalLineEdit::left, this, [this, number, field] {
                // The focus has already moved on when the field hears it has lost it.
                m_window->entryLeft(number, field->text().toStdString(),
                                    m_view.numberOf(QApplication::focusWidget()));
            });
            connect(field, &DecimalLineEdit::keystrokeRefused, this,
                    [this, number] { m_window->keystrokeRefused(number); });
            break;
        }
        default: break;
        }
    }
}

std::string QtWindowSurface::entryText(int control) const
{
    return m_view.lineEdit(control)->text().toStdString();
}

void QtWindowSurface::setEntryText(int control, std::string_view text)
{
    DecimalLineEdit* field = m_view.lineEdit(control);
    field->setText(fromUtf8(text));
    field->setModified(false);
    field->setCursorPosition(0);
}

bool QtWindowSurface::isEntryChanged(int control) const
{
    return m_view.lineEdit(control)->isModified();
}

void QtWindowSurface::selectAll(int control)
{
    m_view.lineEdit(control)->selectWhole();
}

void QtWindowSurface::setResultText(int control, std::string_view text)
{
    auto* label = static_cast<QLabel*>(m_view.widget(control));
    const QString shown = fromUtf8(text);
    label->setText(shown);
}

void QtWindowSurface::setAccessibleName(int control, std::string_view name)
{
    m_view.widget(control)->setAccessibleName(fromUtf8(name));
}

void QtWindowSurface::setAccessibleDescription(int control, std::string_view description)
{
    m_view.widget(control)->setAccessibleDescription(fromUtf8(description));
}

void QtWindowSurface::setRadioOn(int control)
{
    // The window's own doing, not the user's: no report of it.
    auto* radio = static_cast<QAbstractButton*>(m_view.widget(control));
    const QSignalBlocker blocker(radio);
    radio->setChecked(true);
}

void QtWindowSurface::setFocus(int control)
{
    m_view.widget(control)->setFocus(Qt::OtherFocusReason);
}

int QtWindowSurface::focusedControl() const
{
    return m_view.numberOf(QApplication::focusWidget());
}

void QtWindowSurface::showPressed(int control)
{
    auto* button = qobject_cast<QPushButton*>(m_view.widget(control));
    if (button == nullptr)
        return;
    button->setDown(true);
    QTimer::singleShot(kPressedMilliseconds, button, [button] { button->setDown(false); });
}

void QtWindowSurface::defaultBeep()
{
    m_bell();
}

void QtWindowSurface::simpleBeep()
{
    m_bell();
}

void QtWindowSurface::showRefusal(int control)
{
    m_view.lineEdit(control)->showRefusal();
}

void QtWindowSurface::show()
{
    if (m_placement.hasPosition())
        m_view.bringOnScreen();
    m_view.show();
}

void QtWindowSurface::runLater(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtWindowSurface::runEvents()
{
    if (m_ended)
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void QtWindowSurface::endRun()
{
    m_ended = true;
    if (m_loop != nullptr)
        m_loop->quit();
}

bool QtWindowSurface::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (m_window == nullptr || widget == nullptr
        || (widget != &m_view && !m_view.isAncestorOf(widget)))
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return m_window->keyPressed(keyOf(*key), modifiersOf(*key));
    }
    case QEvent::Close:
        if (widget == &m_view && !m_ended) {
            // The close box, the window menu's Close or the desktop's Alt+F4: a close
            // request; the window is taken down once the run is over.
            m_window->closeRequested();
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Resize:
        if (widget == &m_view)
            m_window->sized();
        return false;
    default: return false;
    }
}

} // namespace tarvello
