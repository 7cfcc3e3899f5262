// Where the settings file lives on Windows: the choice of folder and earlier file from the known
// folders, the text carried over from an earlier file and that it reads as the earlier one did,
// the carrying over through a file store, and the whole of it in this Wine prefix.
#include "win32/SettingsLocation.h"

#include "app/ProfileText.h"
#include "app/SettingsFile.h"
#include "support/FakeWindow.h"
#include "support/MemoryFileStore.h"
#include "support/TestFiles.h"
#include "win32/Win32FileStore.h"
#include "win32/WindowsPaths.h"

#include <gtest/gtest.h>

#include <set>

#include <windows.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

const KnownFolders kFolders
    = {L"C:\\users\\ann\\AppData\\Roaming", L"C:\\users\\ann\\AppData\\Local", L"C:\\windows"};
const wchar_t* const kOwn = L"C:\\users\\ann\\AppData\\Roaming\\Tarvello\\tarvello.INI";
const wchar_t* const kVirtualStore
    = L"C:\\users\\ann\\AppData\\Local\\VirtualStore\\windows\\tarvello.INI";
const wchar_t* const kWindows = L"C:\\windows\\tarvello.INI";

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
        const SettingsLocation location = settingsLocation(
            c.folders, [&](const std::wstring& path) { return c.files.contains(path); });
        EXPECT_EQ(location.folder, c.folder);
        EXPECT_EQ(location.earlierFile, c.earlierFile);
    }
}

namespace {

struct CarriedCase {
    const char* name;
    const char* earlier;
    const char* carried;
};

} // namespace

// The placement and the bookkeeping entries up to the count, each with its value as read; nothing
// else.
TEST(SettingsLocation, CarriedOverTextHoldsPlacementAndBookkeeping)
{
    const CarriedCase cases[] = {
        {"nothing_of_ours", "[Other]\nXPos=1\n[main2]\nMaximize=No\n", ""},
        {"empty", "", ""},
        {"whole_placement",
         "[Main]\nMaximize=No\nMinimize=No\nXPos=10\nYPos=20\nWidth=300\nHeight=200\n",
         "[Main]\nMaximize=No\nMinimize=No\nXPos=10\nYPos=20\nWidth=300\nHeight=200\n"},
        {"names_in_any_case_written_in_ours", "[MAIN]\r\nheight=4\r\nxpos=1\r\nMAXIMIZE=Yes\r\n",
         "[Main]\nMaximize=Yes\nXPos=1\nHeight=4\n"},
        {"notes_other_keys_and_sections_left",
         "; note\n[Other]\nA=1\n[Main]\n; comment\nMaximize=No\nState=3\n",
         "[Main]\nMaximize=No\n"},
        {"first_section_and_first_key_count", "[Main]\nXPos=1\nXPos=2\n[Main]\nYPos=3\n",
         "[Main]\nXPos=1\n"},
        {"bookkeeping_up_to_the_count",
         "[__Dont_Touch_Me__]\nSectors=2\nSectors_1=a,b,c\nSectors_2=d\nSectors_3=beyond\n",
         "[__Dont_Touch_Me__]\nSectors=2\nSectors_1=a,b,c\nSectors_2=d\n"},
        {"bookkeeping_entry_missing_stays_missing", "[__Dont_Touch_Me__]\nSectors=3\nSectors_2=b\n",
         "[__Dont_Touch_Me__]\nSectors=3\nSectors_2=b\n"},
        {"bookkeeping_count_modulo_65536",
         "[__Dont_Touch_Me__]\nSectors=65537\nSectors_1=x\nSectors_2=y\n",
         "[__Dont_Touch_Me__]\nSectors=65537\nSectors_1=x\n"},
        {"bookkeeping_without_count_is_nothing", "[__Dont_Touch_Me__]\nSectors_1=a\n", ""},
        {"both_sections", "[__Dont_Touch_Me__]\nSectors=0\n[Main]\nMinimize=Yes\n",
         "[Main]\nMinimize=Yes\n\n[__Dont_Touch_Me__]\nSectors=0\n"},
        {"values_as_read",
         "[Main]\nMaximize=  No  \nMinimize=\"Yes\"\nXPos='5'\nYPos=\nWidth=\"\nHeight=\"\"\n"
         "[__Dont_Touch_Me__]\nSectors=3\nSectors_1=\" a,b \"\nSectors_2='\"q\"'\n"
         "Sectors_3=a \"b\" c\n",
         "[Main]\nMaximize=No\nMinimize=Yes\nXPos=5\nYPos=\nWidth=\"\nHeight=\n\n"
         "[__Dont_Touch_Me__]\nSectors=3\nSectors_1=\" a,b \"\nSectors_2=\"\"q\"\"\n"
         "Sectors_3=a \"b\" c\n"},
    };
    for (const CarriedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(carriedOverSettings(c.earlier), c.carried);
    }
}

namespace {

// What a run of the program finds in the file: the placement restored to windows of each shape,
// the bookkeeping entries, and each key's value.
std::string whatARunFinds(FileStore& files, const std::string& file)
{
    std::string found;
    SettingsFile settings(files, "");
    settings.open(file);
    for (const auto shape : {+[](FakeWindow&) {}, +[](FakeWindow& w) { w.maximized = true; },
                             +[](FakeWindow& w) { w.resizable = false; }}) {
        FakeWindow window;
        shape(window);
        settings.restoreWindow("Main", window);
        found += "restored: " + window.log + "\n";
    }
    const std::optional<std::vector<SectorEntry>> entries = settings.sectors();
    for (const SectorEntry& entry : *entries)
        found += "entry: " + entry.text() + "\n";
    for (const char* key : {"Maximize", "Minimize", "XPos", "YPos", "Width", "Height"})
        found += std::string(key) + ": " + settings.readValue("Main", key, "(none)") + "\n";
    found += "Sectors: " + settings.readValue("__Dont_Touch_Me__", "Sectors", "(none)") + "\n";
    return found;
}

} // namespace

// A run of the program finds in the carried-over file what it would have found in the earlier
// one.
TEST(SettingsLocation, CarriedOverFileReadsAsTheEarlierOne)
{
    const std::string earlier = narrowPath(kWindows);
    const std::string own = narrowPath(kOwn);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"normal", fixture("settings_normal.ini")},
        {"maximized", fixture("settings_maximized.ini")},
        {"bookkeeping", fixture("bookkeeping.ini")},
        {"quotes_and_blanks",
         "[Main]\nMaximize=\"No \"\nMinimize=' Yes'\nXPos=\" 12\"\nYPos=''\nWidth=\"'7'\"\n"
         "[__Dont_Touch_Me__]\nSectors=\" 2\"\nSectors_1=\"a,b,c\"\nSectors_2=\" x , y \"\n"},
        {"invalid_placement", "[Main]\nMaximize=yes\nXPos=1\n"},
        {"largest_count", "[__Dont_Touch_Me__]\nSectors=-1\nSectors_2=kept\nSectors_65535=last\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileStore files;
        files.texts[earlier] = c.text;
        ASSERT_TRUE(carryOverSettings(files, earlier, own));
        EXPECT_EQ(whatARunFinds(files, own), whatARunFinds(files, earlier));
        EXPECT_EQ(files.texts[earlier], c.text);
    }
}

namespace {

struct CarryCase {
    const char* name;
    const char* earlier; // nullptr: no file
    const char* own;     // nullptr: no file
    bool ownUnusable;
    bool failReplacements;
    bool carried;
    const char* log;
};

} // namespace

// The file is made in one replacement under the writers' lock, only while it is missing; the
// earlier file is only read.
TEST(SettingsLocation, CarryingOverMakesOnlyAMissingFile)
{
    const char* const kEarlier = "[Main]\nMaximize=No\nXPos=3\n[Other]\nA=1\n";
    const char* const kCarried = "[Main]\nMaximize=No\nXPos=3\n";
    const CarryCase cases[] = {
        {"carried", kEarlier, nullptr, false, false, true,
         "read, lock, read to replace, replace, unlock"},
        {"own_file_made_meanwhile_stays", kEarlier, "[Main]\nXPos=9\n", false, false, false,
         "read, lock, read to replace, unlock"},
        {"own_file_unusable", kEarlier, nullptr, true, false, false,
         "read, lock, read to replace, unlock"},
        {"failed_replacement_makes_nothing", kEarlier, nullptr, false, true, false,
         "read, lock, read to replace, replace, unlock"},
        {"nothing_to_carry_takes_no_lock", "[Other]\nA=1\n", nullptr, false, false, false, "read"},
        {"no_earlier_file", nullptr, nullptr, false, false, false, "read"},
    };
    const std::string earlier = narrowPath(kWindows);
    const std::string own = narrowPath(kOwn);
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileStore files;
        if (c.earlier)
            files.texts[earlier] = c.earlier;
        if (c.own)
            files.texts[own] = c.own;
        if (c.ownUnusable)
            files.unusable.insert(own);
        files.failReplacements = c.failReplacements;

        EXPECT_EQ(carryOverSettings(files, earlier, own), c.carried);
        EXPECT_EQ(files.log, c.log);
        const char* const ownAfter = c.carried ? kCarried : c.own;
        if (ownAfter) {
            EXPECT_EQ(files.texts[own], ownAfter);
        } else {
            EXPECT_FALSE(files.texts.contains(own));
        }
        if (c.earlier) {
            EXPECT_EQ(files.texts[earlier], c.earlier);
        }
    }
}

namespace {

bool underWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Removes the files and folders given when it goes.
struct Removal {
    std::vector<fs::path> paths;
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
    if (!underWine())
        GTEST_SKIP() << "writes into the Windows folder: only in a Wine prefix of its own";

    const fs::path folder = roaming / "Tarvello";
    ASSERT_FALSE(fs::exists(folder)) << "the prefix has been used";
    const fs::path windows = windowsFolder / "tarvello.INI";
    const fs::path virtualStore
        = local / "VirtualStore" / windowsFolder.relative_path() / "tarvello.INI";
    ASSERT_FALSE(fs::exists(windows));
    ASSERT_FALSE(fs::exists(virtualStore.parent_path()));
    const fs::path store = local / "VirtualStore";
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
    const std::string carried
        = "[Main]\nMaximize=No\nXPos=2\n\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n";
    EXPECT_EQ(readFile(folder / "tarvello.INI"), carried);
    EXPECT_EQ(listDirectory(folder), "tarvello.INI tarvello.INI.lock");

    // Later starts find the program's own file and leave it alone.
    writeFile(folder / "tarvello.INI", "[Main]\nXPos=3\n");
    EXPECT_EQ(settingsFolderOfThisUser(files), pathText(folder));
    EXPECT_EQ(readFile(folder / "tarvello.INI"), "[Main]\nXPos=3\n");

    EXPECT_EQ(readFile(windows), windowsText);
    EXPECT_EQ(readFile(virtualStore), virtualStoreText);
    EXPECT_EQ(listDirectory(virtualStore.parent_path()), "tarvello.INI");
    for (const auto& entry : fs::directory_iterator(windowsFolder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "tarvello.INI" || !name.starts_with("tarvello.INI")) << name;
    }
}
