#include "qt/OptionGroup.h"

#include "qt/PaletteColours.h"

#include <QPainter>
#include <QStyle>

namespace tarvello {

namespace {

// Blank pixels between the caption and the frame's line on each side of it.
constexpr int kCaptionGap = 2;
// The etched line is two rings, each a pixel wide.
constexpr int kFrameWidth = 2;

} // namespace

OptionGroup::OptionGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{}

QRect OptionGroup::frameRect() const
{
    // The outer ring on the caption's middle row, the inner ring just below it.
    const int top = (fontMetrics().height() - 1) / 2;
    return rect().adjusted(0, top, 0, 0);
}

QRect OptionGroup::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(title()) + 2 * kCaptionGap;
    return {metrics.averageCharWidth(), 0, width, metrics.height()};
}

QRect OptionGroup::optionsRect() const
{
    return frameRect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
}

void OptionGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption)));
    drawEtchedRect(painter, frameRect(), palette());
    painter.setClipping(false);
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace tarvello
