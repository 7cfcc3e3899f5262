// The program's entry on Linux: the process-wide objects, start-up, the calculator window in
// the toolkit's event loop, shutdown. The program reads nothing from its command line and logs
// nothing.
#include "app/ErrorReporter.h"
#include "app/SettingsFile.h"
#include "app/Startup.h"
#include "posix/ConfigDirectory.h"
#include "posix/PosixFileStore.h"
#include "posix/TerminationSignals.h"
#include "qt/CalculatorView.h"
#include "qt/LinuxDesktopParameters.h"
#include "qt/QtDesktopServices.h"
#include "qt/QtWindowSurface.h"
#include "window/CalculatorWindow.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool g_toolkitReady = false;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Nothing is logged, so the toolkit's notices are dropped. A fatal message before the
// toolkit is up means there is no display to show the window on: the user gets one clear
// line and exit code 1, not an abort with a trace.
void handleToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    if (!g_toolkitReady) {
        const std::string x11 = environment("DISPLAY");
        const std::string wayland = environment("WAYLAND_DISPLAY");
        if (x11.empty() && wayland.empty())
            std::fputs("tarvello: no display to show the window on (DISPLAY and WAYLAND_DISPLAY "
                       "are not set)\n",
                       stderr);
        else
            std::fprintf(stderr, "tarvello: cannot open the display %s\n",
                         (x11.empty() ? wayland : x11).c_str());
        std::_Exit(1);
    }
    std::fprintf(stderr, "tarvello: %s\n", qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
}

} // namespace

int main()
{
    // The program reads nothing from its command line, and neither does the toolkit: its
    // options (-reverse, -style, -platform ...) would change the program from outside. Its
    // environment variables keep working. The toolkit is told the program's name, which names
    // its windows' class for the desktop (the desktop entry's StartupWMClass), however the
    // program was started.
    static char programName[] = "tarvello";
    int toolkitArgc = 1;
    char* toolkitArgv[] = {programName, nullptr};
    // Caught from the start, so that a signal during start-up too ends the program as a close.
    const int closeRequests = tarvello::watchTerminationSignals();

    qInstallMessageHandler(handleToolkitMessage);
    QApplication application(toolkitArgc, toolkitArgv);
    g_toolkitReady = true;
    // Wayland desktops find the window's icon and name through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("no.tarvello.Tarvello"));

    tarvello::ErrorReporter errors;
    tarvello::PosixFileStore files;
    tarvello::SettingsFile settings(files, tarvello::configDirectoryFromEnvironment().string());
    tarvello::LinuxDesktopParameters desktopParameters;
    tarvello::QtDesktopServices desktop;
    tarvello::Program program({errors, settings, desktopParameters});
    program.start();
    {
        tarvello::VatFields fields = tarvello::startFields();
        tarvello::CalculatorView view;
        tarvello::QtWindowSurface surface(view);
        tarvello::CalculatorWindow window(surface, fields, {desktop, settings, errors});
        surface.attach(window);
        // Asked to end from outside, the program ends as a close does: the placement is saved
        // first. Logging out, and the termination signals.
        QObject::connect(&application, &QGuiApplication::commitDataRequest, &view,
                         [&window] { window.closeRequested(); });
        std::unique_ptr<QSocketNotifier> terminations;
        if (closeRequests >= 0) {
            terminations = std::make_unique<QSocketNotifier>(closeRequests, QSocketNotifier::Read);
            QObject::connect(terminations.get(), &QSocketNotifier::activated, &view,
                             [&window, closeRequests] {
                                 if (tarvello::takeTerminationSignals(closeRequests))
                                     window.closeRequested();
                             });
        }

        window.open();
        if (!surface.isRunEnded())
            QApplication::exec();
        window.close();
    }
    return program.finish();
}
