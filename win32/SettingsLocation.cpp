#include "win32/SettingsLocation.h"

#include "app/SettingsCarryOver.h"
#include "app/Startup.h"
#include "win32/WindowsPaths.h"

#include <vector>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace tarvello {

namespace {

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
