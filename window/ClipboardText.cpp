// The clipboard text of a double (declared in TextForms.h).
#include "calc/FloatConversion.h"
#include "window/TextForms.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tarvello {

namespace {

constexpr int kSignificantDigits = 15;
// Below the last significant digit of the smallest double (about 10^-338 at 15 digits), so
// only the number of significant digits limits the rounding.
constexpr int kBelowEveryDouble = -400;
// Plain notation for decimal exponents from -4 to 14.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 14;

} // namespace

std::string clipboardText(double number)
{
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number < 0 ? "-inf" : "inf";
    const RoundedDecimal r = roundDouble(number, kSignificantDigits, kBelowEveryDouble);
    if (r.count == 0)
        return "0";

    std::string out = r.negative ? "-" : "";
    // The digit at a place: 0 outside the significant digits.
    auto digit = [&r](int place) {
        const int i = r.exponent - place;
        const int d = i >= 0 && i < r.count ? r.digits[static_cast<std::size_t>(i)] : 0;
        return static_cast<char>('0' + d);
    };
    const int last = r.exponent - r.count + 1; // place of the last significant digit

    if (r.exponent >= kLowestPlainExponent && r.exponent <= kHighestPlainExponent) {
        if (r.exponent < 0)
            out += '0';
        for (int place = r.exponent; place >= 0; --place)
            out += digit(place);
        if (last < 0) {
            out += '.';
            for (int place = -1; place >= last; --place)
                out += digit(place);
        }
        return out;
    }

    out += digit(r.exponent);
    out += '.';
    for (int place = r.exponent - 1; place >= last; --place)
        out += digit(place);
    const int magnitude = std::abs(r.exponent);
    out += r.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

} // namespace tarvello
