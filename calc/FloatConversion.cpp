#include "calc/FloatConversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvello {

namespace {

constexpr std::array<double, 17> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
};

// Decimal digits of an integer below 2^twos * 5^fives, at most (log10 2 < 0.30103 and
// log10 5 < 0.69898).
constexpr int digitsBelow(int twos, int fives)
{
    return (twos * 30103 + fives * 69898) / 100000 + 1;
}

// Every decimal digit of a finite, non-zero |x|, exactly. |x| is m * 2^e with m < 2^53. For
// e >= 0 that is an integer; for e < 0 it is m * 5^-e * 10^e, so its digits are those of the
// integer m * 5^-e with the decimal point moved -e places to the left. The integer is held in
// base 10^9, nine digits a limb.
class ExactDecimal {
public:
    explicit ExactDecimal(double x)
    {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        const int biased = static_cast<int>(bits >> 52 & 0x7ff);
        std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
        int e = -1074; // subnormal: no implicit leading bit
        if (biased != 0) {
            m |= std::uint64_t(1) << 52;
            e = biased - 1075;
        }
        // An odd m leaves fewer factors of 5 to multiply by (m is not 0: x is not).
        const int zeros = std::countr_zero(m);
        m >>= zeros;
        e += zeros;

        m_limbs[0] = static_cast<std::uint32_t>(m % kBase);
        m_limbs[1] = static_cast<std::uint32_t>(m / kBase); // below 2^53 / 10^9, one limb
        m_size = m_limbs[1] != 0 ? 2 : 1;
        if (e >= 0) {
            for (; e >= kTwoStep; e -= kTwoStep)
                multiply(std::uint64_t(1) << kTwoStep);
            multiply(std::uint64_t(1) << e);
        } else {
            m_lastPlace = e;
            int fives = -e;
            for (; fives >= kFiveStep; fives -= kFiveStep)
                multiply(kPowersOfFive[kFiveStep]);
            multiply(kPowersOfFive[static_cast<std::size_t>(fives)]);
        }

        const std::uint32_t top = m_limbs[m_size - 1];
        int topDigits = 1;
        while (topDigits < kLimbDigits && top >= kLimbPowers[static_cast<std::size_t>(topDigits)])
            ++topDigits;
        m_exponent = m_lastPlace + kLimbDigits * static_cast<int>(m_size - 1) + topDigits - 1;
    }

    // Place of the first digit.
    int exponent() const { return m_exponent; }

    // The digit at a place: 0 above the first digit and below the last.
    int digitAt(int place) const
    {
        if (place > m_exponent || place < m_lastPlace)
            return 0;
        const auto i = static_cast<std::size_t>(place - m_lastPlace);
        const std::uint32_t limb = m_limbs[i / kLimbDigits];
        return static_cast<int>(limb / kLimbPowers[i % kLimbDigits] % 10);
    }

private:
    static constexpr int kLimbDigits = 9;
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::array<std::uint32_t, kLimbDigits> kLimbPowers = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
    };
    // The largest integers: below 2^1024 for e >= 0, and below 2^53 * 5^1074 for e < 0 (-1074
    // is the lowest e, of the subnormals and the lowest normal doubles), at most 767 digits.
    static constexpr std::size_t kLimbs = 86;
    static_assert(digitsBelow(1024, 0) <= kLimbDigits * static_cast<int>(kLimbs));
    static_assert(digitsBelow(53, 1074) <= kLimbDigits * static_cast<int>(kLimbs));

    // Factors applied at once: a limb times one, plus a carry below it, stays below 2^64.
    static constexpr int kTwoStep = 29;
    static constexpr int kFiveStep = 13;
    static constexpr std::array<std::uint64_t, kFiveStep + 1> kPowersOfFive = [] {
        std::array<std::uint64_t, kFiveStep + 1> p{1};
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 5;
        return p;
    }();
    static_assert(kPowersOfFive[kFiveStep] < std::numeric_limits<std::uint64_t>::max() / kBase);
    static_assert((std::uint64_t(1) << kTwoStep)
                  < std::numeric_limits<std::uint64_t>::max() / kBase);

    // The integer times `factor`; the result fits, by the bound on kLimbs, and so does every
    // product on the way to it.
    void multiply(std::uint64_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            const std::uint64_t t = m_limbs[i] * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        for (; carry != 0; carry /= kBase)
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry % kBase);
    }

    std::array<std::uint32_t, kLimbs> m_limbs{}; // least significant first
    std::size_t m_size = 0;                      // limbs in use
    int m_lastPlace = 0;                         // place of the integer's last digit
    int m_exponent = 0;                          // place of its first digit
};

} // namespace

RoundedDecimal roundDouble(double x, int significant, int lowestPlace)
{
    RoundedDecimal r;
    r.negative = std::signbit(x);
    if (!std::isfinite(x) || x == 0.0)
        return r;
    significant = std::clamp(significant, 1, static_cast<int>(r.digits.size()));

    const ExactDecimal exact(std::fabs(x));
    const int exponent = exact.exponent();
    auto digitAt = [&exact](int place) { return exact.digitAt(place); };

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
