// The profile text in memory: properties over many generated files, and the length limit.
#include "app/ProfileText.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarvello;

namespace {

// Pieces of which the generated files are made: headers and key lines that match the names below
// in several spellings, odd lines, and lines that are almost headers or keys.
const char* const kLines[] = {
    "[a]", "[A ]",     " [b]",  "[b", "[ab]x]", "a=1",        " A = 2 ", "b='q'",
    "B=",  "ab=\"3\"", "a b=4", "=5", "x",      "",           "  ",      "; a=6",
    "[",   "]",        "a",     "=",  "\xe5=7", "ab\t=\t8\t",
};
const char* const kBreaks[] = {"\n", "\r\n", "\r"};
const char* const kSections[] = {"a", "A", "b", "ab", "ab]x", ""};
const char* const kKeys[] = {"a", "B", "ab", "a b", "", "\xe5", "; a", "new"};

// A value to write and what a read gives back for it.
struct Stored {
    const char* value;
    const char* readBack;
};
const Stored kValues[] = {
    {"1", "1"},     {"", ""},       {" padded ", "padded"}, {"\"q\"", "q"}, {"'x'", "x"},
    {"a=b", "a=b"}, {"[c]", "[c]"}, {"; d", "; d"},         {"\"", "\""},
};

template <typename T, std::size_t N>
const T& pick(std::mt19937& random, const T (&items)[N])
{
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

std::string generatedText(std::mt19937& random)
{
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, 14)(random);
    for (int i = 0; i < lines; ++i) {
        text += pick(random, kLines);
        if (i + 1 < lines || random() % 2 == 0)
            text += pick(random, kBreaks);
    }
    return text;
}

bool sameFolded(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

// Every section and key the generated files can hold, as the text gives them.
std::vector<std::optional<std::string>> allValues(std::string_view text)
{
    std::vector<std::optional<std::string>> values;
    for (const char* section : kSections)
        for (const char* key : kKeys)
            values.push_back(findProfileValue(text, section, key));
    return values;
}

} // namespace

// Over many generated files: a write makes its key read back as written and leaves every other
// key as it was; a batch of writes to distinct keys gives the same text as the writes one after
// another; writing again changes nothing; a removal takes away the first line of its key and nothing else.
TEST(ProfileText, WritesAndRemovalsTouchOnlyTheirKey)
{
    std::mt19937 random(4);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = generatedText(random);
        const std::string section = pick(random, kSections);
        std::vector<ProfileEntry> entries;
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        std::vector<const Stored*> stored;
        for (int i = 0; i < count; ++i) {
            stored.push_back(&pick(random, kValues));
            entries.push_back({pick(random, kKeys), stored.back()->value});
        }
        SCOPED_TRACE(testing::PrintToString(text) + " in [" + section + "]");

        const std::string written = withProfileValues(text, section, entries);
        bool distinct = true;
        for (std::size_t a = 0; a < entries.size(); ++a)
            for (std::size_t b = a + 1; b < entries.size(); ++b)
                distinct = distinct && !sameFolded(entries[a].key, entries[b].key);
        if (distinct) {
            std::string oneByOne = text;
            for (const ProfileEntry& entry : entries)
                oneByOne = withProfileValues(oneByOne, section, std::span(&entry, 1));
            ASSERT_EQ(written, oneByOne);
        }
        EXPECT_EQ(withProfileValues(written, section, entries), written);

        const auto before = allValues(text);
        const auto after = allValues(written);
        std::size_t i = 0;
        for (const char* s : kSections) {
            for (const char* k : kKeys) {
                const bool mine = sameFolded(s, section);
                const Stored* last = nullptr;
                for (int e = 0; e < count; ++e) {
                    if (mine && sameFolded(k, entries[static_cast<std::size_t>(e)].key))
                        last = stored[static_cast<std::size_t>(e)];
                }
                const std::optional<std::string> expected
                    = last ? std::optional<std::string>(last->readBack) : before[i];
                EXPECT_EQ(after[i], expected) << s << "/" << k;
                ++i;
            }
        }

        const std::string key = pick(random, kKeys);
        const std::string removed = withoutProfileKey(text, section, key);
        EXPECT_EQ(removed.size() < text.size(), findProfileValue(text, section, key).has_value());
        const auto left = allValues(removed);
        i = 0;
        for (const char* s : kSections) {
            for (const char* k : kKeys) {
                if (!(sameFolded(s, section) && sameFolded(k, key))) {
                    EXPECT_EQ(left[i], before[i]) << s << "/" << k;
                }
                ++i;
            }
        }
    }
}

TEST(ProfileText, ValuesAreCutTo1023Characters)
{
    const std::string longValue(1500, 'v');
    const std::string text = "[S]\nLong=" + longValue + "\nQuoted=\"" + longValue + "\"\n";
    EXPECT_EQ(findProfileValue(text, "S", "Long"), longValue.substr(0, 1023));
    // The quotes go first, then the value is cut.
    EXPECT_EQ(findProfileValue(text, "S", "Quoted"), longValue.substr(0, 1023));

    const ProfileEntry entry{"New", longValue};
    const std::string written = withProfileValues("", "S", std::span(&entry, 1));
    EXPECT_EQ(written, "[S]\nNew=" + longValue.substr(0, 1023) + "\n");
    // Writing the same long value again changes nothing.
    EXPECT_EQ(withProfileValues(written, "S", std::span(&entry, 1)), written);
}
