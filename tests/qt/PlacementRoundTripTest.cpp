// The window's placement kept in a real settings file (in a temporary directory) from one
// run to the next.
#include "QtPrinters.h"
#include "app/SettingsFile.h"
#include "posix/PosixFileStore.h"
#include "qt/CalculatorView.h"
#include "qt/QtWindowSurface.h"
#include "support/FakeDesktopServices.h"
#include "support/WindowFakes.h"
#include "window/CalculatorWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace tarvello;
using namespace tarvello::test;

namespace {

class PlacementRoundTrip : public ::testing::Test {
protected:
    std::filesystem::path config;

    void SetUp() override
    {
        config = std::filesystem::temp_directory_path()
            / ("tarvello-placement-" + std::to_string(::getpid()));
        std::filesystem::remove_all(config);
    }
    void TearDown() override { std::filesystem::remove_all(config); }

    // One run of the calculator: opens, lets `use` act on the open window, closes.
    void run(const std::function<void(CalculatorView&)>& use) const
    {
        FakeDesktopServices desktop;
        FakeProcedures procedures;
        PosixFileStore files;
        SettingsFile settings(files, config);
        settings.open("tarvello.INI");
        VatFields fields = startFields();
        CalculatorView view;
        QtWindowSurface surface(view);
        CalculatorWindow window(surface, fields, {desktop, settings, procedures});
        surface.attach(window);
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        use(view);
        window.close();
        settings.close();
    }
};

} // namespace

TEST_F(PlacementRoundTrip, NormalWindowReopensWhereItWasLeft)
{
    QPoint leftAt;
    QSize leftWith;
    run([&](CalculatorView& view) {
        view.move(123, 97);
        view.resize(300, 260);
        leftAt = view.pos();
        leftWith = view.size();
    });
    for (int again = 0; again < 3; ++again) { // no drift, run after run
        run([&](CalculatorView& view) {
            const LayoutUnits& u = view.units();
            // Within the rounding of one layout unit.
            EXPECT_LE(std::abs(view.pos().x() - leftAt.x()), u.toPixelsX(1));
            EXPECT_LE(std::abs(view.pos().y() - leftAt.y()), u.toPixelsY(1));
            EXPECT_LE(std::abs(view.width() - leftWith.width()), u.toPixelsX(1));
            EXPECT_LE(std::abs(view.height() - leftWith.height()), u.toPixelsY(1));
        });
    }
}

// The window cannot be made smaller than its contents, and a size saved smaller (by an earlier
// version, or by hand) opens at the size of the contents.
TEST_F(PlacementRoundTrip, NeverSmallerThanItsContents)
{
    QSize contents;
    run([&](CalculatorView& view) {
        contents = view.naturalClientSize();
        view.resize(40, 10);
        EXPECT_EQ(view.size(), contents);
        view.resize(contents.width() + 30, 10);
        EXPECT_EQ(view.size(), QSize(contents.width() + 30, contents.height()));
    });
    PosixFileStore files;
    SettingsFile settings(files, config);
    settings.open("tarvello.INI");
    settings.writeValue("Main", "Width", "20");
    settings.writeValue("Main", "Height", "8");
    settings.close();
    run([&](CalculatorView& view) { EXPECT_EQ(view.size(), contents); });
}

TEST_F(PlacementRoundTrip, MaximizedAndMinimizedStatesReturn)
{
    run([](CalculatorView& view) { view.setWindowState(Qt::WindowMaximized); });
    run([](CalculatorView& view) {
        EXPECT_TRUE(view.windowState() & Qt::WindowMaximized);
        view.setWindowState(Qt::WindowMinimized);
    });
    run([](CalculatorView& view) {
        EXPECT_TRUE(view.windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(view.windowState() & Qt::WindowMaximized);
    });
}
