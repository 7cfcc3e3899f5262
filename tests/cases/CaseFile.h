// Case files: one case per line, `op operands -> expected`, tokens separated by blanks.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello::test {

// A token: a bare word, or a double-quoted text with its C escapes decoded.
struct Token {
    std::string text;
    bool quoted = false;
};

struct Case {
    std::string op;
    std::vector<Token> operands;
    std::vector<Token> expected;
};

// What checking one case gave.
struct Outcome {
    enum class Kind { Pass, Fail, Unreadable };
    Kind kind = Kind::Pass;
    std::string expected; // for Fail
    std::string got;      // for Fail
    std::string reason;   // for Unreadable

    static Outcome pass() { return {}; }
    static Outcome fail(std::string expected, std::string got)
    {
        return {Kind::Fail, std::move(expected), std::move(got), {}};
    }
    static Outcome unreadable(std::string reason)
    {
        return {Kind::Unreadable, {}, {}, std::move(reason)};
    }
};

using CaseHandler = std::function<Outcome(const Case&)>;
using CaseHandlers = std::map<std::string, CaseHandler, std::less<>>;

// Splits a line into tokens. Quoted texts take \" \\ \t \n \r \v \f and \xHH (two hex
// digits, any byte). A malformed line gives nullopt and says why in `error`.
std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error);

// Splits tokens into a case at the single "->"; nullopt (and `error`) when the shape is wrong.
std::optional<Case> toCase(std::vector<Token> tokens, std::string& error);

// A quoted text written back with escapes, for messages: printable ASCII as itself, `"` and
// `\` escaped, every other byte as \xHH in lower-case hex.
std::string quote(std::string_view text);

// A double operand in C's %a form ("0x1.9p+4"), read exactly; nullopt when it is not one.
std::optional<double> hexDouble(const Token& token);

// A double in C's %a form, for messages.
std::string hexText(double v);

void addArithmeticCases(CaseHandlers& handlers);
void addTextFormCases(CaseHandlers& handlers);

} // namespace tarvello::test
