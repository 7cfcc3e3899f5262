// The text of a profile file: finding a key's value and changing or removing keys, in memory.
// Standard library only; nothing here touches the disk (ProfileFile.h does that).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// How a profile file is read
// --------------------------
// - Lines end at CR LF, LF or CR alone, mixed freely; a last line without a line break is a
//   line all the same. Lines may be of any length.
// - A line whose first non-blank character is "[" is a section header. The section's name is
//   the text after the "[" up to the line's last "]" (to the end of the line when there is
//   none), blanks cut. Blanks are space and tab.
// - Any other line holding "=" is a key line: the key is the text before the first "=", the
//   value the text after it, both with blanks cut. Blanks inside count: "Key One" and
//   "Key  One" are two keys. There is no comment syntax: a line such as "; note" is neither a
//   header nor a key, gives no value and is kept as it is.
// - Key lines before the first header belong to no section and are never found.
// - Names match without regard to ASCII letter case; bytes 128 to 255 match only themselves.
//   Names given to these functions are cut of blanks as the file's names are.
// - Where a section appears twice, only the first one counts; where a key appears twice in a
//   section, only the first one counts, for reading, replacing and removing alike.
// - A value of two or more characters that begins and ends with the same quote mark (" or ')
//   loses those two marks and nothing else: "'a'" gives "a", "\"a'" stays as it is.
// - NUL bytes and bytes 128 to 255 are ordinary characters and come back unchanged.
// Every function here reads the text once, in time linear in its length.

// The blanks of a profile file, cut from names and values: space and tab.
constexpr bool isProfileBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The most characters a read returns (defaults included) and a write stores; longer values are
// cut to this length.
inline constexpr std::size_t kProfileValueLimit = 1023;

// One key and the value to store under it.
struct ProfileEntry {
    std::string key;
    std::string value;
};

// The values of `keys` in `section`, one per key in the same order: the value with blanks cut
// and enclosing quotes removed, cut to kProfileValueLimit; an empty value when the key is
// there with nothing after its "="; nullopt when the section or the key is missing.
std::vector<std::optional<std::string>> findProfileValues(std::string_view text,
                                                          std::string_view section,
                                                          std::span<const std::string> keys);

// The same for a single key.
std::optional<std::string> findProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// Whether a write of this section, key and value can be stored without creating other lines or
// keys than the one meant. Refused: a line break (CR or LF) in any of the three, and a key that
// holds "=" or begins with "[" after its blanks are cut (the line would be read as another key
// or as a section header). A refused write must change nothing.
bool isStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The text with each entry stored in `section`, as if they were written one after another; a key
// given twice is written once, with its last value. Callers check isStorableProfileEntry first.
//
// - An existing key keeps its line and the file's spelling of key and section: everything up to
//   the first character of its value (indentation, key, blanks and "=", and the blanks after it
//   unless the new value begins with a blank) stays, the rest of the line up to its line break
//   becomes the new value, stored verbatim. Where the
//   stored value, blanks cut, already equals the new one the line is not touched at all.
// - A new key goes on a line of its own, "key=value", right after the last key line of the
//   section (after its header when it has none), so that blank lines and comments before the
//   next header stay with that header.
// - A new section goes at the end, after one blank line unless the text is empty or already ends
//   with a blank line: "[section]", then its keys.
// - A new line ends with the line break of the line it follows; where that line has none (the
//   last line of a text without a final line break) it first gets the text's first line break,
//   or `newLineBreak` in a text that has none (a new file), and the new line ends with the same.
// - Values longer than kProfileValueLimit are cut to it.
// Every byte that no entry concerns stays as it was, line breaks included; where nothing
// changes, the result equals the text.
std::string withProfileValues(std::string_view text, std::string_view section,
                              std::span<const ProfileEntry> entries,
                              std::string_view newLineBreak = "\n");

// The text without the first line of `key` in `section` (the line and its line break). A section
// that loses its only key keeps its header; a missing key or section leaves the text as it is.
std::string withoutProfileKey(std::string_view text, std::string_view section,
                              std::string_view key);

} // namespace tarvello
