// TEMPORARY STAND-IN: see TemporaryFileStore.h.
#include "win32/TemporaryFileStore.h"

#include <windows.h>

#include <string>

namespace tarvello {

namespace {

// Holds nothing, so the lock that lockWriters hands out keeps no other writer away.
class NoLock final : public FileStore::Lock {};

// Creates the directories leading to the file, one by one from the top.
void createDirectoriesFor(const std::wstring& file)
{
    // The search starts at index 3, past a root such as "C:\". For example, "C:\a\b\f.ini" creates
    // "C:\a" and then "C:\a\b", but never the file's own name. Failures are ignored, among them a
    // directory that already exists.
    for (std::size_t slash = file.find_first_of(L"\\/", 3); slash != std::wstring::npos;
         slash = file.find_first_of(L"\\/", slash + 1))
        CreateDirectoryW(file.substr(0, slash).c_str(), nullptr);
}

} // namespace

FileContent TemporaryFileStore::readFile(const std::filesystem::path& file, Purpose purpose)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {FileContent::State::Missing, {}};
    // A read-only file is Unusable only when the purpose is Replace, since it could be read but
    // not replaced.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
        || (purpose == Purpose::Replace && (attributes & FILE_ATTRIBUTE_READONLY) != 0))
        return {FileContent::State::Unusable, {}};
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {FileContent::State::Unusable, {}};
    FileContent content{FileContent::State::Read, {}};
    char buffer[4096];
    DWORD got = 0;
    // Appends 4096-byte pieces until ReadFile fails or reports zero bytes at the end of the file.
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.text.append(buffer, got);
    CloseHandle(handle);
    return content;
}

bool TemporaryFileStore::replaceFile(const std::filesystem::path& file, std::string_view text)
{
    const std::wstring target = file.wstring();
    createDirectoriesFor(target);
    // The temporary file sits beside the target so that MoveFileExW can rename it in place. The
    // process id keeps two processes from writing the same temporary file.
    const std::wstring temporary = target + L".tmp" + std::to_wstring(GetCurrentProcessId());
    const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok
        = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)
        && written == text.size() && FlushFileBuffers(handle);
    CloseHandle(handle);
    // On any failure the temporary file is removed and the target is left as it was.
    if (!ok
        || !MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<FileStore::Lock> TemporaryFileStore::lockWriters(const std::filesystem::path&)
{
    return std::make_unique<NoLock>();
}

std::filesystem::path temporarySettingsDirectory()
{
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // When APPDATA is unset or empty, the result is an empty path.
    if (appData == nullptr || *appData == L'\0')
        return {};
    return std::wstring(appData) + L"\\Tarvello";
}

} // namespace tarvello
