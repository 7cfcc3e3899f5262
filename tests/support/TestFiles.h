// Files for the settings tests: temporary directories, whole-file reading and writing, fixtures
// and file identities, on POSIX systems and Windows alike.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvello::test {

namespace fs = std::filesystem;

// A fresh directory below the temporary directory, readable by every user (so that a child
// without privileges can reach it), removed with all it holds when the object goes, read-only
// files and directories included.
class TempDir {
public:
    // Where the directory is made: below the temporary directory, or in memory (/dev/shm,
    // where there is one; not on Windows) for tests of many writes between processes, which test
    // the processes and not how long the disk takes to flush.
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

// The path as the file interface takes it: UTF-8 on Windows, the bytes as they are elsewhere.
std::string pathText(const fs::path& path);

// The file's bytes; empty when it cannot be read or is no regular file (a FIFO is never opened).
std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view bytes);
// The bytes of tests/fixtures/<name>.
std::string fixture(std::string_view name);
// The names in a directory, sorted, joined by " ".
std::string listDirectory(const fs::path& dir);
// What tells the file apart from another file put in its place (its device and inode, or on
// Windows its volume and file index); empty when nothing is there.
std::string fileIdentity(const fs::path& file);

} // namespace tarvello::test
