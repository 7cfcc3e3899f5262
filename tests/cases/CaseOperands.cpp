/*
 * Parses the operand tokens of case lines, which are split at colons: a shape "n:p", or a value
 * written bare, as "value:i", "value:n:p" or "hex:n:p". shapeOf checks a shape's bounds the same
 * way for target, fieldOperand and rawField. operand falls back to fieldOperand for any form it
 * does not recognise itself. dirtyField gives handlers a target already full of digits, so that a
 * store which skips a nibble is caught.
 */
#include "CaseOperands.h"

#include "support/DecimalText.h"

#include <charconv>
#include <climits>
#include <vector>

namespace tarvello::test {

namespace {

// There is always at least one part: empty text gives one empty part, and "a::b" gives three parts
// with an empty middle. When no colon is left, substr takes the rest.
std::vector<std::string_view> splitColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string_view::npos)
            return parts;
        start = colon + 1;
    }
}

std::optional<Shape> shapeOf(std::string_view sizeText, std::string_view placesText)
{
    const auto size = wholeNumber(sizeText);
    const auto places = wholeNumber(placesText);
    // n bytes hold 2n nibbles, one of them the sign, so at most 2n - 1 digits can be places; 3
    // bytes allow up to 5.
    if (!size || !places || *size < 1 || *size > DecimalValue::kMaxBytes || *places < 0
        || *places > 2 * *size - 1)
        return std::nullopt;
    return Shape{*size, *places};
}

} // namespace

std::optional<int> wholeNumber(std::string_view text)
{
    int v = 0;
    // from_chars takes a leading minus but not a plus or blanks. The whole text must be consumed,
    // and a value out of int's range fails.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<Shape> target(const Token& token)
{
    const auto parts = splitColons(token.text);
    if (token.quoted || parts.size() != 2)
        return std::nullopt;
    return shapeOf(parts[0], parts[1]);
}

DecimalValue dirtyField(Shape shape)
{
    DecimalValue f(shape.size, shape.places);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(shape.size), 0x99);
    // Every nibble is 9 except the one the first byte gives to the sign.
    bytes[0] = 0xF9;
    f.setBytes(bytes);
    return f;
}

std::optional<IntermediateValue> operand(const Token& token)
{
    if (token.quoted)
        return std::nullopt;
    const auto parts = splitColons(token.text);
    if (parts.size() == 1)
        return parseDecimal(parts[0]);
    if (parts.size() == 2 && parts[1] == "i") {
        // The value is read as long long and then range-checked, so "2147483648:i" is rejected
        // rather than wrapped.
        long long v = 0;
        const auto [end, ec]
            = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), v);
        if (ec != std::errc() || end != parts[0].data() + parts[0].size() || v < INT_MIN
            || v > INT_MAX)
            return std::nullopt;
        return IntermediateValue::fromInteger(static_cast<std::int32_t>(v));
    }
    const auto f = fieldOperand(token);
    if (!f)
        return std::nullopt;
    return loadField(*f);
}

std::optional<DecimalValue> fieldOperand(const Token& token)
{
    const auto parts = splitColons(token.text);
    if (token.quoted || parts.size() != 3)
        return std::nullopt;
    // The value is stored into the shape and then loaded by operand, so digits the field cannot
    // keep are lost; operand does not compare the result with what was written.
    const auto value = parseDecimal(parts[0]);
    const auto shape = shapeOf(parts[1], parts[2]);
    if (!value || !shape)
        return std::nullopt;
    DecimalValue f(shape->size, shape->places);
    store(*value, f);
    return f;
}

std::optional<DecimalValue> rawField(const Token& token)
{
    const auto parts = splitColons(token.text);
    const auto shape
        = !token.quoted && parts.size() == 3 ? shapeOf(parts[1], parts[2]) : std::nullopt;
    if (!shape)
        return std::nullopt;
    DecimalValue f(shape->size, shape->places);
    // If fromHex fails, for example because the hex does not fill the field, nullopt is returned.
    if (!fromHex(parts[0], f))
        return std::nullopt;
    return f;
}

} // namespace tarvello::test
