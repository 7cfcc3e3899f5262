/*
 * Builds intermediate values from an int32 or from a digit span through DigitWriter, which records
 * each digit at its place and widens the occupied index span; finish then hands the sign and span
 * to settle. Values compare equal by sign, span and the digits inside it.
 */
#include "calc/IntermediateValue.h"

#include <algorithm>
#include <cstdlib>

namespace tarvello {

IntermediateValue IntermediateValue::fromInteger(std::int32_t value)
{
    // Work on the magnitude in 64 bits so that the most negative value needs no care.
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    DigitWriter writer;
    // For -305, the digits 5, 0 and 3 go to places 0, 1 and 2; zero writes no digit.
    for (int place = 0; magnitude != 0; ++place, magnitude /= 10)
        writer.put(place, static_cast<int>(magnitude % 10));
    return writer.finish(value < 0);
}

IntermediateValue IntermediateValue::fromDigits(bool negative, std::span<const std::uint8_t> digits,
                                                int placeOfLast)
{
    DigitWriter writer;
    int place = placeOfLast;
    // Digits come most significant first, so the last one lands at placeOfLast and earlier ones
    // climb; any above kHighestPlace are dropped.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++place) {
        if (place > kHighestPlace)
            break;
        writer.put(place, *it);
    }
    return writer.finish(negative);
}

std::optional<int> IntermediateValue::powerOfTen() const
{
    if (!m_isPowerOfTen)
        return std::nullopt;
    // Turns the index back into a place, the inverse of put's index.
    return m_high + kLowestPlace;
}

IntermediateValue IntermediateValue::negated() const
{
    IntermediateValue result = *this;
    result.m_sign = static_cast<std::int8_t>(-m_sign);
    return result;
}

bool operator==(const IntermediateValue& a, const IntermediateValue& b)
{
    if (a.m_sign != b.m_sign || a.m_high != b.m_high || a.m_low != b.m_low)
        return false;
    if (a.m_sign == 0)
        return true;
    return std::equal(a.m_digits.begin() + a.m_low, a.m_digits.begin() + a.m_high + 1,
                      b.m_digits.begin() + b.m_low);
}

void DigitWriter::put(int place, int digit)
{
    // Out-of-range places are skipped, leaving the span untouched.
    if (place < IntermediateValue::kLowestPlace || place > IntermediateValue::kHighestPlace)
        return;
    const int index = place - IntermediateValue::kLowestPlace;
    m_value.m_digits[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(digit);
    m_lo = std::min(m_lo, index);
    m_hi = std::max(m_hi, index);
}

IntermediateValue DigitWriter::finish(bool negative)
{
    m_value.settle(negative ? -1 : 1, m_lo, m_hi);
    return m_value;
}

} // namespace tarvello
