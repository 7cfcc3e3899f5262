#include "app/Startup.h"

namespace tarvello {

int runProgram(const ProgramParts& parts)
{
    parts.errors.prepare();
    parts.settings.open(kSettingsFileName);

    std::int32_t savedDragFullWindows = 0; // stays 0 when the setting cannot be read
    parts.desktop.readDragFullWindows(savedDragFullWindows);
    constexpr unsigned kChange
        = DesktopParameters::kUpdateProfile | DesktopParameters::kAnnounceChange;
    if (savedDragFullWindows == 1)
        parts.desktop.writeDragFullWindows(false, kChange);

    parts.runCalculator();

    if (savedDragFullWindows == 1)
        parts.desktop.writeDragFullWindows(true, kChange);
    parts.settings.close();
    return 0;
}

} // namespace tarvello
