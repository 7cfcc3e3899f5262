// The program's entry.
#include "CalculatorWindow.h"
#include "ErrorReporter.h"
#include "QtDesktopServices.h"

#include <QApplication>

namespace {

// Until the settings file is in: placements are neither kept nor restored.
class NoPlacements final : public tarvello::PlacementStore {
public:
    void restoreWindow(std::string_view, tarvello::WindowPlacement&) override {}
    void saveWindow(std::string_view, tarvello::WindowPlacement&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("no.tarvello.Tarvello"));
    tarvello::ErrorReporter errors;
    errors.prepare();
    tarvello::QtDesktopServices desktop;
    NoPlacements placements;
    tarvello::runMain({desktop, placements, errors});
    return 0;
}
