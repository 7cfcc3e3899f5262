// The calculator window's placement in layout units, for the settings file.
#pragma once

#include "qt/CalculatorView.h"
#include "window/WindowPlacement.h"

namespace tarvello {

// Reads and sets the window's position (the outer top-left corner of its frame, Qt's pos())
// and client size (Qt's size()) in the window's layout units, rounded to the nearest unit,
// and its maximized and minimized states. Works as well before the window is shown, so a
// saved placement is applied without the window first flashing elsewhere.
class ViewPlacement final : public WindowPlacement {
public:
    explicit ViewPlacement(CalculatorView& view) : m_view(view) {}

    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isResizable() const override { return true; }
    // A native Wayland session neither tells nor takes a window's position.
    bool hasPosition() const override;

    std::int32_t x() const override;
    std::int32_t y() const override;
    std::int32_t clientWidth() const override;
    std::int32_t clientHeight() const override;
    void setX(std::int32_t x) override;
    void setY(std::int32_t y) override;
    void setClientWidth(std::int32_t width) override;
    void setClientHeight(std::int32_t height) override;

    void showNormal() override;
    void maximize() override;
    void setMinimized(bool minimized) override;

private:
    CalculatorView& m_view;
};

} // namespace tarvello
