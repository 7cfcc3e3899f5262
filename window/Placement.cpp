#include "window/Placement.h"

#include <vector>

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

// Whether every pixel of the rectangle lies in some screen's available area. The screens'
// edges cut the rectangle into cells that each lie wholly inside or wholly outside every
// area; a cell is inside an area when its top-left pixel is. A rectangle of no width or
// height is judged as one pixel wide or high.
bool visibleOnScreens(const Rect& r, std::span<const Screen> screens)
{
    const std::int64_t left = r.x;
    const std::int64_t top = r.y;
    const std::int64_t right = left + std::max(r.width, 1);
    const std::int64_t bottom = top + std::max(r.height, 1);
    std::vector<std::int64_t> xs{left, right};
    std::vector<std::int64_t> ys{top, bottom};
    for (const Screen& screen : screens) {
        for (std::int64_t x : {std::int64_t{screen.available.x}, xEnd(screen.available)}) {
            if (x > left && x < right)
                xs.push_back(x);
        }
        for (std::int64_t y : {std::int64_t{screen.available.y}, yEnd(screen.available)}) {
            if (y > top && y < bottom)
                ys.push_back(y);
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool inside = std::any_of(screens.begin(), screens.end(), [&](const Screen& s) {
                const Rect& a = s.available;
                return xs[i] >= a.x && xs[i] < xEnd(a) && ys[j] >= a.y && ys[j] < yEnd(a);
            });
            if (!inside)
                return false;
        }
    }
    return true;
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

Rect frameOnScreen(Rect frame, std::span<const Screen> screens)
{
    if (screens.empty() || visibleOnScreens(frame, screens))
        return frame;
    const Rect& area = screenOverlappedMost(frame, screens)->available;
    const int width = std::min(frame.width, area.width);
    const int height = std::min(frame.height, area.height);
    return {keptWithin(frame.x, width, area.x, xEnd(area)),
            keptWithin(frame.y, height, area.y, yEnd(area)), width, height};
}

} // namespace tarvello
