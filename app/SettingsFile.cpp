#include "app/SettingsFile.h"

#include "app/ProfileFile.h"

#include <algorithm>

namespace tarvello {

namespace {

constexpr std::string_view kUnknownEntry = "---Unknown---";

// "Yes" and "No" are compared letter for letter, case included; only trailing blanks are ignored.
bool isWord(std::string_view text, std::string_view word)
{
    while (!text.empty() && isProfileBlank(text.back()))
        text.remove_suffix(1);
    return text == word;
}

} // namespace

std::string bookkeepingEntryKey(std::size_t number)
{
    return std::string(kBookkeepingCountKey) + "_" + std::to_string(number);
}

std::uint16_t bookkeepingCount(std::string_view countText)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(readWholeNumber(countText)));
}

SectorEntry SectorEntry::fromText(std::string_view text)
{
    SectorEntry entry;
    entry.parts = 1;
    const std::size_t first = text.find(',');
    entry.family = text.substr(0, std::min(first, kPartLimit));
    if (first == std::string_view::npos)
        return entry;
    text.remove_prefix(first + 1);
    entry.parts = 2;
    const std::size_t second = text.find(',');
    entry.item = text.substr(0, std::min(second, kPartLimit));
    if (second == std::string_view::npos)
        return entry;
    entry.parts = 3;
    entry.type = text.substr(second + 1, kPartLimit);
    return entry;
}

std::string SectorEntry::text() const
{
    std::string text = family;
    if (parts >= 2)
        text += "," + item;
    if (parts >= 3)
        text += "," + type;
    return text;
}

std::int32_t readWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isProfileBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    // Past 2^32 the exact magnitude no longer matters: it is clamped either way.
    constexpr std::int64_t kCeiling = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCeiling);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

SettingsFile::SettingsFile(FileStore& files, std::string directory)
    : m_files(files), m_directory(std::move(directory))
{}

void SettingsFile::open(std::string_view fileName)
{
    const std::lock_guard lock(m_critSect);
    m_fileName = std::string(fileName.substr(0, kFileNameLimit));
    m_path = m_files.pathIn(m_directory, m_fileName);
    m_sectors.emplace();

    // The count and the entries come from one look at the file, so that reading even 65535
    // entries takes time linear in the file's size.
    const std::string text = m_path.empty() ? std::string() : readProfileText(m_files, m_path);
    const std::uint16_t entries = bookkeepingCount(
        findProfileValue(text, kBookkeepingSection, kBookkeepingCountKey).value_or(std::string()));
    std::vector<std::string> keys;
    keys.reserve(entries);
    for (std::size_t n = 1; n <= entries; ++n)
        keys.push_back(bookkeepingEntryKey(n));
    for (const std::optional<std::string>& value :
         findProfileValues(text, kBookkeepingSection, keys))
        m_sectors->push_back(SectorEntry::fromText(value ? *value : kUnknownEntry));
}

std::string SettingsFile::readValue(std::string_view section, std::string_view key,
                                    std::string_view defaultValue)
{
    const std::lock_guard lock(m_critSect);
    if (m_path.empty())
        return std::string(defaultValue.substr(0, kProfileValueLimit));
    return readProfileString(m_files, m_path, section, key, defaultValue);
}

// The settings file's writes fail silently: the placement is a convenience, and nothing the user
// could do about a read-only or full disk is worth a message at start or end of the program. The
// profile layer has already made sure that a failed write changes nothing.
void SettingsFile::writeValue(std::string_view section, std::string_view key, std::string_view text)
{
    const std::lock_guard lock(m_critSect);
    if (!m_path.empty())
        writeProfileString(m_files, m_path, section, key, text);
}

void SettingsFile::removeValue(std::string_view section, std::string_view key)
{
    const std::lock_guard lock(m_critSect);
    if (!m_path.empty())
        removeProfileKey(m_files, m_path, section, key);
}

WindowState SettingsFile::readWindowState(std::string_view section)
{
    // All six keys in one look at the file: the placement is read as it stood at one moment.
    static const std::vector<std::string> keys(kPlacementKeys.begin(), kPlacementKeys.end());
    const auto values = m_path.empty() ? std::vector<std::optional<std::string>>(keys.size())
                                       : readProfileStrings(m_files, m_path, section, keys);
    auto value = [&](std::size_t i, std::string_view defaultValue) {
        return values[i] ? *values[i] : std::string(defaultValue);
    };
    WindowState state;
    const std::string maximize = value(0, "");
    if (isWord(maximize, "Yes"))
        state.maximized = true;
    else if (!isWord(maximize, "No"))
        return state; // anything else, "yes" included, means no valid placement
    state.minimized = isWord(value(1, ""), "Yes");
    const std::string noValue = std::to_string(kNoValue);
    state.x = readWholeNumber(value(2, noValue));
    state.y = readWholeNumber(value(3, noValue));
    state.w = readWholeNumber(value(4, noValue));
    state.h = readWholeNumber(value(5, noValue));
    state.valid = true;
    return state;
}

void SettingsFile::restoreWindow(std::string_view section, WindowPlacement& window)
{
    const std::lock_guard lock(m_critSect);
    const WindowState state = readWindowState(section);
    if (!state.valid)
        return;
    const bool wasMaximized = window.isMaximized();
    if (!state.maximized && wasMaximized)
        window.showNormal();
    // An unknown coordinate leaves the window where its layout put it.
    if (window.hasPosition()) {
        if (state.x != kNoValue)
            window.setX(state.x);
        if (state.y != kNoValue)
            window.setY(state.y);
    }
    if (window.isResizable()) {
        if (state.w != kNoValue)
            window.setClientWidth(state.w);
        if (state.h != kNoValue)
            window.setClientHeight(state.h);
    }
    if (state.maximized && !wasMaximized)
        window.maximize();
    window.setMinimized(state.minimized);
}

void SettingsFile::saveWindow(std::string_view section, WindowPlacement& window)
{
    const std::lock_guard lock(m_critSect);
    WindowState state;
    state.maximized = window.isMaximized();
    state.minimized = window.isMinimized();
    if (!state.maximized && !state.minimized) {
        if (window.hasPosition()) {
            state.x = window.x();
            state.y = window.y();
        }
        if (window.isResizable()) {
            state.w = window.clientWidth();
            state.h = window.clientHeight();
        }
    }
    // The keys go in this order; consecutive values are stored in one replacement of the
    // file, so a window closed in the normal state saves its whole placement or none of it.
    std::vector<ProfileEntry> values;
    const auto flush = [&] {
        if (!values.empty() && !m_path.empty())
            writeProfileStrings(m_files, m_path, section, values); // a failure changes nothing
        values.clear();
    };
    const auto writeNumber = [&](std::string_view key, std::int32_t value) {
        if (value != kNoValue) {
            values.push_back({std::string(key), std::to_string(value)});
            return;
        }
        flush();
        removeValue(section, key);
    };
    const auto& [maximize, minimize, xPos, yPos, width, height] = kPlacementKeys;
    values.push_back({std::string(maximize), state.maximized ? "Yes" : "No"});
    values.push_back({std::string(minimize), state.minimized ? "Yes" : "No"});
    // A desktop that keeps window positions to itself says nothing about them: the position
    // saved on a desktop that has them stays for the next run there.
    if (window.hasPosition()) {
        writeNumber(xPos, state.x);
        writeNumber(yPos, state.y);
    }
    writeNumber(width, state.w);
    writeNumber(height, state.h);
    flush();
}

void SettingsFile::close()
{
    const std::lock_guard lock(m_critSect);
    if (!m_sectors)
        return;
    std::vector<ProfileEntry> entries;
    entries.reserve(m_sectors->size() + 1);
    entries.push_back({std::string(kBookkeepingCountKey), std::to_string(m_sectors->size())});
    for (std::size_t n = 1; n <= m_sectors->size(); ++n)
        entries.push_back({bookkeepingEntryKey(n), (*m_sectors)[n - 1].text()});
    // All of the section in one replacement of the file: as if each key were written in turn,
    // but in time linear in the number of entries, and never half written.
    if (!m_path.empty())
        writeProfileStrings(m_files, m_path, kBookkeepingSection, entries);
    m_sectors.reset();
}

std::optional<std::vector<SectorEntry>> SettingsFile::sectors() const
{
    const std::lock_guard lock(m_critSect);
    return m_sectors;
}

std::string SettingsFile::path() const
{
    const std::lock_guard lock(m_critSect);
    return m_path;
}

} // namespace tarvello
