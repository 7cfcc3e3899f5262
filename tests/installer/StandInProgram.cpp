// A stand-in for tarvello.exe in the installer test: a Windows GUI program that does nothing,
// so that the installer can be tested without the real window.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
