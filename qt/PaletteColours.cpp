#include "qt/PaletteColours.h"

#include "window/Contrast.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <initializer_list>

namespace tarvello {

namespace {

Rgb rgbOf(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

// The contrast of a colour against the lower-contrast of the two backgrounds a flat control
// shows: the window at rest, the button while the pointer is over it.
double contrastOnBackgrounds(const QColor& colour, const QPalette& palette)
{
    return std::min(contrastRatio(rgbOf(colour), rgbOf(palette.color(QPalette::Window))),
                    contrastRatio(rgbOf(colour), rgbOf(palette.color(QPalette::Button))));
}

double luminance(const QColor& c)
{
    return relativeLuminance(rgbOf(c));
}

QColor mix(const QColor& a, const QColor& b, double share)
{
    auto channel = [share](int x, int y) { return static_cast<int>(x + (y - x) * share + 0.5); };
    return {channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue())};
}

// The least contrast the rings of an etched line keep against the window where the palette's
// own dark and light colours allow: below it they are too close to the background to be seen
// on a screen of ordinary quality. A white window leaves the light ring no lighter colour.
constexpr double kShadowContrast = 1.5;
constexpr double kLightContrast = 1.1;
// Flat buttons' focus marks are non-text marks: 3:1 is what such a mark needs to be seen.
constexpr double kMarkContrast = 3.0;

} // namespace

QColor linkColour(const QPalette& palette)
{
    const Rgb colour = tarvello::linkColour(
        {rgbOf(palette.color(QPalette::Window)), rgbOf(palette.color(QPalette::Button))},
        rgbOf(palette.color(QPalette::Link)));
    return {colour.red, colour.green, colour.blue};
}

QColor focusMarkColour(const QPalette& palette)
{
    for (const QColor& candidate :
         {palette.color(QPalette::Highlight), palette.color(QPalette::WindowText)}) {
        if (contrastOnBackgrounds(candidate, palette) >= kMarkContrast)
            return candidate;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastOnBackgrounds(black, palette) >= contrastOnBackgrounds(white, palette) ? black
                                                                                          : white;
}

QColor refusalColour(const QPalette& palette)
{
    for (const QColor& candidate : {QColor(0xc0, 0x1c, 0x28), QColor(0xff, 0x7b, 0x72)}) {
        const double onBase = contrastRatio(rgbOf(candidate), rgbOf(palette.color(QPalette::Base)));
        if (contrastOnBackgrounds(candidate, palette) >= kMarkContrast && onBase >= kMarkContrast)
            return candidate;
    }
    return focusMarkColour(palette);
}

EtchColours etchColours(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const double background = luminance(window);
    auto stands = [&](const QColor& c, double contrast) {
        return contrastRatio(rgbOf(c), rgbOf(window)) >= contrast;
    };
    EtchColours colours;
    // Some dark palettes give a "dark" lighter than their window: a shadow must be darker.
    const QColor dark = palette.color(QPalette::Dark);
    colours.shadow
        = luminance(dark) < background && stands(dark, kShadowContrast) ? dark : window.darker(160);
    const QColor light = palette.color(QPalette::Light);
    colours.light = luminance(light) > background && stands(light, kLightContrast)
        ? light
        : window.lighter(160);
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

QColor fieldBorderColour(const QPalette& palette)
{
    return mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.5);
}

} // namespace tarvello
