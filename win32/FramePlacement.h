// The calculator window's placement in layout units, for the settings file.
#pragma once

#include "win32/CalculatorFrame.h"
#include "window/WindowPlacement.h"

#include <optional>

namespace tarvello {

// How a window first shows: a ShowWindow command, and the WINDOWPLACEMENT flags that go with it.
struct FirstShow {
    UINT command = SW_SHOW;
    UINT flags = 0;
    friend bool operator==(const FirstShow&, const FirstShow&) = default;
};

// The window's first show: in the state its placement asks for (normal, maximized, minimized,
// or minimized and maximized again when restored), unless the program was started to show
// minimized (the show command of its start-up information: a shortcut's "Run: Minimized",
// `start /min`), which it then is, not activated unless the command asks for that, and
// restored to the placement's state. Other start-up commands change nothing: the window has no
// maximize box, and is always shown.
FirstShow firstShow(std::optional<WORD> startupCommand, bool minimized, bool maximized);

// The show command the program was started with, if its starter gave one.
std::optional<WORD> startupShowCommand();

// Reads and sets the window's position (the outer top-left corner of its frame) and client
// size in the window's layout units, rounded to the nearest unit, and its maximized and
// minimized states. Works as well before the window is shown: the position, size and states
// asked for then are kept and given to the window by showAsPlaced() in one step, so a saved
// placement is applied without the window first showing elsewhere, and without a move and a
// layout for each value read from the settings file.
class FramePlacement final : public WindowPlacement {
public:
    explicit FramePlacement(CalculatorFrame& frame) : m_frame(frame) {}

    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isResizable() const override { return true; }
    bool hasPosition() const override { return true; }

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

    // The show command the program was started with, for the first show.
    void setStartupCommand(std::optional<WORD> command) { m_startupCommand = command; }
    // Shows the hidden window where it was asked to stand, moved (and shrunk only if it cannot
    // fit) so that it is whole on a monitor's work area (see CalculatorFrame::onScreen), in
    // the state asked for: normal, maximized, or minimized (and maximized again when it is
    // restored, if it was to be maximized too); minimized the first time if the program was
    // started so (see firstShow).
    void showAsPlaced();

private:
    bool isShown() const;
    RECT frameRect() const;
    SIZE clientSize() const;
    void moveTo(int x, int y);
    void resizeClient(int width, int height);

    // The normal placement asked for before the window is shown, in pixels: the frame's outer
    // top-left corner and the client size.
    struct Pending {
        int x, y, width, height;
    };
    Pending& pending();

    CalculatorFrame& m_frame;
    std::optional<Pending> m_pending; // asked for before the window is shown
    bool m_maximized = false;
    bool m_minimized = false;
    std::optional<WORD> m_startupCommand; // for the first show only
};

} // namespace tarvello
