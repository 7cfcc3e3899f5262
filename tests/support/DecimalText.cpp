/*
 * Moves decimal numbers between the text tests write and the calculator's types. parseDecimal
 * turns a signed decimal string into digits and a count of fraction places, and dec and field
 * build on it for literals. plainText writes a value back out digit by digit. toHex and fromHex
 * carry a field's raw bytes to and from hex text.
 */
#include "support/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace tarvello::test {

std::optional<IntermediateValue> parseDecimal(std::string_view text)
{
    bool negative = false;
    // Only one leading "-" is taken; in "--5" the second one fails in the loop.
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::vector<std::uint8_t> digits;
    int fractionDigits = 0;
    bool point = false;
    for (char c : text) {
        // Only the first point counts; a second one falls to the else branch and fails. ".5" and
        // "5." both pass, while "." or "-" alone has no digits and gives nullopt.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits.push_back(static_cast<std::uint8_t>(c - '0'));
            // For "12.50" the digits are 1, 2, 5, 0 with two after the point, so the exponent
            // passed on is -2.
            fractionDigits += point;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    return IntermediateValue::fromDigits(negative, digits, -fractionDigits);
}

IntermediateValue dec(std::string_view text)
{
    auto value = parseDecimal(text);
    if (!value)
        std::abort(); // a malformed literal in a test
    return *value;
}

DecimalValue field(std::string_view text, int sizeInBytes, int places)
{
    DecimalValue f(sizeInBytes, places);
    store(dec(text), f);
    return f;
}

std::string plainText(const IntermediateValue& value)
{
    if (value.isZero())
        return "0";
    std::string out = value.isNegative() ? "-" : "";
    // The places always reach the ones place. 0.125 prints a leading "0", 1000 prints down to
    // place 0, and the point goes just before place -1.
    const int high = std::max(value.highPlace(), 0);
    const int low = std::min(value.lowPlace(), 0);
    for (int place = high; place >= low; --place) {
        if (place == -1)
            out += '.';
        out += static_cast<char>('0' + value.digit(place));
    }
    return out;
}

std::string toHex(const DecimalValue& field)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : field.bytes()) {
        // The high nibble comes first: byte 0xf0 gives "f0".
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

bool fromHex(std::string_view hex, DecimalValue& field)
{
    // Each byte takes two characters, so a 6-byte field needs exactly 12.
    if (hex.size() != 2 * static_cast<std::size_t>(field.sizeInBytes()))
        return false;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const char pair[3] = {hex[i], hex[i + 1], 0};
        if (!std::isxdigit(static_cast<unsigned char>(pair[0]))
            || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        const long v = std::strtol(pair, nullptr, 16);
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // The bytes are set only after every pair has parsed, so text that fails leaves the field as
    // it was.
    field.setBytes(bytes);
    return true;
}

} // namespace tarvello::test
