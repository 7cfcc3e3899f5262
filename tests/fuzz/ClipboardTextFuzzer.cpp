// The clipboard text of any double (the first eight input bytes): strtod must read all of it
// back to a double with the same 15 significant digits.
#include "calc/FloatConversion.h"
#include "window/TextForms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace tarvello;

void require(bool ok, const char* what, const std::string& text)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s (text \"%s\")\n", what, text.c_str());
        std::abort();
    }
}

RoundedDecimal fifteenDigits(double x)
{
    return roundDouble(x, 15, -400);
}

bool sameDigits(const RoundedDecimal& a, const RoundedDecimal& b)
{
    if (a.count != b.count)
        return false;
    if (a.count == 0)
        return true; // zero: "0" carries no sign
    return a.negative == b.negative && a.exponent == b.exponent
        && std::memcmp(a.digits.data(), b.digits.data(), static_cast<std::size_t>(a.count)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double x = 0;
    if (size < sizeof x)
        return 0;
    std::memcpy(&x, data, sizeof x);
    const std::string text = clipboardText(x);

    if (std::isnan(x)) {
        require(text == "nan", "NaN", text);
        return 0;
    }
    require(text.find_first_not_of("0123456789.e+-infa") == std::string::npos,
            "a character outside the number", text);
    char* end = nullptr;
    const double y = std::strtod(text.c_str(), &end);
    require(end == text.c_str() + text.size(), "strtod does not read the whole text", text);
    if (std::isinf(x)) {
        require(y == x, "infinity", text);
        return 0;
    }
    const RoundedDecimal want = fifteenDigits(x);
    if (std::isinf(y)) {
        // The largest doubles round to 1.79769313486232e+308 at 15 digits, just above the
        // largest double, so strtod overflows; the text itself is right.
        static constexpr std::uint8_t kTop[] = {1, 7, 9, 7, 6, 9, 3, 1, 3, 4, 8, 6, 2, 3, 2};
        require(want.exponent == 308 && want.count == 15
                    && std::memcmp(want.digits.data(), kTop, sizeof kTop) == 0,
                "strtod overflows", text);
        return 0;
    }
    require(sameDigits(fifteenDigits(y), want), "the text does not read back", text);
    return 0;
}
