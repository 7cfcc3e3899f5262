// Layout units: window and control geometry in quarters of the window font's average
// character width (across) and eighths of its character height (down).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tarvello {

// a * b / c rounded to the nearest whole number, halves away from zero, in 64-bit arithmetic
// so that no product overflows; a result beyond 32 bits is held at the nearest 32-bit value.
// c must not be zero.
constexpr std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t q = (2 * p + d) / (2 * d);
    const std::int64_t r = negative ? -q : q;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, INT32_MIN, INT32_MAX));
}

// The two measures of the window font that the units derive from, in pixels.
struct LayoutUnits {
    int averageWidth = 1; // ((width of "A".."Z" "a".."z" as one string) / 26 + 1) / 2
    int height = 1;       // the character height: the full cell of a line of text

    // The average character width from the width of the 52 letters drawn as one string.
    static constexpr int averageWidthOf(int widthOfLetters)
    {
        return (widthOfLetters / 26 + 1) / 2;
    }

    constexpr int toPixelsX(int units) const { return mulDiv(units, 2 * averageWidth, 8); }
    constexpr int toPixelsY(int units) const { return mulDiv(units, height, 8); }
    constexpr int fromPixelsX(int pixels) const { return mulDiv(pixels, 8, 2 * averageWidth); }
    constexpr int fromPixelsY(int pixels) const { return mulDiv(pixels, 8, height); }
    // The smallest whole number of units that covers the pixels.
    constexpr int unitsCoveringX(int pixels) const { return ceilDiv(pixels * 8, 2 * averageWidth); }
    constexpr int unitsCoveringY(int pixels) const { return ceilDiv(pixels * 8, height); }

private:
    static constexpr int ceilDiv(int a, int b) { return a <= 0 ? a / b : (a + b - 1) / b; }
};

static_assert(LayoutUnits::averageWidthOf(333) == 6);
static_assert(LayoutUnits{6, 12}.toPixelsX(169) == 254); // 253.5 rounds up
static_assert(LayoutUnits{6, 12}.toPixelsY(158) == 237);
static_assert(mulDiv(-3, 3, 2) == -5); // -4.5 rounds away from zero
static_assert(mulDiv(INT32_MAX, 12, 8) == INT32_MAX);

} // namespace tarvello
