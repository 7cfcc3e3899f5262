// The exact working value of one assignment: a sign and 64 decimal places.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvello {

class DecimalValue;

// A signed decimal number covering the 64 places from 10^31 down to 10^-32, one digit per
// byte. It records the highest and the lowest place that holds a non-zero digit, and whether
// its magnitude is exactly a power of ten. Zero has no sign.
//
// Digits outside the occupied span are always zero, so an operation may read any place, but
// every operation only walks the occupied span.
//
// Values beyond the 64 places never arise in the calculator. Where they would, a digit above
// 10^31 is dropped (the magnitude is kept modulo 10^32) and a digit below 10^-32 is cut off;
// no operation fails.
class IntermediateValue {
public:
    static constexpr int kHighestPlace = 31;
    static constexpr int kLowestPlace = -32;
    static constexpr int kPlaceCount = kHighestPlace - kLowestPlace + 1;

    // Zero.
    constexpr IntermediateValue() = default;

    // Exactly the given whole number; every 32-bit value fits.
    static IntermediateValue fromInteger(std::int32_t value);

    // The number whose digits, most significant first, are `digits` (each 0 to 9), the last
    // of them standing at `placeOfLast` (0 for units, -2 for hundredths), negated when
    // `negative` and not zero. Digits that fall outside the 64 places are dropped.
    static IntermediateValue fromDigits(bool negative, std::span<const std::uint8_t> digits,
                                        int placeOfLast);

    bool isZero() const { return m_sign == 0; }
    bool isNegative() const { return m_sign < 0; }
    // -1, 0 or 1.
    int sign() const { return m_sign; }
    // Place of the most and of the least significant non-zero digit; both 0 for zero.
    int highPlace() const { return isZero() ? 0 : m_high + kLowestPlace; }
    int lowPlace() const { return isZero() ? 0 : m_low + kLowestPlace; }
    // The digit at a place; 0 for any place outside the 64.
    int digit(int place) const
    {
        if (place < kLowestPlace || place > kHighestPlace)
            return 0;
        return m_digits[static_cast<std::size_t>(place - kLowestPlace)];
    }
    // k when the magnitude is exactly 10^k.
    std::optional<int> powerOfTen() const;

    IntermediateValue negated() const;

    friend bool operator==(const IntermediateValue& a, const IntermediateValue& b);

private:
    friend IntermediateValue add(const IntermediateValue&, const IntermediateValue&);
    friend IntermediateValue subtract(const IntermediateValue&, const IntermediateValue&);
    friend IntermediateValue multiply(const IntermediateValue&, const IntermediateValue&);
    friend IntermediateValue divide(const IntermediateValue&, const IntermediateValue&);
    friend class DigitWriter;
    friend IntermediateValue loadField(const DecimalValue&);

    // Sets the sign and finds the occupied span, looking only at indices lo..hi (inclusive,
    // clamped to the 64 places), which must cover every non-zero digit.
    void settle(int sign, int lo, int hi);

    std::array<std::uint8_t, kPlaceCount> m_digits{}; // index = place - kLowestPlace
    std::int8_t m_sign = 0;
    std::int8_t m_high = 0; // index of the highest non-zero digit
    std::int8_t m_low = 0;  // index of the lowest non-zero digit
    bool m_isPowerOfTen = false;
};

// Writes digits into a zero value place by place, then settles it. For code that builds
// values from another representation (a packed field, typed text).
class DigitWriter {
public:
    // Stores a digit 0 to 9 at a place; places outside the 64 are ignored.
    void put(int place, int digit);
    // The value written so far, with the given sign (ignored when the digits are all zero).
    IntermediateValue finish(bool negative);

private:
    IntermediateValue m_value;
    int m_lo = IntermediateValue::kPlaceCount;
    int m_hi = -1;
};

inline void IntermediateValue::settle(int sign, int lo, int hi)
{
    lo = std::max(lo, 0);
    hi = std::min(hi, kPlaceCount - 1);
    while (hi >= lo && m_digits[static_cast<std::size_t>(hi)] == 0)
        --hi;
    if (hi < lo || sign == 0) {
        m_sign = 0;
        m_high = 0;
        m_low = 0;
        m_isPowerOfTen = false;
        return;
    }
    while (m_digits[static_cast<std::size_t>(lo)] == 0)
        ++lo;
    m_sign = static_cast<std::int8_t>(sign < 0 ? -1 : 1);
    m_high = static_cast<std::int8_t>(hi);
    m_low = static_cast<std::int8_t>(lo);
    m_isPowerOfTen = hi == lo && m_digits[static_cast<std::size_t>(hi)] == 1;
}

} // namespace tarvello
