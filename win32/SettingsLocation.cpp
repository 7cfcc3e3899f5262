#include "win32/SettingsLocation.h"

#include "app/ProfileFile.h"
#include "app/ProfileText.h"
#include "app/SettingsFile.h"
#include "app/Startup.h"
#include "win32/WindowsPaths.h"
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

// A path from the top of a drive or share: not relative, and not "\x" or "C:x", which depend
// on the current drive or the drive's current folder.
bool isAbsolute(std::wstring_view path)
{
    const std::size_t root = rootLength(path);
    return root > 1 && !(root == 2 && path[1] == L':');
}

std::wstring knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = path;
    // Freed whether or not the call succeeded.
    ::CoTaskMemFree(path);
    return folder;
}

std::wstring windowsDirectory()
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

bool isFileOnDisk(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

SettingsLocation settingsLocation(const KnownFolders& folders,
                                  const std::function<bool(const std::wstring&)>& isFile)
{
    SettingsLocation location;
    if (!isAbsolute(folders.roamingAppData))
        return location;
    const std::wstring fileName = widenPath(kSettingsFileName);
    location.folder = joinPath(folders.roamingAppData, L"Tarvello");
    if (isFile(joinPath(location.folder, fileName)))
        return location;
    // Both earlier places derive from the Windows folder.
    const std::wstring_view windows = folders.windowsDirectory;
    if (!isAbsolute(windows))
        return location;
    std::vector<std::wstring> earlier;
    if (isAbsolute(folders.localAppData))
        earlier.push_back(joinPath(joinPath(joinPath(folders.localAppData, L"VirtualStore"),
                                            windows.substr(rootLength(windows))),
                                   fileName));
    earlier.push_back(joinPath(windows, fileName));
    for (const std::wstring& file : earlier) {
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

bool carryOverSettings(FileStore& files, const std::string& earlierFile,
                       const std::string& settingsFile)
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

std::string settingsFolderOfThisUser(FileStore& files)
{
    const SettingsLocation location = settingsLocation(knownFoldersOfThisUser(), isFileOnDisk);
    const std::string folder = narrowPath(location.folder);
    // The carrying over is a convenience like the settings file itself: if it fails, the
    // program starts with no placement, as on a first run.
    if (!location.earlierFile.empty())
        carryOverSettings(files, narrowPath(location.earlierFile),
                          files.pathIn(folder, kSettingsFileName));
    return folder;
}

} // namespace tarvello
