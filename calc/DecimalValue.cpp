#include "calc/DecimalValue.h"

#include <algorithm>
#include <cassert>

namespace tarvello {

DecimalValue::DecimalValue(int sizeInBytes, int places)
    : m_size(static_cast<std::uint8_t>(sizeInBytes)), m_places(static_cast<std::uint8_t>(places))
{
    assert(sizeInBytes >= 1 && sizeInBytes <= kMaxBytes);
    assert(places >= 0 && places <= 2 * sizeInBytes - 1);
}

void DecimalValue::setBytes(std::span<const std::uint8_t> raw)
{
    const auto n = std::min<std::size_t>(raw.size(), m_size);
    std::copy_n(raw.begin(), n, m_bytes.begin());
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(n), m_bytes.begin() + m_size, 0);
}

bool operator==(const DecimalValue& a, const DecimalValue& b)
{
    return a.m_size == b.m_size && a.m_places == b.m_places
        && std::equal(a.m_bytes.begin(), a.m_bytes.begin() + a.m_size, b.m_bytes.begin());
}

IntermediateValue loadField(const DecimalValue& field)
{
    IntermediateValue r;
    const std::uint8_t* bytes = field.bytes().data();
    const int size = field.sizeInBytes();

    // Only the occupied bytes are read: whole zero bytes are skipped at both ends.
    int first = (bytes[0] & 0x0F) != 0 ? 0 : 1;
    while (first < size && bytes[first] == 0)
        ++first;
    if (first == size)
        return r;
    int last = size - 1;
    while (bytes[last] == 0)
        --last;

    // Byte i holds the digit nibbles 2i and 2i + 1 (the first byte only the latter); digit
    // nibble k stands at place 2n - 1 - k - places, that is at index 2n - 1 - k + 32 - p.
    const int indexOfNibbleZero
        = field.digitCount() - field.places() - IntermediateValue::kLowestPlace;
    const int lowIndex = indexOfNibbleZero - (2 * last + 1);
    std::uint8_t* out = r.m_digits.data() + lowIndex;
    bool oversized = false; // a digit nibble above 9
    for (int i = last; i >= first; --i) {
        const int lo = bytes[i] & 0x0F;
        const int hi = i > 0 ? bytes[i] >> 4 : 0;
        oversized |= lo > 9 || hi > 9;
        *out++ = static_cast<std::uint8_t>(lo);
        *out++ = static_cast<std::uint8_t>(hi);
    }
    if (oversized) {
        // A nibble above 9 counts its value at its place and carries into the next; the
        // carry is at most 1 and may add one digit above the field's top.
        int carry = 0;
        for (std::uint8_t* d = r.m_digits.data() + lowIndex; d != out; ++d) {
            const int v = *d + carry;
            carry = v >= 10;
            *d = static_cast<std::uint8_t>(v - 10 * carry);
        }
        if (carry != 0)
            *out++ = 1;
    }
    const int highIndex = static_cast<int>(out - r.m_digits.data()) - 1;
    r.settle((bytes[0] >> 4) != 0 ? -1 : 1, lowIndex, highIndex);
    return r;
}

void store(const IntermediateValue& value, DecimalValue& field)
{
    std::uint8_t* bytes = field.m_bytes.data();
    const int size = field.m_size;
    if (value.isZero()) {
        std::fill(bytes, bytes + size, 0);
        return;
    }

    // The field's places run from -places (the last nibble, 2n - 1) up to the top digit
    // (nibble 1). Rounding adds one at the lowest place when the first dropped digit is 5 or
    // more; the carry runs upward and is lost with every other digit above the top.
    const int digits = field.digitCount();
    const int lowestPlace = -field.places();
    const int topPlace = lowestPlace + digits - 1;
    const bool roundUp = value.digit(lowestPlace - 1) >= 5;
    const int from = roundUp ? lowestPlace : std::max(lowestPlace, value.lowPlace());
    const int to = std::min(topPlace, std::max(value.highPlace(), from));

    std::array<std::uint8_t, 2 * DecimalValue::kMaxBytes> nibbles{}; // nibbles[k]: nibble k
    int any = 0;
    int carry = roundUp ? 1 : 0;
    int k = topPlace - from + 1; // the nibble of place `from`
    for (int place = from; place <= to; ++place, --k) {
        int d = value.digit(place) + carry;
        carry = d == 10;
        d -= 10 * carry;
        any |= d;
        nibbles[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(d);
    }
    if (carry != 0 && k >= 1) {
        // The rounding carried past the value's top digit into a place that held zero.
        nibbles[static_cast<std::size_t>(k)] = 1;
        any = 1;
    }
    if (any == 0) {
        std::fill(bytes, bytes + size, 0);
        return;
    }
    nibbles[0] = value.isNegative() ? 0x0F : 0x00;
    for (int b = 0; b < size; ++b) {
        bytes[b] = static_cast<std::uint8_t>(nibbles[static_cast<std::size_t>(2 * b)] << 4
                                             | nibbles[static_cast<std::size_t>(2 * b + 1)]);
    }
}

} // namespace tarvello
