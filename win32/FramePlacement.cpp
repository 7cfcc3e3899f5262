/*
 * Converts the window's placement between layout units and pixels, and holds a placement asked for
 * before the window is visible. While the window is hidden, moveTo and resizeClient write into a
 * Pending record, which starts from the window's current rectangle. frameRect and clientSize then
 * read that record back, so the getters report what was asked for; once the window is shown, both
 * read and write the window itself. The minimized and maximized flags likewise stand in for
 * IsIconic and IsZoomed while the window is hidden. showAsPlaced applies everything in one move
 * and one show, then clears all of the held state.
 */
#include "win32/FramePlacement.h"

#include "window/Placement.h"

#include <algorithm>

namespace tarvello {

FirstShow firstShow(std::optional<WORD> startupCommand, bool minimized, bool maximized)
{
    // Used only with a minimized show: restoring from minimized then goes to maximized, while a
    // plain maximized show needs no flag.
    const UINT restoreTo = maximized ? WPF_RESTORETOMAXIMIZED : 0;
    if (startupCommand) {
        switch (*startupCommand) {
        case SW_SHOWMINIMIZED: return {SW_SHOWMINIMIZED, restoreTo};
        // SW_MINIMIZE and SW_FORCEMINIMIZE also become SW_SHOWMINNOACTIVE, so the window comes up
        // minimized without taking activation; only SW_SHOWMINIMIZED activates it.
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
        case SW_FORCEMINIMIZE: return {SW_SHOWMINNOACTIVE, restoreTo};
        // Every other command, SW_SHOWMAXIMIZED and SW_HIDE included, leaves the choice to the
        // placement's own state.
        default: break;
        }
    }
    if (minimized)
        return {SW_SHOWMINIMIZED, restoreTo};
    if (maximized)
        return {SW_SHOWMAXIMIZED, 0};
    return {SW_SHOW, 0};
}

std::optional<WORD> startupShowCommand()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // Without STARTF_USESHOWWINDOW, wShowWindow carries no command from the starter.
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0)
        return std::nullopt;
    return startup.wShowWindow;
}

bool FramePlacement::isShown() const
{
    return IsWindowVisible(m_frame.handle()) != FALSE;
}

RECT FramePlacement::frameRect() const
{
    // Pending holds a client size, so the outer frame is derived from it. For example, a pending
    // 100, 50 with client 300 by 200, in a frame that needs 316 by 239, gives {100, 50, 416, 289}.
    if (m_pending && !isShown()) {
        const SIZE frame = m_frame.frameSizeFor(m_pending->width, m_pending->height);
        return {m_pending->x, m_pending->y, m_pending->x + frame.cx, m_pending->y + frame.cy};
    }
    RECT r{};
    GetWindowRect(m_frame.handle(), &r);
    return r;
}

SIZE FramePlacement::clientSize() const
{
    if (m_pending && !isShown())
        return {m_pending->width, m_pending->height};
    RECT r{};
    GetClientRect(m_frame.handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

FramePlacement::Pending& FramePlacement::pending()
{
    // On the first write, frameRect and clientSize still read the real window, because m_pending
    // is empty. So setting only x keeps the window's existing y, width and height.
    if (!m_pending) {
        const RECT frame = frameRect();
        const SIZE client = clientSize();
        m_pending = Pending{static_cast<int>(frame.left), static_cast<int>(frame.top),
                            static_cast<int>(client.cx), static_cast<int>(client.cy)};
    }
    return *m_pending;
}

void FramePlacement::moveTo(int x, int y)
{
    if (!isShown()) {
        // The second call finds the record already made.
        pending().x = x;
        pending().y = y;
        return;
    }
    SetWindowPos(m_frame.handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FramePlacement::resizeClient(int width, int height)
{
    if (!isShown()) {
        pending().width = width;
        pending().height = height;
        return;
    }
    const SIZE frame = m_frame.frameSizeFor(width, height);
    SetWindowPos(m_frame.handle(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FramePlacement::isMaximized() const
{
    return isShown() ? IsZoomed(m_frame.handle()) != FALSE : m_maximized;
}

bool FramePlacement::isMinimized() const
{
    return isShown() ? IsIconic(m_frame.handle()) != FALSE : m_minimized;
}

std::int32_t FramePlacement::x() const
{
    return m_frame.units().fromPixelsX(static_cast<int>(frameRect().left));
}

std::int32_t FramePlacement::y() const
{
    return m_frame.units().fromPixelsY(static_cast<int>(frameRect().top));
}

std::int32_t FramePlacement::clientWidth() const
{
    return m_frame.units().fromPixelsX(static_cast<int>(clientSize().cx));
}

std::int32_t FramePlacement::clientHeight() const
{
    return m_frame.units().fromPixelsY(static_cast<int>(clientSize().cy));
}

void FramePlacement::setX(std::int32_t x)
{
    // The current top is kept, so setX then setY on a hidden window both land in the same pending
    // record.
    moveTo(clampedPosition(m_frame.units().toPixelsX(x)), static_cast<int>(frameRect().top));
}

void FramePlacement::setY(std::int32_t y)
{
    moveTo(static_cast<int>(frameRect().left), clampedPosition(m_frame.units().toPixelsY(y)));
}

// A size saved smaller than the contents (by an earlier version, or by hand) opens at the
// contents' size, as the window could not be made smaller.
void FramePlacement::setClientWidth(std::int32_t width)
{
    const int pixels = clampedSize(m_frame.units().toPixelsX(width));
    // For example, a saved width of 150 pixels against a smallest client of 220 resizes to 220.
    resizeClient(std::max(pixels, static_cast<int>(m_frame.smallestClient().cx)),
                 static_cast<int>(clientSize().cy));
}

void FramePlacement::setClientHeight(std::int32_t height)
{
    const int pixels = clampedSize(m_frame.units().toPixelsY(height));
    resizeClient(static_cast<int>(clientSize().cx),
                 std::max(pixels, static_cast<int>(m_frame.smallestClient().cy)));
}

void FramePlacement::showNormal()
{
    // Only the maximized flag is cleared here; a pending minimized state stays.
    if (!isShown())
        m_maximized = false;
    else if (IsZoomed(m_frame.handle()))
        ShowWindow(m_frame.handle(), SW_RESTORE);
}

void FramePlacement::maximize()
{
    if (!isShown())
        m_maximized = true;
    else if (!IsZoomed(m_frame.handle()))
        ShowWindow(m_frame.handle(), SW_MAXIMIZE);
}

void FramePlacement::setMinimized(bool minimized)
{
    if (!isShown())
        m_minimized = minimized;
    else if (minimized)
        ShowWindow(m_frame.handle(), SW_MINIMIZE);
    else if (IsIconic(m_frame.handle()))
        ShowWindow(m_frame.handle(), SW_RESTORE);
}

void FramePlacement::showAsPlaced()
{
    const HWND frame = m_frame.handle();
    // The placement asked for (or the one the window has), whole on the screen, in one move.
    const RECT wanted = frameRect();
    const RECT placed = CalculatorFrame::onScreen(wanted);
    // A pending placement is always applied, even when it already fits the screen, because the
    // hidden window has not been given it yet.
    if (m_pending || !EqualRect(&placed, &wanted))
        SetWindowPos(frame, nullptr, placed.left, placed.top, placed.right - placed.left,
                     placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Cleared before the show, so that from here on every read and write goes to the window.
    m_pending.reset();
    const FirstShow show = firstShow(m_startupCommand, m_minimized, m_maximized);
    if (show.command == SW_SHOW) {
        ShowWindow(frame, SW_SHOW);
    } else {
        // The placement keeps the normal position and size that the window has now, for when
        // it is restored.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        // rcNormalPosition now holds the rectangle just set, so a restore returns there.
        GetWindowPlacement(frame, &placement);
        placement.showCmd = show.command;
        placement.flags = show.flags;
        SetWindowPlacement(frame, &placement);
    }
    // These flags only stand in while the window is hidden; from now on IsZoomed and IsIconic
    // answer.
    m_minimized = false;
    m_maximized = false;
    m_startupCommand.reset();
    // Paints the window at once instead of waiting for WM_PAINT to come through the queue.
    UpdateWindow(frame);
}

} // namespace tarvello
