#include "app/SettingsCarryOver.h"

#include "app/ProfileFile.h"
#include "app/ProfileText.h"
#include "app/SettingsFile.h"
#include "window/CalculatorWindow.h"

#include <optional>
#include <span>
#include <vector>

namespace tarvello {

namespace {

// The text to store so that a read gives `value` back. A read cuts blanks from both ends and
// then one pair of enclosing quote marks, so a value that begins or ends with a blank, or is
// itself enclosed in a pair of quote marks, is stored inside a pair of its own. (Such a value
// of more than 1021 characters cannot be stored whole; the settings file's keys are far shorter.)
std::string storedFor(const std::string& value)
{
    const bool enclosed = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    if (value.empty()
        || !(enclosed || isProfileBlank(value.front()) || isProfileBlank(value.back())))
        return value;
    return '"' + value + '"';
}

// `text` with the keys of `section` that `values` holds (nullopt for a key that is missing).
std::string withFound(std::string text, std::string_view section, std::span<const std::string> keys,
                      const std::vector<std::optional<std::string>>& values,
                      std::string_view lineBreak)
{
    std::vector<ProfileEntry> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (values[i])
            entries.push_back({keys[i], storedFor(*values[i])});
    }
    return entries.empty() ? text : withProfileValues(text, section, entries, lineBreak);
}

} // namespace

std::string carriedOverSettings(std::string_view earlierText, std::string_view lineBreak)
{
    constexpr std::string_view kPlacementSection = CalculatorWindow::kProcedureName;
    static const std::vector<std::string> placementKeys(kPlacementKeys.begin(),
                                                        kPlacementKeys.end());
    std::string text
        = withFound({}, kPlacementSection, placementKeys,
                    findProfileValues(earlierText, kPlacementSection, placementKeys), lineBreak);

    // The entries as SettingsFile::open finds them.
    const std::optional<std::string> count
        = findProfileValue(earlierText, kBookkeepingSection, kBookkeepingCountKey);
    if (!count)
        return text;
    const std::uint16_t entries = bookkeepingCount(*count);
    std::vector<std::string> keys;
    keys.reserve(std::size_t{entries} + 1);
    keys.emplace_back(kBookkeepingCountKey);
    for (std::size_t n = 1; n <= entries; ++n)
        keys.push_back(bookkeepingEntryKey(n));
    return withFound(std::move(text), kBookkeepingSection, keys,
                     findProfileValues(earlierText, kBookkeepingSection, keys), lineBreak);
}

bool carryOverSettings(FileStore& files, const std::string& earlierFile,
                       const std::string& settingsFile)
{
    const std::string text
        = carriedOverSettings(readProfileText(files, earlierFile), files.lineBreak());
    if (text.empty())
        return false;
    const std::unique_ptr<FileStore::Lock> lock = files.lockWriters(settingsFile);
    if (files.readFile(settingsFile, FileStore::Purpose::Replace).state
        != FileContent::State::Missing)
        return false;
    return files.replaceFile(settingsFile, text);
}

} // namespace tarvello
