#include "window/TypingRules.h"

#include <algorithm>
#include <vector>

namespace tarvello {

namespace {

// The text must stay this many pixels narrower than the inner width.
constexpr int kWidthReserve = 4;
// The least distance between the inner edges and the text, on the left and on the right.
constexpr int kLeftInset = 2;
constexpr int kRightInset = 2;

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The characters of UTF-16 text; a surrogate without its partner reads as U+FFFD, as Qt
// reads it (QString::toUcs4), so both front ends see the same characters.
std::vector<char32_t> charactersOf(std::u16string_view text)
{
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            characters.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10)
                                 + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            characters.push_back(kReplacementCharacter);
        } else {
            characters.push_back(u);
        }
    }
    return characters;
}

void append(std::u16string& text, char32_t c)
{
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

bool hasCode(char32_t c, const FieldFont& font)
{
    return !isControlCharacter(c) && font.hasCode(c);
}

// Removes the selection, then inserts if the width and length limits allow. `refused` is
// true when the insertion was already refused for its characters: the selection goes all the
// same.
TypingOutcome insertWithinLimits(const EntryText& field, std::u16string insertion, bool refused,
                                 int innerWidth, const FieldFont& font)
{
    TypingOutcome outcome;
    EntryText& after = outcome.after;
    after.text = field.text;
    after.cursor = std::min(field.cursor, after.text.size());
    const std::size_t start = std::min(field.selectionStart, after.text.size());
    const std::size_t length = std::min(field.selectionLength, after.text.size() - start);
    if (length > 0) {
        after.text.erase(start, length);
        after.cursor = start;
        outcome.selectionRemoved = true;
    }
    after.selectionStart = after.cursor;
    after.selectionLength = 0;

    std::u16string result = after.text;
    result.insert(after.cursor, insertion);
    // The whole text is measured: what stood there already counts against the limits.
    refused = refused || result.size() > kEntryMaxLength
        || font.textWidth(result) > innerWidth - kWidthReserve;
    outcome.refused = refused;
    if (!refused) {
        after.cursor += insertion.size();
        after.selectionStart = after.cursor;
        after.text = std::move(result);
        outcome.inserted = std::move(insertion);
    }
    return outcome;
}

} // namespace

TypingOutcome typeText(const EntryText& field, std::u16string_view typed, int innerWidth,
                       const FieldFont& font)
{
    std::u16string insertion;
    bool refused = false;
    for (char32_t c : charactersOf(typed)) {
        if (hasCode(c, font))
            append(insertion, c);
        else
            refused = true;
    }
    return insertWithinLimits(field, std::move(insertion), refused, innerWidth, font);
}

std::u16string pastedText(std::u16string_view pasted, char16_t decimalSeparator)
{
    // A spreadsheet copies a cell with a line break after it.
    if (pasted.ends_with(u"\r\n"))
        pasted.remove_suffix(2);
    else if (pasted.ends_with(u'\n') || pasted.ends_with(u'\r'))
        pasted.remove_suffix(1);

    const auto isDigit = [](char16_t u) { return u >= u'0' && u <= u'9'; };
    const auto isGroupSpace = [](char16_t u) { return u == u' ' || u == 0x00A0 || u == 0x202F; };
    std::u16string text;
    text.reserve(pasted.size());
    std::size_t i = 0;
    while (i < pasted.size()) {
        if (!isDigit(pasted[i])) {
            text.push_back(pasted[i++]);
            continue;
        }
        // A run of digits and the spaces inside it: 1 to 3 digits, then any number of a space
        // and exactly three digits. Its spaces group it only if there is at least one, and no
        // digit follows it.
        std::size_t end = i;
        while (end < pasted.size() && end - i < 3 && isDigit(pasted[end]))
            ++end;
        std::size_t groups = 0;
        if (end == pasted.size() || !isDigit(pasted[end])) {
            while (end + 3 < pasted.size() && isGroupSpace(pasted[end]) && isDigit(pasted[end + 1])
                   && isDigit(pasted[end + 2]) && isDigit(pasted[end + 3])
                   && (end + 4 == pasted.size() || !isDigit(pasted[end + 4]))) {
                end += 4;
                ++groups;
            }
        }
        for (; i < end; ++i) {
            if (groups == 0 || !isGroupSpace(pasted[i]))
                text.push_back(pasted[i]);
        }
        while (i < pasted.size() && isDigit(pasted[i]))
            text.push_back(pasted[i++]);
    }

    // The copy buttons' form: -?digits.d or -?digits.dd, and nothing else.
    const std::size_t point = text.find(u'.');
    const std::size_t first = !text.empty() && text.front() == u'-' ? 1 : 0;
    const bool copied = point != std::u16string::npos && point > first
        && text.size() - point - 1 >= 1 && text.size() - point - 1 <= 2
        && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                       [&](char16_t u) { return isDigit(u) || u == u'.'; })
        && text.find(u'.', point + 1) == std::u16string::npos;
    if (copied)
        text[point] = decimalSeparator;
    return text;
}

TypingOutcome pasteText(const EntryText& field, std::u16string_view pasted,
                        char16_t decimalSeparator, int innerWidth, const FieldFont& font)
{
    std::u16string insertion;
    for (char32_t c : charactersOf(pastedText(pasted, decimalSeparator)))
        append(insertion, hasCode(c, font) ? c : char32_t(kDefaultCharacter));
    return insertWithinLimits(field, std::move(insertion), false, innerWidth, font);
}

bool fitsField(std::u16string_view text, int innerWidth, const FieldFont& font)
{
    return text.size() <= kEntryMaxLength && font.textWidth(text) <= innerWidth - kWidthReserve;
}

int alignedTextStart(std::u16string_view text, char16_t decimalSeparator, int innerWidth,
                     int decimalOffset, const std::function<int(std::u16string_view)>& textWidth)
{
    const std::u16string_view integerPart = text.substr(0, text.find(decimalSeparator));
    const int aligned = innerWidth - decimalOffset - textWidth(integerPart);
    if (aligned < kLeftInset || aligned + textWidth(text) > innerWidth - kRightInset)
        return kLeftInset;
    return aligned;
}

} // namespace tarvello
