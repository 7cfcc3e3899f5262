#include "win32/Win32FileStore.h"

#include "win32/WindowsPaths.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace tarvello {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Every writer opens the lock file this way: while any handle of it is open, nobody can remove
// it (Windows refuses to delete a file that a handle does not share deletion on).
constexpr DWORD kShareAllButDeletion = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A kernel handle closed when it goes out of scope. Both "no handle" values of the API count as
// none: CreateFileW reports failure with INVALID_HANDLE_VALUE, OpenProcess with null.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    void assign(HANDLE handle)
    {
        reset();
        m_handle = handle;
    }
    // Closes now; false when closing reported an error.
    bool reset()
    {
        const HANDLE handle = m_handle;
        m_handle = nullptr;
        return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
    }

private:
    HANDLE m_handle;
};

// Opens without inheritance (no security attributes) and shares everything.
HANDLE openFile(const std::wstring& path, DWORD access, DWORD disposition,
                DWORD flags = FILE_ATTRIBUTE_NORMAL)
{
    return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
}

// The attributes of an open handle's file when it is a regular file (on a disk, and no folder).
std::optional<DWORD> regularFileAttributes(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(handle) != FILE_TYPE_DISK
        || ::GetFileInformationByHandle(handle, &information) == 0
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return information.dwFileAttributes;
}

// After an open failed because part of the path was not found: whether the nearest part of the
// path that exists is a folder, so that the file is merely missing, and not behind a file.
bool missingBelowAFolder(const std::wstring& file)
{
    for (std::wstring_view part = parentPath(file); part.size() > rootLength(part);
         part = parentPath(part)) {
        const DWORD attributes = ::GetFileAttributesW(std::wstring(part).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    return true;
}

FileContent::State stateAfterFailedOpen(const std::wstring& file, DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND
        || (error == ERROR_PATH_NOT_FOUND && missingBelowAFolder(file)))
        return FileContent::State::Missing;
    return FileContent::State::Unusable;
}

// Reads an open regular file whole; false on a read error.
bool readAll(HANDLE handle, std::string& text)
{
    text.clear();
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle, &size) != 0 && size.QuadPart > 0)
        text.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    while (true) {
        DWORD read = 0;
        if (::ReadFile(handle, buffer, sizeof buffer, &read, nullptr) == 0)
            return false;
        if (read == 0)
            return true;
        text.append(buffer, read);
    }
}

bool writeAll(HANDLE handle, std::string_view text)
{
    while (!text.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        DWORD written = 0;
        if (::WriteFile(handle, text.data(), chunk, &written, nullptr) == 0 || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// What stands at a path: nothing (or nothing yet, below folders), a regular file with its
// attributes, or anything else that a write may not replace.
struct Standing {
    enum class Kind { Nothing, RegularFile, Other };
    Kind kind;
    DWORD attributes = 0;
};

Standing standingAt(const std::wstring& path)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, to be told apart.
    const Handle handle(
        openFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!handle.valid())
        return {stateAfterFailedOpen(path, ::GetLastError()) == FileContent::State::Missing
                    ? Standing::Kind::Nothing
                    : Standing::Kind::Other};
    const std::optional<DWORD> attributes = regularFileAttributes(handle.get());
    if (!attributes)
        return {Standing::Kind::Other};
    return {Standing::Kind::RegularFile, *attributes};
}

// Creates the missing folders leading to `file`, outermost first, each with the security its
// parent passes on. What cannot be created shows up when the file is made.
void createFoldersFor(const std::wstring& file)
{
    std::vector<std::wstring> missing;
    for (std::wstring_view part = parentPath(file); part.size() > rootLength(part);
         part = parentPath(part)) {
        std::wstring folder(part);
        if (::GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
            break;
        missing.push_back(std::move(folder));
    }
    for (auto part = missing.rbegin(); part != missing.rend(); ++part)
        ::CreateDirectoryW(part->c_str(), nullptr);
}

// The file a write replaces: the path itself, or the final target of a symbolic link so that the
// link stays. Empty when the link leads nowhere.
std::wstring replacedFile(const std::wstring& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return file;
    const Handle handle(openFile(file, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!handle.valid())
        return {};
    std::wstring target(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle.get(), target.data(), static_cast<DWORD>(target.size()), VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < target.size()) {
            target.resize(length);
            return target;
        }
        target.resize(length); // the length asked for, terminating null included
    }
}

// Writes `text` to a new temporary file beside `file`, flushed to disk, made with the attributes
// of the old file (`oldAttributes`) that describe the file rather than its state. Returns its
// path, or empty after a failure (nothing left behind).
std::wstring writeTemporary(const std::wstring& file, std::string_view text, DWORD oldAttributes)
{
    // ReplaceFileW carries them over as well, but not every implementation does (Wine's does
    // not), and the file should not come out of a write visible, or indexed, when it was not.
    constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
        | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes
        = (oldAttributes & kCarried) != 0 ? oldAttributes & kCarried : FILE_ATTRIBUTE_NORMAL;
    // Unique within the process, as the process id is among running processes.
    static std::atomic<unsigned> counter{0};
    std::wstring temporary;
    Handle handle;
    for (int attempt = 0; attempt < 100 && !handle.valid(); ++attempt) {
        temporary = file;
        temporary += widenPath(temporaryFileSuffix(::GetCurrentProcessId(), counter++));
        // Not shared: nobody has any business with the file before it takes the old one's place.
        handle.assign(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    attributes, nullptr));
        if (!handle.valid() && ::GetLastError() != ERROR_FILE_EXISTS
            && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    if (!handle.valid())
        return {};
    bool written = writeAll(handle.get(), text) && ::FlushFileBuffers(handle.get()) != 0;
    written = handle.reset() && written;
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return {};
    }
    return temporary;
}

// ReplaceFileW, tried again for a moment while another program holds the file open without
// sharing its deletion: virus scanners and indexers open files briefly that way. A file that may
// not be replaced (read-only, or its security cannot be carried over) fails the first time
// already, or after that moment at worst.
bool replaceExisting(const std::wstring& file, const std::wstring& replacement)
{
    for (int attempt = 0;; ++attempt) {
        if (::ReplaceFileW(file.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr) != 0)
            return true;
        const DWORD error = ::GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
            || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
        if (!held || attempt == 9)
            return false;
        ::Sleep(10);
    }
}

// Makes the replacement durable: flushing the file commits its metadata, the rename included.
// Best effort: the replacement has happened either way.
void flushReplaced(const std::wstring& file)
{
    const Handle handle(openFile(file, GENERIC_WRITE, OPEN_EXISTING));
    if (handle.valid())
        ::FlushFileBuffers(handle.get());
}

// Names compare as the file system compares them: without regard to letter case.
bool sameName(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size()
        && ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

// The process id in the name of a temporary file of `fileName`; nullopt for any other name.
std::optional<DWORD> writerOfTemporary(std::wstring_view name, std::wstring_view fileName)
{
    if (name.size() < fileName.size() || !sameName(name.substr(0, fileName.size()), fileName))
        return std::nullopt;
    // The suffix is plain ASCII, or no temporary file's.
    std::string suffix;
    for (const wchar_t c : name.substr(fileName.size())) {
        if (c > 0x7F)
            return std::nullopt;
        suffix += static_cast<char>(c);
    }
    const std::optional<std::uint64_t> writer = writerOfTemporaryFile(suffix, true);
    if (!writer || *writer > MAXDWORD)
        return std::nullopt;
    return static_cast<DWORD>(*writer);
}

// Whether the process still runs. One that cannot be asked (another user's, or one with higher
// rights) counts as running; an ended one whose handle some program still holds has ended.
bool processRuns(DWORD pid)
{
    const Handle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process.valid())
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Removes the temporary files beside `file` that writers ended between making them and the
// replacement left behind. Called only with the writers' lock held, so that no writer that holds
// the lock is half way through; a writer that could not have the lock may be, so a file whose
// writer still runs (or whose process id has since gone to another process) is kept.
void removeStaleTemporaries(const std::wstring& file)
{
    const std::wstring pattern = file + L".new-*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::wstring_view fileName = fileNameOf(file);
    const std::wstring_view folder = parentPath(file);
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            != 0)
            continue;
        const std::optional<DWORD> writer = writerOfTemporary(found.cFileName, fileName);
        if (writer && !processRuns(*writer))
            ::DeleteFileW(joinPath(folder, found.cFileName).c_str());
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
}

// Opens the lock file for a writer, creating it (and the folders leading to it) where missing,
// without sharing its deletion. A lock file that cannot be opened for writing (read-only, or in
// a folder the user may not write) is opened for reading: it still locks. Another writer may be
// removing the file at this very moment: its deletion holds the file without sharing it, and a
// file whose deletion is pending cannot be opened (both access denied); the name is free a
// moment later, so the open is tried again a few times.
HANDLE openLockFile(const std::wstring& lockFile, const std::wstring& target)
{
    const auto open = [&](DWORD access, DWORD disposition) {
        return ::CreateFileW(lockFile.c_str(), access, kShareAllButDeletion, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    for (int attempt = 0;; ++attempt) {
        HANDLE handle = open(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_PATH_NOT_FOUND) {
            // The first write of a new file: its folders are made here, so that even that write
            // holds the lock.
            createFoldersFor(target);
            handle = open(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        }
        if (handle == INVALID_HANDLE_VALUE)
            handle = open(GENERIC_READ, OPEN_EXISTING);
        if (handle != INVALID_HANDLE_VALUE)
            return handle;
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(lockFile.c_str());
        const bool beingRemoved = error == ERROR_SHARING_VIOLATION
            || (error == ERROR_ACCESS_DENIED
                && (attributes == INVALID_FILE_ATTRIBUTES
                    || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0));
        if (!beingRemoved || attempt == 50)
            return INVALID_HANDLE_VALUE;
        ::Sleep(1);
    }
}

// The lock file's handle and whether it holds the lock. The lock is given up before the handle
// is closed, as the system releases the locks of a closed handle only in its own time; then the
// lock file is removed, which fails, leaving it for them, while any other writer has it open
// (holding the lock, or waiting for it).
class WriterLock final : public FileStore::Lock {
public:
    WriterLock() = default;
    WriterLock(HANDLE handle, std::wstring lockFile)
        : m_handle(handle), m_lockFile(std::move(lockFile))
    {
        m_locked = m_handle.valid()
            && ::LockFileEx(m_handle.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &m_range) != 0;
    }
    ~WriterLock() override
    {
        if (m_locked)
            ::UnlockFileEx(m_handle.get(), 0, 1, 0, &m_range);
        if (m_handle.valid()) {
            m_handle.reset();
            ::DeleteFileW(m_lockFile.c_str());
        }
    }

    bool locked() const { return m_locked; }

private:
    Handle m_handle;
    std::wstring m_lockFile;
    OVERLAPPED m_range{}; // the first byte
    bool m_locked = false;
};

} // namespace

FileContent Win32FileStore::readFile(const std::string& path, Purpose purpose)
{
    const std::wstring file = widenPath(path);
    const DWORD access = purpose == Purpose::Replace ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const Handle handle(openFile(file, access, OPEN_EXISTING));
    FileContent content;
    if (!handle.valid()) {
        content.state = stateAfterFailedOpen(file, ::GetLastError());
        return content;
    }
    // A device or a pipe is never read from: a read could wait for ever. A read-only file
    // refuses the open for writing on Windows, but not where the attribute is only advice (Wine
    // run by the superuser), so the attribute itself is asked as well.
    const std::optional<DWORD> attributes = regularFileAttributes(handle.get());
    const bool usable
        = attributes && (purpose == Purpose::Read || (*attributes & FILE_ATTRIBUTE_READONLY) == 0);
    content.state = FileContent::State::Read;
    if (!usable || !readAll(handle.get(), content.text)) {
        content.state = FileContent::State::Unusable;
        content.text.clear();
    }
    return content;
}

bool Win32FileStore::replaceFile(const std::string& file, std::string_view text)
{
    const std::wstring target = replacedFile(widenPath(file));
    if (target.empty())
        return false;
    const Standing standing = standingAt(target);
    if (standing.kind == Standing::Kind::Other)
        return false;
    const bool exists = standing.kind == Standing::Kind::RegularFile;
    if (!exists)
        createFoldersFor(target);
    const std::wstring temporary = writeTemporary(target, text, standing.attributes);
    if (temporary.empty())
        return false;
    bool replaced;
    if (exists)
        replaced = replaceExisting(target, temporary);
    else
        replaced = ::MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
            != 0;
    if (!replaced) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    if (exists)
        flushReplaced(target);
    return true;
}

std::unique_ptr<FileStore::Lock> Win32FileStore::lockWriters(const std::string& file)
{
    const std::wstring target = replacedFile(widenPath(file));
    if (target.empty())
        return std::make_unique<WriterLock>();
    std::wstring lockFile = target + L".lock";
    const HANDLE handle = openLockFile(lockFile, target);
    auto lock = std::make_unique<WriterLock>(handle, std::move(lockFile));
    if (lock->locked())
        removeStaleTemporaries(target);
    return lock;
}

std::string Win32FileStore::pathIn(std::string_view directory, std::string_view name) const
{
    // A separator, or a drive ("C:x.INI" is a file in the drive's current folder).
    const bool ownDirectory = name.find_first_of("\\/") != std::string_view::npos
        || (name.size() >= 2 && name[1] == ':');
    if (ownDirectory)
        return std::string(name);
    if (name.empty() || directory.empty())
        return {};
    return narrowPath(joinPath(widenPath(directory), widenPath(name)));
}

} // namespace tarvello
