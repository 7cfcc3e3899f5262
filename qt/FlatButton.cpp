/*
 * Paints a flat tool button through the style, then draws a link's text itself in textColour() and
 * its own focus mark on top; setLink sets the weight, cursor and repaint.
 */
#include "qt/FlatButton.h"

#include "qt/PaletteColours.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tarvello {

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
}

void FlatButton::setLink(bool link)
{
    m_link = link;
    QFont f = font();
    f.setWeight(link ? QFont::Bold : QFont::Normal);
    setFont(f);
    if (link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

QColor FlatButton::textColour() const
{
    return m_link ? linkColour(palette()) : palette().color(QPalette::ButtonText);
}

QRect FlatButton::focusMarkRect() const
{
    return rect().adjusted(1, 1, -1, -1);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style's focus mark is suppressed; the button's own is drawn at the end.
    option.state &= ~QStyle::State_HasFocus;
    const QString text = option.text;
    if (m_link)
        option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    if (m_link) {
        QRect area = rect();
        // Pressed or checked, the text shifts by the style's button shift, as the style would
        // shift its own.
        if (option.state & (QStyle::State_Sunken | QStyle::State_On))
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        painter.setPen(textColour());
        painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    }
    if (hasFocus()) {
        painter.setPen(QPen(focusMarkColour(palette()), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen covers one pixel more than the rectangle's size on the right and below.
        painter.drawRect(focusMarkRect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tarvello
