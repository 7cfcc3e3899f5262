// Cases for the text forms; a picture is `rate` (3-byte field) or `amount` (11-byte field):
//   entry picture value -> "text"       result value -> "text" (the amount picture)
//   parse picture "text" -> value       parse picture "text" -> rejected
//   clip double -> "text"               (the double in %a form)
//   clip value:n:p -> "text"            (a result field, read as a double as the copy buttons do)
#include "CaseFile.h"
#include "CaseOperands.h"
#include "calc/FloatConversion.h"
#include "support/DecimalText.h"
#include "window/TextForms.h"

namespace tarvello::test {

namespace {

struct PictureField {
    const NumericPicture* picture;
    int size;
};

std::optional<PictureField> pictureOperand(const Token& token)
{
    if (!token.quoted && token.text == "rate")
        return PictureField{&ratePicture(), 3};
    if (!token.quoted && token.text == "amount")
        return PictureField{&amountPicture(), 11};
    return std::nullopt;
}

// The value in a field of `size` bytes and two places; nullopt unless the field holds it
// exactly, so that a case never checks a value other than the one written.
std::optional<DecimalValue> valueOperand(const Token& token, int size)
{
    const auto value = token.quoted ? std::nullopt : parseDecimal(token.text);
    if (!value)
        return std::nullopt;
    DecimalValue f(size, 2);
    store(*value, f);
    if (loadField(f) != *value)
        return std::nullopt;
    return f;
}

Outcome expectText(const std::string& got, const std::vector<Token>& expected)
{
    if (expected.size() != 1 || !expected[0].quoted)
        return Outcome::unreadable("expected a quoted text");
    if (got != expected[0].text)
        return Outcome::fail(quote(expected[0].text), quote(got));
    return Outcome::pass();
}

Outcome entryCase(const Case& c)
{
    const auto picture = c.operands.size() == 2 ? pictureOperand(c.operands[0]) : std::nullopt;
    const auto value = picture ? valueOperand(c.operands[1], picture->size) : std::nullopt;
    if (!value)
        return Outcome::unreadable("entry takes rate|amount and a value its field holds");
    return expectText(formatEntryText(*value, *picture->picture), c.expected);
}

Outcome resultCase(const Case& c)
{
    const auto value = c.operands.size() == 1 ? valueOperand(c.operands[0], 11) : std::nullopt;
    if (!value)
        return Outcome::unreadable("result takes a value an 11-byte field holds");
    return expectText(formatResultText(*value, amountPicture()), c.expected);
}

Outcome parseCase(const Case& c)
{
    const auto picture = c.operands.size() == 2 ? pictureOperand(c.operands[0]) : std::nullopt;
    if (!picture || !c.operands[1].quoted || c.expected.size() != 1 || c.expected[0].quoted)
        return Outcome::unreadable("parse takes rate|amount \"text\" -> value|rejected");
    const std::string& want = c.expected[0].text;
    std::optional<IntermediateValue> expected;
    if (want != "rejected") {
        expected = parseDecimal(want);
        if (!expected)
            return Outcome::unreadable("expected a value or rejected");
    }
    const auto got = parseEntryText(c.operands[1].text, *picture->picture);
    if (got != expected)
        return Outcome::fail(want, got ? plainText(*got) : "rejected");
    return Outcome::pass();
}

// A field operand must hold its value exactly, like an entry's value.
Outcome clipCase(const Case& c)
{
    if (c.operands.size() != 1)
        return Outcome::unreadable("clip takes a double in %a form or value:n:p");
    if (const auto x = hexDouble(c.operands[0]))
        return expectText(clipboardText(*x), c.expected);
    const auto f = fieldOperand(c.operands[0]);
    const auto written = parseDecimal(c.operands[0].text.substr(0, c.operands[0].text.find(':')));
    if (!f || !written || loadField(*f) != *written)
        return Outcome::unreadable("clip takes a double in %a form or value:n:p");
    return expectText(clipboardText(readAsDouble(*f)), c.expected);
}

} // namespace

void addTextFormCases(CaseHandlers& handlers)
{
    handlers["entry"] = entryCase;
    handlers["result"] = resultCase;
    handlers["parse"] = parseCase;
    handlers["clip"] = clipCase;
}

} // namespace tarvello::test
