// The desktop's drag-full-windows setting (a dragged window shows its whole content), which
// the program switches off while it runs.
#pragma once

#include <cstdint>

namespace tarvello {

class DesktopParameters {
public:
    // Flags of a change: announce it to every window. (It is never kept in the user's profile,
    // so that a program ended by force leaves the desktop as it was at the next logon.)
    static constexpr unsigned kAnnounceChange = 0x2;

    virtual ~DesktopParameters() = default;

    // Reads the setting into `value` (1 on, 0 off). Returns false, leaving `value` as it was,
    // when the setting cannot be read.
    virtual bool readDragFullWindows(std::int32_t& value) = 0;
    // Switches the setting on or off; what came of it is not reported.
    virtual void writeDragFullWindows(bool on, unsigned flags) = 0;
};

} // namespace tarvello
