// Carrying an earlier settings file over: the text carried over from an earlier file, that it
// reads as the earlier one did, and the carrying over through a file store.
#include "app/SettingsCarryOver.h"

#include "app/SettingsFile.h"
#include "support/FakeWindow.h"
#include "support/MemoryFileStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// Where an earlier program left its file, and the program's own.
constexpr const char* kEarlierFile = "C:/windows/tarvello.INI";
constexpr const char* kOwnFile = "C:/users/ann/AppData/Roaming/Tarvello/tarvello.INI";

} // namespace

namespace {

struct CarriedCase {
    const char* name;
    const char* earlier;
    const char* carried;
};

} // namespace

// The placement and the bookkeeping entries up to the count, each with its value as read; nothing
// else.
TEST(SettingsCarryOver, CarriedOverTextHoldsPlacementAndBookkeeping)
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
    // Written for Windows, its lines end with CR LF.
    EXPECT_EQ(carriedOverSettings("[Main]\nMaximize=No\n[__Dont_Touch_Me__]\nSectors=0\n", "\r\n"),
              "[Main]\r\nMaximize=No\r\n\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\n");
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
TEST(SettingsCarryOver, CarriedOverFileReadsAsTheEarlierOne)
{
    const std::string earlier = kEarlierFile;
    const std::string own = kOwnFile;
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
TEST(SettingsCarryOver, CarryingOverMakesOnlyAMissingFile)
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
    const std::string earlier = kEarlierFile;
    const std::string own = kOwnFile;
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
