// The colours the window draws with itself rather than through the style: chosen from the
// palette so that each stays visible in light and dark palettes and in every style.
#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;

namespace tarvello {

// The maker's line: the core's rule (window/Contrast.h) on the window and the button background,
// with the palette's link colour as the desktop's.
QColor linkColour(const QPalette& palette);

// A flat button's focus mark: the highlight colour where it stands out 3:1 from the window and
// button backgrounds, else the text colour, else black or white, whichever stands out more.
QColor focusMarkColour(const QPalette& palette);

// The cue of a refusal on an entry field: a warning red that stands out 3:1 from the window
// and the field's own background (a deep red on light palettes, a light one on dark), else the
// focus mark's colour.
QColor refusalColour(const QPalette& palette);

// The two rings of an etched line: an outer shadow ring darker than the window background
// and an inner light ring lighter than it, from the palette's dark and light colours where
// those stand out from the window, else from the window colour itself.
struct EtchColours {
    QColor shadow;
    QColor light;
};
EtchColours etchColours(const QPalette& palette);

// Draws an etched line along the inside of a rectangle: the shadow ring one pixel up and
// left of the light ring, so that the line reads as a groove. Fills nothing.
void drawEtchedRect(QPainter& painter, const QRect& rect, const QPalette& palette);

// The single-line border of an entry field: halfway from the field's background to its text,
// which stands out from both the field and the window in light and dark palettes.
QColor fieldBorderColour(const QPalette& palette);

} // namespace tarvello
