#include "win32/SettingsLocation.h"

#include "app/ProfileFile.h"
#include "app/ProfileText.h"
#include "app/SettingsFile.h"
#include "app/Startup.h"
#include "window/CalculatorWindow.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace tarvello {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlacementSection = CalculatorWindow::kProcedureName;
constexpr std::string_view kBookkeepingSection = "__Dont_Touch_Me__";
constexpr std::string_view kCountKey = "Sectors";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text to store so that a read gives `value` back. A read cuts blanks from both ends and
// then one pair of enclosing quote marks, so a value that begins or ends with a blank, or is
// itself enclosed in a pair of quote marks, is stored inside a pair of its own. (Such a value
// of more than 1021 characters cannot be stored whole; the settings file's keys are far shorter.)
std::string storedFor(const std::string& value)
{
    const bool enclosed = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    if (value.empty() || !(enclosed || isBlank(value.front()) || isBlank(value.back())))
        return value;
    return '"' + value + '"';
}

// `text` with the keys of `section` that `values` holds (nullopt for a key that is missing).
std::string withFound(std::string text, std::string_view section, std::span<const std::string> keys,
                      const std::vector<std::optional<std::string>>& values)
{
    std::vector<ProfileEntry> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (values[i])
            entries.push_back({keys[i], storedFor(*values[i])});
    }
    return entries.empty() ? text : withProfileValues(text, section, entries);
}

bool isAbsolute(const fs::path& path)
{
    return !path.empty() && path.is_absolute();
}

fs::path knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = path;
    // Freed whether or not the call succeeded.
    ::CoTaskMemFree(path);
    return folder;
}

fs::path windowsDirectory()
{
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length > folder.size()) { // the size asked for, terminating null included
        folder.resize(length);
        length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length >= folder.size())
        return {};
    folder.resize(length);
    return folder;
}

bool isFileOnDisk(const fs::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

SettingsLocation settingsLocation(const KnownFolders& folders,
                                  const std::function<bool(const fs::path&)>& isFile)
{
    SettingsLocation location;
    if (!isAbsolute(folders.roamingAppData))
        return location;
    location.folder = folders.roamingAppData / "Tarvello";
    if (isFile(location.folder / kSettingsFileName))
        return location;
    // Both earlier places derive from the Windows folder.
    if (!isAbsolute(folders.windowsDirectory))
        return location;
    std::vector<fs::path> earlier;
    if (isAbsolute(folders.localAppData))
        earlier.push_back(folders.localAppData / "VirtualStore"
                          / folders.windowsDirectory.relative_path() / kSettingsFileName);
    earlier.push_back(folders.windowsDirectory / kSettingsFileName);
    for (const fs::path& file : earlier) {
        if (isFile(file)) {
            location.earlierFile = file;
            break;
        }
    }
    return location;
}

std::string carriedOverSettings(std::string_view earlierText)
{
    static const std::string placementKeys[]
        = {"Maximize", "Minimize", "XPos", "YPos", "Width", "Height"};
    std::string text = withFound({}, kPlacementSection, placementKeys,
                                 findProfileValues(earlierText, kPlacementSection, placementKeys));

    // The entries as SettingsFile::open finds them: the count is the whole number modulo 65536.
    const std::optional<std::string> count
        = findProfileValue(earlierText, kBookkeepingSection, kCountKey);
    if (!count)
        return text;
    const auto entries
        = static_cast<std::uint16_t>(static_cast<std::uint32_t>(readWholeNumber(*count)));
    std::vector<std::string> keys;
    keys.reserve(std::size_t{entries} + 1);
    keys.emplace_back(kCountKey);
    for (std::size_t n = 1; n <= entries; ++n)
        keys.push_back(std::string(kCountKey) + "_" + std::to_string(n));
    return withFound(std::move(text), kBookkeepingSection, keys,
                     findProfileValues(earlierText, kBookkeepingSection, keys));
}

bool carryOverSettings(FileStore& files, const fs::path& earlierFile, const fs::path& settingsFile)
{
    const std::string text = carriedOverSettings(readProfileText(files, earlierFile));
    if (text.empty())
        return false;
    const std::unique_ptr<FileStore::Lock> lock = files.lockWriters(settingsFile);
    if (files.readFile(settingsFile, FileStore::Purpose::Replace).state
        != FileContent::State::Missing)
        return false;
    return files.replaceFile(settingsFile, text);
}

KnownFolders knownFoldersOfThisUser()
{
    return {knownFolder(FOLDERID_RoamingAppData), knownFolder(FOLDERID_LocalAppData),
            windowsDirectory()};
}

fs::path settingsFolderOfThisUser(FileStore& files)
{
    const SettingsLocation location = settingsLocation(knownFoldersOfThisUser(), isFileOnDisk);
    // The carrying over is a convenience like the settings file itself: if it fails, the
    // program starts with no placement, as on a first run.
    if (!location.earlierFile.empty())
        carryOverSettings(files, location.earlierFile, location.folder / kSettingsFileName);
    return location.folder;
}

} // namespace tarvello
