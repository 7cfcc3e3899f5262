// The calculator window on Win32 opened as the program opens it, with services that record and
// beeps that are counted, and worked as a user works it: keys and clicks posted to the thread's
// queue and delivered as the event loop delivers them, the clipboard filled from inside Wine.
#pragma once

#include "support/FakeDesktopServices.h"
#include "support/WindowFakes.h"
#include "win32/CalculatorFrame.h"
#include "win32/Win32WindowSurface.h"
#include "window/CalculatorWindow.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvello::test {

// Holds keys down in the thread's keyboard state, as GetKeyState sees them, while it lives.
class HeldKeys {
public:
    explicit HeldKeys(unsigned modifiers)
    {
        GetKeyboardState(m_saved.data());
        std::array<BYTE, 256> held = m_saved;
        for (const auto& [modifier, key] :
             {std::pair{Shift, VK_SHIFT}, std::pair{Control, VK_CONTROL},
              std::pair{Alt, VK_MENU}}) {
            if ((modifiers & modifier) != 0)
                held[static_cast<std::size_t>(key)] |= 0x80;
        }
        SetKeyboardState(held.data());
    }
    ~HeldKeys() { SetKeyboardState(m_saved.data()); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::array<BYTE, 256> m_saved{};
};

// Puts a text on the clipboard as CF_UNICODETEXT, as another program copies it.
inline void putOnClipboard(HWND owner, std::wstring_view text)
{
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
        auto* units = static_cast<wchar_t*>(GlobalLock(memory));
        std::memcpy(units, text.data(), text.size() * sizeof(wchar_t));
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

struct NotOpened {};

struct OpenWindow {
    FakeDesktopServices desktop;
    FakePlacementStore placements;
    FakeProcedures procedures;
    VatFields fields = startFields();
    int defaultBeeps = 0; // MessageBeep(MB_OK): a keystroke refused
    int simpleBeeps = 0;  // MessageBeep(0xFFFFFFFF): an entry refused
    AccessibilityServices accessibility;
    CalculatorFrame frame{GetModuleHandleW(nullptr), accessibility};
    Win32WindowSurface surface{frame, [this](UINT type) {
                                   if (type == MB_OK)
                                       ++defaultBeeps;
                                   else if (type == 0xFFFFFFFF)
                                       ++simpleBeeps;
                               }};
    CalculatorWindow window{surface, fields, {desktop, placements, procedures}};

    // `restore` applies the placement that the settings file would, before the window shows.
    explicit OpenWindow(std::function<void(WindowPlacement&)> restore = {})
    {
        placements.onRestore = std::move(restore);
        surface.attach(window);
        window.open();
        deliverWaiting();
    }
    // What a screen reader is told going to `services`.
    explicit OpenWindow(const AccessibilityServices& services) : accessibility(services)
    {
        surface.attach(window);
        window.open();
        deliverWaiting();
    }
    // Attached, but not yet opened: the test opens it.
    explicit OpenWindow(NotOpened) { surface.attach(window); }
    ~OpenWindow() { window.close(); }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    HWND control(int number) const { return frame.control(number); }
    int focus() const { return frame.numberOf(GetFocus()); }

    std::wstring text(int number) const
    {
        wchar_t text[256] = {};
        GetWindowTextW(control(number), text, 256);
        return text;
    }
    // An entry field's selection as [start, end).
    std::pair<DWORD, DWORD> selection(int number) const
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(control(number), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Where the focused field's cursor stands, as the character it stands in front of.
    DWORD cursor(int number) const
    {
        POINT caret{};
        GetCaretPos(&caret);
        const auto [start, end] = selection(number);
        const auto at = static_cast<DWORD>(SendMessageW(control(number), EM_POSFROMCHAR, start, 0));
        return start != end && static_cast<short>(LOWORD(at)) == caret.x ? start : end;
    }

    // Delivers every message waiting, as the event loop does.
    void deliverWaiting()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            surface.deliver(message);
    }
    // Delivers the messages that come until `done` holds, looking every 20 ms for at most
    // `milliseconds`; whether it held.
    bool deliverUntil(const std::function<bool()>& done, ULONGLONG milliseconds)
    {
        const ULONGLONG deadline = GetTickCount64() + milliseconds;
        while (!done()) {
            if (GetTickCount64() >= deadline)
                return false;
            Sleep(20);
            deliverWaiting();
        }
        return true;
    }
    // Presses a key (a virtual-key code) with the modifiers held, as the keyboard does: its
    // messages go to the control that has the focus when each is delivered. With Alt they are
    // system keys, Alt itself pressed first and released last.
    void pressKey(WPARAM key, unsigned modifiers = NoModifier)
    {
        const HeldKeys held(modifiers);
        const bool alt = (modifiers & Alt) != 0;
        const LPARAM context = alt ? LPARAM{1} << 29 : 0;
        const LPARAM up = LPARAM{3} << 30;
        if (alt && key != VK_MENU)
            post(WM_SYSKEYDOWN, VK_MENU, 1 | context);
        post(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | context);
        post(alt ? WM_SYSKEYUP : WM_KEYUP, key, 1 | context | up);
        // Released after another key, Alt comes up as a plain key.
        if (alt && key != VK_MENU)
            post(WM_KEYUP, VK_MENU, 1 | up);
    }
    // Characters as an input method delivers them: WM_CHAR alone.
    void typeCharacters(std::wstring_view typed)
    {
        for (wchar_t c : typed)
            post(WM_CHAR, c, 1);
    }
    // Characters typed on the keyboard: one that has a key of the keyboard layout as that key
    // (with Shift where it needs it), which TranslateMessage makes the character; any other as
    // an input method delivers it.
    void typeOnKeyboard(std::wstring_view typed)
    {
        for (wchar_t c : typed) {
            const SHORT key = VkKeyScanW(c);
            const unsigned shifts = HIBYTE(static_cast<WORD>(key));
            if (key == -1 || (shifts & ~1u) != 0)
                post(WM_CHAR, c, 1);
            else
                pressKey(LOBYTE(static_cast<WORD>(key)), (shifts & 1) != 0 ? Shift : NoModifier);
        }
    }
    // A click with the left button in the middle of a control: the button goes down, the
    // control takes the focus and everything that follows from it is delivered, then it comes
    // up.
    void click(int number)
    {
        RECT r{};
        GetClientRect(control(number), &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        PostMessageW(control(number), WM_LBUTTONDOWN, MK_LBUTTON, middle);
        deliverWaiting();
        PostMessageW(control(number), WM_LBUTTONUP, 0, middle);
        deliverWaiting();
    }

private:
    // Posts a message to the focused control (the frame when none has the focus) and delivers
    // what waits.
    void post(UINT message, WPARAM wParam, LPARAM lParam)
    {
        const HWND focus = GetFocus();
        PostMessageW(focus != nullptr ? focus : frame.handle(), message, wParam, lParam);
        deliverWaiting();
    }
};

} // namespace tarvello::test
