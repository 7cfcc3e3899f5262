// The frame's size as the user and Windows change it: never smaller than its contents, and the
// client size in layout units kept across changes of DPI, to the pixel.
#include "ComApartmentTest.h"
#include "Win32TestWindow.h"
#include "window/ControlGeometry.h"
#include "window/WindowDefinition.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace tarvello;
using tarvello::test::OpenWindow;

namespace {

class Win32FrameSize : public tarvello::test::ComApartmentTest {};

SIZE clientOf(HWND frame)
{
    RECT r{};
    GetClientRect(frame, &r);
    return {r.right, r.bottom};
}

// The client area's size and every control's rectangle in it.
struct Layout {
    SIZE client{};
    std::array<RECT, kControls.size()> controls{};

    friend bool operator==(const Layout& a, const Layout& b)
    {
        if (a.client.cx != b.client.cx || a.client.cy != b.client.cy)
            return false;
        for (std::size_t i = 0; i < a.controls.size(); ++i) {
            if (!EqualRect(&a.controls[i], &b.controls[i]))
                return false;
        }
        return true;
    }
};

Layout layoutOf(const OpenWindow& w)
{
    Layout layout;
    layout.client = clientOf(w.frame.handle());
    for (const ControlDefinition& c : kControls) {
        RECT& r = layout.controls[static_cast<std::size_t>(c.number - 1)];
        GetWindowRect(w.control(c.number), &r);
        MapWindowPoints(nullptr, w.frame.handle(), reinterpret_cast<POINT*>(&r), 2);
    }
    return layout;
}

// Moves the window onto a monitor of another DPI as Windows does for a window aware of each
// monitor's DPI: the window is asked for its size at the new DPI (WM_GETDPISCALEDSIZE), or else
// scaled linearly, and handed that rectangle, its top-left corner where it was, with
// WM_DPICHANGED.
void moveToDpi(HWND frame, unsigned from, unsigned to)
{
    RECT r{};
    GetWindowRect(frame, &r);
    SIZE size{r.right - r.left, r.bottom - r.top};
    if (!SendMessageW(frame, WM_GETDPISCALEDSIZE, to, reinterpret_cast<LPARAM>(&size))) {
        size.cx = MulDiv(r.right - r.left, static_cast<int>(to), static_cast<int>(from));
        size.cy = MulDiv(r.bottom - r.top, static_cast<int>(to), static_cast<int>(from));
    }
    const RECT suggested{r.left, r.top, r.left + size.cx, r.top + size.cy};
    SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
}

} // namespace

// Moved back and forth between monitors of two scales ten times, the window comes back to the
// same client size and the same control rectangles, to the pixel, and its client area keeps
// its size in layout units on both.
TEST_F(Win32FrameSize, DpiRoundTripsKeepTheClientSizeAndEveryControl)
{
    const struct {
        unsigned from, to;
        int width, height; // the client size in layout units
    } cases[] = {
        {96, 144, kClientWidth, kClientHeight},
        {120, 168, kClientWidth, kClientHeight},
        {144, 96, 203, 171},
        {168, 120, kClientWidth, kClientHeight},
        {192, 96, kClientWidth, kClientHeight},
        {96, 192, 211, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " dpi, " << c.width << " x "
                                        << c.height << " units");
        OpenWindow w([&](WindowPlacement& placement) {
            placement.setClientWidth(c.width);
            placement.setClientHeight(c.height);
        });
        const HWND frame = w.frame.handle();
        ASSERT_EQ(w.frame.dpi(), USER_DEFAULT_SCREEN_DPI);
        if (c.from != w.frame.dpi())
            moveToDpi(frame, w.frame.dpi(), c.from);
        const auto expectUnitsKept = [&] {
            const LayoutUnits& u = w.frame.units();
            const SIZE client = clientOf(frame);
            EXPECT_EQ(client.cx, u.toPixelsX(c.width)) << w.frame.dpi() << " dpi";
            EXPECT_EQ(client.cy, u.toPixelsY(c.height)) << w.frame.dpi() << " dpi";
        };
        expectUnitsKept();
        const Layout before = layoutOf(w);
        std::vector<Layout> there;
        for (int trip = 1; trip <= 10; ++trip) {
            SCOPED_TRACE(trip);
            moveToDpi(frame, c.from, c.to);
            expectUnitsKept();
            there.push_back(layoutOf(w));
            EXPECT_TRUE(there.back() == there.front());
            moveToDpi(frame, c.to, c.from);
            expectUnitsKept();
            EXPECT_TRUE(layoutOf(w) == before);
        }
    }
}

// No control ever moves, so the frame cannot be made smaller than the client area it opens
// with, at any DPI: the limit Windows is given for sizing, and what a smaller size asked for
// gives. A larger size stays.
TEST_F(Win32FrameSize, NeverSmallerThanItsContents)
{
    for (const unsigned dpi : {96u, 120u, 144u, 168u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        OpenWindow w;
        const HWND frame = w.frame.handle();
        if (dpi != w.frame.dpi())
            moveToDpi(frame, w.frame.dpi(), dpi);
        const LayoutUnits& u = w.frame.units();
        const SIZE contents{u.toPixelsX(kClientWidth), u.toPixelsY(kClientHeight)};
        RECT outer{};
        GetWindowRect(frame, &outer);
        const SIZE border{(outer.right - outer.left) - clientOf(frame).cx,
                          (outer.bottom - outer.top) - clientOf(frame).cy};

        MINMAXINFO limits{};
        SendMessageW(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, contents.cx + border.cx);
        EXPECT_EQ(limits.ptMinTrackSize.y, contents.cy + border.cy);

        SetWindowPos(frame, nullptr, 0, 0, 40 + border.cx, 10 + border.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(clientOf(frame).cx, contents.cx);
        EXPECT_EQ(clientOf(frame).cy, contents.cy);
        SetWindowPos(frame, nullptr, 0, 0, contents.cx + 30 + border.cx, 10 + border.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(clientOf(frame).cx, contents.cx + 30);
        EXPECT_EQ(clientOf(frame).cy, contents.cy);
    }
}

// A size saved smaller than the contents (by an earlier version, or by hand) opens at the
// contents' size; the settings file gets that size back.
TEST_F(Win32FrameSize, SavedSizeSmallerThanTheContentsOpensAtThem)
{
    OpenWindow w([](WindowPlacement& placement) {
        placement.setClientWidth(26);
        placement.setClientHeight(8);
    });
    const LayoutUnits& u = w.frame.units();
    EXPECT_EQ(clientOf(w.frame.handle()).cx, u.toPixelsX(kClientWidth));
    EXPECT_EQ(clientOf(w.frame.handle()).cy, u.toPixelsY(kClientHeight));
    EXPECT_EQ(w.surface.placement().clientWidth(), kClientWidth);
    EXPECT_EQ(w.surface.placement().clientHeight(), kClientHeight);
}
