// The two floating-point edges where a case line cannot say it: the digits roundDouble keeps.
// A double stored into a field and a field read as a double are lines in
// tests/cases/arithmetic.cases (fromdouble, todouble).
#include "calc/FloatConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace tarvello;

TEST(FloatConversion, RoundDoubleKeepsSignificantDigits)
{
    const RoundedDecimal r = roundDouble(12345678901234.56, 15, -1000);
    EXPECT_FALSE(r.negative);
    ASSERT_EQ(r.count, 15);
    EXPECT_EQ(r.exponent, 13);
    EXPECT_EQ(r.digits[14], 6); // ...234.6
    const RoundedDecimal nines = roundDouble(-9.9999999999999995, 15, -1000);
    EXPECT_TRUE(nines.negative);
    EXPECT_EQ(nines.count, 1);
    EXPECT_EQ(nines.exponent, 1); // 10
}

namespace {

// The exact decimal expansion of |x| as the standard library writes it: every digit, and the
// place of the first one.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

Expansion exactExpansion(double x)
{
    // "d.ddd...e+XX" with 766 digits after the point: enough for every double.
    std::array<char, 800> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                   std::chars_format::scientific, 766)
                         .ptr;
    const std::string s(text.data(), end);
    const std::size_t e = s.find('e');
    return {s.substr(0, 1) + s.substr(2, e - 2), std::stoi(s.substr(e + 1))};
}

// "-d.ddde<exponent>", or "-0" / "0" when nothing is left.
std::string text(const RoundedDecimal& r)
{
    std::string out = r.negative ? "-" : "";
    if (r.count == 0)
        return out + "0";
    for (int i = 0; i < r.count; ++i) {
        out += static_cast<char>('0' + r.digits[static_cast<std::size_t>(i)]);
        if (i == 0)
            out += '.';
    }
    return out + "e" + std::to_string(r.exponent);
}

// What roundDouble should give, worked out on the digit string: keep the places from the first
// digit down to the last allowed one (with a 0 above for a carry), add one at the last place when
// the next digit is 5 or more, and read the result without its outer zeros.
std::string expected(double x, int significant, int lowestPlace)
{
    RoundedDecimal r;
    r.negative = std::signbit(x);
    if (!std::isfinite(x) || x == 0.0)
        return text(r);
    const Expansion ex = exactExpansion(x);
    auto digit = [&ex](int place) {
        const int i = ex.exponent - place;
        return i >= 0 && i < static_cast<int>(ex.digits.size()) ? ex.digits[std::size_t(i)] : '0';
    };
    const int last = std::max(ex.exponent - significant + 1, lowestPlace);
    std::string kept;
    for (int place = ex.exponent + 1; place >= last; --place)
        kept += digit(place);
    if (!kept.empty() && digit(last - 1) >= '5') {
        std::size_t i = kept.size() - 1;
        while (kept[i] == '9')
            kept[i--] = '0';
        ++kept[i];
    }
    const std::size_t first = kept.find_first_not_of('0');
    if (first == std::string::npos)
        return text(r);
    const std::size_t end = kept.find_last_not_of('0') + 1;
    r.count = static_cast<int>(end - first);
    r.exponent = ex.exponent + 1 - static_cast<int>(first);
    for (std::size_t i = first; i < end; ++i)
        r.digits[i - first] = static_cast<std::uint8_t>(kept[i] - '0');
    return text(r);
}

std::string hex(double x)
{
    std::array<char, 40> s;
    return {s.data(), std::to_chars(s.data(), s.data() + s.size(), x, std::chars_format::hex).ptr};
}

// Checks x at every number of significant digits against a set of lowest places: fixed ones,
// and ones around x's own first digit where they cut into its digits. Reports the first
// mismatch only.
bool matchesExpansion(double x)
{
    const int first = std::isfinite(x) && x != 0.0 ? exactExpansion(x).exponent : 0;
    for (int significant = 1; significant <= 17; ++significant) {
        for (int lowestPlace : {-2000, -15, 0, first + 1, first, first - 3, first - 16}) {
            const std::string want = expected(x, significant, lowestPlace);
            const std::string got = text(roundDouble(x, significant, lowestPlace));
            if (got != want) {
                ADD_FAILURE() << "roundDouble(" << hex(x) << ", " << significant << ", "
                              << lowestPlace << ") gives " << got << ", not " << want;
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The digits of the exact value, rounded half away from zero, for the doubles at the edges
// (subnormals, the largest, powers of two and ten, halves in the digits that matter) and a few
// thousand more from a fixed seed.
TEST(FloatConversion, RoundDoubleMatchesTheExactExpansion)
{
    using limits = std::numeric_limits<double>;
    const double edges[] = {limits::denorm_min(),
                            3 * limits::denorm_min(),
                            std::nextafter(limits::min(), 0.0),
                            limits::min(),
                            limits::max(),
                            -limits::max(),
                            0.1,
                            0.15,
                            0.3,
                            0.5,
                            0.125,
                            2.5,
                            9.5,
                            -1.5,
                            1234.56,
                            1234.565,
                            1e-5,
                            1e22,
                            1e23,
                            9.999999999999999e22,
                            9007199254740991.0,
                            9007199254740992.0,
                            9007199254740994.0,
                            1000000000000005.0,
                            123456789012345.5,
                            99999999999999.95,
                            0.99999999999999995,
                            std::ldexp(1.0, -20),
                            std::ldexp(1.0, 1023),
                            std::ldexp(1.0, -1022),
                            1e-300,
                            0.0,
                            -0.0,
                            limits::infinity(),
                            -limits::infinity(),
                            limits::quiet_NaN()};
    for (double x : edges) {
        if (!matchesExpansion(x))
            return;
    }

    std::mt19937_64 random(20261212);
    for (int i = 0; i < 3000; ++i) {
        double x = 0.0;
        switch (i % 4) {
        case 0: // any finite double
            do
                x = std::bit_cast<double>(random());
            while (!std::isfinite(x));
            break;
        case 1: // a subnormal
            x = std::bit_cast<double>(random() & ((std::uint64_t(1) << 52) - 1));
            break;
        case 2: // a short dyadic fraction: its decimal digits end in 5
            x = std::ldexp(static_cast<double>(random() % 1048576), -int(random() % 70));
            break;
        case 3: // an amount with a few decimals
            x = static_cast<double>(random() % 1000000000000000) / std::pow(10.0, random() % 20);
            break;
        }
        if (!matchesExpansion(x))
            return;
    }
}
