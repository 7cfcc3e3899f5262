// Profile files on disk: failures that change nothing, bad files, atomic replacement under a crash,
// and two writers at once.
#include "app/ProfileFile.h"
#include "app/SettingsFile.h"
#include "posix/PosixFileStore.h"
#include "support/ChildProcess.h"
#include "support/FakeWindow.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

const char* const kSettings = "[Main]\nMaximize=No\nMinimize=No\nXPos=10\nYPos=20\n";

struct stat statusOf(const fs::path& file)
{
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
}

// The names in the directory other than the lock file.
std::string listWithoutLock(const fs::path& dir)
{
    std::string names = listDirectory(dir);
    for (const std::string lock : {" tarvello.INI.lock", "tarvello.INI.lock"}) {
        if (const std::size_t at = names.find(lock); at != std::string::npos)
            names.erase(at, lock.size());
    }
    return names;
}

struct FailureCase {
    const char* name;
    // Prepares the directory and returns the path written to.
    fs::path (*prepare)(const TempDir& dir);
    bool unprivileged;
    bool fullDisk;
    // What the child reports: 0 when all three layer calls fail; removing from a file that is
    // not there is done (4) whatever the directory allows.
    int reported = 0;
};

} // namespace

// Writes that cannot be carried out report false, and neither they nor the settings file's
// operations on top of them change anything. As root, the permission cases run in a child that
// has become "nobody"; the full disk is a child whose file size limit (RLIMIT_FSIZE) is below the
// new file's size, so that its write fails part way as on a full disk.
TEST(ProfileFile, FailedWritesChangeNothing)
{
    PosixFileStore files;
    const FailureCase cases[] = {
        {"read_only_file",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings);
             fs::permissions(dir / "tarvello.INI", fs::perms(0444));
             fs::permissions(dir.path(), fs::perms(0777));
             return dir / "tarvello.INI";
         },
         true, false},
        {"read_only_directory",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings);
             fs::permissions(dir / "tarvello.INI", fs::perms(0666));
             fs::permissions(dir.path(), fs::perms(0555));
             return dir / "tarvello.INI";
         },
         true, false},
        {"read_only_parent_of_missing_directory",
         [](const TempDir& dir) {
             fs::permissions(dir.path(), fs::perms(0555));
             return dir / "tarvello" / "tarvello.INI";
         },
         true, false, 4},
        {"directory_in_place_of_the_file",
         [](const TempDir& dir) {
             fs::create_directory(dir / "tarvello.INI");
             return dir / "tarvello.INI";
         },
         false, false},
        {"fifo_in_place_of_the_file",
         [](const TempDir& dir) {
             ::mkfifo((dir / "tarvello.INI").c_str(), 0644);
             return dir / "tarvello.INI";
         },
         false, false},
        {"path_component_is_a_file",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello", kSettings);
             return dir / "tarvello" / "tarvello.INI";
         },
         false, false},
        {"full_disk",
         [](const TempDir& dir) {
             writeFile(dir / "tarvello.INI", kSettings + std::string(20000, ';') + "\n");
             return dir / "tarvello.INI";
         },
         false, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = c.prepare(dir);
        const std::string before = readFile(file);
        const std::string listing = listDirectory(dir.path());

        const int outcome = runInChild(
            [&] {
                if (c.fullDisk) {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{4096, 4096};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                int succeeded = 0;
                if (writeProfileString(files, file, "Main", "XPos", "11"))
                    succeeded |= 1;
                if (writeProfileString(files, file, "New", "Key", "value"))
                    succeeded |= 2;
                if (removeProfileKey(files, file, "Main", "XPos"))
                    succeeded |= 4;
                FakeWindow window;
                window.left = 5;
                SettingsFile settings(files, file.parent_path());
                settings.open(file.filename().string());
                settings.restoreWindow("Main", window);
                settings.saveWindow("Main", window);
                settings.close();
                return succeeded;
            },
            c.unprivileged);

        EXPECT_EQ(outcome, c.reported);
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(listWithoutLock(dir.path()), listing);
    }
}

namespace {

struct BadFile {
    const char* name;
    // Makes what stands at the path.
    void (*make)(const fs::path& file);
    const char* expected; // the value of Main/Key
};

std::string randomBytes(std::size_t size, bool lineBreaks)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
        if (!lineBreaks && (c == '\n' || c == '\r'))
            c = '=';
    }
    return bytes;
}

} // namespace

// Missing, empty, binary and huge files read as defaults or give the right value, in time linear
// in their size; a write to them keeps what they held.
TEST(ProfileFile, BadFilesReadSafely)
{
    PosixFileStore files;
    const BadFile cases[] = {
        {"missing", [](const fs::path&) {}, "default"},
        {"empty", [](const fs::path& f) { writeFile(f, ""); }, "default"},
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, "default"},
        {"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "default"},
        {"random_bytes", [](const fs::path& f) { writeFile(f, randomBytes(1 << 20, true)); },
         "default"},
        {"nul_bytes_then_key",
         [](const fs::path& f) {
             writeFile(f, std::string(65536, '\0') + "\n[Main]\nKey=found\n");
         },
         "found"},
        {"ten_megabytes_without_a_line_break_then_key",
         [](const fs::path& f) {
             writeFile(f, randomBytes(10 << 20, false) + "\n[Main]\nKey=found");
         },
         "found"},
        {"ten_megabytes_of_keys_then_key",
         [](const fs::path& f) {
             std::string text = "[Main]\n";
             while (text.size() < (10 << 20))
                 text += "k" + std::to_string(text.size()) + "=v\r\n";
             writeFile(f, text + "Key=found\r\n");
         },
         "found"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = dir / "tarvello.INI";
        c.make(file);
        const std::string before = readFile(file);

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(readProfileString(files, file, "Main", "Key", "default"), c.expected);
        EXPECT_EQ(readProfileString(files, file, "Other", "Key", "default"), "default");
        const auto took = std::chrono::steady_clock::now() - start;
        // Generous for a slow machine and sanitizers; a read that is not linear takes hours.
        EXPECT_LT(took, std::chrono::seconds(5));

        if (!fs::is_regular_file(file))
            continue;
        ASSERT_TRUE(writeProfileString(files, file, "Added", "Key", "1"));
        const std::string after = readFile(file);
        EXPECT_EQ(after.substr(0, before.size()), before);
        EXPECT_EQ(readProfileString(files, file, "Added", "Key", "default"), "1");
        EXPECT_EQ(readProfileString(files, file, "Main", "Key", "default"), c.expected);
    }
}

// A write that changes nothing does not rewrite the file; one that changes it replaces it with a
// new file of the same permission bits, and a new file gets its missing directories, private to
// the user. A symbolic link stays a link, its target being replaced.
TEST(ProfileFile, ReplacementKeepsWhatTheFileWas)
{
    PosixFileStore files;
    const TempDir dir;
    const fs::path file = dir / "tarvello.INI";
    writeFile(file, kSettings);
    fs::permissions(file, fs::perms(0640));
    const struct stat before = statusOf(file);

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(writeProfileString(files, file, "main", "XPOS", "10"));
    ASSERT_TRUE(removeProfileKey(files, file, "Main", "Width"));
    struct stat after = statusOf(file);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);

    ASSERT_TRUE(writeProfileString(files, file, "Main", "XPos", "11"));
    after = statusOf(file);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(listDirectory(dir.path()), "tarvello.INI tarvello.INI.lock");

    const fs::path deep = dir / "config" / "tarvello" / "tarvello.INI";
    ASSERT_TRUE(writeProfileString(files, deep, "Main", "XPos", "1"));
    EXPECT_EQ(readFile(deep), "[Main]\nXPos=1\n");
    EXPECT_EQ(statusOf(dir / "config").st_mode & 07777, 0700u);
    EXPECT_EQ(statusOf(deep.parent_path()).st_mode & 07777, 0700u);

    const fs::path link = dir / "link.INI";
    fs::create_symlink(file, link);
    ASSERT_TRUE(writeProfileString(files, link, "Main", "XPos", "12"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readProfileString(files, file, "Main", "XPos", ""), "12");
}

namespace {

// Starts a child that stores `value` under Main/Value and ends; once the write has returned it
// writes a byte to `done` when that is given.
pid_t startWriter(const fs::path& file, const std::string& value, int done = -1)
{
    const pid_t child = ::fork();
    if (child == 0) {
        PosixFileStore files;
        const bool written = writeProfileString(files, file, "Main", "Value", value);
        if (done >= 0) [[maybe_unused]]
            const ssize_t ignored = ::write(done, "w", 1);
        ::_exit(written ? 0 : 1);
    }
    return child;
}

int reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {}
    return status;
}

// The names of the temporary files of tarvello.INI in the directory.
std::vector<std::string> temporaryFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("tarvello.INI.new-"))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace

// A writer killed at a random moment leaves the old file or the new one, byte for byte, never a
// mix or an empty file, and at most one temporary file: each write clears away those of the
// writers killed before it, so after a write that ends there is none. The kills are spread from a
// quarter of the time a whole write takes (a writer first starts, reads and parses) to its end,
// where the new file is written, flushed and renamed.
TEST(ProfileFile, KilledWriterLeavesOldOrNewFile)
{
    PosixFileStore files;
    const TempDir dir(TempDir::Backing::Memory);
    const fs::path file = dir / "tarvello.INI";
    // Large enough that writing and flushing it takes a while.
    std::string text = "; padding so that each write takes a while\n[Main]\n";
    for (int i = 0; i < 3000; ++i)
        text += "Pad" + std::to_string(i) + "=" + std::string(60, 'p') + "\n";
    writeFile(file, text + "Value=start\n");

    // How long a whole write takes from the fork on, up to the return of the write and not to the
    // end of the process (which, under sanitizers, can take longer than the write): the median
    // of a few.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    std::vector<std::chrono::nanoseconds> times;
    for (int i = 0; i < 7; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = startWriter(file, "calibration" + std::to_string(i), done[1]);
        char byte;
        ASSERT_EQ(::read(done[0], &byte, 1), 1);
        times.push_back(std::chrono::steady_clock::now() - start);
        ASSERT_EQ(reap(child), 0);
    }
    ::close(done[0]);
    ::close(done[1]);
    std::sort(times.begin(), times.end());
    const std::chrono::nanoseconds whole = times[times.size() / 2];

    std::mt19937 random(11);
    std::uniform_int_distribution<long long> delay(whole.count() / 4, whole.count());
    // The temporary file exists only just before the new file takes the old one's place, a
    // small part of the whole. Should the spread kills never strike there, later kills are aimed
    // at the moment the outcome turns from the old file to the new one: later after a kill that
    // kept the old file, earlier after one that left the new one.
    const long long step = std::max<long long>(1, whole.count() / 200);
    long long turn = whole.count();
    std::uniform_int_distribution<long long> nearTurn(-10 * step, 10 * step);
    int kept = 0;
    int replaced = 0;
    int interrupted = 0; // kills that left a temporary file: they struck in the middle of a write
    int round = 0;
    for (; round < 300 || (interrupted == 0 && round < 1000); ++round) {
        const std::string old = readFile(file);
        const std::string value = std::to_string(round);
        const ProfileEntry entry{"Value", value};
        const std::string wanted = withProfileValues(old, "Main", std::span(&entry, 1));

        const long long wait
            = round < 300 ? delay(random) : std::max<long long>(0, turn + nearTurn(random));
        // Timed from before the fork, as the calibration is: a fork alone can take milliseconds.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = startWriter(file, value);
        std::this_thread::sleep_until(start + std::chrono::nanoseconds(wait));
        ::kill(child, SIGKILL);
        reap(child);

        const std::string now = readFile(file);
        ASSERT_TRUE(now == old || now == wanted)
            << "round " << round << ": " << now.size() << " bytes";
        (now == old ? kept : replaced)++;
        if (round >= 300)
            turn += now == old ? step : -step;
        const std::vector<std::string> left = temporaryFiles(dir.path());
        ASSERT_LE(left.size(), 1u) << "round " << round;
        const std::string mine = "tarvello.INI.new-" + std::to_string(child) + "-";
        if (!left.empty() && left.front().starts_with(mine))
            ++interrupted;
    }
    std::cout << "[ stats    ] " << round << " kills, write time " << whole.count() / 1000
              << " us: " << kept << " left the old file, " << replaced << " the new one, "
              << interrupted << " struck while the temporary file existed\n";
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_EQ(readProfileString(files, file, "Main", "Pad2999", ""), std::string(60, 'p'));

    ASSERT_EQ(reap(startWriter(file, "after")), 0);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>());
}

// A write removes the temporary files of writers that no longer run, and nothing else: not the
// file of a running writer, not a name that only looks like one, not another file's, not one in
// another directory; and nothing at all when it could not have the lock.
TEST(ProfileFile, WriteRemovesOnlyTemporaryFilesOfEndedWriters)
{
    PosixFileStore files;
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    reap(ended);
    const std::string gone = std::to_string(ended);
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"tarvello.INI" + temporaryFileSuffix(static_cast<std::uint64_t>(ended), 0), true},
        {"tarvello.INI" + temporaryFileSuffix(static_cast<std::uint64_t>(ended), 12), true},
        {"tarvello.INI" + temporaryFileSuffix(static_cast<std::uint64_t>(::getpid()), 3), false},
        {"tarvello.INI.new-1-0", false}, // process 1 always runs
        {"tarvello.INI.new-" + gone + "-", false},
        {"tarvello.INI.new-" + gone + "-1x", false},
        {"tarvello.INI.new-" + gone, false},
        {"tarvello.INI.new-0" + gone + "-1", false},
        {"tarvello.INI.new-" + gone + "-01", false},
        {"tarvello.INI.new-0-1", false},
        {"tarvello.INI.new--1-1", false},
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
        const std::string subdirectory = "tarvello.INI.new-" + gone + "-7";
        fs::create_directory(dir / subdirectory);
        fs::create_directory(dir / "sub");
        writeFile(dir / "sub" / ("tarvello.INI.new-" + gone + "-0"), "left over");
        if (!lockable) // a lock file that is a link is never opened
            fs::create_symlink(dir / "elsewhere", dir / "tarvello.INI.lock");

        ASSERT_TRUE(writeProfileString(files, file, "Main", "XPos", "11"));
        for (const auto& c : cases)
            EXPECT_EQ(fs::exists(dir / c.name), !(lockable && c.removed)) << c.name;
        EXPECT_TRUE(fs::is_directory(dir / subdirectory));
        EXPECT_TRUE(fs::exists(dir / "sub" / ("tarvello.INI.new-" + gone + "-0")));
    }
}

// Two processes writing 300 distinct keys each into the same section at the same time: every key
// is there at the end, the section only once.
TEST(ProfileFile, TwoWritersLoseNothing)
{
    PosixFileStore files;
    constexpr int kKeys = 300;
    const TempDir dir(TempDir::Backing::Memory);
    const fs::path file = dir / "tarvello.INI";
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            char go;
            ::close(start[1]);
            [[maybe_unused]] const ssize_t ignored = ::read(start[0], &go, 1); // returns at close
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "W" + std::to_string(w) + "_" + std::to_string(i);
                if (!writeProfileString(files, file, "Main", key, std::to_string(i * 7)))
                    ::_exit(1);
            }
            ::_exit(0);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t writer : writers) {
        const int status = reap(writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<std::string> keys;
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kKeys; ++i)
            keys.push_back("W" + std::to_string(w) + "_" + std::to_string(i));
    const std::string text = readFile(file);
    const auto values = findProfileValues(text, "Main", keys);
    int missing = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (values[k] != std::to_string(static_cast<int>(k % kKeys) * 7))
            ++missing;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(text.find("[Main]"), text.rfind("[Main]"));
}
