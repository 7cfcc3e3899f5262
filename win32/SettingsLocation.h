// Where the settings file lives on Windows, and where an earlier program may have left one to
// carry over (app/SettingsCarryOver.h does the carrying).
//
// The program reads and writes only "%APPDATA%\Tarvello\tarvello.INI", the user's roaming
// application data: a bare "tarvello.INI" in the Windows folder, where profile files used to
// go, cannot be written by a normal user (Windows redirects such writes of old programs into
// the user's VirtualStore, or refuses them). When the program's file does not exist yet, the
// window placement and the bookkeeping entries of a "tarvello.INI" found in the Windows folder,
// or in its VirtualStore copy, are copied into it, once, before the first read. The old places
// are only ever read.
#pragma once

#include "app/FileStore.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvello {

// The folders that decide where the settings file lives; an empty or relative path counts as
// not known.
struct KnownFolders {
    std::wstring roamingAppData;   // FOLDERID_RoamingAppData, %APPDATA%
    std::wstring localAppData;     // FOLDERID_LocalAppData, %LOCALAPPDATA%
    std::wstring windowsDirectory; // GetWindowsDirectoryW (per user on terminal servers)
};

struct SettingsLocation {
    // "<roamingAppData>\Tarvello", the folder given to SettingsFile; empty when the roaming
    // folder is not known: then there is no settings file.
    std::wstring folder;
    // An earlier "tarvello.INI" to carry over into the folder's file; empty when there is none
    // or the folder's file exists.
    std::wstring earlierFile;
};

// Decides the location from the known folders and `isFile`, which tells whether a file stands at
// a path. The earlier file is the first of these that is a file, and only while
// "<folder>\tarvello.INI" is none:
//   1. "<localAppData>\VirtualStore\<windowsDirectory without its drive>\tarvello.INI", the copy
//      that Windows kept for a program that wrote the Windows folder's file without the right
//      to; that program read this copy in place of the other, so it holds its last values;
//   2. "<windowsDirectory>\tarvello.INI".
SettingsLocation settingsLocation(const KnownFolders& folders,
                                  const std::function<bool(const std::wstring&)>& isFile);

// The known folders of this user and system: SHGetKnownFolderPath and GetWindowsDirectoryW; a
// folder that cannot be had is empty.
KnownFolders knownFoldersOfThisUser();

// For the program's entry: the settings folder of this user (UTF-8, as FileStore takes paths),
// with an earlier file carried over when the folder's file does not exist yet. Hand the result
// to SettingsFile with `files`.
std::string settingsFolderOfThisUser(FileStore& files);

} // namespace tarvello
