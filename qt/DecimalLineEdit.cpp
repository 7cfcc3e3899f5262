#include "qt/DecimalLineEdit.h"

#include "qt/PaletteColours.h"
#include "window/WindowSurface.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace tarvello {

namespace {

// The line edit keeps this many pixels between its contents area and the text on each side.
constexpr int kLineEditMargin = 2;
// The line edit keeps this many pixels after the text for the cursor.
constexpr int kCursorWidth = 1;

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The text without a copy; valid while the QString lives unchanged.
std::u16string_view toView(const QString& text)
{
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace

DecimalLineEdit::DecimalLineEdit(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent)
    : QLineEdit(parent), m_separator(decimalSeparator), m_offset(decimalOffsetPixels)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAcceptDrops(false);
    setDragEnabled(false);
    connect(this, &QLineEdit::textChanged, this, &DecimalLineEdit::realign);
}

QRect DecimalLineEdit::innerRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

int DecimalLineEdit::separatorX() const
{
    const QRect inner = innerRect();
    return inner.x() + inner.width() - m_offset;
}

void DecimalLineEdit::realign()
{
    // The text is left-aligned; a left text margin moves its start where the rules put it,
    // less the margin the line edit keeps of its own. The line edit scrolls a text that
    // leaves no pixel for the cursor after it; the rules end a text as close as 2 pixels to
    // the inner right edge, so a right margin of -1 gives the cursor the first of those and
    // the line edit never has a reason to scroll.
    const QString t = text();
    const FieldFont font = fieldFont();
    const int start = alignedTextStart(toView(t), m_separator.unicode(), innerRect().width(),
                                       m_offset, font.textWidth);
    const QMargins margins(start - kLineEditMargin, 0, -kCursorWidth, 0);
    if (textMargins() != margins)
        setTextMargins(margins);
}

EntryText DecimalLineEdit::entryText() const
{
    EntryText field;
    field.text = text().toStdU16String();
    field.cursor = static_cast<std::size_t>(cursorPosition());
    if (hasSelectedText()) {
        field.selectionStart = static_cast<std::size_t>(selectionStart());
        field.selectionLength = static_cast<std::size_t>(selectionLength());
    }
    return field;
}

FieldFont DecimalLineEdit::fieldFont() const
{
    const QFontMetrics metrics = fontMetrics();
    return {[metrics](std::u16string_view t) { return metrics.horizontalAdvance(toQString(t)); },
            [metrics](char32_t c) { return metrics.inFontUcs4(c); }};
}

void DecimalLineEdit::carryOut(const TypingOutcome& outcome)
{
    if (outcome.selectionRemoved)
        del();
    if (outcome.refused) {
        emit keystrokeRefused();
        return;
    }
    insert(toQString(outcome.inserted));
}

template <typename Edit>
void DecimalLineEdit::recorded(EditHistory::Kind kind, Edit&& edit)
{
    const EntryText before = entryText();
    edit();
    m_history.record(before, entryText(), kind);
}

void DecimalLineEdit::showEntryForm(const QString& text)
{
    setText(text);
    setModified(false);
    setCursorPosition(0);
    m_history.clear();
}

void DecimalLineEdit::pasteText(const QString& text)
{
    recorded(EditHistory::Kind::Other, [&] {
        carryOut(tarvello::pasteText(entryText(), toView(text), m_separator.unicode(),
                                     innerRect().width(), fieldFont()));
    });
}

void DecimalLineEdit::restore(const EntryText& field)
{
    setText(toQString(field.text));
    setModified(true);
    const auto start = static_cast<int>(field.selectionStart);
    const auto length = static_cast<int>(field.selectionLength);
    if (length == 0)
        setCursorPosition(static_cast<int>(field.cursor));
    else if (field.cursor == field.selectionStart)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

void DecimalLineEdit::undoEdit()
{
    if (!m_history.canUndo())
        return;
    if (const auto field = m_history.undo(entryText(), innerRect().width(), fieldFont()))
        restore(*field);
    else
        emit keystrokeRefused();
}

void DecimalLineEdit::redoEdit()
{
    if (!m_history.canRedo())
        return;
    if (const auto field = m_history.redo(entryText(), innerRect().width(), fieldFont()))
        restore(*field);
    else
        emit keystrokeRefused();
}

void DecimalLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Undo and redo are the field's own history, not the line edit's.
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    const QString typed = event->text();
    // With Ctrl, Meta or Alt a key is a command, never a character typed (AltGr, which types
    // characters, is not Alt here).
    const bool command
        = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const bool printable = !typed.isEmpty()
        && std::none_of(typed.begin(), typed.end(),
                        [](QChar c) { return isControlCharacter(c.unicode()); });
    if (printable && !command) {
        recorded(EditHistory::Kind::Typing, [&] {
            carryOut(typeText(entryText(), toView(typed), innerRect().width(), fieldFont()));
        });
        event->accept();
        return;
    }
    recorded(EditHistory::Kind::Other, [&] {
        QLineEdit::keyPressEvent(event);
        // A control character that no editing key took goes to the rules, which refuse it
        // after removing the selection it would have replaced.
        if (!event->isAccepted() && !typed.isEmpty() && !command) {
            carryOut(typeText(entryText(), toView(typed), innerRect().width(), fieldFont()));
            event->accept();
        }
    });
}

void DecimalLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty()) {
        const QString committed = event->commitString();
        recorded(EditHistory::Kind::Typing, [&] {
            carryOut(typeText(entryText(), toView(committed), innerRect().width(), fieldFont()));
        });
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void DecimalLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void DecimalLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The field's own menu rather than the toolkit's: the window speaks Norwegian, so does its
    // menu, with the usual shortcuts beside; and its paste goes through the same limits as
    // Ctrl+V.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add
        = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& act) {
              QString caption = QString::fromUtf8(text);
              const QKeySequence sequence(key);
              if (!sequence.isEmpty())
                  caption += QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
              QAction* action = menu->addAction(caption);
              action->setEnabled(enabled);
              connect(action, &QAction::triggered, this, act);
          };
    const bool selection = hasSelectedText();
    const QString clipboardText = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    add("&Angre", QKeySequence::Undo, canUndoEdit(), [this] { undoEdit(); });
    add("&Gjør om", QKeySequence::Redo, canRedoEdit(), [this] { redoEdit(); });
    menu->addSeparator();
    add("Klipp &ut", QKeySequence::Cut, selection && echoMode() == Normal,
        [this] { recorded(EditHistory::Kind::Other, [this] { cut(); }); });
    add("&Kopier", QKeySequence::Copy, selection && echoMode() == Normal, [this] { copy(); });
    add("&Lim inn", QKeySequence::Paste, !clipboardText.isEmpty(),
        [this] { pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    add("&Slett", QKeySequence::UnknownKey, selection,
        [this] { recorded(EditHistory::Kind::Other, [this] { del(); }); });
    menu->addSeparator();
    add("&Merk alt", QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void DecimalLineEdit::showRefusal()
{
    if (m_refusalTimer == nullptr) {
        m_refusalTimer = new QTimer(this);
        m_refusalTimer->setSingleShot(true);
        connect(m_refusalTimer, &QTimer::timeout, this, [this] {
            m_refusalShown = false;
            update();
        });
    }
    m_refusalShown = true;
    m_refusalTimer->start(WindowSurface::kRefusalMilliseconds);
    update();
}

bool DecimalLineEdit::styleDrawsBorder() const
{
    if (m_styleBorder != Border::Unknown)
        return m_styleBorder == Border::Drawn;
    // The style's field at rest, drawn aside: a border is anything other than the field's
    // background on the outer two pixels at the middle of its left and top edges.
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    const QColor base = palette().color(QPalette::Base);
    auto differs = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.alpha() > 0
            && std::max({std::abs(c.red() - base.red()), std::abs(c.green() - base.green()),
                         std::abs(c.blue() - base.blue())})
            > 8;
    };
    const int w = image.width();
    const int h = image.height();
    const bool drawn = w > 2 && h > 2 && (differs(0, h / 2) || differs(1, h / 2))
        && (differs(w / 2, 0) || differs(w / 2, 1));
    m_styleBorder = drawn ? Border::Drawn : Border::Missing;
    return drawn;
}

void DecimalLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    const bool ownBorder = !styleDrawsBorder();
    if (!ownBorder && !m_refusalShown)
        return;
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    if (ownBorder) {
        painter.setPen(
            QPen(hasFocus() ? focusMarkColour(palette()) : fieldBorderColour(palette()), 1));
        // A 1-pixel pen covers one pixel more than the rectangle's size on the right and below.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_refusalShown)
        return;
    // Over the frame, in a warning colour chosen for the palette, so that it stands out from
    // the field's own border and from the background in light and dark palettes alike.
    QPen pen(refusalColour(palette()));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void DecimalLineEdit::selectWhole()
{
    const auto length = static_cast<int>(text().size());
    setSelection(length, -length);
}

void DecimalLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The line edit selects all with the cursor at the end: select from the end instead.
    if (hasSelectedText() && selectedText() == text())
        selectWhole();
}

void DecimalLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another application or opening a menu is not leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}

void DecimalLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    m_styleBorder = Border::Unknown;
    realign();
}

void DecimalLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_styleBorder = Border::Unknown;
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        realign();
}

} // namespace tarvello
