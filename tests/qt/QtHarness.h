// The calculator window on Qt's offscreen platform, wired as the program wires it, with
// recording fakes for everything it is handed and a counter for the bell.
#pragma once

#include "qt/CalculatorView.h"
#include "qt/QtWindowSurface.h"
#include "support/FakeDesktopServices.h"
#include "support/WindowFakes.h"
#include "window/CalculatorWindow.h"

namespace tarvello::test {

struct QtHarness {
    FakeDesktopServices desktop;
    FakePlacementStore placements;
    FakeProcedures procedures;
    int bells = 0;
    VatFields fields = startFields();
    CalculatorView view;
    QtWindowSurface surface{view, [this] { ++bells; }};
    CalculatorWindow window{surface, fields, {desktop, placements, procedures}};

    QtHarness() { surface.attach(window); }
    QtHarness(const QtHarness&) = delete;
    QtHarness& operator=(const QtHarness&) = delete;
};

} // namespace tarvello::test
