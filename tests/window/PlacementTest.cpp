/*
 * Checks where the window goes among the screens' work areas. centredPosition centres a client
 * size on one screen, frameOnScreen brings a saved frame back onto the screens, and
 * clampedPosition and clampedSize hold pixel counts to what 16-bit coordinates can take. Each test
 * runs a table of named cases, and SCOPED_TRACE names the case that fails. A screen is given as
 * its work area and whether it is the primary one.
 */
#include "window/Placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarvello {

// Google Test finds PrintTo by argument-dependent lookup in the type's namespace, so it has to sit
// in tarvello and not in the anonymous namespace. A failing point then prints as "(x, y)" and not
// as raw bytes.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

// Prints a rectangle as its corner and its size, "(x, y) widthxheight", for the same failure
// messages.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
}

namespace {

// A full HD screen with a 40-pixel panel at the bottom, primary.
const Screen kFullHd{{0, 0, 1920, 1040}, true};
// A second screen to its right, not primary.
const Screen kRightOfIt{{1920, 0, 1280, 1024}, false};
// A screen to the left of the primary one, in negative coordinates.
const Screen kLeftOfIt{{-1280, 0, 1280, 1024}, false};

TEST(Placement, CentredPosition)
{
    // One case: the screens in order, the client size to centre, and the expected top-left corner.
    // For kFullHd, (1920 − 338) / 2 = 791 and (1040 − 316) / 2 = 362. An odd remainder is dropped,
    // so 1921 also gives 791. The cases expect the primary screen to be used, or the first screen
    // when none is primary. A client larger than the area keeps the area's corner.
    struct Case {
        const char* name;
        std::vector<Screen> screens;
        Size client;
        // Empty when there is no screen to centre on.
        std::optional<Point> position;
    } const cases[] = {
        {"centred_on_the_only_screen", {kFullHd}, {338, 316}, Point{791, 362}},
        {"odd_remainder_drops", {{{0, 0, 1921, 1041}, true}}, {338, 316}, Point{791, 362}},
        {"below_a_top_panel", {{{0, 32, 1920, 1048}, true}}, {338, 316}, Point{791, 398}},
        {"on_the_primary_screen_not_the_first", {kLeftOfIt, kFullHd}, {338, 316}, Point{791, 362}},
        {"primary_screen_left_of_the_origin",
         {{{0, 0, 1920, 1040}, false}, {{-1280, 0, 1280, 1024}, true}},
         {338, 316},
         Point{-1280 + 471, 354}},
        {"first_screen_when_none_is_primary",
         {{{1920, 0, 1280, 1024}, false}, {{0, 0, 1920, 1040}, false}},
         {338, 316},
         Point{1920 + 471, 354}},
        {"larger_than_the_area_keeps_its_corner",
         {{{100, 50, 300, 200}, true}},
         {338, 316},
         Point{100, 50}},
        {"no_screen", {}, {338, 316}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredPosition(c.client, c.screens), c.position);
    }
}

TEST(Placement, FrameOnScreen)
{
    // The cases expect these rules. A frame that the screens cover together stays where it is. A
    // frame on no screen goes to the primary one. A frame partly off is moved onto the screen it
    // overlaps most, the first one on a tie, and is shrunk to that area if it is larger. For
    // example, 1800,660 at 346x372 overlaps kRightOfIt by 226 × 364, against 120 × 372 on kFullHd,
    // so it goes to x 1920 and y 1024 − 372 = 652.
    struct Case {
        const char* name;
        std::vector<Screen> screens;
        Rect frame;
        Rect placed;
    } const cases[] = {
        {"wholly_inside_stays", {kFullHd}, {100, 100, 346, 372}, {100, 100, 346, 372}},
        {"exactly_the_area_stays", {kFullHd}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
        {"one_pixel_past_the_right_edge", {kFullHd}, {1575, 100, 346, 372}, {1574, 100, 346, 372}},
        {"one_pixel_past_the_bottom_edge", {kFullHd}, {100, 669, 346, 372}, {100, 668, 346, 372}},
        {"above_the_top", {kFullHd}, {100, -1, 346, 372}, {100, 0, 346, 372}},
        {"sliver_in_a_corner_of_an_unplugged_monitor",
         {kFullHd},
         {1900, 1020, 346, 372},
         {1574, 668, 346, 372}},
        {"wholly_on_an_unplugged_monitor_to_the_primary",
         {kLeftOfIt, kFullHd},
         {2500, 300, 346, 372},
         {1574, 300, 346, 372}},
        {"larger_than_the_screen_shrinks", {kFullHd}, {-100, -50, 2500, 1200}, {0, 0, 1920, 1040}},
        {"only_wider_keeps_its_height", {kFullHd}, {-100, 100, 2500, 372}, {0, 100, 1920, 372}},
        {"across_two_screens_side_by_side_stays",
         {kFullHd, kRightOfIt},
         {1800, 100, 346, 372},
         {1800, 100, 346, 372}},
        {"across_two_screens_below_the_shorter",
         {kFullHd, kRightOfIt},
         {1800, 660, 346, 372},
         {1920, 652, 346, 372}},
        {"equal_overlap_takes_the_first",
         {{{0, 0, 1000, 1000}, false}, {{1000, 0, 1000, 1000}, true}},
         {827, 800, 346, 372},
         {654, 628, 346, 372}},
        {"on_the_left_monitor_stays",
         {kLeftOfIt, kFullHd},
         {-1000, 100, 346, 372},
         {-1000, 100, 346, 372}},
        {"across_the_left_monitor_and_the_primary_stays",
         {kLeftOfIt, kFullHd},
         {-100, 100, 346, 372},
         {-100, 100, 346, 372}},
        {"past_the_left_monitor_left_edge",
         {kLeftOfIt, kFullHd},
         {-1400, 100, 346, 372},
         {-1280, 100, 346, 372}},
        {"above_the_left_monitor",
         {kLeftOfIt, kFullHd},
         {-1000, -30, 346, 372},
         {-1000, 0, 346, 372}},
        {"far_off_at_the_lowest_coordinates",
         {kLeftOfIt, kFullHd},
         {-32768, -32768, 346, 372},
         {0, 0, 346, 372}},
        {"no_screen_stays", {}, {-5000, 100, 346, 372}, {-5000, 100, 346, 372}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameOnScreen(c.frame, c.screens), c.placed);
    }
}

TEST(Placement, SixteenBitCoordinates)
{
    // Positions are held to −32768…32767 and sizes to 1…32767. A size of 0 or less becomes 1, and
    // 32768 becomes 32767 for both.
    struct Case {
        const char* name;
        std::int32_t pixels;
        int position;
        int size;
    } const cases[] = {
        {"far_below", -2'000'000'000, -32768, 1},
        {"lowest_position", -32768, -32768, 1},
        {"zero", 0, 0, 1},
        {"one", 1, 1, 1},
        {"largest", 32767, 32767, 32767},
        {"one_past_the_largest", 32768, 32767, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampedPosition(c.pixels), c.position);
        EXPECT_EQ(clampedSize(c.pixels), c.size);
    }
}

} // namespace
} // namespace tarvello
