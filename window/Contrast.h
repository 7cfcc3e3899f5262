// Contrast between two colours, as screen-reading guidelines measure it (1 to 21).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tarvello {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double relativeLuminance(Rgb c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white. Text needs
// 4.5 to be readable by most people.
inline double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double kReadableContrast = 4.5;

// The colour of the maker's line: navy where it reads (kReadableContrast) on every background
// it is drawn on (the window, and a flat button under the pointer), else the desktop's own link
// colour where that reads, else a light blue, for the darkest desktops.
inline Rgb linkColour(std::initializer_list<Rgb> backgrounds, Rgb desktopLink)
{
    const auto readable = [&](Rgb colour) {
        return std::all_of(backgrounds.begin(), backgrounds.end(), [&](Rgb background) {
            return contrastRatio(colour, background) >= kReadableContrast;
        });
    };
    for (const Rgb candidate : {Rgb{0, 0, 128}, desktopLink}) {
        if (readable(candidate))
            return candidate;
    }
    return {0x8a, 0xb4, 0xf8};
}

} // namespace tarvello
