// What both front ends take from the core to build the window: each control's rectangle from the
// layout units and the text as its font measures it, the pictures, the names a screen reader
// hears, and the colour of the maker's line.
#include "window/ControlGeometry.h"
#include "window/Contrast.h"
#include "window/NumericPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace tarvello {
namespace {

// Liberation Sans 8 pt at 96 dpi as the units see it: 6 pixels average, 12 high.
constexpr LayoutUnits kUnits{6, 12};

// A font whose every character is `each` pixels wide.
ControlFont evenFont(int each, int height = 12, int average = 5)
{
    return {[each](std::string_view text) { return static_cast<int>(text.size()) * each; }, height,
            average};
}

TEST(ControlGeometry, RectanglesFromUnitsAndMeasuredText)
{
    const struct {
        const char* name;
        int control;
        ControlFont font;
        Rect inArea;
        int clientTop; // where the area starts in the client area
    } cases[] = {
        // Fixed sizes: the units as they are, 1.5 pixels a unit both ways here.
        {"lukk_in_the_strip", 1, evenFont(7), {8, 6, 48, 27}, 0},
        {"amount_field_in_the_body", 6, evenFont(7), {59, 35, 90, 15}, 38},
        {"link_across_the_foot", 22, evenFont(7), {8, 173, 239, 21}, 38},
        // "Belop:" six characters of 7 pixels: 42 pixels, 28 units; 12 + 3 high, 10 units.
        {"prompt_width_and_height", 5, evenFont(7), {15, 35, 42, 15}, 38},
        // "MVA." is 28 pixels: 18.7 units, so 19, which are 28.5 pixels, rounded to 29.
        {"natural_width_rounds_up_to_units", 10, evenFont(7), {14, 128, 29, 15}, 38},
        {"rate_prompt_in_the_strip", 2, evenFont(8), {83, 12, 72, 15}, 0},
        // A display field: the 20-character sample and one average character.
        {"display_field", 11, evenFont(7), {69, 128, 146, 15}, 38},
        {"display_field_at_most_40_averages", 11, evenFont(20, 12, 2), {69, 128, 81, 15}, 38},
        {"display_field_at_least_3_averages", 11, evenFont(0, 12, 30), {69, 128, 90, 15}, 38},
        // A taller font: its own height and a quarter of the window font's.
        {"taller_font", 10, evenFont(7, 20), {14, 128, 29, 24}, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlDefinition& d = definitionOf(c.control);
        EXPECT_EQ(rectInArea(d, c.font, kUnits), c.inArea);
        Rect inClient = c.inArea;
        inClient.y += c.clientTop;
        EXPECT_EQ(rectInClient(d, c.font, kUnits), inClient);
    }
    EXPECT_EQ(clientSize(kUnits), (Size{254, 237}));
    EXPECT_EQ(stripRect(kUnits, 300), (Rect{0, 0, 300, 38}));
    EXPECT_EQ(bodyRect(kUnits, {300, 237}), (Rect{0, 38, 300, 199}));
    EXPECT_EQ(bodyRect(kUnits, {40, 10}), (Rect{0, 38, 40, 0})); // dragged smaller than the strip
}

TEST(ControlGeometry, NamesAndPicturesOfTheControls)
{
    const struct {
        int control;
        const char* name;
    } names[] = {
        {3, "MVA Sats"},
        {6, "Belop"},
        {7, "Regn ut"},
        {12, "Kopier MVA til utklipstavlen"},
        {22, "© 2026 Tarvello – tarvello.no"},
        {20, "inkl.MVA."},
    };
    for (const auto& n : names)
        EXPECT_EQ(accessibleNameOf(definitionOf(n.control)), n.name) << n.control;
    EXPECT_EQ(&pictureFor(BoundField::Mvasats), &ratePicture());
    for (BoundField field :
         {BoundField::Belop, BoundField::Mva, BoundField::Inklmva, BoundField::Ekslmva})
        EXPECT_EQ(&pictureFor(field), &amountPicture());
}

TEST(ControlGeometry, TheMakersLineStaysReadable)
{
    const Rgb navy{0, 0, 128};
    const Rgb lightBlue{0x8a, 0xb4, 0xf8};
    const struct {
        const char* name;
        std::initializer_list<Rgb> backgrounds;
        Rgb desktopLink;
        Rgb colour;
    } cases[] = {
        {"dialog_grey", {{240, 240, 240}}, {0, 102, 204}, navy},
        {"nothing_reads_on_both_backgrounds",
         {{240, 240, 240}, {40, 40, 40}},
         {255, 255, 0},
         lightBlue},
        {"dark_desktop_with_a_light_link", {{32, 32, 32}}, {120, 180, 255}, {120, 180, 255}},
        {"dark_desktop_with_a_dark_link", {{32, 32, 32}}, {0, 0, 200}, lightBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgb colour = linkColour(c.backgrounds, c.desktopLink);
        EXPECT_EQ(std::tuple(colour.red, colour.green, colour.blue),
                  std::tuple(c.colour.red, c.colour.green, c.colour.blue));
    }
}

} // namespace
} // namespace tarvello
