#include "qt/EntryField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarvello {

namespace {

// The line edit keeps this many pixels between its contents area and the text on each side.
constexpr int kLineEditMargin = 2;
// The text must stay this many pixels narrower than the inner width.
constexpr int kWidthReserve = 4;

} // namespace

EntryField::EntryField(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent)
    : QLineEdit(parent), m_separator(decimalSeparator), m_offset(decimalOffsetPixels)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAcceptDrops(false);
    setDragEnabled(false);
    connect(this, &QLineEdit::textChanged, this, &EntryField::realign);
}

QRect EntryField::innerRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

int EntryField::separatorX() const
{
    const QRect inner = innerRect();
    return inner.x() + inner.width() - m_offset;
}

void EntryField::realign()
{
    // The text is left-aligned; a left text margin moves its start so that the separator
    // lands where it belongs.
    const QString t = text();
    const qsizetype separator = t.indexOf(m_separator);
    const int integerWidth = fontMetrics().horizontalAdvance(separator < 0 ? t : t.left(separator));
    const QRect inner = innerRect();
    const int start = separatorX() - integerWidth;
    const int margin = std::max(0, start - inner.x() - kLineEditMargin);
    if (textMargins().left() != margin)
        setTextMargins(margin, 0, 0, 0);
}

bool EntryField::hasCode(char32_t c) const
{
    if (QChar::category(c) == QChar::Other_Control)
        return false;
    return fontMetrics().inFontUcs4(c);
}

bool EntryField::insertWithinLimits(const QString& typed, bool pasted)
{
    QString insertion;
    bool refused = false;
    for (char32_t c : typed.toUcs4()) {
        if (hasCode(c))
            insertion += QString::fromUcs4(&c, 1);
        else if (pasted)
            insertion += QChar(kDefaultCharacter);
        else
            refused = true;
    }
    if (hasSelectedText())
        del();
    QString result = text();
    result.insert(cursorPosition(), insertion);
    refused = refused || result.size() > kMaxLength
        || fontMetrics().horizontalAdvance(result) > innerRect().width() - kWidthReserve;
    if (refused) {
        emit keystrokeRefused();
        return false;
    }
    insert(insertion);
    return true;
}

void EntryField::pasteText(const QString& text)
{
    insertWithinLimits(text, true);
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.category() != QChar::Other_Control;
    });
    if (printable && !command) {
        insertWithinLimits(typed, false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // A control character that no editing key took is refused like any other character the
    // font has no code for, after the selection it would have replaced is removed.
    if (!event->isAccepted() && !typed.isEmpty() && !command) {
        if (hasSelectedText())
            del();
        emit keystrokeRefused();
        event->accept();
    }
}

void EntryField::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty()) {
        insertWithinLimits(event->commitString(), false);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EntryField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste goes through the same limits as Ctrl+V.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->popup(event->globalPos());
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another application or opening a menu is not leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}

void EntryField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    realign();
}

void EntryField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        realign();
}

} // namespace tarvello
