// The profile layer and the settings file over a file store in memory: which primitives each
// operation calls and in what order, that a write which changes nothing replaces nothing, and
// that a refused or failed write leaves the file as it was.
#include "app/ProfileFile.h"
#include "app/SettingsFile.h"
#include "support/FakeWindow.h"
#include "support/MemoryFileStore.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

const std::string kDirectory = "/config";
const std::string kFile = kDirectory + "/tarvello.INI";

struct StoreCase {
    const char* name;
    const char* before; // nullptr: no file
    bool unusable;
    bool failReplacements;
    bool (*operation)(FileStore& files);
    bool reported;
    const char* log;
    const char* after; // nullptr: still no file (or still the unusable one)
};

bool writeXPos1(FileStore& files)
{
    return writeProfileString(files, kFile, "Main", "XPos", "1");
}

bool removeXPos(FileStore& files)
{
    return removeProfileKey(files, kFile, "Main", "XPos");
}

} // namespace

TEST(ProfileStore, WritesReadModifyAndReplaceUnderTheLock)
{
    const char* const kWritten = "[Main]\nXPos=1\n";
    const char* const kOther = "[Main]\nXPos=0\n";
    const char* const kWithout = "[Main]\n";
    const StoreCase cases[] = {
        {"write_creates_the_file", nullptr, false, false, writeXPos1, true,
         "lock, read to replace, replace, unlock", kWritten},
        {"write_changes_the_key", kOther, false, false, writeXPos1, true,
         "lock, read to replace, replace, unlock", kWritten},
        {"write_of_the_same_value_replaces_nothing", kWritten, false, false, writeXPos1, true,
         "lock, read to replace, unlock", kWritten},
        {"write_to_an_unusable_file_is_refused", nullptr, true, false, writeXPos1, false,
         "lock, read to replace, unlock", nullptr},
        {"failed_replacement_changes_nothing", kOther, false, true, writeXPos1, false,
         "lock, read to replace, replace, unlock", kOther},
        {"failed_first_replacement_creates_nothing", nullptr, false, true, writeXPos1, false,
         "lock, read to replace, replace, unlock", nullptr},
        {"line_break_is_refused_before_the_file_is_touched", kOther, false, false,
         [](FileStore& files) {
             return writeProfileString(files, kFile, "Main", "XPos", "1\nY=2");
         },
         false, "", kOther},
        {"no_entries_touch_nothing", kOther, false, false,
         [](FileStore& files) { return writeProfileStrings(files, kFile, "Main", {}); }, true, "",
         kOther},
        {"batch_is_one_replacement", kOther, false, false,
         [](FileStore& files) {
             const ProfileEntry entries[] = {{"XPos", "1"}, {"YPos", "2"}};
             return writeProfileStrings(files, kFile, "Main", entries);
         },
         true, "lock, read to replace, replace, unlock", "[Main]\nXPos=1\nYPos=2\n"},
        {"removal_from_no_file_takes_no_lock", nullptr, false, false, removeXPos, true,
         "read to replace", nullptr},
        {"removal_from_an_unusable_file_is_refused", nullptr, true, false, removeXPos, false,
         "read to replace", nullptr},
        {"removal_of_a_key", kOther, false, false, removeXPos, true,
         "read to replace, lock, read to replace, replace, unlock", kWithout},
        {"removal_of_a_missing_key_replaces_nothing", kWithout, false, false, removeXPos, true,
         "read to replace, lock, read to replace, unlock", kWithout},
        {"failed_removal_changes_nothing", kOther, false, true, removeXPos, false,
         "read to replace, lock, read to replace, replace, unlock", kOther},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileStore files;
        if (c.before)
            files.texts[kFile] = c.before;
        if (c.unusable)
            files.unusable.insert(kFile);
        files.failReplacements = c.failReplacements;

        EXPECT_EQ(c.operation(files), c.reported);
        EXPECT_EQ(files.log, c.log);
        if (c.after)
            EXPECT_EQ(files.texts[kFile], c.after);
        else
            EXPECT_FALSE(files.texts.contains(kFile));
    }
}

// Reads take no lock and see a missing or unusable file as an empty one.
TEST(ProfileStore, ReadsSeeOnlyAReadableFile)
{
    MemoryFileStore files;
    EXPECT_EQ(readProfileString(files, kFile, "Main", "XPos", "none"), "none");
    files.unusable.insert(kFile);
    files.texts[kFile] = "[Main]\nXPos=1\n";
    EXPECT_EQ(readProfileText(files, kFile), "");
    EXPECT_EQ(readProfileString(files, kFile, "Main", "XPos", "none"), "none");
    files.unusable.clear();
    EXPECT_EQ(readProfileString(files, kFile, "Main", "XPos", "none"), "1");
    EXPECT_EQ(files.log, "read, read, read, read");
}

namespace {

// A window in the normal state at 50, 60 with a 300 by 200 client area.
FakeWindow normalWindow()
{
    FakeWindow window;
    window.left = 50;
    window.top = 60;
    window.width = 300;
    window.height = 200;
    return window;
}

// One run of the program as far as the settings file goes; the window closes as `closing`.
void run(FileStore& files, const std::string& directory, FakeWindow closing)
{
    SettingsFile settings(files, directory);
    settings.open("tarvello.INI");
    FakeWindow opened;
    settings.restoreWindow("Main", opened);
    settings.saveWindow("Main", closing);
    settings.close();
}

} // namespace

// A run saves its placement in one replacement and the bookkeeping section in another; a run
// that leaves everything as it found it does not replace the file at all.
TEST(ProfileStore, RunReplacesTheFileOnlyWhenSomethingChanged)
{
    MemoryFileStore files;
    run(files, kDirectory, normalWindow());
    EXPECT_EQ(files.replacements, 2);
    const std::string first = files.texts[kFile];

    files.replacements = 0;
    run(files, kDirectory, normalWindow());
    EXPECT_EQ(files.replacements, 0);
    EXPECT_EQ(files.texts[kFile], first);

    FakeWindow moved = normalWindow();
    moved.left = 51;
    run(files, kDirectory, moved);
    EXPECT_EQ(files.replacements, 1);
}

// When every replacement fails the file stays as it was, whatever the run changes; without a
// directory the store is not even asked.
TEST(ProfileStore, RunThatCannotWriteChangesNothing)
{
    MemoryFileStore files;
    const std::string before = "[Main]\nMaximize=No\nMinimize=No\nXPos=1\nYPos=2\n";
    files.texts[kFile] = before;
    files.failReplacements = true;
    FakeWindow maximized = normalWindow();
    maximized.maximized = true;
    run(files, kDirectory, maximized);
    EXPECT_GT(files.replacements, 0);
    EXPECT_EQ(files.texts[kFile], before);

    MemoryFileStore untouched;
    run(untouched, "", normalWindow());
    EXPECT_EQ(untouched.log, "");
}

// A new file takes the system's line break (CR LF on Windows); a file that has lines keeps its
// own, whatever the system.
TEST(ProfileStore, NewFilesTakeTheSystemsLineBreak)
{
    const struct {
        const char* name;
        const char* before; // nullptr: no file
        const char* after;
    } cases[] = {
        {"new_file", nullptr, "[Main]\r\nXPos=1\r\n"},
        {"empty_file", "", "[Main]\r\nXPos=1\r\n"},
        {"line_without_a_break", "[Main]", "[Main]\r\nXPos=1\r\n"},
        {"lines_with_lf", "[Main]\nYPos=2\n", "[Main]\nYPos=2\nXPos=1\n"},
        {"lf_file_without_the_section", "[Other]\nA=1\n", "[Other]\nA=1\n\n[Main]\nXPos=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileStore files;
        files.newLineBreak = "\r\n";
        if (c.before != nullptr)
            files.texts["f.ini"] = c.before;
        ASSERT_TRUE(writeProfileString(files, "f.ini", "Main", "XPos", "1"));
        EXPECT_EQ(files.texts["f.ini"], c.after);
    }
}
