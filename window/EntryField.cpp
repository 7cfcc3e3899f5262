#include "EntryField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarvello {

namespace {

// The line edit keeps this many pixels between its contents area and the text on each side.
constexpr int kLineEditMargin = 2;

} // namespace

EntryField::EntryField(QChar decimalSeparator, int decimalOffsetPixels, QWidget* parent)
    : QLineEdit(parent), m_separator(decimalSeparator), m_offset(decimalOffsetPixels)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
