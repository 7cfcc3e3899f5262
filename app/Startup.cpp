#include "app/Startup.h"

namespace tarvello {

namespace {

// Announced to every window, but not kept in the user's profile: should the program never get
// to switch the setting back on (a crash, a forced end), the next logon has it as it was.
constexpr unsigned kChange = DesktopParameters::kAnnounceChange;

} // namespace

void Program::start()
{
    m_parts.errors.prepare();
    m_parts.settings.open(kSettingsFileName);
    m_parts.desktop.readDragFullWindows(m_savedDragFullWindows);
    if (m_savedDragFullWindows == 1)
        m_parts.desktop.writeDragFullWindows(false, kChange);
    m_started = true;
}

int Program::finish()
{
    if (!m_started || m_finished)
        return 0;
    m_finished = true;
    if (m_savedDragFullWindows == 1)
        m_parts.desktop.writeDragFullWindows(true, kChange);
    m_parts.settings.close();
    return 0;
}

} // namespace tarvello
