/*
 * Reads and writes the text of case lines. tokenize splits a line into bare and quoted tokens, and
 * toCase then divides those tokens at the one "->" into operation, operands and expected tokens.
 * Both report a malformed line as nullopt, with the reason in the caller's error string. quote and
 * hexText turn values back into text for failure messages, and hexDouble reads double operands
 * through strtod.
 */
#include "CaseFile.h"

#include <cstdio>
#include <cstdlib>

namespace tarvello::test {

namespace {

bool isBlank(char c)
{
    // Only space and tab separate tokens, so a carriage return or other whitespace stays inside a
    // bare word.
    return c == ' ' || c == '\t';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // A line that is empty or all blanks gives an empty token list, not an error.
        if (i == line.size())
            return tokens;
        Token token;
        if (line[i] != '"') {
            while (i < line.size() && !isBlank(line[i]))
                token.text += line[i++];
            // A bare word runs to the next blank, and any quote inside it, as in ab"c, rejects the
            // line.
            if (token.text.find('"') != std::string::npos) {
                error = "a quote inside a bare word";
                return std::nullopt;
            }
            tokens.push_back(std::move(token));
            continue;
        }
        token.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                token.text += c;
                continue;
            }
            // A backslash as the last character leaves closed false, so the line is reported as an
            // unclosed quoted text.
            if (i == line.size())
                break;
            const char e = line[i++];
            switch (e) {
            case '"': token.text += '"'; break;
            case '\\': token.text += '\\'; break;
            case 't': token.text += '\t'; break;
            case 'n': token.text += '\n'; break;
            case 'r': token.text += '\r'; break;
            case 'v': token.text += '\v'; break;
            case 'f': token.text += '\f'; break;
            case 'x': {
                // Each of the two positions is checked against the line length before it is read;
                // a single hex digit or the end of the line gives the error.
                const int hi = i < line.size() ? hexValue(line[i]) : -1;
                const int lo = i + 1 < line.size() ? hexValue(line[i + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    error = "\\x needs two hex digits";
                    return std::nullopt;
                }
                // Two hex digits give 0 to 255, so any byte, including a zero byte, can be
                // written.
                token.text += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: error = std::string("unknown escape \\") + e; return std::nullopt;
            }
        }
        if (!closed) {
            error = "a quoted text is not closed";
            return std::nullopt;
        }
        // The closing quote must be followed by a blank or the end of the line, so "a"b is
        // rejected.
        if (i < line.size() && !isBlank(line[i])) {
            error = "no blank after a quoted text";
            return std::nullopt;
        }
        tokens.push_back(std::move(token));
    }
}

// The first token must be a bare word other than "->". Only a bare "->" splits the case, so a
// quoted "->" is an ordinary operand. Tokens after the arrow become expected tokens. An empty
// token list fails with "no ->".
std::optional<Case> toCase(std::vector<Token> tokens, std::string& error)
{
    Case c;
    bool arrow = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (i == 0) {
            if (t.quoted || t.text == "->") {
                error = "a case starts with its operation";
                return std::nullopt;
            }
            c.op = std::move(t.text);
        } else if (!t.quoted && t.text == "->") {
            if (arrow) {
                error = "more than one ->";
                return std::nullopt;
            }
            arrow = true;
        } else {
            (arrow ? c.expected : c.operands).push_back(std::move(t));
        }
    }
    if (!arrow) {
        error = "no ->";
        return std::nullopt;
    }
    return c;
}

std::string quote(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out + "\"";
}

std::optional<double> hexDouble(const Token& token)
{
    if (token.quoted || token.text.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod must consume the whole text. It also takes decimal forms, infinity and NaN, not only
    // %a.
    const double v = std::strtod(token.text.c_str(), &end);
    if (end != token.text.c_str() + token.text.size())
        return std::nullopt;
    return v;
}

std::string hexText(double v)
{
    char buffer[64];
    // The %a form of any double fits easily in 64 characters.
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

} // namespace tarvello::test
