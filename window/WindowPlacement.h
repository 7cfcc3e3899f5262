// A top-level window's placement as the settings file sees it, in layout units.
#pragma once

#include <cstdint>

namespace tarvello {

// What the settings file needs of a window to save and restore its placement. Positions are
// the outer top-left corner of the frame, sizes the client area, both in the window's layout
// units (quarters of the average character width across, eighths of the character height
// down), rounded to the nearest unit.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    // Whether the frame has a sizing border; only then is the client size saved and applied.
    virtual bool isResizable() const = 0;
    // Whether the desktop lets a program read and set its windows' positions (a native Wayland
    // session does not); without it the position is neither saved nor applied.
    virtual bool hasPosition() const = 0;

    virtual std::int32_t x() const = 0;
    virtual std::int32_t y() const = 0;
    virtual std::int32_t clientWidth() const = 0;
    virtual std::int32_t clientHeight() const = 0;

    virtual void setX(std::int32_t x) = 0;
    virtual void setY(std::int32_t y) = 0;
    virtual void setClientWidth(std::int32_t width) = 0;
    virtual void setClientHeight(std::int32_t height) = 0;

    // Brings a maximized window back to its normal state.
    virtual void showNormal() = 0;
    virtual void maximize() = 0;
    // Minimizes, or brings a minimized window back; false on a window that is not minimized
    // changes nothing.
    virtual void setMinimized(bool minimized) = 0;
};

} // namespace tarvello
