// Profile files: reading, writing and removing a key, each one complete look at the file.
// Standard library only: the file is reached through the FileStore handed in (FileStore.h). How
// the text is read and changed is in ProfileText.h.
#pragma once

#include "app/FileStore.h"
#include "app/ProfileText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// Nothing is cached: every call reads the file as it is at that moment, so another program may
// change the file between two calls.
//
// Reading takes no lock and creates nothing. A missing file, a file that cannot be read and
// anything that is not a regular file (a directory, a FIFO, a device) read as an empty file.
//
// A write reads the file, changes its text and, where the text changed, replaces the file
// atomically (FileStore::replaceFile): a crash at any moment leaves the old text or the new one,
// never a mix, never an empty file; at worst a stray temporary file that nothing reads. The file
// keeps its permission bits; a symbolic link is followed and its target replaced. (On POSIX
// systems the temporary file is "<name>.new-<pid>-<n>" in the same directory, flushed to disk and
// renamed over the old file, which keeps its owner where the process may set it; the directory is
// flushed after. The next write removes the temporary files of writers killed mid-write, so at
// most one is ever left: posix/PosixFileStore.h.)
//
// The whole read-modify-write holds the writers' lock on "<name>.lock" beside the file
// (FileStore::lockWriters; an exclusive flock on POSIX systems), which is created for that (and
// kept on POSIX systems; on Windows the last writer removes it), so that two programs writing at
// once lose nothing of each other. Where the lock cannot be had (no lock file can be created, or
// the file system has no locks) the write goes ahead without it.
//
// A write that would change nothing leaves the file untouched, not even rewritten. A new file is
// created with the directories leading to it (on POSIX systems new directories get mode 0700,
// the file 0666 less the umask).
//
// Writes return true when the file holds what was asked afterwards (whether or not it had to be
// written) and false when the write was refused or failed: a line break in a name or value (see
// isStorableProfileEntry), a file or directory that may not be written, a directory where the
// file should be, a path component that is a file, a full disk. A failed write changes nothing.

// The file's text as reads see it: empty for a missing, unreadable or non-regular file. For
// looking up many keys in one look at the file with the functions of ProfileText.h.
std::string readProfileText(FileStore& files, const std::string& file);

// The value of `key` in `section` (see findProfileValue), or `defaultValue` when the file, the
// section or the key is missing; at most kProfileValueLimit characters either way.
std::string readProfileString(FileStore& files, const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

// Several keys of one section in a single look at the file (see findProfileValues).
std::vector<std::optional<std::string>> readProfileStrings(FileStore& files,
                                                           const std::string& file,
                                                           std::string_view section,
                                                           std::span<const std::string> keys);

// Stores `value` under `key` in `section`, creating file, section and key as needed (see
// withProfileValues for where new lines go and which line break they take).
bool writeProfileString(FileStore& files, const std::string& file, std::string_view section,
                        std::string_view key, std::string_view value);

// Stores several keys of one section in a single replacement of the file: all or none.
bool writeProfileStrings(FileStore& files, const std::string& file, std::string_view section,
                         std::span<const ProfileEntry> entries);

// Removes the first line of `key` in `section`. A missing key, section or file changes nothing
// and creates nothing.
bool removeProfileKey(FileStore& files, const std::string& file, std::string_view section,
                      std::string_view key);

} // namespace tarvello
