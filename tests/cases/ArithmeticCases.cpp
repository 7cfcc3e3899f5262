// Cases for the calculation core: store, add, sub, mul, div, read, todouble, fromdouble, vat.
#include "calc/Arithmetic.h"
#include "CaseFile.h"
#include "support/DecimalText.h"
#include "calc/FloatConversion.h"
#include "calc/VatCalculation.h"

#include <bit>
#include <charconv>
#include <climits>

namespace tarvello::test {

namespace {

struct Shape {
    int size = 0;
    int places = 0;
};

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

std::optional<int> wholeNumber(std::string_view text)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// "n:p" parts: 1 to 16 bytes, 0 to 2n - 1 places.
std::optional<Shape> shapeOf(std::string_view sizeText, std::string_view placesText)
{
    const auto size = wholeNumber(sizeText);
    const auto places = wholeNumber(placesText);
    if (!size || !places || *size < 1 || *size > DecimalValue::kMaxBytes || *places < 0
        || *places > 2 * *size - 1)
        return std::nullopt;
    return Shape{*size, *places};
}

std::optional<Shape> target(const Token& token)
{
    const auto parts = splitColons(token.text);
    if (token.quoted || parts.size() != 2)
        return std::nullopt;
    return shapeOf(parts[0], parts[1]);
}

// "value:n:p" (a field holding the value), "value:i" (a 32-bit whole number) or a bare
// value (loaded exactly).
std::optional<IntermediateValue> operand(const Token& token)
{
    if (token.quoted)
        return std::nullopt;
    const auto parts = splitColons(token.text);
    if (parts.size() == 1)
        return parseDecimal(parts[0]);
    if (parts.size() == 2 && parts[1] == "i") {
        long long v = 0;
        const auto [end, ec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), v);
        if (ec != std::errc() || end != parts[0].data() + parts[0].size() || v < INT_MIN || v > INT_MAX)
            return std::nullopt;
        return IntermediateValue::fromInteger(static_cast<std::int32_t>(v));
    }
    if (parts.size() == 3) {
        const auto value = parseDecimal(parts[0]);
        const auto shape = shapeOf(parts[1], parts[2]);
        if (!value || !shape)
            return std::nullopt;
        DecimalValue f(shape->size, shape->places);
        store(*value, f);
        return loadField(f);
    }
    return std::nullopt;
}

std::optional<DecimalValue> fieldOperand(const Token& token)
{
    const auto parts = splitColons(token.text);
    if (token.quoted || parts.size() != 3)
        return std::nullopt;
    const auto value = parseDecimal(parts[0]);
    const auto shape = shapeOf(parts[1], parts[2]);
    if (!value || !shape)
        return std::nullopt;
    DecimalValue f(shape->size, shape->places);
    store(*value, f);
    return f;
}

// Checks a field against "value hex".
Outcome expectField(const DecimalValue& f, const std::vector<Token>& expected)
{
    if (expected.size() != 2)
        return Outcome::unreadable("expected a value and hex bytes");
    const auto value = parseDecimal(expected[0].text);
    if (expected[0].quoted || expected[1].quoted || !value)
        return Outcome::unreadable("expected value is not a number");
    const std::string got = plainText(loadField(f)) + " " + toHex(f);
    if (loadField(f) != *value || toHex(f) != expected[1].text)
        return Outcome::fail(expected[0].text + " " + expected[1].text, got);
    return Outcome::pass();
}

Outcome storeCase(const Case& c)
{
    if (c.operands.size() != 2)
        return Outcome::unreadable("store takes an operand and a target");
    const auto value = operand(c.operands[0]);
    const auto shape = target(c.operands[1]);
    if (!value || !shape)
        return Outcome::unreadable("bad operand or target");
    DecimalValue f(shape->size, shape->places);
    store(*value, f);
    return expectField(f, c.expected);
}

CaseHandler operationCase(IntermediateValue (*op)(const IntermediateValue&, const IntermediateValue&))
{
    return [op](const Case& c) {
        if (c.operands.size() != 3)
            return Outcome::unreadable("takes two operands and a target");
        const auto a = operand(c.operands[0]);
        const auto b = operand(c.operands[1]);
        const auto shape = target(c.operands[2]);
        if (!a || !b || !shape)
            return Outcome::unreadable("bad operand or target");
        DecimalValue f(shape->size, shape->places);
        store(op(*a, *b), f);
        return expectField(f, c.expected);
    };
}

Outcome readCase(const Case& c)
{
    if (c.operands.size() != 1 || c.expected.size() != 1 || c.operands[0].quoted)
        return Outcome::unreadable("read takes hex:n:p and a value");
    const auto parts = splitColons(c.operands[0].text);
    const auto shape = parts.size() == 3 ? shapeOf(parts[1], parts[2]) : std::nullopt;
    const auto expected = parseDecimal(c.expected[0].text);
    if (!shape || !expected)
        return Outcome::unreadable("bad field or value");
    DecimalValue f(shape->size, shape->places);
    if (!fromHex(parts[0], f))
        return Outcome::unreadable("hex does not fill the field");
    const IntermediateValue got = loadField(f);
    if (got != *expected)
        return Outcome::fail(c.expected[0].text, plainText(got));
    return Outcome::pass();
}

Outcome toDoubleCase(const Case& c)
{
    if (c.operands.size() != 1 || c.expected.size() != 1)
        return Outcome::unreadable("todouble takes a field and a double");
    const auto f = fieldOperand(c.operands[0]);
    const auto expected = hexDouble(c.expected[0]);
    if (!f || !expected)
        return Outcome::unreadable("bad field or double");
    const double got = readAsDouble(*f);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(*expected))
        return Outcome::fail(c.expected[0].text, hexText(got));
    return Outcome::pass();
}

Outcome fromDoubleCase(const Case& c)
{
    if (c.operands.size() != 2)
        return Outcome::unreadable("fromdouble takes a double and a target");
    const auto x = hexDouble(c.operands[0]);
    const auto shape = target(c.operands[1]);
    if (!x || !shape)
        return Outcome::unreadable("bad double or target");
    DecimalValue f(shape->size, shape->places);
    storeFromDouble(*x, f);
    return expectField(f, c.expected);
}

Outcome vatCase(const Case& c)
{
    if (c.operands.size() != 3 || c.expected.size() != 5)
        return Outcome::unreadable("vat takes rate amount mode -> five values");
    const auto rate = operand(c.operands[0]);
    const auto amount = operand(c.operands[1]);
    const auto mode = wholeNumber(c.operands[2].text);
    if (!rate || !amount || !mode || *mode < 0 || *mode > 255)
        return Outcome::unreadable("bad rate, amount or mode");
    VatFields f;
    store(*rate, f.mvasats);
    store(*amount, f.belop);
    f.mvavalg = static_cast<std::uint8_t>(*mode);
    calculateVat(f);
    const DecimalValue* results[] = {&f.satsdel, &f.faktor, &f.ekslmva, &f.mva, &f.inklmva};
    std::string want;
    std::string got;
    bool same = true;
    for (int i = 0; i < 5; ++i) {
        const auto expected = parseDecimal(c.expected[static_cast<std::size_t>(i)].text);
        if (!expected)
            return Outcome::unreadable("expected value is not a number");
        const IntermediateValue value = loadField(*results[i]);
        same = same && value == *expected;
        want += (i ? " " : "") + c.expected[static_cast<std::size_t>(i)].text;
        got += (i ? " " : "") + plainText(value);
    }
    return same ? Outcome::pass() : Outcome::fail(want, got);
}

} // namespace

void addArithmeticCases(CaseHandlers& handlers)
{
    handlers["store"] = storeCase;
    handlers["add"] = operationCase(add);
    handlers["sub"] = operationCase(subtract);
    handlers["mul"] = operationCase(multiply);
    handlers["div"] = operationCase(divide);
    handlers["read"] = readCase;
    handlers["todouble"] = toDoubleCase;
    handlers["fromdouble"] = fromDoubleCase;
    handlers["vat"] = vatCase;
}

} // namespace tarvello::test
