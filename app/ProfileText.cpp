#include "app/ProfileText.h"

#include <algorithm>
#include <unordered_map>

namespace tarvello {

namespace {

std::string_view cutBlanks(std::string_view s)
{
    while (!s.empty() && isProfileBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isProfileBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Letter case is folded for ASCII only, whatever the locale: bytes 128 to 255 are the file's
// own 8-bit characters and match only themselves.
char foldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

struct FoldedHash {
    std::size_t operator()(std::string_view s) const
    {
        std::size_t h = 14695981039346656037ULL; // FNV-1a
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(foldCase(c))) * 1099511628211ULL;
        return h;
    }
};

struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

// Names (cut of blanks) to an index, matched without regard to ASCII case. The views point into
// storage that outlives the map.
using NameIndex = std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual>;

// One line of the text, as offsets into it: [begin, end) is its content, [end, next) its line
// break (empty for a last line without one).
struct Line {
    enum class Kind { Header, Key, Other };

    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    Kind kind = Kind::Other;
    std::string_view name;       // a header's section name or a key line's key, blanks cut
    std::size_t afterEquals = 0; // key lines: just after the "="
    std::size_t valueBegin = 0;  // key lines: where the value starts, after "=" and blanks
    std::string_view value;      // key lines: the value, blanks cut

    bool hasBreak() const { return next > end; }
};

// Walks the lines of a text in order.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        line = Line{};
        line.begin = m_pos;
        std::size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        line.end = end;
        if (end < m_text.size())
            end += (m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n') ? 2
                                                                                               : 1;
        line.next = end;
        m_pos = end;
        classify(line);
        return true;
    }

private:
    void classify(Line& line) const
    {
        const std::string_view content = m_text.substr(line.begin, line.end - line.begin);
        const std::string_view trimmed = cutBlanks(content);
        if (!trimmed.empty() && trimmed.front() == '[') {
            std::string_view name = trimmed.substr(1);
            const std::size_t close = name.rfind(']');
            if (close != std::string_view::npos)
                name = name.substr(0, close);
            line.kind = Line::Kind::Header;
            line.name = cutBlanks(name);
            return;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return;
        line.kind = Line::Kind::Key;
        line.name = cutBlanks(content.substr(0, equals));
        line.afterEquals = line.begin + equals + 1;
        std::size_t valueBegin = equals + 1;
        while (valueBegin < content.size() && isProfileBlank(content[valueBegin]))
            ++valueBegin;
        line.valueBegin = line.begin + valueBegin;
        line.value = cutBlanks(content.substr(valueBegin));
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Calls onKeyLine(line) for each key line of the first section named `section`, then
// onSectionEnd(lastLine) with the section's last key line (its header when it has none).
// Returns false when there is no such section.
template <typename OnKeyLine, typename OnSectionEnd>
bool walkSection(std::string_view text, std::string_view section, OnKeyLine onKeyLine,
                 OnSectionEnd onSectionEnd)
{
    LineReader reader(text);
    Line line;
    bool inside = false;
    Line last;
    while (reader.next(line)) {
        if (line.kind == Line::Kind::Header) {
            if (inside)
                break;
            if (sameName(line.name, section)) {
                inside = true;
                last = line;
            }
        } else if (inside && line.kind == Line::Kind::Key) {
            onKeyLine(line);
            last = line;
        }
    }
    if (inside)
        onSectionEnd(last);
    return inside;
}

std::string readValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kProfileValueLimit));
}

std::string_view storedValue(std::string_view value)
{
    return value.substr(0, kProfileValueLimit);
}

// The text's first line break, or `otherwise` when it has none.
std::string_view firstLineBreak(std::string_view text, std::string_view otherwise)
{
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return otherwise;
    if (text[at] == '\r')
        return text.substr(at, at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    return "\n";
}

// Appends new lines after a line that ends at `lineEnd` with the break [lineEnd, lineNext).
// Returns the line break the new lines use.
std::string_view breakAfter(std::string_view text, std::size_t lineEnd, std::size_t lineNext,
                            std::string& out, std::string_view newLineBreak)
{
    if (lineNext > lineEnd)
        return text.substr(lineEnd, lineNext - lineEnd);
    const std::string_view lineBreak = firstLineBreak(text, newLineBreak);
    out += lineBreak;
    return lineBreak;
}

void appendKeyLine(std::string& out, std::string_view key, std::string_view value,
                   std::string_view lineBreak)
{
    out += key;
    out += '=';
    out += storedValue(value);
    out += lineBreak;
}

} // namespace

std::vector<std::optional<std::string>> findProfileValues(std::string_view text,
                                                          std::string_view section,
                                                          std::span<const std::string> keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    NameIndex wanted;
    for (std::size_t i = 0; i < keys.size(); ++i)
        wanted.emplace(cutBlanks(keys[i]), i); // the first of equal names answers for them all
    walkSection(
        text, cutBlanks(section),
        [&](const Line& line) {
            const auto found = wanted.find(line.name);
            if (found != wanted.end() && !values[found->second])
                values[found->second] = readValue(line.value);
        },
        [](const Line&) {});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::size_t first = wanted.at(cutBlanks(keys[i]));
        if (first != i)
            values[i] = values[first];
    }
    return values;
}

std::optional<std::string> findProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key)
{
    const std::string keys[] = {std::string(key)};
    return std::move(findProfileValues(text, section, keys).front());
}

bool isStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value)
{
    const auto hasLineBreak
        = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    const std::string_view name = cutBlanks(key);
    return name.find('=') == std::string_view::npos && (name.empty() || name.front() != '[');
}

std::string withProfileValues(std::string_view text, std::string_view section,
                              std::span<const ProfileEntry> entries, std::string_view newLineBreak)
{
    if (entries.empty())
        return std::string(text);
    // The last value given for each key, in the order the keys were first given.
    NameIndex slotOf;
    std::vector<std::string_view> slotKey;
    std::vector<std::string_view> slotValue;
    for (const ProfileEntry& entry : entries) {
        const auto [slot, added] = slotOf.emplace(cutBlanks(entry.key), slotKey.size());
        if (added) {
            slotKey.push_back(cutBlanks(entry.key));
            slotValue.push_back(entry.value);
        } else {
            slotValue[slot->second] = entry.value;
        }
    }

    std::vector<Line> lineOfSlot(slotKey.size());
    std::vector<bool> found(slotKey.size(), false);
    Line last;
    const bool sectionFound = walkSection(
        text, cutBlanks(section),
        [&](const Line& line) {
            const auto slot = slotOf.find(line.name);
            if (slot != slotOf.end() && !found[slot->second]) {
                found[slot->second] = true;
                lineOfSlot[slot->second] = line;
            }
        },
        [&](const Line& line) { last = line; });

    // Replaced lines in the order they stand in the text.
    std::vector<std::size_t> replaced;
    for (std::size_t slot = 0; slot < slotKey.size(); ++slot) {
        if (found[slot] && cutBlanks(lineOfSlot[slot].value) != storedValue(slotValue[slot]))
            replaced.push_back(slot);
    }
    std::sort(replaced.begin(), replaced.end(), [&](std::size_t a, std::size_t b) {
        return lineOfSlot[a].begin < lineOfSlot[b].begin;
    });

    std::string out;
    out.reserve(text.size() + 64);
    std::size_t copied = 0;
    const auto copyUpTo = [&](std::size_t pos) {
        out.append(text.substr(copied, pos - copied));
        copied = pos;
    };
    const auto appendNewKeys = [&](std::string_view lineBreak) {
        for (std::size_t slot = 0; slot < slotKey.size(); ++slot) {
            if (!found[slot])
                appendKeyLine(out, slotKey[slot], slotValue[slot], lineBreak);
        }
    };

    if (!sectionFound) {
        out.append(text);
        std::string_view lineBreak = firstLineBreak(text, newLineBreak);
        if (!text.empty()) {
            LineReader reader(text);
            Line line;
            Line lastLine;
            while (reader.next(line))
                lastLine = line;
            lineBreak = breakAfter(text, lastLine.end, lastLine.next, out, newLineBreak);
            if (!cutBlanks(text.substr(lastLine.begin, lastLine.end - lastLine.begin)).empty())
                out += lineBreak;
        }
        out += '[';
        out += cutBlanks(section);
        out += ']';
        out += lineBreak;
        appendNewKeys(lineBreak);
        return out;
    }

    for (std::size_t slot : replaced) {
        const Line& line = lineOfSlot[slot];
        // The blanks after "=" stay unless the value brings blanks of its own.
        const std::string_view value = storedValue(slotValue[slot]);
        copyUpTo(!value.empty() && isProfileBlank(value.front()) ? line.afterEquals
                                                                 : line.valueBegin);
        out += value;
        copied = line.end;
    }
    if (std::find(found.begin(), found.end(), false) != found.end()) {
        copyUpTo(last.end);
        copyUpTo(last.next);
        appendNewKeys(breakAfter(text, last.end, last.next, out, newLineBreak));
    }
    copyUpTo(text.size());
    return out;
}

std::string withoutProfileKey(std::string_view text, std::string_view section, std::string_view key)
{
    const std::string_view name = cutBlanks(key);
    std::optional<Line> target;
    walkSection(
        text, cutBlanks(section),
        [&](const Line& line) {
            if (!target && sameName(line.name, name))
                target = line;
        },
        [](const Line&) {});
    if (!target)
        return std::string(text);
    std::string out(text.substr(0, target->begin));
    out.append(text.substr(target->next));
    return out;
}

} // namespace tarvello
