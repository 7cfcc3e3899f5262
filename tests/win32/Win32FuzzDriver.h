// The real Win32 window, under Wine on the run's display, driven by the window fuzzer as a
// keyboard and mouse user would drive it: keys and clicks posted to the thread's queue and
// delivered as the event loop delivers them, pastes through the clipboard.
#pragma once

#include "support/WindowFuzz.h"

#include <memory>

namespace tarvello::test {

struct OpenWindow;

class Win32FuzzDriver final : public fuzz::WindowDriver {
public:
    Win32FuzzDriver();
    ~Win32FuzzDriver() override;
    Win32FuzzDriver(const Win32FuzzDriver&) = delete;
    Win32FuzzDriver& operator=(const Win32FuzzDriver&) = delete;

    void open() override;
    void close() override;
    void perform(const fuzz::Action& action) override;
    fuzz::Screen screen() override;

private:
    std::unique_ptr<OpenWindow> m_window;
};

} // namespace tarvello::test
