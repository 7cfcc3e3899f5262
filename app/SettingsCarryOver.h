// Carrying an earlier settings file over into the program's own, once: what a platform does
// where the settings file moved (on Windows, out of the Windows folder, where a normal user may
// not write, into the user's application data).
#pragma once

#include "app/FileStore.h"

#include <string>
#include <string_view>

namespace tarvello {

// The text of a new settings file holding what `earlierText` holds of the window placement
// (section "Main": the keys of kPlacementKeys) and of the bookkeeping section (the count, then
// the entries up to the count the settings file reads from it), each key that is there, with its
// value as the settings file reads it: reading the new text gives every one of these keys the
// value, or the absence, that reading the earlier text gives. Nothing else is copied. Empty when
// there is none of these keys. Its lines end with `lineBreak`.
std::string carriedOverSettings(std::string_view earlierText, std::string_view lineBreak = "\n");

// Creates `settingsFile` holding carriedOverSettings of `earlierFile`, in one replacement under
// the writers' lock, unless there is nothing to carry over or `settingsFile` is no longer
// missing (another copy of the program made it meanwhile): an existing file is never
// overwritten. `earlierFile` is only read. The new file's lines end as `files` ends a new file's.
// True when the file was created.
bool carryOverSettings(FileStore& files, const std::string& earlierFile,
                       const std::string& settingsFile);

} // namespace tarvello
