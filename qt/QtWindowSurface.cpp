#include "qt/QtWindowSurface.h"

#include "qt/DecimalLineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace tarvello {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Key keyOf(const QKeyEvent& event)
{
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return Key::Letter;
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

char letterOf(const QKeyEvent& event)
{
    return keyOf(event) == Key::Letter ? static_cast<char>('A' + (event.key() - Qt::Key_A)) : 0;
}

// How long the window's notification stays shown after an announcement.
constexpr int kAnnouncementMilliseconds = 3000;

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

QtWindowSurface::QtWindowSurface(CalculatorView& view, std::function<void()> bell,
                                 std::function<void()> simpleBell)
    : m_view(view),
      m_placement(view),
      m_bell(bell ? std::move(bell) : [] { QApplication::beep(); }),
      m_simpleBell(simpleBell ? std::move(simpleBell) : m_bell)
{}

QtWindowSurface::~QtWindowSurface()
{
    qApp->removeEventFilter(this);
}

void QtWindowSurface::attach(CalculatorWindow& window)
{
    m_window = &window;
    qApp->installEventFilter(this);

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
    m_view.lineEdit(control)->showEntryForm(fromUtf8(text));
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

void QtWindowSurface::announce(std::string_view text, Announcement)
{
    // A screen reader speaks a notification as it is shown. A new one each time, so that no
    // reader's memory of the last one's name can stand in for the new text.
    QWidget* notification = m_view.announce(fromUtf8(text));
    if (m_announcementTimer == nullptr) {
        m_announcementTimer = new QTimer(this);
        m_announcementTimer->setSingleShot(true);
        connect(m_announcementTimer, &QTimer::timeout, this,
                [this] { m_view.announce(QString()); });
    }
    if (notification != nullptr)
        m_announcementTimer->start(kAnnouncementMilliseconds);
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
    QTimer::singleShot(WindowSurface::kPressedMilliseconds, button,
                       [button] { button->setDown(false); });
}

void QtWindowSurface::defaultBeep()
{
    m_bell();
}

void QtWindowSurface::simpleBeep()
{
    m_simpleBell();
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

void QtWindowSurface::endRun()
{
    m_ended = true;
    // Before the loop runs this does nothing: the program's entry asks isRunEnded() first.
    QCoreApplication::exit(0);
}

bool QtWindowSurface::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (m_window == nullptr || widget == nullptr
        || (widget != &m_view && !m_view.isAncestorOf(widget)))
        return false;

    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Alt with an access key reaches the window as a key press, not the labels' and
        // buttons' own shortcuts: leaving a field that way must complete it first.
        const auto* key = static_cast<QKeyEvent*>(event);
        const unsigned modifiers = modifiersOf(*key);
        if (keyOf(*key) == Key::Letter && (modifiers & Alt) != 0 && (modifiers & Control) == 0
            && accessKeyTarget(letterOf(*key)) != 0) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return m_window->keyPressed(keyOf(*key), modifiersOf(*key), letterOf(*key));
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
