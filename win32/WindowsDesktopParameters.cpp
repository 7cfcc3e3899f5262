/*
 * Reads and writes the desktop's drag-full-windows setting through SystemParametersInfoA. A failed
 * read returns false and leaves `value` as it was.
 */
#include "win32/WindowsDesktopParameters.h"

#include <windows.h>

namespace tarvello {

bool WindowsDesktopParameters::readDragFullWindows(std::int32_t& value)
{
    BOOL setting = FALSE;
    if (!SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &setting, 0))
        return false;
    value = static_cast<std::int32_t>(setting);
    return true;
}

void WindowsDesktopParameters::writeDragFullWindows(bool on, unsigned flags)
{
    // kAnnounceChange asks Windows to broadcast the change to the other windows.
    const UINT change = (flags & kAnnounceChange) != 0 ? SPIF_SENDCHANGE : 0;
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, on ? TRUE : FALSE, nullptr, change);
}

} // namespace tarvello
