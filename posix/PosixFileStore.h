// The file primitives on POSIX systems: the settings file's reads, atomic replacements and
// writers' lock (FileStore.h) with open, rename, fsync and flock.
#pragma once

#include "app/FileStore.h"

namespace tarvello {

// Every descriptor is opened close-on-exec and never becomes a controlling terminal; calls
// interrupted by a signal are retried.
//
// - readFile opens without blocking (a FIFO in the file's place does not stall it) and reads only
//   a regular file; for Purpose::Replace it opens the file for writing as well, which is how a
//   read-only file refuses the write.
// - replaceFile writes a new file "<name>.new-<pid>-<n>" beside the file (beside a link's
//   target), fsyncs it, renames it over the file and fsyncs the directory. A replacement takes the
//   old file's permission bits, set-user-ID and set-group-ID included, and, where the process is
//   privileged, its owner and group; otherwise the new file belongs to the process, as any write
//   by someone else would make it. A new file gets 0666 less the umask, new directories 0700.
// - lockWriters holds an exclusive flock on "<name>.lock" (created 0666 less the umask, never
//   followed through a symbolic link). A lock file that another user made, or one in a directory
//   the process may not write, is opened for reading and still locks. Once it holds the lock it
//   removes the temporary files that writers killed mid-write left beside the file: regular
//   files named exactly "<name>.new-<pid>-<n>" whose process no longer exists (kill(pid, 0)
//   fails with ESRCH). So killed writers leave at most one temporary file behind, which the next
//   write clears away. Without the lock nothing is removed.
class PosixFileStore final : public FileStore {
public:
    FileContent readFile(const std::string& file, Purpose purpose) override;
    bool replaceFile(const std::string& file, std::string_view text) override;
    std::unique_ptr<Lock> lockWriters(const std::string& file) override;
};

} // namespace tarvello
