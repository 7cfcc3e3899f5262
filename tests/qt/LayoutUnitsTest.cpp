// Layout units from font metrics, and their conversions both ways.
#include "window/LayoutUnits.h"

#include <gtest/gtest.h>

using namespace tarvello;

TEST(LayoutUnits, FromFontMetrics)
{
    struct Case {
        const char* name;
        int lettersWidth; // the 52 letters as one string
        int height;
        int averageWidth;
        int clientWidth;   // 169 units
        int clientHeight;  // 158 units
        int decimalOffset; // 12 units
    } const cases[] = {
        {"liberation_8pt_96dpi", 333, 12, 6, 254, 237, 18},
        {"ms_sans_serif_8pt_96dpi", 312, 13, 6, 254, 257, 18},
        {"average_rounds_up_at_half", 286, 13, 6, 254, 257, 18}, // 286 / 26 = 11 -> (11 + 1) / 2
        {"average_rounds_down", 285, 13, 5, 211, 257, 15},       // 285 / 26 = 10 -> 5
        {"large_fonts_120dpi", 416, 16, 8, 338, 316, 24},
        {"double_scale_192dpi", 666, 24, 13, 549, 474, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutUnits units{LayoutUnits::averageWidthOf(c.lettersWidth), c.height};
        EXPECT_EQ(units.averageWidth, c.averageWidth);
        EXPECT_EQ(units.toPixelsX(169), c.clientWidth);
        EXPECT_EQ(units.toPixelsY(158), c.clientHeight);
        EXPECT_EQ(units.toPixelsX(12), c.decimalOffset);
    }
}

TEST(LayoutUnits, PixelsBackToUnitsRoundToNearest)
{
    const LayoutUnits units{6, 12}; // 1.5 pixels a unit both ways
    EXPECT_EQ(units.fromPixelsX(254), 169);
    EXPECT_EQ(units.fromPixelsX(100), 67);    // 66.67
    EXPECT_EQ(units.fromPixelsY(-20), -13);   // -13.33
    EXPECT_EQ(units.fromPixelsY(-21), -14);   // -14 exactly
    EXPECT_EQ(units.fromPixelsX(-3), -2);     // -2 exactly
    EXPECT_EQ(units.unitsCoveringX(128), 86); // 85.33 -> 86 covers the pixels
    EXPECT_EQ(units.unitsCoveringY(15), 10);
    // A position converted to pixels and back stays within one unit, run after run.
    for (int u = -2000; u <= 2000; ++u)
        EXPECT_EQ(units.fromPixelsX(units.toPixelsX(u)), u);
}
