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

AccessibleNames::AccessibleNames()
{
    void* service = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &service)))
        m_service = static_cast<IAccPropServices*>(service);
}

AccessibleNames::~AccessibleNames()
{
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

bool AccessibleNames::set(HWND control, const GUID& property, std::wstring_view text)
{
    if (m_service == nullptr || control == nullptr)
        return false;
    const std::wstring terminated(text);
    if (FAILED(m_service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                         property, terminated.c_str())))
        return false;
    if (std::find(m_annotated.begin(), m_annotated.end(), control) == m_annotated.end())
        m_annotated.push_back(control);
    return true;
}

void AccessibleNames::clear()
{
    if (m_service == nullptr)
        return;
    const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    for (HWND control : m_annotated)
        m_service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  properties, 2);
    m_annotated.clear();
}

} // namespace tarvello
