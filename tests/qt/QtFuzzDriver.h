// The real Qt window, on the offscreen platform, driven by the window fuzzer as a keyboard and
// mouse user would drive it: key presses and clicks through Qt Test, pastes through the
// clipboard.
#pragma once

#include "support/WindowFuzz.h"

#include <memory>

namespace tarvello::test {

struct FuzzedWindow;

class QtFuzzDriver final : public fuzz::WindowDriver {
public:
    QtFuzzDriver();
    ~QtFuzzDriver() override;

    void open() override;
    void close() override;
    void perform(const fuzz::Action& action) override;
    fuzz::Screen screen() override;

private:
    std::unique_ptr<FuzzedWindow> m_window;
};

} // namespace tarvello::test
