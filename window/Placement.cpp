#include "window/Placement.h"

namespace tarvello {

namespace {

// Edges one past the rectangle, in 64 bits so that no sum overflows.
std::int64_t xEnd(const Rect& r)
{
    return std::int64_t{r.x} + r.width;
}
std::int64_t yEnd(const Rect& r)
{
    return std::int64_t{r.y} + r.height;
}

// An empty rectangle (no width and no height) lies inside nothing.
bool contains(const Rect& outer, const Rect& inner)
{
    if ((outer.width == 0 && outer.height == 0) || (inner.width == 0 && inner.height == 0))
        return false;
    return inner.x >= outer.x && inner.y >= outer.y && xEnd(inner) <= xEnd(outer)
        && yEnd(inner) <= yEnd(outer);
}

std::int64_t overlapArea(const Rect& a, const Rect& b)
{
    const std::int64_t width = std::min(xEnd(a), xEnd(b)) - std::max(a.x, b.x);
    const std::int64_t height = std::min(yEnd(a), yEnd(b)) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The screen the rectangle overlaps most, the first of equals; the primary one when it
// overlaps none.
const Screen* screenOverlappedMost(const Rect& r, std::span<const Screen> screens)
{
    const Screen* target = primaryScreen(screens);
    std::int64_t best = 0;
    for (const Screen& screen : screens) {
        const std::int64_t area = overlapArea(screen.available, r);
        if (area > best) {
            best = area;
            target = &screen;
        }
    }
    return target;
}

// A coordinate moved as little as brings [at, at + length) within [from, to); one that cannot
// fit keeps to `from`.
int keptWithin(int at, int length, int from, std::int64_t to)
{
    const std::int64_t last = std::max<std::int64_t>(from, to - length);
    return static_cast<int>(std::clamp<std::int64_t>(at, from, last));
}

} // namespace

const Screen* primaryScreen(std::span<const Screen> screens)
{
    if (screens.empty())
        return nullptr;
    const auto primary
        = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.primary; });
    return primary != screens.end() ? &*primary : &screens.front();
}

std::optional<Point> centredPosition(Size client, std::span<const Screen> screens)
{
    const Screen* screen = primaryScreen(screens);
    if (screen == nullptr)
        return std::nullopt;
    const Rect& area = screen->available;
    // Halves drop towards zero, also when the client is larger than the area.
    const int x = area.x + (area.width - client.width) / 2;
    const int y = area.y + (area.height - client.height) / 2;
    return Point{std::max(x, area.x), std::max(y, area.y)};
}

Point titleBarOnScreen(Rect frame, int titleHeight, std::span<const Screen> screens)
{
    const Rect titleBar{frame.x, frame.y, frame.width, titleHeight};
    for (const Screen& screen : screens) {
        if (contains(screen.available, titleBar))
            return {frame.x, frame.y};
    }
    const Screen* target = screenOverlappedMost(frame, screens);
    if (target == nullptr)
        return {frame.x, frame.y};
    const Rect& area = target->available;
    return {keptWithin(frame.x, frame.width, area.x, xEnd(area)),
            keptWithin(frame.y, titleHeight, area.y, yEnd(area))};
}

} // namespace tarvello
