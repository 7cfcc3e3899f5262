#include "qt/PaletteColours.h"

#include "window/Contrast.h"

#include <QPainter>
#include <QPalette>

namespace tarvello {

namespace {

Rgb rgbOf(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

double luminance(const QColor& c)
{
    return relativeLuminance(rgbOf(c));
}

// The least contrast a ring of an etched line keeps against the window: below it the palette's
// own dark or light colour is too close to the background to be seen.
constexpr double kRingContrast = 1.1;
} // namespace

EtchColours etchColours(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const double background = luminance(window);
    auto stands
        = [&](const QColor& c) { return contrastRatio(rgbOf(c), rgbOf(window)) >= kRingContrast; };
    EtchColours colours;
    // Some dark palettes give a "dark" lighter than their window: a shadow must be darker.
    const QColor dark = palette.color(QPalette::Dark);
    colours.shadow = luminance(dark) < background && stands(dark) ? dark : window.darker(160);
    const QColor light = palette.color(QPalette::Light);
    colours.light = luminance(light) > background && stands(light) ? light : window.lighter(160);
    return colours;
}

void drawEtchedRect(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const EtchColours colours = etchColours(palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Rectangles of a 1-pixel pen cover one pixel more than their size on the right and below.
    painter.setPen(QPen(colours.shadow, 1));
    painter.drawRect(rect.adjusted(0, 0, -2, -2));
    painter.setPen(QPen(colours.light, 1));
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace tarvello
