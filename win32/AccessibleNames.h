// What a screen reader says of a control, set through the accessibility annotations of Windows
// (MSAA: oleacc's IAccPropServices).
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;

namespace tarvello {

// Gives a control's window a name or a description that takes the place of what the control
// would say of itself (its window text, or the label created before it). Needs COM on the
// thread (CoInitializeEx); where it or the annotation service is missing, or a call fails, the
// control keeps its own name: a screen reader is helped where it can be, and the window works
// the same either way.
class AccessibleNames {
public:
    AccessibleNames();
    // Takes back every annotation it set; the windows must still exist.
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // Each returns whether the annotation was set.
    bool setName(HWND control, std::wstring_view name);
    bool setDescription(HWND control, std::wstring_view description);

    // Takes back the annotations of every window.
    void clear();

private:
    bool set(HWND control, const GUID& property, std::wstring_view text);

    IAccPropServices* m_service = nullptr;
    std::vector<HWND> m_annotated;
};

} // namespace tarvello
