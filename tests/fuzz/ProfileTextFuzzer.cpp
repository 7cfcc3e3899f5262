// A settings file of any bytes, and a section, key and value of any bytes to write into it and
// remove from it. Reading never fails; a storable value reads back as the reading rules give it;
// writing it again changes nothing; and the write changes, or adds, only the lines of its key
// (with the section's header and the blank line before it, for a new section), every other line
// staying byte for byte. A removal takes out one whole line of the key and nothing else.
//
// The input is the section, the key and the value, each ended by a backslash and another
// character (a doubled backslash stands for one), then the file's text: "Main\|XPos\|10\|[Main]".
#include "app/ProfileText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarvello;

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::abort();
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view cutBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

std::string upperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    }
    return out;
}

// One line as the reading rules split a text: its content and its line break (CR LF, LF, CR, or
// none at the end of the text), with where it stands.
struct Line {
    std::string_view content;
    std::string_view lineBreak;
    std::size_t begin = 0;
    std::size_t next = 0;

    bool operator==(const Line& other) const
    {
        return content == other.content && lineBreak == other.lineBreak;
    }
};

std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(pos, end - pos), text.substr(end, next - end), pos, next});
        pos = next;
    }
    return lines;
}

bool isHeader(std::string_view content)
{
    const std::string_view trimmed = cutBlanks(content);
    return !trimmed.empty() && trimmed.front() == '[';
}

// Whether the line is a key line of `key` (in whichever section).
bool isLineOfKey(std::string_view content, std::string_view key)
{
    const std::size_t equals = content.find('=');
    return !isHeader(content) && equals != std::string_view::npos
        && sameName(cutBlanks(content.substr(0, equals)), cutBlanks(key));
}

// What a read gives for a stored value: cut to the limit when stored, blanks cut, enclosing
// quotes removed, cut to the limit.
std::string readBack(std::string_view value)
{
    value = cutBlanks(value.substr(0, kProfileValueLimit));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kProfileValueLimit));
}

void checkReads(std::string_view text, std::string_view section, std::string_view key)
{
    const std::optional<std::string> value = findProfileValue(text, section, key);
    require(!value || value->size() <= kProfileValueLimit, "a value longer than the limit");
    // Names given are cut of blanks and matched without regard to ASCII case.
    const std::string keys[] = {std::string(key), " " + upperCase(key) + "\t"};
    const auto values = findProfileValues(text, "\t" + upperCase(section) + " ", keys);
    require(values[0] == value && values[1] == value,
            "another spelling of the names reads otherwise");
}

// The write left every line it does not concern as it was: outside the lines where the two texts
// differ, all is equal; in there the old text has at most the key's line or its last line (which
// gains a line break when lines follow), the new one only that line, the key's line, and for a
// new section its header and one blank line before it.
void checkOnlyTheKeyChanged(std::string_view before, std::string_view after,
                            std::string_view section, std::string_view key)
{
    const std::vector<Line> a = splitLines(before);
    const std::vector<Line> b = splitLines(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix
           && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const std::size_t oldCount = a.size() - prefix - suffix;
    const std::size_t newCount = b.size() - prefix - suffix;

    require(oldCount <= 1, "the write changed more than one line");
    std::optional<Line> lastLine;
    const bool replaced = oldCount == 1 && isLineOfKey(a[prefix].content, key);
    if (oldCount == 1) {
        const Line& old = a[prefix];
        const bool lastWithoutBreak = prefix + 1 == a.size() && old.lineBreak.empty();
        require(isLineOfKey(old.content, key) || lastWithoutBreak,
                "the write changed a line that is not its key's");
        if (lastWithoutBreak)
            lastLine = old;
    }
    const std::string header = "[" + std::string(cutBlanks(section)) + "]";
    int keyLines = 0;
    int headers = 0;
    int blanks = 0;
    for (std::size_t i = prefix; i < prefix + newCount; ++i) {
        const Line& line = b[i];
        if (lastLine && line.content == lastLine->content && i == prefix) {
            lastLine.reset(); // the old last line, now with a line break or a new value
            continue;
        }
        const bool afterBlank = i == 0 || cutBlanks(b[i - 1].content).empty();
        if (isLineOfKey(line.content, key)) {
            // A new key line follows the section's last key line or its header.
            require(replaced
                        || (i > 0
                            && (isHeader(b[i - 1].content)
                                || b[i - 1].content.find('=') != std::string_view::npos)),
                    "a new key line is not where the section's keys are");
            ++keyLines;
        } else if (line.content == header) {
            require(afterBlank, "a new section does not follow a blank line");
            ++headers;
        } else if (line.content.empty()) {
            require(!afterBlank, "a blank line added after a blank line");
            ++blanks;
        } else {
            require(false, "the write added a line that is not its key's");
        }
    }
    require(keyLines <= 1 && headers <= 1 && blanks <= 1, "the write added too many lines");
}

void checkWrite(std::string_view text, std::string_view section, std::string_view key,
                std::string_view value)
{
    if (!isStorableProfileEntry(section, key, value))
        return;
    const ProfileEntry entry{std::string(key), std::string(value)};
    const std::string written = withProfileValues(text, section, std::span(&entry, 1));
    require(findProfileValue(written, section, key) == readBack(value),
            "the value does not read back");
    require(withProfileValues(written, section, std::span(&entry, 1)) == written,
            "writing the value again changes the text");
    checkOnlyTheKeyChanged(text, written, section, key);
}

void checkRemoval(std::string_view text, std::string_view section, std::string_view key)
{
    const std::string removed = withoutProfileKey(text, section, key);
    if (!findProfileValue(text, section, key)) {
        require(removed == text, "removing a missing key changes the text");
        return;
    }
    require(removed.size() < text.size(), "removing a key leaves the text as it was");
    // The bytes the two texts share at either end; the removed line lies between them.
    const std::size_t gone = text.size() - removed.size();
    std::size_t prefix = 0;
    while (prefix < removed.size() && text[prefix] == removed[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < removed.size()
           && text[text.size() - 1 - suffix] == removed[removed.size() - 1 - suffix])
        ++suffix;
    bool found = false;
    for (const Line& line : splitLines(text)) {
        if (line.next - line.begin == gone && line.begin <= prefix
            && line.next >= text.size() - suffix && isLineOfKey(line.content, key))
            found = true;
    }
    require(found, "the removal took out something other than one whole line of its key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(2048);
    const std::string text = input.ConsumeRemainingBytesAsString();

    checkReads(text, section, key);
    checkWrite(text, section, key, value);
    checkRemoval(text, section, key);
    return 0;
}
