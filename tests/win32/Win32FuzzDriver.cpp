/*
 * Works the real window for the fuzzer: open makes an OpenWindow, perform turns each action into
 * the keys, clicks or clipboard paste a user would give it, and screen reads back what the window
 * shows and holds. perform and screen dereference m_window, so open must come first and close ends
 * their use. close drains the queue so the next window starts with nothing pending.
 */
#include "Win32FuzzDriver.h"

#include "Win32TestWindow.h"
#include "win32/WideText.h"
#include "window/TextForms.h"

namespace tarvello::test {

namespace {

using fuzz::Action;

WPARAM virtualKeyOf(Action::EditKey key)
{
    switch (key) {
    case Action::EditKey::Backspace: return VK_BACK;
    case Action::EditKey::Delete: return VK_DELETE;
    case Action::EditKey::Left: return VK_LEFT;
    case Action::EditKey::Right: return VK_RIGHT;
    case Action::EditKey::Home: return VK_HOME;
    case Action::EditKey::End: return VK_END;
    }
    // Reached only for a value outside the enumeration; 0 is then posted as the key.
    return 0;
}

} // namespace

Win32FuzzDriver::Win32FuzzDriver() = default;
Win32FuzzDriver::~Win32FuzzDriver() = default;

void Win32FuzzDriver::open()
{
    m_window = std::make_unique<OpenWindow>();
}

void Win32FuzzDriver::close()
{
    m_window.reset();
    // What was posted to the window that is gone is dropped with it.
    MSG message{};
    // Dispatched directly, since the surface that delivers messages went with m_window.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

void Win32FuzzDriver::perform(const Action& action)
{
    OpenWindow& w = *m_window;
    // Shift reaches only Key and Tab; the other kinds choose their own modifiers.
    const unsigned shift = action.shift ? Shift : NoModifier;
    switch (action.kind) {
    case Action::Kind::Type: w.typeOnKeyboard(widen(action.text)); break;
    case Action::Kind::Key: w.pressKey(virtualKeyOf(action.key), shift); break;
    case Action::Kind::Paste:
        putOnClipboard(w.frame.handle(), widen(action.text));
        w.pressKey('V', Control);
        break;
    case Action::Kind::Undo: w.pressKey('Z', Control); break;
    case Action::Kind::Redo: w.pressKey('Y', Control); break;
    case Action::Kind::Click: w.click(action.control); break;
    case Action::Kind::Tab: w.pressKey(VK_TAB, shift); break;
    case Action::Kind::Escape: w.pressKey(VK_ESCAPE); break;
    case Action::Kind::AccessKey: w.pressKey(static_cast<WPARAM>(action.letter), Alt); break;
    case Action::Kind::Enter: w.pressKey(VK_RETURN); break;
    }
    // Catches anything still posted, so screen sees the action's full result.
    w.deliverWaiting();
}

fuzz::Screen Win32FuzzDriver::screen()
{
    const OpenWindow& w = *m_window;
    fuzz::Screen s;
    s.rate = narrow(w.text(kRateField));
    s.amount = narrow(w.text(kAmountField));
    // If neither radio button reads checked, s.mode keeps its default.
    for (int radio : {20, 21}) {
        if (SendMessageW(w.control(radio), BM_GETCHECK, 0, 0) == BST_CHECKED)
            s.mode = definitionOf(radio).value;
    }
    const int results[] = {16, 11, 13};
    for (std::size_t i = 0; i < 3; ++i)
        s.results[i] = narrow(w.text(results[i]));
    s.focus = w.focus();
    // Only refused entries count; keystroke beeps (MB_OK) are not refusals here.
    s.refusals = w.simpleBeeps;
    // The stored values in the same entry pictures as the fields, so they compare with the shown
    // text.
    s.storedRate = formatEntryText(w.fields.mvasats, ratePicture());
    s.storedAmount = formatEntryText(w.fields.belop, amountPicture());
    return s;
}

} // namespace tarvello::test
