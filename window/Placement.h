// Where the calculator window goes on the desktop, decided on plain rectangles in pixels and a
// list of screens. Standard library only: a front end reads its screens, calls these and moves
// its window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvello {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle: its top-left corner and its size; it covers x to x + width - 1 across and y to
// y + height - 1 down. Sizes are never negative.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A screen of the desktop: the area windows may take (the whole screen less panels and task
// bars), and whether it is the primary screen.
struct Screen {
    Rect available;
    bool primary = false;
};

// The largest coordinate every window system keeps: X11 holds positions and sizes in 16 bits.
inline constexpr int kLargestCoordinate = 32767;

// A position read from the settings file, held within -32768 to 32767.
constexpr int clampedPosition(std::int32_t pixels)
{
    return std::clamp<std::int32_t>(pixels, -kLargestCoordinate - 1, kLargestCoordinate);
}

// A size read from the settings file, held within 1 to 32767.
constexpr int clampedSize(std::int32_t pixels)
{
    return std::clamp<std::int32_t>(pixels, 1, kLargestCoordinate);
}

// The primary screen: the first one marked primary, or else the first one; null when there is
// no screen.
const Screen* primaryScreen(std::span<const Screen> screens);

// Where a window opens: its client area of the given size centred on the primary screen's
// available area, with the left and top edges never left of or above the area's own (a window
// larger than the area starts at its top-left corner). The frame is left out of the reckoning,
// so the frame stands within a few pixels of the centre. Nullopt when there is no screen: the
// window stays where the system puts it.
std::optional<Point> centredPosition(Size client, std::span<const Screen> screens);

// Where a window restored from the settings file goes so that all of it can be seen: its frame
// (outer rectangle). A frame wholly inside the screens' available areas taken together stays
// where it is, also when it spans two screens side by side. Otherwise it moves onto the screen
// whose available area it overlaps most (the first of equals), or the primary screen when it
// overlaps none, as little as brings it wholly inside that area; it shrinks to the area's width
// or height only when it is wider or taller. Without a screen the frame stays where it is.
Rect frameOnScreen(Rect frame, std::span<const Screen> screens);

} // namespace tarvello
