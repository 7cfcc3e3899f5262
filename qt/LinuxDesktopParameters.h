// The drag-full-windows setting on Linux desktops.
#pragma once

#include "app/DesktopParameters.h"

namespace tarvello {

// The Linux desktops have no drag-full-windows setting of their own (each window manager
// decides how windows are dragged): the setting reads as off, so nothing is ever changed.
class LinuxDesktopParameters final : public DesktopParameters {
public:
    bool readDragFullWindows(std::int32_t& value) override
    {
        value = 0;
        return true;
    }
    void writeDragFullWindows(bool, unsigned) override {}
};

} // namespace tarvello
