/*
 * Temporary directories and whole-file helpers for the tests. TempDir makes a fresh directory when
 * constructed, in /dev/shm when memory backing is asked for and usable. When destroyed, it gives
 * permissions back below the directory and removes everything there. The free functions read and
 * write whole files, load fixtures, and list a directory as sorted names. They also identify a
 * file by device and inode, or by volume and file index, with an empty result where something
 * cannot be read.
 */
#include "support/TestFiles.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <random>

#include <windows.h>
#else
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvello::test {

namespace {

#ifdef _WIN32
// A new directory of a random name; create_directory makes it only where nothing stands yet.
fs::path makeDirectory(const fs::path& parent, const char* prefix)
{
    std::random_device seed;
    std::mt19937 random(seed());
    // A name that already exists makes create_directory return false, so a clash moves on to a new
    // random name. This is tried up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = parent / (prefix + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(dir, error))
            return dir;
    }
    throw std::runtime_error("cannot create a directory in " + parent.string());
}

// Clears the read-only attribute of everything below `dir` (Windows refuses to remove a
// read-only file), so that a test that set it can be cleaned up.
void openUp(const fs::path& dir)
{
    std::error_code ignored;
    // Errors are ignored so that one entry that cannot be changed does not stop the rest.
    for (auto it = fs::recursive_directory_iterator(dir, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
}
#else
fs::path makeDirectory(const fs::path& parent, const char* prefix)
{
    // mkdtemp replaces the six trailing X characters in place, so the pattern must be a writable
    // string.
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a directory in " + parent.string());
    // mkdtemp gives only the owner access; 0755 lets other users enter and read the directory.
    fs::permissions(pattern, fs::perms(0755));
    return pattern;
}

// Gives back every permission below `dir`, so that a test that took some away can be cleaned up.
void openUp(const fs::path& dir)
{
    std::error_code ignored;
    // The top directory comes first, because the iterator cannot list a directory that lacks read
    // and execute permission.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(dir, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Only directories matter: removing an entry needs write permission on the directory that
        // holds it. Symbolic links are skipped so that nothing outside the tree is changed.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}
#endif

} // namespace

TempDir::TempDir(Backing backing)
{
    fs::path base = fs::temp_directory_path();
#ifndef _WIN32
    std::error_code ignored;
    // /dev/shm is used only when it is a directory this process can write to; otherwise the system
    // temporary directory stays.
    if (backing == Backing::Memory && fs::is_directory("/dev/shm", ignored)
        && ::access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
#else
    static_cast<void>(backing);
#endif
    m_path = makeDirectory(base, "tarvello-case-");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Permissions are restored first, so that a directory a test locked is still removed.
    openUp(m_path);
    fs::remove_all(m_path, ignored);
}

std::string pathText(const fs::path& path)
{
    // The u8string gives UTF-8 bytes for any path, not the narrow encoding of the system.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string readFile(const fs::path& file)
{
    std::error_code error;
    // A missing file, or anything other than a regular file, reads as empty, just like an empty
    // file.
    if (!fs::is_regular_file(file, error))
        return {};
    std::ifstream in(file, std::ios::binary);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return {};
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the string if the file came out shorter than file_size reported.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void writeFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state covers both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string fixture(std::string_view name)
{
    const fs::path file = fs::path(TARVELLO_FIXTURES_DIR) / name;
    // Unlike readFile, a missing fixture throws instead of reading as empty.
    if (!fs::exists(file))
        throw std::runtime_error("no fixture " + file.string());
    return readFile(file);
}

std::string listDirectory(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        names.push_back(entry.path().filename().string());
    // Sorting makes the result independent of directory order, such as "a b c". An empty or
    // unreadable directory gives "".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::string fileIdentity(const fs::path& file)
{
#ifdef _WIN32
    // FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened as well. The share flags keep the open
    // from getting in the way of others using the file.
    const HANDLE handle = ::CreateFileW(
        file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known)
        return {};
    return std::to_string(information.dwVolumeSerialNumber) + ":"
        + std::to_string(information.nFileIndexHigh) + ":"
        + std::to_string(information.nFileIndexLow);
#else
    struct stat status {};
    // lstat describes a symbolic link itself, not its target. Two paths with the same text are the
    // same file, as hard links are.
    if (::lstat(file.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
#endif
}

} // namespace tarvello::test
