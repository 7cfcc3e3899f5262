// The window fuzzer on the real Win32 window, under Wine: tarvello_win32_window_fuzz
// [--seconds S] [--seed N] [--replay FILE [--trace]]. Prints each failing sequence, shrunk, and
// the figures of the run, or with --trace every step of the sequence replayed and the screen
// after it; exits with 1 when a sequence failed.
#include "Win32FuzzDriver.h"

#include <objbase.h>

int main(int argc, char** argv)
{
    // COM, as the program has it, for the screen-reader names.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = 0;
    {
        tarvello::test::Win32FuzzDriver driver;
        exitCode = tarvello::test::fuzz::fuzzMain(driver, argc, argv);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
