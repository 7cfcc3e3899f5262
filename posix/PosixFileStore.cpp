#include "posix/PosixFileStore.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvello {

namespace {

namespace fs = std::filesystem;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    void assign(int fd)
    {
        reset();
        m_fd = fd;
    }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when closing reported an error (a delayed write error, for one).
    bool reset()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads an open regular file whole; false on a read error or when it is no regular file.
bool readAll(int fd, std::string& text)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    text.clear();
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates the missing directories leading to `file`, each with mode 0700. What cannot be created
// shows up when the file is opened.
void createDirectoriesFor(const fs::path& file)
{
    fs::path partial;
    const fs::path parent = file.parent_path();
    for (const fs::path& part : parent) {
        partial /= part;
        ::mkdir(partial.c_str(), 0700);
    }
}

// The file a write replaces: the path itself, or the target of a symbolic link so that the link
// stays. Empty when the link leads nowhere.
fs::path replacedFile(const fs::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return file;
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    fs::path target(resolved);
    std::free(resolved);
    return target;
}

// Writes `text` to a new temporary file beside `file`, flushed to disk, with the mode and the
// owner of the old file when there is one. Returns its path, or empty after a failure (nothing
// left behind).
fs::path writeTemporary(const fs::path& file, std::string_view text, const struct stat* old)
{
    // Unique within the process, as the process id is among processes.
    static std::atomic<unsigned> counter{0};
    fs::path temporary;
    Descriptor fd;
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = file;
        temporary += temporaryFileSuffix(static_cast<std::uint64_t>(::getpid()), counter++);
        // A new file gets 0666 less the umask, as any new file; a replacement starts private and
        // takes the old file's bits below.
        fd.assign(openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                               old ? 0600 : 0666));
        if (!fd.valid() && errno != EEXIST)
            return {};
    }
    if (!fd.valid())
        return {};
    bool written = writeAll(fd.get(), text);
    if (written && old) {
        written = ::fchmod(fd.get(), old->st_mode & 07777) == 0;
        if (written && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
            // Only a privileged process can give the file back to its owner; otherwise the new
            // file is ours, as a write by anyone else would make it.
            [[maybe_unused]] const int ignored = ::fchown(fd.get(), old->st_uid, old->st_gid);
            // Changing the owner clears the set-user-ID and set-group-ID bits.
            if (old->st_mode & (S_ISUID | S_ISGID))
                written = ::fchmod(fd.get(), old->st_mode & 07777) == 0;
        }
    }
    written = written && ::fsync(fd.get()) == 0;
    written = fd.reset() && written;
    if (!written) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

void flushDirectoryOf(const fs::path& file)
{
    const fs::path parent = file.parent_path();
    const Descriptor fd(
        openRetrying(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.valid())
        ::fsync(fd.get());
}

// The process id in the name of a temporary file of `fileName`; nullopt for any other name.
std::optional<pid_t> writerOfTemporary(std::string_view name, std::string_view fileName)
{
    if (!name.starts_with(fileName))
        return std::nullopt;
    const std::optional<std::uint64_t> writer = writerOfTemporaryFile(name.substr(fileName.size()));
    // A larger number is no process of this system; kill() would take it for another.
    if (!writer || *writer > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
        return std::nullopt;
    return static_cast<pid_t>(*writer);
}

// Removes the temporary files beside `file` that writers killed between making them and the
// rename left behind. Called only with the writers' lock held, so that no writer that holds the
// lock is half way through; a writer that could not have the lock may be, so a file whose writer
// still runs (or whose process id has since gone to another process) is kept.
void removeStaleTemporaries(const fs::path& file)
{
    const fs::path parent = file.parent_path();
    const int fd = openRetrying(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    DIR* const dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    const std::string fileName = file.filename().string();
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = writerOfTemporary(entry->d_name, fileName);
        if (!writer || ::kill(*writer, 0) == 0 || errno != ESRCH)
            continue;
        struct stat status {};
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The descriptor of the lock file; closing it releases the lock.
class WriterLock final : public FileStore::Lock {
public:
    explicit WriterLock(int fd) : m_fd(fd) {}

private:
    Descriptor m_fd;
};

} // namespace

FileContent PosixFileStore::readFile(const std::string& file, Purpose purpose)
{
    // O_NONBLOCK keeps a FIFO in the file's place from stalling the open.
    const int access = purpose == Purpose::Replace ? O_RDWR : O_RDONLY;
    const Descriptor fd(openRetrying(file.c_str(), access | O_NONBLOCK));
    FileContent content;
    if (!fd.valid()) {
        content.state
            = errno == ENOENT ? FileContent::State::Missing : FileContent::State::Unusable;
        return content;
    }
    content.state = FileContent::State::Read;
    if (!readAll(fd.get(), content.text)) {
        content.state = FileContent::State::Unusable;
        content.text.clear();
    }
    return content;
}

bool PosixFileStore::replaceFile(const std::string& file, std::string_view text)
{
    const fs::path target = replacedFile(file);
    if (target.empty())
        return false;
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists) {
        if (errno != ENOENT)
            return false;
        createDirectoriesFor(target);
    } else if (!S_ISREG(status.st_mode)) {
        return false;
    }
    const fs::path temporary = writeTemporary(target, text, exists ? &status : nullptr);
    if (temporary.empty())
        return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushDirectoryOf(target);
    return true;
}

std::unique_ptr<FileStore::Lock> PosixFileStore::lockWriters(const std::string& file)
{
    const fs::path target = replacedFile(file);
    if (target.empty())
        return std::make_unique<WriterLock>(-1);
    const std::string lockFile = target.string() + ".lock";
    const auto openLockFile
        = [&] { return openRetrying(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0666); };
    int fd = openLockFile();
    if (fd < 0 && errno == ENOENT) {
        // The first write of a new file: its directories are made here, so that even that
        // write holds the lock.
        createDirectoriesFor(target);
        fd = openLockFile();
    }
    // A lock file that another user made, or one in a directory we may not write, still locks.
    if (fd < 0)
        fd = openRetrying(lockFile.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd >= 0) {
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
        if (locked == 0)
            removeStaleTemporaries(target);
    }
    return std::make_unique<WriterLock>(fd);
}

} // namespace tarvello
