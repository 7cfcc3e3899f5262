/*
 * Sets and takes back what a screen reader reads for a control window, through IAccPropServices,
 * on the window's client object. The name and the description go as strings and the live setting
 * as a number. Each annotated window is remembered once, so clear and the destructor can take all
 * three properties back from it. Live-region events go through the event function held in
 * AccessibilityServices.
 */
#include "win32/AccessibleNames.h"

#include <windows.h>
// The annotation service's class and property identifiers are defined here, from the header,
// rather than taken from the import library, which holds them as data imports that do not
// resolve to the values.
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

namespace tarvello {

namespace {

// UI Automation's LiveSetting property, which the annotation service takes for a window.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);

} // namespace

// A service passed in gets AddRef so that the destructor's Release balances it. Otherwise the
// system's service is created in-process. If that fails, m_service stays null and every setter
// returns false.
AccessibleNames::AccessibleNames(const AccessibilityServices& services) : m_services(services)
{
    if (services.annotations != nullptr) {
        m_service = services.annotations;
        m_service->AddRef();
        return;
    }
    void* service = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &service)))
        m_service = static_cast<IAccPropServices*>(service);
}

AccessibleNames::~AccessibleNames()
{
    // clear calls through m_service, so it has to run before the Release.
    clear();
    if (m_service != nullptr)
        m_service->Release();
}

bool AccessibleNames::setName(HWND control, std::wstring_view name)
{
    return set(control, PROPID_ACC_NAME, name);
}

bool AccessibleNames::setDescription(HWND control, std::wstring_view description)
{
    return set(control, PROPID_ACC_DESCRIPTION, description);
}

bool AccessibleNames::setLiveSetting(HWND control, LiveSetting setting)
{
    if (m_service == nullptr || control == nullptr)
        return false;
    // The setting goes as a 4-byte integer: Off 0, Polite 1, Assertive 2.
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(setting);
    if (FAILED(m_service->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                      kLiveSettingProperty, value)))
        return false;
    annotated(control);
    return true;
}

void AccessibleNames::liveRegionChanged(HWND control)
{
    if (control != nullptr && m_services.raiseEvent != nullptr)
        m_services.raiseEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

bool AccessibleNames::set(HWND control, const GUID& property, std::wstring_view text)
{
    if (m_service == nullptr || control == nullptr)
        return false;
    // SetHwndPropStr takes a null-terminated string, and a string_view need not end in one, so the
    // text is copied first.
    const std::wstring terminated(text);
    if (FAILED(m_service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                         property, terminated.c_str())))
        return false;
    annotated(control);
    return true;
}

void AccessibleNames::annotated(HWND control)
{
    if (std::find(m_annotated.begin(), m_annotated.end(), control) == m_annotated.end())
        m_annotated.push_back(control);
}

void AccessibleNames::clear()
{
    if (m_service == nullptr)
        return;
    // Clears all three properties on each window, whichever of them were set. The results are not
    // checked, and the list is emptied afterwards.
    const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, kLiveSettingProperty};
    for (HWND control : m_annotated)
        m_service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  properties, static_cast<int>(std::size(properties)));
    m_annotated.clear();
}

} // namespace tarvello
