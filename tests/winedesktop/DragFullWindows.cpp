// Prints the desktop's drag-full-windows setting as it is in force in this session: "1" (on) or
// "0" (off), as SPI_GETDRAGFULLWINDOWS gives it to any program started now. The profile's value
// (the registry) can differ: a change made for the session only is not written there.
//
// Usage: drag_full_windows.exe   (exit code 1 when the setting cannot be read)
#include <windows.h>

#include <cstdio>

int main()
{
    BOOL on = FALSE;
    if (!SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0)) {
        std::fprintf(stderr, "SPI_GETDRAGFULLWINDOWS failed: %lu\n", GetLastError());
        return 1;
    }
    std::printf("%d\n", on ? 1 : 0);
    return 0;
}
