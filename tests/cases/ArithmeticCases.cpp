// Cases for the calculation core: store, add, sub, mul, div, read, todouble, fromdouble, vat.
// Every target a case stores into first holds other digits (see dirtyField).
#include "CaseFile.h"
#include "CaseOperands.h"
#include "calc/Arithmetic.h"
#include "calc/FloatConversion.h"
#include "calc/VatCalculation.h"
#include "support/DecimalText.h"

#include <bit>

namespace tarvello::test {

namespace {

// Checks a field against "value hex".
Outcome expectField(const DecimalValue& f, const std::vector<Token>& expected)
{
    // Expects exactly two bare tokens. Both the loaded value and the raw bytes are compared, so a
    // right value with a wrong or stale nibble still fails.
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
    // The target starts filled with nines and a sign, so any digit or sign that the store does not
    // write shows in the hex.
    DecimalValue f = dirtyField(*shape);
    store(*value, f);
    return expectField(f, c.expected);
}

// "a b target -> value hex": the result stored into the target;
// "a b -> value": the exact intermediate result, all 64 places.
CaseHandler operationCase(IntermediateValue (*op)(const IntermediateValue&,
                                                  const IntermediateValue&))
{
    // Two operands check the exact intermediate result with no field involved; a third operand
    // stores the result into a dirty target of that shape and checks value and bytes.
    return [op](const Case& c) {
        if (c.operands.size() != 2 && c.operands.size() != 3)
            return Outcome::unreadable("takes two operands and an optional target");
        const auto a = operand(c.operands[0]);
        const auto b = operand(c.operands[1]);
        if (!a || !b)
            return Outcome::unreadable("bad operand");
        const IntermediateValue result = op(*a, *b);
        if (c.operands.size() == 2) {
            // The expected part must be exactly one bare token that parses as a decimal.
            const auto expected = c.expected.size() == 1 && !c.expected[0].quoted
                ? parseDecimal(c.expected[0].text)
                : std::nullopt;
            if (!expected)
                return Outcome::unreadable("expected one value");
            if (result != *expected)
                return Outcome::fail(c.expected[0].text, plainText(result));
            return Outcome::pass();
        }
        const auto shape = target(c.operands[2]);
        if (!shape)
            return Outcome::unreadable("bad target");
        DecimalValue f = dirtyField(*shape);
        store(result, f);
        return expectField(f, c.expected);
    };
}

Outcome readCase(const Case& c)
{
    // Only the loaded value is compared here, since the bytes are the input; rawField rejects hex
    // that does not fill the field.
    const auto f = c.operands.size() == 1 ? rawField(c.operands[0]) : std::nullopt;
    const auto expected = c.expected.size() == 1 ? parseDecimal(c.expected[0].text) : std::nullopt;
    if (!f || !expected)
        return Outcome::unreadable("read takes hex:n:p (the hex filling the field) and a value");
    const IntermediateValue got = loadField(*f);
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
    // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match an identical NaN, which ==
    // would not.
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
    // The target is dirty, so every byte storeFromDouble leaves alone shows in the check.
    DecimalValue f = dirtyField(*shape);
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
    // Any mode from 0 to 255 that the uint8_t field can hold is accepted, so modes other than 1
    // and 2 can be tested too.
    if (!rate || !amount || !mode || *mode < 0 || *mode > 255)
        return Outcome::unreadable("bad rate, amount or mode");
    VatFields f;
    store(*rate, f.mvasats);
    store(*amount, f.belop);
    f.mvavalg = static_cast<std::uint8_t>(*mode);
    calculateVat(f);
    // The same order as the five expected tokens: satsdel, faktor, ekslmva, mva, inklmva.
    const DecimalValue* results[] = {&f.satsdel, &f.faktor, &f.ekslmva, &f.mva, &f.inklmva};
    std::string want;
    std::string got;
    bool same = true;
    for (int i = 0; i < 5; ++i) {
        const auto expected = parseDecimal(c.expected[static_cast<std::size_t>(i)].text);
        if (!expected)
            return Outcome::unreadable("expected value is not a number");
        const IntermediateValue value = loadField(*results[i]);
        // The loop carries on after a mismatch so that the failure message lists all five values
        // on both sides. An expected token that does not parse still makes the case unreadable,
        // even after a mismatch.
        same = same && value == *expected;
        want += (i ? " " : "") + c.expected[static_cast<std::size_t>(i)].text;
        got += (i ? " " : "") + plainText(value);
    }
    return same ? Outcome::pass() : Outcome::fail(want, got);
}

} // namespace

void addArithmeticCases(CaseHandlers& handlers)
{
    // Handlers are keyed by the operation word of a case line; assigning to a key that already
    // exists replaces its handler.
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
