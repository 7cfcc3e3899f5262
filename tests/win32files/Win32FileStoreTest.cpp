// The Windows file primitives on disk: what a read finds, replacements that keep what the file
// was, failures that change nothing, the temporary files of ended writers, and two writers at
// once.
#include "WriterProcess.h"

#include "app/ProfileFile.h"
#include "app/SettingsFile.h"
#include "support/FakeWindow.h"
#include "support/TestFiles.h"
#include "win32/Win32FileStore.h"
#include "win32/WindowsPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace tarvello;
using namespace tarvello::test;

namespace {

using State = FileContent::State;

const char* const kSettings = "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=10\r\nYPos=20\r\n";

DWORD attributesOf(const fs::path& path)
{
    return ::GetFileAttributesW(path.c_str());
}

void addAttributes(const fs::path& path, DWORD attributes)
{
    ASSERT_NE(::SetFileAttributesW(path.c_str(), attributesOf(path) | attributes), 0) << path;
}

struct ReadCase {
    const char* name;
    // Prepares the directory and returns the path read.
    fs::path (*prepare)(const TempDir& dir);
    State forReading;
    State forReplacing;
    std::string text; // when read
};

} // namespace

// A read tells a missing file from one that cannot be used, reads every byte of a regular file,
// and for replacing refuses a file with the read-only attribute.
TEST(Win32FileStore, ReadFindsWhatStandsThere)
{
    const std::string bytes = std::string("[Main]\r\nKey=1\n\0\xff\r", 16) + "last";
    const ReadCase cases[] = {
        {"missing", [](const TempDir& dir) { return dir / "tarvello.INI"; }, State::Missing,
         State::Missing, ""},
        {"missing_folder", [](const TempDir& dir) { return dir / "Tarvello" / "tarvello.INI"; },
         State::Missing, State::Missing, ""},
        {"empty",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", "");
             return dir / "tarvello.INI";
         },
         State::Read, State::Read, ""},
        {"every_byte",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", std::string("[Main]\r\nKey=1\n\0\xff\r", 16) + "last");
             return dir / "tarvello.INI";
         },
         State::Read, State::Read, bytes},
        {"read_only_attribute",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings);
             addAttributes(dir / "tarvello.INI", FILE_ATTRIBUTE_READONLY);
             return dir / "tarvello.INI";
         },
         State::Read, State::Unusable, kSettings},
        {"hidden_file_is_a_file",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings);
             addAttributes(dir / "tarvello.INI", FILE_ATTRIBUTE_HIDDEN);
             return dir / "tarvello.INI";
         },
         State::Read, State::Read, kSettings},
        {"folder_in_place_of_the_file",
         [](const TempDir& dir) {
             fs::create_directory(dir / "tarvello.INI");
             return dir / "tarvello.INI";
         },
         State::Unusable, State::Unusable, ""},
        {"path_through_a_file",
         [](const TempDir& dir) {
             writeFile(dir / "Tarvello", kSettings);
             return dir / "Tarvello" / "tarvello.INI";
         },
         State::Unusable, State::Unusable, ""},
        {"device_in_place_of_the_file", [](const TempDir& dir) { return dir / "NUL"; },
         State::Unusable, State::Unusable, ""},
    };
    Win32FileStore files;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = c.prepare(dir);
        const FileContent reading = files.readFile(pathText(file), FileStore::Purpose::Read);
        EXPECT_EQ(reading.state, c.forReading);
        EXPECT_EQ(reading.text, c.forReading == State::Read ? c.text : "");
        const FileContent replacing = files.readFile(pathText(file), FileStore::Purpose::Replace);
        EXPECT_EQ(replacing.state, c.forReplacing);
        EXPECT_EQ(replacing.text, c.forReplacing == State::Read ? c.text : "");
    }
}

// Paths come in as UTF-8: a folder and a file named beyond ASCII are made, written and read
// under exactly their names.
TEST(Win32FileStore, NamesBeyondAsciiReachTheirFile)
{
    Win32FileStore files;
    const TempDir dir;
    const fs::path file = dir.path() / L"Bj\u00f8rn \u00c5se \xd83d\xde00" / L"\u20ac.INI";
    ASSERT_TRUE(writeProfileString(files, narrowPath(file.native()), "Main", "XPos", "7"));
    EXPECT_EQ(readFile(file), "[Main]\r\nXPos=7\r\n");
    EXPECT_EQ(readProfileString(files, narrowPath(file.native()), "Main", "XPos", ""), "7");
}

// A write that changes nothing leaves the file as it is; one that changes it puts a new file in
// its place that keeps the old one's attributes, and leaves no temporary file. A new file gets
// its missing folders.
TEST(Win32FileStore, ReplacementKeepsWhatTheFileWas)
{
    Win32FileStore files;
    const TempDir dir;
    const fs::path file = dir / "tarvello.INI";
    writeFile(file, kSettings);
    addAttributes(file, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_EQ(attributesOf(file) & kept, kept);
    const std::string identity = fileIdentity(file);

    ASSERT_TRUE(writeProfileString(files, pathText(file), "main", "XPOS", "10"));
    ASSERT_TRUE(removeProfileKey(files, pathText(file), "Main", "Width"));
    EXPECT_EQ(fileIdentity(file), identity);

    ASSERT_TRUE(writeProfileString(files, pathText(file), "Main", "XPos", "11"));
    EXPECT_NE(fileIdentity(file), identity);
    EXPECT_EQ(readFile(file), "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=11\r\nYPos=20\r\n");
    EXPECT_EQ(attributesOf(file) & (kept | FILE_ATTRIBUTE_READONLY), kept);
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI");

    ASSERT_TRUE(files.replaceFile(pathText(file), "[Main]\r\nXPos=12\r\n"));
    EXPECT_EQ(readFile(file), "[Main]\r\nXPos=12\r\n");
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI");

    const fs::path deep = dir / "AppData" / "Tarvello" / "tarvello.INI";
    ASSERT_TRUE(writeProfileString(files, pathText(deep), "Main", "XPos", "1"));
    EXPECT_EQ(readFile(deep), "[Main]\r\nXPos=1\r\n");
    EXPECT_EQ(listDirectory(deep.parent_path()), "tarvello.INI");
    const fs::path direct = dir / "Other" / "Deeper" / "tarvello.INI";
    ASSERT_TRUE(files.replaceFile(pathText(direct), "[Main]\nXPos=2\n"));
    EXPECT_EQ(readFile(direct), "[Main]\nXPos=2\n");
}

// A new file's lines end as Windows ends them, with CR LF; a file that has a line break keeps its
// own for the lines added to it.
TEST(Win32FileStore, NewLinesEndAsTheFilesOrAsWindowsEndsThem)
{
    const struct {
        const char* name;
        const char* before; // nullptr: no file
        const char* after;
    } cases[] = {
        {"new_file", nullptr, "[Main]\r\nXPos=7\r\n"},
        {"empty_file", "", "[Main]\r\nXPos=7\r\n"},
        {"line_without_a_break", "A=1", "A=1\r\n\r\n[Main]\r\nXPos=7\r\n"},
        {"lf_file", "[Other]\nA=1\n", "[Other]\nA=1\n\n[Main]\nXPos=7\n"},
        {"crlf_file", "[Other]\r\nA=1\r\n", "[Other]\r\nA=1\r\n\r\n[Main]\r\nXPos=7\r\n"},
        {"lf_section", "[Main]\nYPos=2\n", "[Main]\nYPos=2\nXPos=7\n"},
    };
    Win32FileStore files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = dir / "tarvello.INI";
        if (c.before != nullptr)
            writeFile(file, c.before);
        ASSERT_TRUE(writeProfileString(files, pathText(file), "Main", "XPos", "7"));
        EXPECT_EQ(readFile(file), c.after);
    }
}

// The lock file is there only while writers hold the lock or wait for it: the last to let go
// removes it, and one left by a writer ended while it held the lock goes with the next write.
// Nothing removes it from under a writer that has it open: a writer waiting when the holder lets
// go keeps it, and locks that same file, as a third writer then finds.
TEST(Win32FileStore, LockFileGoesWhenNoWriterHasIt)
{
    Win32FileStore files;
    const TempDir dir;
    const fs::path file = dir / "tarvello.INI";
    const fs::path lockFile = dir / "tarvello.INI.lock";
    writeFile(file, kSettings);
    writeFile(lockFile, ""); // left by a writer that was ended

    ASSERT_TRUE(writeProfileString(files, pathText(file), "Main", "XPos", "11"));
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI");

    std::unique_ptr<FileStore::Lock> held = files.lockWriters(pathText(file));
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI tarvello.INI.lock");
    EXPECT_EQ(::DeleteFileW(lockFile.c_str()), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // A second writer, opening the lock file as a writer does, before the holder lets go.
    const HANDLE waiter
        = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(waiter, INVALID_HANDLE_VALUE) << ::GetLastError();
    held.reset();
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI tarvello.INI.lock");
    OVERLAPPED range{};
    ASSERT_NE(
        ::LockFileEx(waiter, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range),
        0);

    std::atomic<bool> written = false;
    std::thread third([&] {
        Win32FileStore own;
        written = writeProfileString(own, pathText(file), "Main", "YPos", "21");
    });
    ::Sleep(300);
    EXPECT_FALSE(written) << "the third writer did not wait for the lock of the same file";
    ::UnlockFileEx(waiter, 0, 1, 0, &range);
    ::CloseHandle(waiter);
    third.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(readProfileString(files, pathText(file), "Main", "YPos", ""), "21");
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI");
}

// A symbolic link stays, and its target is replaced; the lock lies beside the target.
TEST(Win32FileStore, LinkStaysAndItsTargetIsReplaced)
{
    Win32FileStore files;
    const TempDir dir;
    const fs::path file = dir / "tarvello.INI";
    writeFile(file, kSettings);
    const fs::path link = dir / "Linked" / "link.INI";
    fs::create_directory(link.parent_path());
    // Making one takes the developer mode or the right to; Wine 8 reports success and makes none.
    const auto isLink = [&] {
        const DWORD attributes = attributesOf(link);
        return attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    ::CreateSymbolicLinkW(link.c_str(), file.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (!isLink())
        GTEST_SKIP() << "no symbolic links can be made here";

    ASSERT_TRUE(writeProfileString(files, pathText(link), "Main", "XPos", "12"));
    EXPECT_TRUE(isLink());
    EXPECT_EQ(readProfileString(files, pathText(file), "Main", "XPos", ""), "12");
    EXPECT_EQ(listDirectory(link.parent_path()), "link.INI");
    EXPECT_EQ(listDirectory(dir.path()), "Linked tarvello.INI");
}

namespace {

struct FailureCase {
    const char* name;
    // Prepares the directory and returns the path written to.
    fs::path (*prepare)(const TempDir& dir);
};

} // namespace

// Writes that cannot be carried out report false, and neither they, a replacement asked for
// directly, nor the settings file's operations on top of them change anything or leave a
// temporary file or a lock file.
TEST(Win32FileStore, FailedWritesChangeNothing)
{
    const FailureCase cases[] = {
        {"read_only_attribute",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings);
             addAttributes(dir / "tarvello.INI", FILE_ATTRIBUTE_READONLY);
             return dir / "tarvello.INI";
         }},
        {"folder_in_place_of_the_file",
         [](const TempDir& dir) {
             fs::create_directory(dir / "tarvello.INI");
             writeFile(dir / "tarvello.INI" / "inside", "kept");
             return dir / "tarvello.INI";
         }},
        {"path_component_is_a_file",
         [](const TempDir& dir) {
             writeFile(dir / "Tarvello", kSettings);
             return dir / "Tarvello" / "tarvello.INI";
         }},
        {"device_in_place_of_the_file", [](const TempDir& dir) { return dir / "NUL"; }},
    };
    Win32FileStore files;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = c.prepare(dir);
        const std::string before = readFile(file);
        const std::string listing = listDirectory(dir.path());

        EXPECT_FALSE(writeProfileString(files, pathText(file), "Main", "XPos", "11"));
        EXPECT_FALSE(writeProfileString(files, pathText(file), "New", "Key", "value"));
        EXPECT_FALSE(removeProfileKey(files, pathText(file), "Main", "XPos"));
        EXPECT_FALSE(files.replaceFile(pathText(file), "[Main]\r\nXPos=11\r\n"));
        FakeWindow window;
        window.left = 5;
        SettingsFile settings(files, pathText(file.parent_path()));
        settings.open(file.filename().string());
        settings.restoreWindow("Main", window);
        settings.saveWindow("Main", window);
        settings.close();

        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(listDirectory(dir.path()), listing);
    }
}

// A write removes the temporary files of writers that no longer run, and nothing else: not the
// file of a running writer, not a name that only looks like one, not another file's, not a
// folder, not one in another folder; and nothing at all when it could not have the lock.
TEST(Win32FileStore, WriteRemovesOnlyTemporaryFilesOfEndedWriters)
{
    Win32FileStore files;
    // Ended, and its handle held here, so that no other process can have its id meanwhile.
    WriterProcess ended(endingAtOnce());
    ASSERT_EQ(ended.wait(60000), 0);
    const std::string gone = std::to_string(ended.id());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"tarvello.INI" + temporaryFileSuffix(ended.id(), 0), true},
        {"tarvello.INI" + temporaryFileSuffix(ended.id(), 12), true},
        {"TARVELLO.ini.NEW-" + gone + "-5", true}, // names do not depend on letter case
        {"tarvello.INI.new-4294967292-0", true},   // an id that no process has
        {"tarvello.INI" + temporaryFileSuffix(::GetCurrentProcessId(), 3), false},
        {"tarvello.INI.new-" + gone + "-", false},
        {"tarvello.INI.new-" + gone + "-1x", false},
        {"tarvello.INI.new-" + gone, false},
        {"tarvello.INI.new-0" + gone + "-1", false},
        {"tarvello.INI.new-" + gone + "-01", false},
        {"tarvello.INI.new-0-1", false},
        {"tarvello.INI.new--1-1", false},
        {"tarvello.INI.new-4294967296-1", false},
        {"tarvello.INI.new-99999999999999999999-1", false},
        {"other.INI.new-" + gone + "-0", false},
        {"xtarvello.INI.new-" + gone + "-0", false},
        {"tarvello.INI.old-" + gone + "-0", false},
    };
    for (const bool lockable : {false, true}) {
        SCOPED_TRACE(lockable ? "lock held" : "no lock to be had");
        const TempDir dir;
        const fs::path file = dir / "tarvello.INI";
        writeFile(file, kSettings);
        for (const auto& c : cases)
            writeFile(dir / c.name, "left over");
        const std::string folder = "tarvello.INI.new-" + gone + "-7";
        fs::create_directory(dir / folder);
        fs::create_directory(dir / "sub");
        writeFile(dir / "sub" / ("tarvello.INI.new-" + gone + "-0"), "left over");
        if (!lockable) // a folder in the lock file's place cannot be opened
            fs::create_directory(dir / "tarvello.INI.lock");

        ASSERT_TRUE(writeProfileString(files, pathText(file), "Main", "XPos", "11"));
        for (const auto& c : cases)
            EXPECT_EQ(fs::exists(dir / c.name), !(lockable && c.removed)) << c.name;
        EXPECT_TRUE(fs::is_directory(dir / folder));
        EXPECT_TRUE(fs::exists(dir / "sub" / ("tarvello.INI.new-" + gone + "-0")));
        EXPECT_EQ(readProfileString(files, pathText(file), "Main", "XPos", ""), "11");
    }
}

// Two writers storing 100 distinct keys each into the same section at the same time, as two
// processes and as two threads of one process (each write with its own lock file handle): every
// key is there at the end, the section only once.
TEST(Win32FileStore, TwoWritersLoseNothing)
{
    constexpr int kKeys = 100;
    std::vector<std::string> keys;
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kKeys; ++i)
            keys.push_back("W" + std::to_string(w) + "_" + std::to_string(i));

    for (const bool processes : {true, false}) {
        SCOPED_TRACE(processes ? "processes" : "threads");
        const TempDir dir;
        const fs::path file = dir / "tarvello.INI";
        if (processes) {
            const std::wstring start
                = L"tarvello-writers-" + std::to_wstring(::GetCurrentProcessId());
            const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, start.c_str());
            ASSERT_NE(event, nullptr);
            {
                WriterProcess first(writingKeys(file, 0, kKeys, start));
                WriterProcess second(writingKeys(file, 1, kKeys, start));
                ::SetEvent(event);
                EXPECT_EQ(first.wait(100000), 0);
                EXPECT_EQ(second.wait(100000), 0);
            }
            ::CloseHandle(event);
        } else {
            std::atomic<int> failed = 0;
            std::vector<std::thread> writers;
            for (int w = 0; w < 2; ++w)
                writers.emplace_back([&, w] {
                    Win32FileStore files;
                    for (int i = 0; i < kKeys; ++i) {
                        if (!writeProfileString(files, pathText(file), "Main", keys[w * kKeys + i],
                                                std::to_string(i * 7)))
                            ++failed;
                    }
                });
            for (std::thread& writer : writers)
                writer.join();
            EXPECT_EQ(failed.load(), 0);
        }

        const std::string text = readFile(file);
        const auto values = findProfileValues(text, "Main", keys);
        int missing = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (values[k] != std::to_string(static_cast<int>(k % kKeys) * 7))
                ++missing;
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(text.find("[Main]"), text.rfind("[Main]"));
        EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI");
    }
}
