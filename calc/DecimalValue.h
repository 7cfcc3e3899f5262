// Packed-decimal fields: how a number is kept, loaded and stored.
#pragma once

#include "calc/IntermediateValue.h"

#include <array>
#include <cstdint>
#include <span>

namespace tarvello {

// A signed fixed-point decimal field of n bytes with p decimal places, stored as packed
// decimal: 2n nibbles taken byte by byte, high nibble first. The first nibble is the sign
// (0 for positive or zero, F for negative; any non-zero sign nibble reads as negative), the
// other 2n - 1 nibbles are digits, most significant first, the last p of them the fraction.
// Zero is always written as n zero bytes. A new field holds zero.
//
// Sizes from 1 to 16 bytes and 0 to 2n - 1 places (at most 31 digits) are supported.
class DecimalValue {
public:
    static constexpr int kMaxBytes = 16;

    DecimalValue(int sizeInBytes, int places);

    int sizeInBytes() const { return m_size; }
    int places() const { return m_places; }
    int digitCount() const { return 2 * m_size - 1; }
    int integerDigits() const { return digitCount() - m_places; }

    std::span<const std::uint8_t> bytes() const { return {m_bytes.data(), m_size}; }
    // Copies raw bytes in as they are, nibbles above 9 included (see loadField); bytes
    // beyond the field's size are ignored, missing ones read as zero bytes.
    void setBytes(std::span<const std::uint8_t> raw);

    // Same size, places and bytes.
    friend bool operator==(const DecimalValue& a, const DecimalValue& b);

private:
    friend void store(const IntermediateValue& value, DecimalValue& field);

    std::array<std::uint8_t, kMaxBytes> m_bytes{};
    std::uint8_t m_size;
    std::uint8_t m_places;
};

// The field's value, exactly.
//
// A digit nibble above 9 (bytes no store writes, such as memory that was never stored to)
// counts with its binary value at its place: a nibble of 12 at the units is 12 units, so it
// carries into the tens. The value read is thus the sum of each nibble times its power of
// ten; it always fits the intermediate value and every field keeps reading the same way.
IntermediateValue loadField(const DecimalValue& field);

// Stores the value: rounds half away from zero to the field's places (only the first
// dropped digit decides), then drops digits above the field's integer digits without notice
// (the magnitude is kept modulo 10^(2n - 1 - p)); a result of zero, including a negative
// value that rounds to zero, is written as all zero bytes.
void store(const IntermediateValue& value, DecimalValue& field);

} // namespace tarvello
