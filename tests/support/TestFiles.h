// Files and processes for the settings tests: temporary directories, whole-file reading and
// writing, fixtures, and child processes (optionally without root's privileges).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarvello::test {

namespace fs = std::filesystem;

// A fresh directory below the temporary directory, readable by every user (so that a child
// without privileges can reach it), removed with all it holds when the object goes.
class TempDir {
public:
    // Where the directory is made: below the temporary directory, or in memory (/dev/shm,
    // where there is one) for tests of many writes between processes, which test the processes
    // and not how long the disk takes to flush.
    enum class Backing { Disk, Memory };

    explicit TempDir(Backing backing = Backing::Disk);
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const fs::path& path() const { return m_path; }
    fs::path operator/(std::string_view name) const { return m_path / name; }

private:
    fs::path m_path;
};

// The file's bytes; empty when it cannot be read or is no regular file (a FIFO is never opened).
std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view bytes);
// The bytes of tests/fixtures/<name>.
std::string fixture(std::string_view name);
// The names in a directory, sorted, joined by " ".
std::string listDirectory(const fs::path& dir);

// Runs `body` in a child process and returns its exit code (128 + the signal when one ended
// it). With `unprivileged`, a child of root first becomes the user "nobody", so that file
// permissions bind it as they bind an ordinary user.
int runInChild(const std::function<int()>& body, bool unprivileged = false);

} // namespace tarvello::test
