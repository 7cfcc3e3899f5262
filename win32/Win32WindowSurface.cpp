#include "win32/Win32WindowSurface.h"

#include "win32/WideText.h"

namespace tarvello {

namespace {

Key keyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN: return Key::Enter; // the main Enter key and the keypad's
    case VK_ESCAPE: return Key::Escape;
    case VK_TAB: return Key::Tab;
    case VK_F4: return Key::F4;
    default: return Key::Other;
    }
}

// The keyboard cues a key shows, as a dialog shows them: the focus rectangles once a key moves
// the focus or reaches a control, and with Alt the access keys' underlines too. Keys typed into
// a field show none (showing the cues repaints every control that has them).
WORD cuesShownBy(const MSG& message)
{
    if (message.message == WM_SYSKEYDOWN)
        return UISF_HIDEFOCUS | UISF_HIDEACCEL;
    switch (message.wParam) {
    case VK_TAB:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: return UISF_HIDEFOCUS;
    default: return 0;
    }
}

unsigned modifiersOf(const MSG& message)
{
    unsigned result = NoModifier;
    if (GetKeyState(VK_SHIFT) < 0)
        result |= Shift;
    if (GetKeyState(VK_CONTROL) < 0)
        result |= Control;
    // A system key comes with Alt held, as its context bit says.
    if (GetKeyState(VK_MENU) < 0
        || (message.message == WM_SYSKEYDOWN && (message.lParam & (LPARAM{1} << 29)) != 0))
        result |= Alt;
    return result;
}

} // namespace

Win32WindowSurface::Win32WindowSurface(CalculatorFrame& frame, Beep beep)
    : m_frame(frame), m_beep(std::move(beep)), m_placement(frame)
{}

Win32WindowSurface::~Win32WindowSurface()
{
    m_frame.setReports({});
}

void Win32WindowSurface::attach(CalculatorWindow& window, std::function<void()> finishProgram)
{
    m_window = &window;
    CalculatorFrame::Reports reports;
    reports.buttonPressed = [&window](int control) { window.buttonPressed(control); };
    reports.radioTurnedOn = [&window](int control) { window.radioTurnedOn(control); };
    reports.entryLeft = [this, &window](int control, int to) {
        window.entryLeft(control, entryText(control), to);
    };
    reports.keystrokeRefused = [&window](int control) { window.keystrokeRefused(control); };
    reports.closeRequested = [&window] { window.closeRequested(); };
    reports.sized = [&window] { window.sized(); };
    reports.sessionEnded = [&window, finish = std::move(finishProgram)] {
        // Logging off or shutting down ends the program as a close does, and the whole of it
        // before this returns: the placement saved, the program's shutdown done. The event loop
        // ends afterwards, and closing and finishing again do nothing more.
        window.closeRequested();
        window.close();
        if (finish)
            finish();
    };
    reports.workDue = [this] { runDueWork(); };
    m_frame.setReports(std::move(reports));
}

bool Win32WindowSurface::isInWindow(HWND window) const
{
    return window != nullptr
        && (window == m_frame.handle() || IsChild(m_frame.handle(), window) != FALSE);
}

void Win32WindowSurface::showKeyboardCues(WORD cues)
{
    cues &= static_cast<WORD>(~m_cuesShown);
    if (cues == 0)
        return;
    m_cuesShown |= cues;
    SendMessageW(m_frame.handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
}

void Win32WindowSurface::deliver(MSG& message)
{
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && m_window != nullptr
        && isInWindow(message.hwnd)) {
        showKeyboardCues(cuesShownBy(message));
        const unsigned modifiers = modifiersOf(message);
        const Key key = keyOf(message.wParam);
        if (key != Key::Other && m_window->keyPressed(key, modifiers))
            return;
        // Alt with a letter: an access key. One the window takes makes no WM_SYSCHAR, which
        // would look for a menu and beep.
        if (message.message == WM_SYSKEYDOWN && message.wParam >= 'A' && message.wParam <= 'Z'
            && m_window->keyPressed(Key::Letter, modifiers, static_cast<char>(message.wParam)))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

std::string Win32WindowSurface::entryText(int control) const
{
    return narrow(m_frame.entry(control)->text());
}

void Win32WindowSurface::setEntryText(int control, std::string_view text)
{
    m_frame.entry(control)->setText(widen(text));
}

bool Win32WindowSurface::isEntryChanged(int control) const
{
    return m_frame.entry(control)->isModified();
}

void Win32WindowSurface::selectAll(int control)
{
    m_frame.entry(control)->selectWhole();
}

void Win32WindowSurface::setResultText(int control, std::string_view text)
{
    SetWindowTextW(m_frame.control(control), widen(text).c_str());
}

void Win32WindowSurface::setRadioOn(int control)
{
    m_frame.setRadioOn(control);
}

void Win32WindowSurface::setAccessibleName(int control, std::string_view name)
{
    m_frame.accessibleNames().setName(m_frame.control(control), widen(name));
}

void Win32WindowSurface::setAccessibleDescription(int control, std::string_view description)
{
    m_frame.accessibleNames().setDescription(m_frame.control(control), widen(description));
}

void Win32WindowSurface::announce(std::string_view text, Announcement kind)
{
    switch (kind) {
    case Announcement::Results:
        // The result fields speak for themselves: the text would only say them twice.
        m_frame.announceResults();
        break;
    case Announcement::Refusal: m_frame.announceUrgently(widen(text)); break;
    }
}

void Win32WindowSurface::setFocus(int control)
{
    SetFocus(m_frame.control(control));
}

int Win32WindowSurface::focusedControl() const
{
    return m_frame.numberOf(GetFocus());
}

void Win32WindowSurface::showPressed(int control)
{
    m_frame.showPressed(control);
}

void Win32WindowSurface::defaultBeep()
{
    m_beep(MB_OK);
}

void Win32WindowSurface::simpleBeep()
{
    m_beep(0xFFFFFFFF);
}

void Win32WindowSurface::showRefusal(int control)
{
    m_frame.entry(control)->showRefusal();
}

void Win32WindowSurface::show()
{
    // A plain window starts with the focus rectangles and access keys' underlines shown; as a
    // dialog does, the window hides them unless the keyboard was used last (or the desktop
    // always shows them), until a key shows them.
    SendMessageW(m_frame.handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
    m_placement.showAsPlaced();
}

void Win32WindowSurface::runLater(std::function<void()> work)
{
    m_work.push_back(std::move(work));
    m_frame.postWork();
}

void Win32WindowSurface::endRun()
{
    m_ended = true;
    // The loop looks at the flag again once a message arrives.
    PostMessageW(m_frame.handle(), WM_NULL, 0, 0);
}

void Win32WindowSurface::runDueWork()
{
    if (m_work.empty())
        return;
    const std::function<void()> work = std::move(m_work.front());
    m_work.pop_front();
    work();
}

} // namespace tarvello
