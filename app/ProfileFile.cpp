#include "app/ProfileFile.h"

namespace tarvello {

namespace {

using State = FileContent::State;

// One read-modify-write of the file under the writers' lock: `change` turns the present text
// (empty for a missing file) into the new one. `createMissing` false leaves a missing file
// missing.
template <typename Change>
bool changeFile(FileStore& files, const std::string& file, bool createMissing, const Change& change)
{
    if (!createMissing) {
        // A removal from a missing file must create nothing, not even the lock file and its
        // directory, so it looks before it locks.
        const State state = files.readFile(file, FileStore::Purpose::Replace).state;
        if (state != State::Read)
            return state == State::Missing;
    }

    const std::unique_ptr<FileStore::Lock> lock = files.lockWriters(file);
    const FileContent old = files.readFile(file, FileStore::Purpose::Replace);
    if (old.state == State::Unusable)
        return false;
    if (old.state == State::Missing && !createMissing)
        return true; // removed by another program since the first look

    const std::string text = change(std::string_view(old.text));
    if (old.state == State::Read && text == old.text)
        return true;
    return files.replaceFile(file, text);
}

} // namespace

std::string readProfileText(FileStore& files, const std::string& file)
{
    FileContent content = files.readFile(file, FileStore::Purpose::Read);
    return content.state == State::Read ? std::move(content.text) : std::string();
}

std::string readProfileString(FileStore& files, const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue)
{
    std::optional<std::string> value = findProfileValue(readProfileText(files, file), section, key);
    return value ? std::move(*value) : std::string(defaultValue.substr(0, kProfileValueLimit));
}

std::vector<std::optional<std::string>> readProfileStrings(FileStore& files,
                                                           const std::string& file,
                                                           std::string_view section,
                                                           std::span<const std::string> keys)
{
    return findProfileValues(readProfileText(files, file), section, keys);
}

bool writeProfileString(FileStore& files, const std::string& file, std::string_view section,
                        std::string_view key, std::string_view value)
{
    const ProfileEntry entries[] = {{std::string(key), std::string(value)}};
    return writeProfileStrings(files, file, section, entries);
}

bool writeProfileStrings(FileStore& files, const std::string& file, std::string_view section,
                         std::span<const ProfileEntry> entries)
{
    for (const ProfileEntry& entry : entries) {
        if (!isStorableProfileEntry(section, entry.key, entry.value))
            return false;
    }
    if (entries.empty())
        return true;
    return changeFile(files, file, true, [&](std::string_view text) {
        return withProfileValues(text, section, entries, files.lineBreak());
    });
}

bool removeProfileKey(FileStore& files, const std::string& file, std::string_view section,
                      std::string_view key)
{
    return changeFile(files, file, false,
                      [&](std::string_view text) { return withoutProfileKey(text, section, key); });
}

} // namespace tarvello
