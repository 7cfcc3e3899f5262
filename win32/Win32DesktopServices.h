// The desktop services on Windows: the clipboard and the shell's opening of a web address.
#pragma once

#include "window/DesktopServices.h"

#include <windows.h>

namespace tarvello {

class Win32DesktopServices final : public DesktopServices {
public:
    Win32DesktopServices() = default;
    ~Win32DesktopServices() override;
    Win32DesktopServices(const Win32DesktopServices&) = delete;
    Win32DesktopServices& operator=(const Win32DesktopServices&) = delete;

    // Puts the text on the clipboard as CF_TEXT, 8-bit text ending in a NUL; Windows offers it
    // in the Unicode and OEM forms as well.
    bool setClipboardText(std::string_view text) override;
    // ShellExecuteA's "open" of the address, which hands it to the default web browser.
    void openWebAddress(std::string_view address) override;

private:
    // The clipboard belongs to a window: a message-only window of the services' own, so they
    // need none of the calculator's.
    HWND clipboardOwner();

    HWND m_owner = nullptr;
};

} // namespace tarvello
