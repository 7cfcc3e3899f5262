// A stand-in for the annotation service and the accessibility events that writes down what the
// window asks of them: which window, which property or event, which value. Wine's own annotation
// service accepts everything and does nothing with it.
#pragma once

#include "win32/AccessibleNames.h"
#include "win32/WideText.h"

#include <windows.h>
// The identifiers from the header, as win32/AccessibleNames.cpp takes them.
#include <initguid.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace tarvello::test {

class RecordingAccessibility final : public IAccPropServices {
public:
    struct Call {
        HWND window;
        std::string what; // "name", "description", "live setting", "cleared", "live region changed"
        std::string value;
    };

    RecordingAccessibility() { s_recording = this; }
    ~RecordingAccessibility() { s_recording = nullptr; }
    RecordingAccessibility(const RecordingAccessibility&) = delete;
    RecordingAccessibility& operator=(const RecordingAccessibility&) = delete;

    // What the window is given in place of the system's services.
    AccessibilityServices services() { return {this, raiseEvent}; }

    std::vector<Call> calls;

    // The property identifiers the window uses, named.
    static std::string propertyName(const GUID& property)
    {
        // UI Automation's LiveSetting.
        static constexpr GUID liveSetting
            = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
        if (IsEqualGUID(property, PROPID_ACC_NAME))
            return "name";
        if (IsEqualGUID(property, PROPID_ACC_DESCRIPTION))
            return "description";
        if (IsEqualGUID(property, liveSetting))
            return "live setting";
        return "another property";
    }

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServices)) {
            *object = static_cast<IAccPropServices*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the test holds it.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override
    {
        std::string shown = value.vt == VT_I4 ? std::to_string(value.lVal) : "a variant";
        record(window, object, child, propertyName(property), shown);
        return S_OK;
    }
    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override
    {
        record(window, object, child, propertyName(property), narrow(text));
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child, const MSAAPROPID*,
                                  int) override
    {
        record(window, object, child, "cleared", "");
        return S_OK;
    }

    // Nothing else is the window's to ask.
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_FAIL; }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_FAIL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_FAIL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_FAIL; }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override
    {
        return E_FAIL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override
    {
        return E_FAIL;
    }

private:
    // NotifyWinEvent's stand-in: the event, with the text the window holds at that moment.
    static void WINAPI raiseEvent(DWORD event, HWND window, LONG object, LONG child)
    {
        if (s_recording == nullptr)
            return;
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        s_recording->record(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                            event == EVENT_OBJECT_LIVEREGIONCHANGED ? "live region changed"
                                                                    : "another event",
                            narrow(text));
    }

    void record(HWND window, DWORD object, DWORD child, std::string what, std::string value)
    {
        // The window's own object, the control itself: anything else is written down as such.
        if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF)
            what += " of a part";
        calls.push_back({window, std::move(what), std::move(value)});
    }

    static inline RecordingAccessibility* s_recording = nullptr;
};

} // namespace tarvello::test
