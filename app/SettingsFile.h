// The settings file tarvello.INI: the window's placement between runs and the bookkeeping section.
// Standard library only: the file primitives and the directory are handed in.
#pragma once

#include "app/FileStore.h"
#include "window/PlacementStore.h"
#include "window/WindowPlacement.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// The keys of the settings file. A window's placement is kept in a section of its own (the
// calculator's is "Main") under these keys, in this order; the bookkeeping section holds the
// count and one key per entry, "Sectors_1" up to "Sectors_<count>".
inline constexpr std::array<std::string_view, 6> kPlacementKeys
    = {"Maximize", "Minimize", "XPos", "YPos", "Width", "Height"};
inline constexpr std::string_view kBookkeepingSection = "__Dont_Touch_Me__";
inline constexpr std::string_view kBookkeepingCountKey = "Sectors";
// The key of the bookkeeping entry numbered `number`, from 1: "Sectors_<number>".
std::string bookkeepingEntryKey(std::size_t number);
// The number of bookkeeping entries a count's text gives: the whole number modulo 65536.
std::uint16_t bookkeepingCount(std::string_view countText);

// The value of a position or size that is not known: the smallest 32-bit number. Written as a
// whole number it is "-2147483648"; read from the file it counts as a missing key.
inline constexpr std::int32_t kNoValue = INT32_MIN;

// One entry of the bookkeeping section: the text "FAMILY,ITEM,TYPE" of a key "Sectors_<n>".
//
// The entry is split at its first two commas: `family` is the text before the first, `item` the
// text between the first and the second, `type` all that follows the second, further commas
// included. `parts` says how many of the three the entry had (1 to 3: an entry without any comma
// is only a family), so that joining writes back the entry as it was read: "a" stays "a", "a,b"
// stays "a,b", "a,,c,d" stays "a,,c,d". Each part is cut to kPartLimit characters.
struct SectorEntry {
    static constexpr std::size_t kPartLimit = 99;

    std::string family;
    std::string item;
    std::string type;
    int parts = 3;

    static SectorEntry fromText(std::string_view text);
    // The parts joined by "," as the entry had them.
    std::string text() const;

    friend bool operator==(const SectorEntry&, const SectorEntry&) = default;
};

// A window's placement while it is saved or restored. kNoValue in x, y, w or h means unknown.
struct WindowState {
    std::int32_t x = kNoValue;
    std::int32_t y = kNoValue;
    std::int32_t w = kNoValue; // client-area width
    std::int32_t h = kNoValue; // client-area height
    bool maximized = false;
    bool minimized = false;
    bool valid = false; // a valid placement was read from the file: it is to be applied
};

// A whole number as the settings file reads it: leading blanks skipped, an optional "-", then
// digits up to the first other character ("12.7" gives 12, "3px" 3). Text without a digit right
// there (empty, "abc", "+5", "- 5") gives 0. Values beyond the 32-bit range are clamped to it, so
// anything below -2147483648 reads as kNoValue, the same as that number itself.
std::int32_t readWholeNumber(std::string_view text);

// The process-wide settings file. It is never held open: each operation is one or more complete
// reads or writes of the file (see ProfileFile.h), so other programs and other copies of this one
// may change it between two operations.
//
// No operation reports anything. A file that cannot be read reads as empty; a write that cannot
// be carried out (a read-only file or directory, a full disk, no directory to keep the file in)
// is dropped and changes nothing, so the next run finds the old values or none. The calculator's
// behaviour never depends on whether its placement could be kept.
//
// Every operation holds the object's lock for its whole duration, so that its reads and writes
// of the file are not interleaved with another thread's. The lock may be taken again by the
// thread that holds it: saveWindow removes a key through removeValue while it holds it.
class SettingsFile : public PlacementStore {
public:
    static constexpr std::size_t kFileNameLimit = 259;

    // Reads and writes through `files`, which must outlive the object. `directory` is where a
    // file named without a directory lives: the program's configuration directory
    // (posix/ConfigDirectory.h on Linux). Empty when there is none; then such a file is neither
    // read nor written, as if it could not be.
    SettingsFile(FileStore& files, std::string directory);

    // Takes the file name, cut to kFileNameLimit characters: a name such as "tarvello.INI" lives
    // in the directory given to the constructor, a name with a directory part ("/etc/x.INI",
    // "sub/x.INI") is a path used as it is, an empty name is no file. Then reads the bookkeeping
    // section "__Dont_Touch_Me__" in one look at the file: "Sectors" read as a whole number
    // modulo 65536 gives the count, then "Sectors_1" up to "Sectors_<count>" give the entries,
    // each missing one as "---Unknown---".
    void open(std::string_view fileName);

    // The key's text, even when it is empty; `defaultValue` when the file, section or key is
    // missing. At most 1023 characters.
    std::string readValue(std::string_view section, std::string_view key,
                          std::string_view defaultValue);
    // Stores the text (cut to 1023 characters), creating file, directory, section and key as
    // needed. A text or name holding a line break is refused and changes nothing.
    void writeValue(std::string_view section, std::string_view key, std::string_view text);
    // Removes the key; a missing key changes nothing and creates nothing.
    void removeValue(std::string_view section, std::string_view key);

    // Reads "Maximize", "Minimize", "XPos", "YPos", "Width" and "Height" from the section and
    // applies them to the window. Nothing is read further and nothing applied unless "Maximize"
    // is exactly "Yes" or "No" (trailing blanks aside). Then: a maximized window that should not be
    // is brought back to normal; the position is set where known (and where the desktop has
    // positions); the client size where known, if the frame is resizable; the window is
    // maximized if it should be and was not; last its minimized state is set.
    void restoreWindow(std::string_view section, WindowPlacement& window) override;

    // Writes "Maximize" and "Minimize" as "Yes" or "No", then "XPos", "YPos" (a window in the
    // normal state), "Width" and "Height" (in the normal state with a resizable frame) as whole
    // numbers, in this order; a value that is not known removes its key. Values in a row are
    // stored in one replacement of the file, so a placement is saved whole or not at all. On a
    // desktop without window positions "XPos" and "YPos" are left as they are in the file.
    void saveWindow(std::string_view section, WindowPlacement& window) override;

    // Writes the bookkeeping section back in one replacement of the file: "Sectors" as the
    // number of entries, then "Sectors_<n>" for each, and forgets the entries. Entry keys
    // numbered beyond the count stay as they are. Without a preceding open it does nothing.
    void close();

    // The bookkeeping entries read by open, until close.
    std::optional<std::vector<SectorEntry>> sectors() const;
    // The file this object reads and writes (empty before open).
    std::string path() const;

private:
    WindowState readWindowState(std::string_view section);

    std::string m_fileName;                            // FILENAME
    std::optional<std::vector<SectorEntry>> m_sectors; // SECTORS
    mutable std::recursive_mutex m_critSect;           // CRITSECT
    FileStore& m_files;
    const std::string m_directory;
    std::string m_path;
};

} // namespace tarvello
