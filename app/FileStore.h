// The file primitives under the profile-file layer: reading a file whole, replacing its content
// in one step, and the lock that writers hold around a read-modify-write. Standard library only;
// each platform implements them (posix/PosixFileStore.h, win32/Win32FileStore.h), and the tests
// have one in memory.
//
// A path is text as the platform names files: on Linux the bytes of the name as they are, on
// Windows UTF-8 (a name holding a lone UTF-16 surrogate keeps it as that code unit's three-byte
// form, so that every name Windows can give goes there and back unchanged).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// A file's content as one read found it.
struct FileContent {
    enum class State {
        Read,     // `text` holds every byte of the file
        Missing,  // nothing stands at the path (or a link there leads nowhere)
        Unusable, // something stands there that cannot be read, or, read for replacing, may not
                  // be written: a directory, a FIFO, a device, a file without the permission, a
                  // path through something that is no directory
    };

    State state = State::Missing;
    std::string text; // empty unless Read
};

// A writer's temporary file stands beside the file it replaces, named after it with this suffix:
// ".new-<process id>-<n>", both numbers in plain decimal, n counting up within the process. A
// temporary file a killed writer left behind can so be told from one a running writer is making.
std::string temporaryFileSuffix(std::uint64_t process, std::uint64_t n);

// The process id in such a suffix, as temporaryFileSuffix writes it (digits without leading
// zeros, a process id above 0); nothing for any other text. With `ignoreCase` the ".new-" may be
// in either case, as on a file system that does not tell case apart.
std::optional<std::uint64_t> writerOfTemporaryFile(std::string_view suffix,
                                                   bool ignoreCase = false);

// An implementation may be used by several threads at once and reports failures only as the
// results below.
class FileStore {
public:
    // Whether a read is the first step of replacing the file.
    enum class Purpose { Read, Replace };

    // Holds the writers' lock of a file until it is destroyed.
    class Lock {
    public:
        virtual ~Lock() = default;
    };

    virtual ~FileStore() = default;

    // The file's whole content as it is at this moment. Never waits on a FIFO or a device in the
    // file's place. For Purpose::Replace, a file this process may not write (a read-only file) is
    // Unusable, so that a write that would be refused is refused before anything is made.
    virtual FileContent readFile(const std::string& file, Purpose purpose) = 0;

    // Replaces the file's content with `text` so that readers, and the disk after a crash at any
    // moment, find the old content or the new one, never a mix and never an empty file: the text
    // goes to a temporary file in the same directory, is flushed to the disk and takes the file's
    // place in one step, which is then made durable too. The file keeps its permission bits
    // (and, where the process may set it, its owner). A file that does not exist is created with
    // the directories leading to it, new directories private to the user. A symbolic link stays
    // and its target is replaced. False when this cannot be done (a read-only directory, a full
    // disk, something other than a regular file in the way); then the file is as it was, and no
    // temporary file is left.
    virtual bool replaceFile(const std::string& file, std::string_view text) = 0;

    // Takes the writers' lock of the file and holds it until the returned object goes; waits for
    // as long as another writer (in this process or another) holds it. The lock lives in a file
    // "<name>.lock" beside the file (beside a link's target), created with the directories
    // leading to it where missing. Where no lock can be had (no lock file can be created or
    // opened, or the file system has no locks) the object holds nothing and the write goes ahead
    // without it. Whether the lock file stays once no writer uses it is the platform's choice: it
    // may go only where a file that a writer has open cannot be removed (Windows). Where it can
    // (POSIX systems), a writer waiting on a lock file just removed and a writer that makes a new
    // one at the path would both go ahead, so there it stays.
    virtual std::unique_ptr<Lock> lockWriters(const std::string& file) = 0;

    // The line break that ends the lines of a new text file on this system: LF, where Windows
    // writes CR LF. A file that has lines already keeps its own.
    virtual std::string_view lineBreak() const { return "\n"; }

    // The path of the file `name` in `directory`. A name with a directory part of its own is a
    // path used as it is. Empty for an empty name, and for a bare name when `directory` is empty
    // (no directory known). Here a directory part is anything up to a '/'; Windows adds its own
    // separators and drives.
    virtual std::string pathIn(std::string_view directory, std::string_view name) const;
};

} // namespace tarvello
