// The window fuzzer on the real Qt window, offscreen: tarvello_qt_window_fuzz [--seconds S]
// [--seed N] [--replay FILE [--trace]]. Prints each failing sequence, shrunk, and the figures
// of the run, or with --trace every step of the sequence replayed and the screen after it;
// exits with 1 when a sequence failed.
#include "QtFuzzDriver.h"

#include <QApplication>

#include <vector>

int main(int argc, char** argv)
{
    static char programName[] = "tarvello_qt_window_fuzz";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    int toolkitArgc = 3;
    char* toolkitArgv[] = {programName, platformOption, offscreen, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    tarvello::test::QtFuzzDriver driver;
    return tarvello::test::fuzz::fuzzMain(driver, argc, argv);
}
