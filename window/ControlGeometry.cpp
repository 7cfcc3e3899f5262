/*
 * Turns layout units into pixel rectangles: the client area, the strip across its top, the body
 * below it, and each control's rectangle. A natural width or height is measured from the control's
 * font, rounded up to whole units and then converted back to pixels.
 */
#include "window/ControlGeometry.h"

#include "window/NumericPicture.h"

#include <algorithm>

namespace tarvello {

Size clientSize(const LayoutUnits& units)
{
    return {units.toPixelsX(kClientWidth), units.toPixelsY(kClientHeight)};
}

Rect stripRect(const LayoutUnits& units, int clientWidth)
{
    return {0, 0, std::max(0, clientWidth), units.toPixelsY(kStripHeight)};
}

Rect bodyRect(const LayoutUnits& units, Size client)
{
    const int top = units.toPixelsY(kStripHeight);
    // A client area shorter than the strip gives a body of height 0, never a negative one.
    return {0, top, std::max(0, client.width), std::max(0, client.height - top)};
}

Size naturalSize(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units)
{
    int width = 0;
    if (c.kind == ControlKind::DisplayField) {
        const int average = font.averageWidth;
        width = font.textWidth(widestSample(pictureFor(c.field))) + average;
        // Keeps a very narrow or very wide picture between 3 and 40 of the font's average
        // characters.
        width = std::clamp(width, 3 * average, 40 * average);
    } else {
        width = font.textWidth(c.text);
    }
    return {width, font.height + units.height / 4};
}

Rect rectInArea(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units)
{
    int width = c.width;
    int height = c.height;
    if (width == kNatural || height == kNatural) {
        const Size natural = naturalSize(c, font, units);
        // With averageWidth 6, a natural width of 50 pixels covers 34 units, which convert back to
        // 51 pixels.
        if (width == kNatural)
            width = units.unitsCoveringX(natural.width);
        if (height == kNatural)
            height = units.unitsCoveringY(natural.height);
    }
    return {units.toPixelsX(c.x), units.toPixelsY(c.y), units.toPixelsX(width),
            units.toPixelsY(height)};
}

Rect rectInClient(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units)
{
    Rect r = rectInArea(c, font, units);
    // Strip controls are already placed from the client's top, so only body controls move down by
    // the strip's height.
    if (c.area == Area::Body)
        r.y += units.toPixelsY(kStripHeight);
    return r;
}

} // namespace tarvello
