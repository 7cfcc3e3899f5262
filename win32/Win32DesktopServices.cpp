#include "win32/Win32DesktopServices.h"

#include <shellapi.h>

#include <cstring>
#include <string>

namespace tarvello {

Win32DesktopServices::~Win32DesktopServices()
{
    if (m_owner != nullptr)
        DestroyWindow(m_owner);
}

HWND Win32DesktopServices::clipboardOwner()
{
    if (m_owner == nullptr)
        m_owner = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    return m_owner;
}

bool Win32DesktopServices::setClipboardText(std::string_view text)
{
    // Another program holding the clipboard open makes the copy do nothing.
    if (!OpenClipboard(clipboardOwner()))
        return false;
    EmptyClipboard();
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); memory != nullptr) {
        auto* bytes = static_cast<char*>(GlobalLock(memory));
        if (bytes != nullptr) {
            std::memcpy(bytes, text.data(), text.size());
            bytes[text.size()] = '\0';
            GlobalUnlock(memory);
        }
        // The clipboard owns the memory once it has taken it.
        if (bytes == nullptr || SetClipboardData(CF_TEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
    return true;
}

void Win32DesktopServices::openWebAddress(std::string_view address)
{
    // Whether a browser could be started is not reported: nothing is to be done about it.
    const std::string terminated(address);
    ShellExecuteA(GetDesktopWindow(), "open", terminated.c_str(), "", "", SW_SHOW);
}

} // namespace tarvello
