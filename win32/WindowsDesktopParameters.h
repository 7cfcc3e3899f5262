// The drag-full-windows setting of the Windows desktop.
#pragma once

#include "app/DesktopParameters.h"

namespace tarvello {

// SystemParametersInfoA's SPI_GETDRAGFULLWINDOWS and SPI_SETDRAGFULLWINDOWS.
class WindowsDesktopParameters final : public DesktopParameters {
public:
    bool readDragFullWindows(std::int32_t& value) override;
    void writeDragFullWindows(bool on, unsigned flags) override;
};

} // namespace tarvello
