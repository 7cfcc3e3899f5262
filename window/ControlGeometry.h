// Where each control of the window stands and how large it is, in pixels, from the layout units
// and the texts as the control's font measures them. Standard library only: a front end measures
// text in its toolkit and hands the measure in, as the typing rules take a FieldFont.
#pragma once

#include "window/LayoutUnits.h"
#include "window/Placement.h"
#include "window/WindowDefinition.h"

#include <functional>
#include <string_view>

namespace tarvello {

// A control's font as the geometry needs it.
struct ControlFont {
    // The width in pixels of a UTF-8 text drawn on one line.
    std::function<int(std::string_view)> textWidth;
    // The character height: the full cell of a line of text.
    int height = 0;
    // The font's own average character width (not the layout units' average).
    int averageWidth = 0;
};

// The client area of the window as it opens: 169 x 158 units.
Size clientSize(const LayoutUnits& units);
// The toolbar strip across the top of a client area of the given width, and the body below it
// down to the given height; both measured from the client area's top-left corner.
Rect stripRect(const LayoutUnits& units, int clientWidth);
Rect bodyRect(const LayoutUnits& units, Size client);

// A control's natural size in pixels: a prompt's or a text's text on one line; a display field's
// widest sample of its picture and one average character more, no less than 3 and no more than
// 40 such; as high as its font's character height and a quarter of the window font's.
Size naturalSize(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units);

// A control's rectangle in pixels, measured from the top-left corner of its area (the strip or
// the body): its position and fixed size in units, a natural width or height rounded up to
// whole units. `font` is the control's own.
Rect rectInArea(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units);
// The same, measured from the client area's top-left corner.
Rect rectInClient(const ControlDefinition& c, const ControlFont& font, const LayoutUnits& units);

} // namespace tarvello
