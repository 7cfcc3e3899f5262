// The file primitives on Windows: the settings file's reads, atomic replacements and writers'
// lock (FileStore.h) with CreateFileW, FlushFileBuffers, ReplaceFileW, MoveFileExW and
// LockFileEx.
#pragma once

#include "app/FileStore.h"

namespace tarvello {

// Paths come in as UTF-8 (see FileStore.h) and are used as wide strings with the W functions, so
// any name the file system allows works; pathIn takes '\' and '/' as separators and a drive
// ("C:") as a directory of its own, and joins with '\'. No handle is inherited by a child
// process, and every file but the lock file is opened sharing reading, writing and deletion, so
// that a reader never stands in a writer's way. A new file's lines end with CR LF, as Windows
// writes text files (lineBreak); a file that has lines keeps its own line ends.
//
// - readFile reads only a regular file on a disk: a folder, a device ("NUL", "COM1") or a pipe
//   in the file's place is Unusable, and a device is never read from. A path through a missing
//   folder is Missing, one through a file is Unusable. For Purpose::Replace it opens the file
//   for writing as well, which is how a file with the read-only attribute (or one the user may
//   not write) refuses the write.
// - replaceFile writes a new file "<name>.new-<pid>-<n>" beside the file (beside a symbolic
//   link's target, the link staying), made with the old file's hidden, system, archive and
//   not-indexed attributes, flushes it with FlushFileBuffers, and puts it in the file's place in
//   one step: ReplaceFileW over an existing file, which gives the new file the old one's
//   security descriptor (its ACL), creation time and other streams as well, or fails and leaves
//   the old file; MoveFileExW with MOVEFILE_WRITE_THROUGH for a new one. The replaced file is
//   flushed after. A program that holds the file open without sharing its deletion (a virus
//   scanner, an indexer) is waited for a moment, no longer. A new file and its new folders get
//   the security their folder passes on to them.
// - lockWriters holds an exclusive LockFileEx lock on the first byte of "<name>.lock", which
//   excludes other handles in this process as well as other processes. A lock file that cannot
//   be opened for writing (read-only, or in a folder the user may not write) is opened for
//   reading and still locks. Once it holds the lock it removes the temporary files that writers
//   ended mid-write left beside the file: regular files named exactly "<name>.new-<pid>-<n>"
//   whose process has ended (or no longer exists). A process that cannot be asked (another
//   user's) counts as running. Without the lock nothing is removed.
//   The lock file is there only while writers use it: each opens it without sharing its
//   deletion and, having let go of the lock and closed it, removes it. Windows refuses that
//   removal while any other writer has the file open, holding the lock or waiting for it, so
//   the last one removes it, and no writer ever locks a file that is no longer the one at the
//   path (as would happen where an open file can be removed, as on POSIX systems). A writer that
//   opens it while another removes it tries again a moment later. A lock file left by a writer
//   that was ended while it held the lock goes with the next write; one that cannot be removed
//   (read-only, or in a folder the user may not write) stays, as it is.
class Win32FileStore final : public FileStore {
public:
    FileContent readFile(const std::string& file, Purpose purpose) override;
    bool replaceFile(const std::string& file, std::string_view text) override;
    std::unique_ptr<Lock> lockWriters(const std::string& file) override;
    std::string_view lineBreak() const override { return "\r\n"; }
    std::string pathIn(std::string_view directory, std::string_view name) const override;
};

} // namespace tarvello
