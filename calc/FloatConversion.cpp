#include "calc/FloatConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvello {

namespace {

// Every finite double has at most 767 significant decimal digits, so this many digits after
// the first one make its scientific form exact: no digit of it is rounded.
constexpr int kExactPrecision = 766;

constexpr std::array<double, 17> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
};

} // namespace

RoundedDecimal roundDouble(double x, int significant, int lowestPlace)
{
    RoundedDecimal r;
    r.negative = std::signbit(x);
    if (!std::isfinite(x) || x == 0.0)
        return r;
    significant = std::clamp(significant, 1, static_cast<int>(r.digits.size()));

    // "d.ddd...e+XX", exact.
    std::array<char, kExactPrecision + 16> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                      std::chars_format::scientific, kExactPrecision);
    const char* e = std::find(text.data(), result.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), result.ptr, exponent);
    // Digit at place `exponent - i` for i = 0 .. kExactPrecision.
    auto digitAt = [&](int place) -> int {
        const int i = exponent - place;
        if (i < 0 || i > kExactPrecision)
            return 0;
        return text[static_cast<std::size_t>(i == 0 ? 0 : i + 1)] - '0';
    };

    const int lastPlace = std::max(exponent - (significant - 1), lowestPlace);
    const bool roundUp = digitAt(lastPlace - 1) >= 5;
    int count = exponent - lastPlace + 1;
    if (count <= 0) {
        if (roundUp) {
            r.digits[0] = 1;
            r.count = 1;
            r.exponent = lastPlace;
        }
        return r;
    }
    for (int i = 0; i < count; ++i)
        r.digits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(digitAt(exponent - i));
    r.exponent = exponent;
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == 9)
            r.digits[static_cast<std::size_t>(i--)] = 0;
        if (i >= 0) {
            ++r.digits[static_cast<std::size_t>(i)];
        } else {
            // 9.99... rounded up to 10.00...: a single 1 one place higher.
            r.digits[0] = 1;
            count = 1;
            r.exponent = exponent + 1;
        }
    }
    while (count > 0 && r.digits[static_cast<std::size_t>(count - 1)] == 0)
        --count;
    r.count = count;
    return r;
}

void storeFromDouble(double x, DecimalValue& field)
{
    const RoundedDecimal d = roundDouble(x, 15, -15);
    const auto digits = std::span(d.digits).first(static_cast<std::size_t>(d.count));
    store(IntermediateValue::fromDigits(d.negative, digits, d.exponent - d.count + 1), field);
}

double readAsDouble(const DecimalValue& field)
{
    const IntermediateValue v = loadField(field);
    if (v.isZero())
        return 0.0;
    const int last = std::max(v.lowPlace(), v.highPlace() - 15);
    double d = 0.0;
    for (int place = v.highPlace(); place >= last; --place)
        d = d * 10.0 + v.digit(place);
    if (last > 0) {
        int e = last;
        for (; e >= 16; e -= 16)
            d *= kPowersOfTen[16];
        d *= kPowersOfTen[static_cast<std::size_t>(e)];
    } else if (last < 0) {
        int e = -last;
        for (; e >= 16; e -= 16)
            d /= kPowersOfTen[16];
        d /= kPowersOfTen[static_cast<std::size_t>(e)];
    }
    return v.isNegative() ? -d : d;
}

} // namespace tarvello
