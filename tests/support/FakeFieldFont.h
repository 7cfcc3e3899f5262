// A field font for the typing rules' tests, whose widths tell a count of characters from a
// measured width: "1" is narrower than the other digits, separators narrower still, CJK wide.
#pragma once

#include "window/TypingRules.h"

#include <string_view>

namespace tarvello::test {

// Pixels of one UTF-16 code unit: a character outside the Basic Multilingual Plane is 10
// pixels, all on its first (high surrogate) unit.
constexpr int fakeWidthOf(char16_t u)
{
    if (u == u'1')
        return 4;
    if (u >= u'0' && u <= u'9')
        return 6;
    if (u == u'.' || u == u',' || u == u' ')
        return 3;
    if (u >= 0xD800 && u <= 0xDBFF)
        return 10;
    if (u >= 0xDC00 && u <= 0xDFFF)
        return 0;
    if (u >= 0x2E80)
        return 12;
    return 7;
}

constexpr int fakeWidth(std::u16string_view text)
{
    int width = 0;
    for (char16_t u : text)
        width += fakeWidthOf(u);
    return width;
}

// Codes for U+0000 to U+00FF (control characters included, so only the rules can refuse
// them), the euro sign and one emoji outside the Basic Multilingual Plane, U+1F600.
constexpr bool fakeHasCode(char32_t c)
{
    return c < 0x100 || c == 0x20AC || c == 0x1F600;
}

inline FieldFont fakeFieldFont()
{
    return {fakeWidth, fakeHasCode};
}

} // namespace tarvello::test
