// TEMPORARY STAND-IN, to be removed when the Windows file primitives and settings folder land:
// just enough for the program to keep its settings file until then. Nothing else uses it;
// main.cpp hands it and its folder to SettingsFile.
#pragma once

#include "app/FileStore.h"

#include <filesystem>

namespace tarvello {

// Reads and replaces files with the standard library and MoveFileExW. Holds no writers' lock:
// the write goes ahead without one, as the interface allows where none can be had.
class TemporaryFileStore final : public FileStore {
public:
    FileContent readFile(const std::filesystem::path& file, Purpose purpose) override;
    bool replaceFile(const std::filesystem::path& file, std::string_view text) override;
    std::unique_ptr<Lock> lockWriters(const std::filesystem::path& file) override;
};

// %APPDATA%\Tarvello, or empty when APPDATA is not set.
std::filesystem::path temporarySettingsDirectory();

} // namespace tarvello
