// What a screen reader says of a control, set through the accessibility annotations of Windows
// (MSAA: oleacc's IAccPropServices), and the controls that speak for themselves when they change
// (UI Automation's live regions).
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;

namespace tarvello {

// The annotation service and the events a screen reader listens to, as the window uses them:
// the system's, or a test's that records what is asked of them.
struct AccessibilityServices {
    IAccPropServices* annotations = nullptr; // null: the system's annotation service
    void(WINAPI* raiseEvent)(DWORD event, HWND window, LONG object, LONG child) = NotifyWinEvent;
};

// How a live region's changes are spoken: after what is being said, or at once.
enum class LiveSetting : LONG { Off = 0, Polite = 1, Assertive = 2 };

// Gives a control's window a name or a description that takes the place of what the control
// would say of itself (its window text, or the label created before it), and makes a control a
// live region. Needs COM on the thread (CoInitializeEx); where it or the annotation service is
// missing, or a call fails, the control keeps its own name: a screen reader is helped where it
// can be, and the window works the same either way.
class AccessibleNames {
public:
    explicit AccessibleNames(const AccessibilityServices& services = {});
    // Takes back every annotation it set; the windows must still exist.
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // Each returns whether the annotation was set.
    bool setName(HWND control, std::wstring_view name);
    bool setDescription(HWND control, std::wstring_view description);
    // A live region: a screen reader speaks it when told that it changed, wherever the focus is.
    bool setLiveSetting(HWND control, LiveSetting setting);
    // Tells a screen reader that a live region changed (its name or text): it speaks it.
    void liveRegionChanged(HWND control);

    // Takes back the annotations of every window.
    void clear();

private:
    bool set(HWND control, const GUID& property, std::wstring_view text);
    void annotated(HWND control);

    IAccPropServices* m_service = nullptr;
    AccessibilityServices m_services;
    std::vector<HWND> m_annotated;
};

} // namespace tarvello
