// Where the settings file lives on Windows: the choice of folder and earlier file from the known
// folders, and the whole of it, carrying over included, in this Wine prefix.
#include "win32/SettingsLocation.h"

#include "support/TestFiles.h"
#include "win32/Win32FileStore.h"
#include "win32/WindowsPaths.h"

#include <gtest/gtest.h>

#include <set>

#include <windows.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// The three folders, in the order roaming, local and Windows, shared by most rows below; the file
// paths that follow are built from these same folders.
const KnownFolders kFolders
    = {L"C:\\users\\ann\\AppData\\Roaming", L"C:\\users\\ann\\AppData\\Local", L"C:\\windows"};
// The program's own file under the roaming folder; the row that includes it expects no earlier
// file, even with both earlier files present.
const wchar_t* const kOwn = L"C:\\users\\ann\\AppData\\Roaming\\Tarvello\\tarvello.INI";
// The VirtualStore copy of the Windows-folder file: the local folder, then VirtualStore, then the
// Windows folder's path without its drive, then the file name.
const wchar_t* const kVirtualStore
    = L"C:\\users\\ann\\AppData\\Local\\VirtualStore\\windows\\tarvello.INI";
const wchar_t* const kWindows = L"C:\\windows\\tarvello.INI";

// One table row: the folders given, the paths the existence callback reports as present, and the
// folder and earlier file expected back, where an empty string means none.
struct LocationCase {
    const char* name;
    KnownFolders folders;
    std::set<std::wstring> files; // the paths where a file stands
    std::wstring folder;
    std::wstring earlierFile;
};

} // namespace

TEST(SettingsLocation, ChosenFromTheKnownFolders)
{
    const std::wstring folder = L"C:\\users\\ann\\AppData\\Roaming\\Tarvello";
    // The rows settle the order: with both earlier files, the VirtualStore copy wins. With no
    // local folder, only the Windows-folder file is found. An empty or relative roaming folder
    // gives no folder at all. An empty or relative Windows folder gives no earlier file.
    const LocationCase cases[] = {
        {"first_run_with_nothing_earlier", kFolders, {}, folder, L""},
        {"windows_folder_file", kFolders, {kWindows}, folder, kWindows},
        {"virtual_store_copy", kFolders, {kVirtualStore}, folder, kVirtualStore},
        {"virtual_store_copy_before_the_windows_folder_file",
         kFolders,
         {kWindows, kVirtualStore},
         folder,
         kVirtualStore},
        {"own_file_there_carries_nothing", kFolders, {kOwn, kWindows, kVirtualStore}, folder, L""},
        {"windows_folder_elsewhere",
         {kFolders.roamingAppData, kFolders.localAppData, L"D:\\WINNT"},
         {kWindows, L"D:\\WINNT\\tarvello.INI"},
         folder,
         L"D:\\WINNT\\tarvello.INI"},
        {"virtual_store_copy_of_a_windows_folder_elsewhere",
         {kFolders.roamingAppData, kFolders.localAppData, L"D:\\WINNT"},
         {kVirtualStore, L"C:\\users\\ann\\AppData\\Local\\VirtualStore\\WINNT\\tarvello.INI"},
         folder,
         L"C:\\users\\ann\\AppData\\Local\\VirtualStore\\WINNT\\tarvello.INI"},
        {"windows_folder_with_a_final_separator",
         {kFolders.roamingAppData, kFolders.localAppData, L"C:\\windows\\"},
         {kVirtualStore},
         folder,
         kVirtualStore},
        {"no_local_app_data_no_virtual_store",
         {kFolders.roamingAppData, L"", kFolders.windowsDirectory},
         {kWindows, kVirtualStore},
         folder,
         kWindows},
        {"no_windows_folder_nothing_earlier",
         {kFolders.roamingAppData, kFolders.localAppData, L""},
         {kWindows, kVirtualStore},
         folder,
         L""},
        {"relative_windows_folder_is_not_known",
         {kFolders.roamingAppData, kFolders.localAppData, L"windows"},
         {kWindows, L"windows\\tarvello.INI"},
         folder,
         L""},
        {"no_roaming_folder_no_file",
         {L"", kFolders.localAppData, kFolders.windowsDirectory},
         {kWindows},
         L"",
         L""},
        {"relative_roaming_folder_is_not_known",
         {L"AppData\\Roaming", kFolders.localAppData, kFolders.windowsDirectory},
         {kWindows},
         L"",
         L""},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda stands in for the disk: a path exists only if it is in the row's set, so the
        // choice is checked with no file touched.
        const SettingsLocation location = settingsLocation(
            c.folders, [&](const std::wstring& path) { return c.files.contains(path); });
        EXPECT_EQ(location.folder, c.folder);
        EXPECT_EQ(location.earlierFile, c.earlierFile);
    }
}

namespace {

// Tells Wine apart by whether the loaded ntdll exports wine_get_version; GetModuleHandleW takes no
// reference, so nothing is freed.
bool underWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Removes the files and folders given when it goes.
struct Removal {
    std::vector<fs::path> paths;
    // Errors go into an error_code and are dropped, so a path that is already gone never throws
    // from the destructor; remove_all takes folders with their contents.
    ~Removal()
    {
        std::error_code ignored;
        for (const fs::path& path : paths)
            fs::remove_all(path, ignored);
    }
};

} // namespace

// This user's folders, and the first start with files left in both earlier places: the
// VirtualStore copy is carried over into %APPDATA%\Tarvello\tarvello.INI, once; neither earlier
// place gets anything. It writes into the Windows folder, so it runs only in a Wine prefix, made
// for the test run.
TEST(SettingsLocation, FirstStartInThisPrefixCarriesTheVirtualStoreCopyOver)
{
    const KnownFolders folders = knownFoldersOfThisUser();
    const fs::path roaming = folders.roamingAppData;
    const fs::path local = folders.localAppData;
    const fs::path windowsFolder = folders.windowsDirectory;
    EXPECT_TRUE(fs::is_directory(roaming)) << pathText(roaming);
    EXPECT_TRUE(local.is_absolute()) << pathText(local);
    EXPECT_TRUE(fs::is_directory(windowsFolder)) << pathText(windowsFolder);
    // The skip comes after the folder checks, so those still run on Windows; only the writes below
    // need a prefix of their own.
    if (!underWine())
        GTEST_SKIP() << "writes into the Windows folder: only in a Wine prefix of its own";

    const fs::path folder = roaming / "Tarvello";
    // The run relies on a prefix where nothing of an earlier run stands.
    ASSERT_FALSE(fs::exists(folder)) << "the prefix has been used";
    const fs::path windows = windowsFolder / "tarvello.INI";
    // relative_path drops the root, so C:\windows gives windows, and the copy lands where
    // kVirtualStore has it in the table test.
    const fs::path virtualStore
        = local / "VirtualStore" / windowsFolder.relative_path() / "tarvello.INI";
    ASSERT_FALSE(fs::exists(windows));
    ASSERT_FALSE(fs::exists(virtualStore.parent_path()));
    const fs::path store = local / "VirtualStore";
    // Removes only what this test makes: if VirtualStore already stood, just the folder made
    // inside it, otherwise VirtualStore itself; the destructor also runs when a later ASSERT ends
    // the test.
    const Removal removal{
        {folder, windows, fs::exists(store) ? virtualStore.parent_path() : store}};
    const std::string windowsText = "[Main]\r\nMaximize=No\r\nXPos=1\r\n";
    const std::string virtualStoreText
        = "[Main]\r\nMaximize=No\r\nXPos=2\r\n[__Dont_Touch_Me__]\r\nSectors=1\r\n"
          "Sectors_1=a,b,c\r\n[Other]\r\nA=1\r\n";
    writeFile(windows, windowsText);
    fs::create_directories(virtualStore.parent_path());
    writeFile(virtualStore, virtualStoreText);

    Win32FileStore files;
    EXPECT_EQ(settingsFolderOfThisUser(files), pathText(folder));
    // The carried text keeps the Main and __Dont_Touch_Me__ sections with a blank line between
    // them, but not Other; XPos=2 shows the VirtualStore copy was chosen over the Windows-folder
    // file's XPos=1.
    const std::string carried
        = "[Main]\r\nMaximize=No\r\nXPos=2\r\n\r\n[__Dont_Touch_Me__]\r\nSectors=1\r\n"
          "Sectors_1=a,b,c\r\n";
    EXPECT_EQ(readFile(folder / "tarvello.INI"), carried);
    // One file only in the new folder: no temporary or lock file is left.
    EXPECT_EQ(listDirectory(folder), "tarvello.INI");

    // Later starts find the program's own file and leave it alone.
    writeFile(folder / "tarvello.INI", "[Main]\nXPos=3\n");
    // With the own file in place, a second call leaves its LF text as it is, so the carrying over
    // happens once.
    EXPECT_EQ(settingsFolderOfThisUser(files), pathText(folder));
    EXPECT_EQ(readFile(folder / "tarvello.INI"), "[Main]\nXPos=3\n");

    EXPECT_EQ(readFile(windows), windowsText);
    EXPECT_EQ(readFile(virtualStore), virtualStoreText);
    EXPECT_EQ(listDirectory(virtualStore.parent_path()), "tarvello.INI");
    // Nothing whose name starts with tarvello.INI, such as a temporary or lock file, may be left
    // beside the Windows-folder file.
    for (const auto& entry : fs::directory_iterator(windowsFolder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "tarvello.INI" || !name.starts_with("tarvello.INI")) << name;
    }
}
