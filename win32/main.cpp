// The program's entry on Windows: the process-wide objects, then the program itself
// (win32/CalculatorProgram.h). The program reads nothing from its command line and logs nothing.
#include "app/ErrorReporter.h"
#include "app/SettingsFile.h"
#include "win32/CalculatorProgram.h"
#include "win32/SettingsLocation.h"
#include "win32/Win32DesktopServices.h"
#include "win32/Win32FileStore.h"
#include "win32/WindowsDesktopParameters.h"

#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // COM serves the shell's opening of the web address and the screen-reader annotations.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    tarvello::ErrorReporter errors;
    tarvello::Win32FileStore files;
    // %APPDATA%\Tarvello, with what an earlier tarvello.INI in the Windows folder held carried
    // over once.
    tarvello::SettingsFile settings(files, tarvello::settingsFolderOfThisUser(files));
    tarvello::WindowsDesktopParameters desktopParameters;
    tarvello::Win32DesktopServices desktop;
    const int exitCode
        = tarvello::runCalculatorProgram({errors, settings, desktopParameters}, desktop);

    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
