// A window for the placement tests: holds its state and logs every change made to it.
#pragma once

#include "window/WindowPlacement.h"

#include <string>

namespace tarvello::test {

class FakeWindow : public WindowPlacement {
public:
    bool maximized = false;
    bool minimized = false;
    bool resizable = true;
    bool positions = true; // whether the desktop has window positions
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The changes in order, "setX 10, maximize, setMinimized 0"; empty when nothing was changed.
    std::string log;

    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isResizable() const override { return resizable; }
    bool hasPosition() const override { return positions; }
    std::int32_t x() const override { return left; }
    std::int32_t y() const override { return top; }
    std::int32_t clientWidth() const override { return width; }
    std::int32_t clientHeight() const override { return height; }

    void setX(std::int32_t value) override { note("setX", left = value); }
    void setY(std::int32_t value) override { note("setY", top = value); }
    void setClientWidth(std::int32_t value) override { note("setClientWidth", width = value); }
    void setClientHeight(std::int32_t value) override { note("setClientHeight", height = value); }
    void showNormal() override
    {
        maximized = false;
        note("showNormal");
    }
    void maximize() override
    {
        maximized = true;
        note("maximize");
    }
    void setMinimized(bool value) override
    {
        minimized = value;
        note("setMinimized", value ? 1 : 0);
    }

private:
    void note(const std::string& what) { log += (log.empty() ? "" : ", ") + what; }
    void note(const std::string& what, std::int32_t value)
    {
        note(what + " " + std::to_string(value));
    }
};

} // namespace tarvello::test
