#include "win32/CalculatorFrame.h"

#include "win32/ResourceIds.h"
#include "win32/WideText.h"
#include "window/Contrast.h"
#include "window/NumericPicture.h"
#include "window/WindowSurface.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

namespace tarvello {

namespace {

constexpr wchar_t kClassName[] = L"TarvelloCalculator";
constexpr UINT kWorkMessage = WM_APP + 1;
constexpr UINT_PTR kPressedTimerBase = 100; // + the button's number
constexpr UINT_PTR kFlatButtonSubclass = 1;
constexpr UINT_PTR kRadioButtonSubclass = 2;
constexpr int kCopyIconPoints = 16; // the copy icon's size at 96 DPI

bool faceInstalled(HDC dc, const std::wstring& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
            *reinterpret_cast<bool*>(data) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The window font's face, or the first of the near matches installed where it is missing (as
// under Wine); the font mapper has the last word when none is.
std::wstring windowFace(HDC dc)
{
    const std::wstring face = widen(kFontFace);
    if (faceInstalled(dc, face))
        return face;
    for (std::string_view fallback : kFontFallbacks) {
        std::wstring candidate = widen(fallback);
        if (faceInstalled(dc, candidate))
            return candidate;
    }
    return face;
}

HFONT createWindowFont(const std::wstring& face, unsigned dpi, LONG weight)
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kFontPoints, static_cast<int>(dpi), 72);
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

int textWidth(HDC dc, std::wstring_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// The layout units of the font selected into a DC: from the width of the 52 letters drawn as one
// string and the height of the font's character cell.
LayoutUnits unitsOf(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int letters = textWidth(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {std::max(1, LayoutUnits::averageWidthOf(letters)),
            std::max(1, static_cast<int>(metrics.tmHeight))};
}

HICON loadIcon(HINSTANCE instance, int id, int size)
{
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

Rgb rgbOf(COLORREF c)
{
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The maker's line's colour on the dialog background, under the pointer too, with the
// desktop's own link colour to fall back on.
COLORREF makersLineColour()
{
    const Rgb colour
        = linkColour({rgbOf(GetSysColor(COLOR_3DFACE))}, rgbOf(GetSysColor(COLOR_HOTLIGHT)));
    return RGB(colour.red, colour.green, colour.blue);
}

DWORD styleOf(const ControlDefinition& c)
{
    DWORD style = WS_CHILD | WS_VISIBLE | (c.tabStop ? WS_TABSTOP : 0);
    switch (c.kind) {
    case ControlKind::PushButton:
        if (c.flat)
            return style | BS_OWNERDRAW;
        // Enter presses "Regn ut" wherever the focus is: it is drawn as the default button.
        return style | (c.number == kCalculateButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    case ControlKind::Prompt:
    case ControlKind::Text:
        // An "&" marks a prompt's access key; elsewhere it would be shown as it is.
        return style | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | (c.accessKey != 0 ? 0 : SS_NOPREFIX);
    case ControlKind::EntryField: return style | WS_BORDER | ES_LEFT;
    case ControlKind::DisplayField: return style | SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX;
    case ControlKind::Panel: return style | SS_OWNERDRAW;
    case ControlKind::OptionGroup: return style | BS_GROUPBOX;
    case ControlKind::RadioButton: return style | BS_AUTORADIOBUTTON;
    }
    return style;
}

const wchar_t* classOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::OptionGroup:
    case ControlKind::RadioButton: return WC_BUTTONW;
    case ControlKind::EntryField: return WC_EDITW;
    case ControlKind::Prompt:
    case ControlKind::Text:
    case ControlKind::DisplayField:
    case ControlKind::Panel: return WC_STATICW;
    }
    return WC_STATICW;
}

BOOL CALLBACK addScreen(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& a = info.rcWork;
        reinterpret_cast<std::vector<Screen>*>(data)->push_back(
            {{static_cast<int>(a.left), static_cast<int>(a.top), static_cast<int>(a.right - a.left),
              static_cast<int>(a.bottom - a.top)},
             (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

void registerClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, kClassName, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // Shared icons in the sizes of the system's DPI (a window at another DPI sets its own).
    const auto classIcon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TARVELLO_ICON_APP),
                                             IMAGE_ICON, size, size, LR_SHARED));
    };
    windowClass.hIcon = classIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = classIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

} // namespace

std::vector<Screen> CalculatorFrame::desktopScreens()
{
    std::vector<Screen> screens;
    EnumDisplayMonitors(nullptr, nullptr, addScreen, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

CalculatorFrame::CalculatorFrame(HINSTANCE instance, const AccessibilityServices& accessibility)
    : m_instance(instance), m_measure(CreateCompatibleDC(nullptr)), m_names(accessibility)
{
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&classes);
    registerClass(m_instance, windowProcedure);

    // Created on the primary monitor, so that it takes that monitor's DPI from the start.
    const std::vector<Screen> screens = desktopScreens();
    const Screen* primary = primaryScreen(screens);
    const int x = primary != nullptr ? primary->available.x : CW_USEDEFAULT;
    const int y = primary != nullptr ? primary->available.y : CW_USEDEFAULT;
    const std::wstring caption = widen(kCaption);
    CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, x, y, 100, 100, nullptr, nullptr,
                    m_instance, this);
    if (m_frame == nullptr)
        return;

    // No maximize box, and no Maximize in the window menu either; Close stays its default.
    const HMENU menu = GetSystemMenu(m_frame, FALSE);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);

    m_dpi = GetDpiForWindow(m_frame);
    measureNonClient();
    // Fonts, units and icons first, so that each control is made where it stands and in its
    // font: placing them afterwards would cost each one another round of messages.
    prepareForDpi();
    createControls();
    const Size client = clientSize(m_units);
    const SIZE frame = frameSizeFor(client.width, client.height);
    SetWindowPos(m_frame, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeCentred();
}

CalculatorFrame::~CalculatorFrame()
{
    m_names.clear();
    for (auto& entry : m_entries)
        entry.reset();
    if (m_tooltip != nullptr)
        DestroyWindow(m_tooltip);
    if (m_frame != nullptr)
        DestroyWindow(m_frame);
    if (m_originalFont != nullptr)
        SelectObject(m_measure, m_originalFont);
    DeleteDC(m_measure);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_font), static_cast<HGDIOBJ>(m_boldFont)}) {
        if (object != nullptr)
            DeleteObject(object);
    }
    for (HICON icon : {m_copyIcon, m_bigIcon, m_smallIcon}) {
        if (icon != nullptr)
            DestroyIcon(icon);
    }
}

HWND CalculatorFrame::control(int number) const
{
    if (number < 1 || number > static_cast<int>(m_controls.size()))
        return nullptr;
    return m_controls[static_cast<std::size_t>(number - 1)];
}

int CalculatorFrame::numberOf(HWND window) const
{
    if (window == nullptr)
        return 0;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i] == window)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

DecimalEdit* CalculatorFrame::entry(int number) const
{
    if (number < 1 || number > static_cast<int>(m_entries.size()))
        return nullptr;
    return m_entries[static_cast<std::size_t>(number - 1)].get();
}

void CalculatorFrame::setRadioOn(int number)
{
    for (const ControlDefinition& c : kControls) {
        if (c.kind == ControlKind::RadioButton)
            SendMessageW(control(c.number), BM_SETCHECK,
                         c.number == number ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    m_radioOn = number;
    keepRadioTabStops();
}

void CalculatorFrame::keepRadioTabStops()
{
    // A radio button that goes off drops its WS_TABSTOP, as a dialog keeps one stop per group;
    // this window's Tab ring stops at both, as the table says.
    for (const ControlDefinition& c : kControls) {
        if (c.kind != ControlKind::RadioButton || !c.tabStop)
            continue;
        const HWND w = control(c.number);
        const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
        if ((style & WS_TABSTOP) == 0)
            SetWindowLongPtrW(w, GWL_STYLE, style | WS_TABSTOP);
    }
}

void CalculatorFrame::showPressed(int number)
{
    SendMessageW(control(number), BM_SETSTATE, TRUE, 0);
    SetTimer(m_frame, kPressedTimerBase + static_cast<UINT_PTR>(number),
             WindowSurface::kPressedMilliseconds, nullptr);
}

void CalculatorFrame::announceResults()
{
    std::vector<const ControlDefinition*> results;
    for (const ControlDefinition& c : kControls) {
        if (c.kind == ControlKind::DisplayField)
            results.push_back(&c);
    }
    std::stable_sort(
        results.begin(), results.end(),
        [](const ControlDefinition* a, const ControlDefinition* b) { return a->y < b->y; });
    for (const ControlDefinition* c : results)
        m_names.liveRegionChanged(control(c->number));
}

void CalculatorFrame::announceUrgently(std::wstring_view text)
{
    if (m_announcer == nullptr) {
        // No size: nothing to see and nothing to click, but a window a screen reader reads.
        m_announcer = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0,
                                      0, 0, m_frame, nullptr, m_instance, nullptr);
        m_names.setLiveSetting(m_announcer, LiveSetting::Assertive);
    }
    const std::wstring terminated(text);
    SetWindowTextW(m_announcer, terminated.c_str());
    m_names.liveRegionChanged(m_announcer);
}

void CalculatorFrame::postWork()
{
    PostMessageW(m_frame, kWorkMessage, 0, 0);
}

SIZE CalculatorFrame::frameSizeFor(int clientWidth, int clientHeight) const
{
    return {clientWidth + m_nonClient.cx, clientHeight + m_nonClient.cy};
}

void CalculatorFrame::measureNonClient()
{
    if (IsIconic(m_frame) || IsZoomed(m_frame))
        return;
    RECT frame{};
    RECT client{};
    GetWindowRect(m_frame, &frame);
    GetClientRect(m_frame, &client);
    m_nonClient
        = {(frame.right - frame.left) - client.right, (frame.bottom - frame.top) - client.bottom};
}

void CalculatorFrame::resizeClient(int x, int y, int width, int height)
{
    SIZE frame = frameSizeFor(width, height);
    SetWindowPos(m_frame, nullptr, x, y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame's border and caption as the window has them now, where they differ from what
    // was reckoned for its DPI.
    RECT client{};
    GetClientRect(m_frame, &client);
    if (client.right == width && client.bottom == height)
        return;
    frame = frameSizeFor(width, height);
    SetWindowPos(m_frame, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CalculatorFrame::frameSizeAt(unsigned dpi, int clientWidth, int clientHeight)
{
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE CalculatorFrame::smallestClient() const
{
    const Size contents = clientSize(m_units);
    return {contents.width, contents.height};
}

Size CalculatorFrame::clientUnits() const
{
    RECT client{};
    GetClientRect(m_frame, &client);
    return {m_units.fromPixelsX(static_cast<int>(client.right)),
            m_units.fromPixelsY(static_cast<int>(client.bottom))};
}

LayoutUnits CalculatorFrame::unitsAt(unsigned dpi) const
{
    if (dpi == m_dpi)
        return m_units;
    const HFONT font = createWindowFont(windowFace(m_measure), dpi, FW_NORMAL);
    const HGDIOBJ previous = SelectObject(m_measure, font);
    const LayoutUnits units = unitsOf(m_measure);
    SelectObject(m_measure, previous);
    DeleteObject(font);
    return units;
}

SIZE CalculatorFrame::frameSizeKeepingUnits(unsigned dpi) const
{
    const Size units = clientUnits();
    const LayoutUnits at = unitsAt(dpi);
    return frameSizeAt(dpi, at.toPixelsX(units.width), at.toPixelsY(units.height));
}

void CalculatorFrame::placeCentred()
{
    // The client area is centred; the frame stands within a few pixels of the centre.
    const auto at = centredPosition(clientSize(m_units), desktopScreens());
    if (at)
        SetWindowPos(m_frame, nullptr, at->x, at->y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CalculatorFrame::onScreen(const RECT& r)
{
    const Rect frame{static_cast<int>(r.left), static_cast<int>(r.top),
                     static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
    const Rect placed = frameOnScreen(frame, desktopScreens());
    return {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
}

void CalculatorFrame::prepareForDpi()
{
    const HFONT oldFont = m_font;
    const HFONT oldBold = m_boldFont;
    const std::wstring face = windowFace(m_measure);
    m_font = createWindowFont(face, m_dpi, FW_NORMAL);
    m_boldFont = createWindowFont(face, m_dpi, FW_BOLD);

    const HGDIOBJ previous = SelectObject(m_measure, m_font);
    if (m_originalFont == nullptr)
        m_originalFont = previous;
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_measure, &metrics);
    m_units = unitsOf(m_measure);
    const HDC dc = m_measure;
    m_measured = {[dc](std::string_view text) { return textWidth(dc, widen(text)); },
                  static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmAveCharWidth)};

    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlDefinition& c = kControls[i];
        if (m_controls[i] == nullptr)
            continue;
        if (m_entries[i])
            m_entries[i]->setFont(m_font, m_units.toPixelsX(kDecimalOffset));
        else
            SendMessageW(m_controls[i], WM_SETFONT,
                         reinterpret_cast<WPARAM>(c.link ? m_boldFont : m_font), TRUE);
    }
    if (oldFont != nullptr)
        DeleteObject(oldFont);
    if (oldBold != nullptr)
        DeleteObject(oldBold);

    const HICON oldCopy = m_copyIcon;
    m_copyIconSize = MulDiv(kCopyIconPoints, static_cast<int>(m_dpi), USER_DEFAULT_SCREEN_DPI);
    m_copyIcon = loadIcon(m_instance, TARVELLO_ICON_COPY, m_copyIconSize);
    if (oldCopy != nullptr)
        DestroyIcon(oldCopy);

    // The window class's icons are made for the system's DPI, so a window there shows them as
    // they are; at another DPI, or once it has had icons of its own, it is given icons of its
    // size. (Each one set costs a round trip to the desktop: a few ms of the start-up.)
    if (m_dpi == GetDpiForSystem() && m_bigIcon == nullptr)
        return;
    const HICON oldBig = m_bigIcon;
    const HICON oldSmall = m_smallIcon;
    m_bigIcon = loadIcon(m_instance, TARVELLO_ICON_APP, GetSystemMetricsForDpi(SM_CXICON, m_dpi));
    m_smallIcon
        = loadIcon(m_instance, TARVELLO_ICON_APP, GetSystemMetricsForDpi(SM_CXSMICON, m_dpi));
    SendMessageW(m_frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    SendMessageW(m_frame, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    for (HICON icon : {oldBig, oldSmall}) {
        if (icon != nullptr)
            DestroyIcon(icon);
    }
}

void CalculatorFrame::createControls()
{
    for (const ControlDefinition& c : kControls) {
        const auto index = static_cast<std::size_t>(c.number - 1);
        const HWND w = createControl(c);
        m_controls[index] = w;
        if (c.kind != ControlKind::EntryField)
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(c.link ? m_boldFont : m_font),
                         FALSE);
        switch (c.kind) {
        case ControlKind::EntryField: {
            const int number = c.number;
            DecimalEdit::Reports reports;
            reports.refused = [this, number] {
                if (m_reports.keystrokeRefused)
                    m_reports.keystrokeRefused(number);
            };
            reports.left = [this, number](HWND to) {
                const int toControl = numberOf(to);
                if (toControl != 0 && m_reports.entryLeft)
                    m_reports.entryLeft(number, toControl);
            };
            m_entries[index] = std::make_unique<DecimalEdit>(
                w, static_cast<char16_t>(pictureFor(c.field).decimalSeparator), std::move(reports));
            m_entries[index]->setFont(m_font, m_units.toPixelsX(kDecimalOffset));
            // Named by its prompt, as a reader would say it.
            m_names.setName(w, widen(accessibleNameOf(c)));
            break;
        }
        case ControlKind::PushButton:
            if (c.flat)
                SetWindowSubclass(w, flatButtonProcedure, kFlatButtonSubclass,
                                  reinterpret_cast<DWORD_PTR>(this));
            break;
        case ControlKind::RadioButton:
            // Its width takes the room its text needs in the font, which it knows once it has
            // the font.
            place(c);
            SetWindowSubclass(w, radioButtonProcedure, kRadioButtonSubclass,
                              reinterpret_cast<DWORD_PTR>(this));
            break;
        case ControlKind::Panel: cutOutPanel(c); break;
        case ControlKind::DisplayField:
            // A result is spoken when a calculation changes it, after what is being said.
            m_names.setLiveSetting(w, LiveSetting::Polite);
            break;
        default: break;
        }
    }
}

HWND CalculatorFrame::createControl(const ControlDefinition& c)
{
    // An icon-only button carries its name as its window text, which a screen reader reads; only
    // the icon is drawn. An access key is marked with "&": Windows underlines its letter once the
    // keyboard is used, and a screen reader names the control without it.
    std::string caption(c.text);
    if (c.copyIcon)
        caption = accessibleNameOf(c);
    else if (c.accessKey != 0)
        caption = markedCaption(c);
    const std::wstring text = widen(caption);
    DWORD style = styleOf(c);
    // The radio buttons are one group: it starts with the first and ends at the control after
    // the last.
    if (c.kind == ControlKind::RadioButton && definitionOf(c.number - 1).kind != c.kind)
        style |= WS_GROUP;
    if (c.number > 1 && definitionOf(c.number - 1).kind == ControlKind::RadioButton
        && c.kind != ControlKind::RadioButton)
        style |= WS_GROUP;
    const RECT r = geometryOf(c);
    return CreateWindowExW(
        0, classOf(c.kind), text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
        m_frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.number)), m_instance, nullptr);
}

void CalculatorFrame::addTooltips()
{
    for (const ControlDefinition& c : kControls) {
        if (c.copyIcon)
            addTooltip(control(c.number), c);
    }
}

void CalculatorFrame::addTooltip(HWND button, const ControlDefinition& c)
{
    if (m_tooltip == nullptr) {
        m_tooltip
            = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_frame, nullptr, m_instance, nullptr);
    }
    std::wstring text = widen(c.tooltip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_frame;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = text.data();
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

RECT CalculatorFrame::geometryOf(const ControlDefinition& c) const
{
    const Rect at = rectInClient(c, m_measured, m_units);
    RECT r{at.x, at.y, at.x + at.width, at.y + at.height};
    if (c.kind == ControlKind::RadioButton) {
        // A radio button does not clip its text where the font needs a little more room than
        // the layout gives: it takes it, up to the inner edge of its group's frame.
        const ControlDefinition& group = definitionOf(kOptionGroup);
        const int inner
            = m_units.toPixelsX(group.x + group.width) - GetSystemMetricsForDpi(SM_CXEDGE, m_dpi);
        SIZE ideal{};
        if (SendMessageW(control(c.number), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
            r.right = std::max(r.right, std::min(r.left + ideal.cx, static_cast<LONG>(inner)));
    }
    return r;
}

void CalculatorFrame::layOut()
{
    for (const ControlDefinition& c : kControls) {
        place(c);
        if (c.kind == ControlKind::Panel)
            cutOutPanel(c);
    }
    InvalidateRect(m_frame, nullptr, TRUE);
}

void CalculatorFrame::place(const ControlDefinition& c)
{
    const RECT r = geometryOf(c);
    SetWindowPos(control(c.number), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CalculatorFrame::cutOutPanel(const ControlDefinition& c)
{
    // A panel is its etched ring alone: it covers none of the controls within it, and clicks
    // inside it reach the frame.
    RECT r{};
    GetClientRect(control(c.number), &r);
    const int ring = 2 * GetSystemMetricsForDpi(SM_CXBORDER, m_dpi);
    const HRGN outer = CreateRectRgn(0, 0, r.right, r.bottom);
    const HRGN inner = CreateRectRgn(ring, ring, r.right - ring, r.bottom - ring);
    CombineRgn(outer, outer, inner, RGN_DIFF);
    DeleteObject(inner);
    SetWindowRgn(control(c.number), outer, TRUE); // the window owns the region from here on
}

void CalculatorFrame::changeDpi(unsigned dpi, const RECT& suggested)
{
    // The client area keeps its size in layout units, which the settings file keeps too: scaled
    // as pixels, it would come back a pixel or two off, and with another size in units.
    const bool normal = !IsIconic(m_frame) && !IsZoomed(m_frame);
    const Size units = clientUnits();
    m_dpi = dpi;
    prepareForDpi();
    layOut();
    if (!normal) {
        SetWindowPos(m_frame, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const SIZE nonClient = frameSizeAt(dpi, 0, 0);
    m_nonClient = nonClient;
    resizeClient(suggested.left, suggested.top, m_units.toPixelsX(units.width),
                 m_units.toPixelsY(units.height));
}

void CalculatorFrame::drawItem(const DRAWITEMSTRUCT& item)
{
    const int number = numberOf(item.hwndItem);
    if (number == 0)
        return;
    const ControlDefinition& c = definitionOf(number);
    if (c.kind == ControlKind::Panel) {
        RECT r = item.rcItem;
        DrawEdge(item.hDC, &r, EDGE_ETCHED, BF_RECT);
        return;
    }
    drawFlatButton(item, c);
}

void CalculatorFrame::drawFlatButton(const DRAWITEMSTRUCT& item, const ControlDefinition& c)
{
    const HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool hot = m_hot[static_cast<std::size_t>(c.number - 1)];
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    // Flat: a border only while the pointer is over the button or it is pressed.
    if (pressed)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    const int shift = pressed ? 1 : 0;

    if (c.copyIcon) {
        const int x = (r.left + r.right - m_copyIconSize) / 2 + shift;
        const int y = (r.top + r.bottom - m_copyIconSize) / 2 + shift;
        DrawIconEx(dc, x, y, m_copyIcon, m_copyIconSize, m_copyIconSize, 0, nullptr, DI_NORMAL);
    } else {
        const std::wstring text = widen(c.text);
        const HGDIOBJ previous = SelectObject(dc, c.link ? m_boldFont : m_font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, c.link ? makersLineColour() : GetSysColor(COLOR_BTNTEXT));
        RECT textRect = r;
        OffsetRect(&textRect, shift, shift);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, previous);
    }

    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        const int inset = GetSystemMetricsForDpi(SM_CXEDGE, m_dpi) + 1;
        InflateRect(&r, -inset, -inset);
        DrawFocusRect(dc, &r);
    }
}

void CalculatorFrame::command(HWND from, WORD code)
{
    const int number = numberOf(from);
    if (number == 0 || code != BN_CLICKED)
        return;
    const ControlDefinition& c = definitionOf(number);
    if (c.kind == ControlKind::PushButton) {
        if (m_reports.buttonPressed)
            m_reports.buttonPressed(number);
    } else if (c.kind == ControlKind::RadioButton) {
        // A radio button reports a click also when it was on already, and when it takes the
        // focus while off (without turning on): only a change is the user's.
        const bool on = SendMessageW(from, BM_GETCHECK, 0, 0) == BST_CHECKED;
        keepRadioTabStops();
        if (on && m_radioOn != number) {
            m_radioOn = number;
            if (m_reports.radioTurnedOn)
                m_reports.radioTurnedOn(number);
        }
    }
}

LRESULT CALLBACK CalculatorFrame::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CalculatorFrame*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_frame = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CalculatorFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self != nullptr)
            self->m_frame = nullptr;
    }
    if (self == nullptr || self->m_frame == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK CalculatorFrame::flatButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CalculatorFrame*>(data);
    const int number = self->numberOf(window);
    bool& hot = self->m_hot[static_cast<std::size_t>(number > 0 ? number - 1 : 0)];
    switch (message) {
    case WM_MOUSEMOVE:
        if (!hot && self->m_tooltip == nullptr && number > 0 && definitionOf(number).copyIcon) {
            // The tooltips are made when the pointer first comes over a copy button, the first
            // moment one can be seen. Made with the window they held its first paint back by a
            // tenth of the start-up (under Wine); made after it, they kept the first key waiting.
            self->addTooltips();
            const auto at = static_cast<LPARAM>(GetMessagePos());
            MSG move{window,
                     message,
                     wParam,
                     lParam,
                     static_cast<DWORD>(GetMessageTime()),
                     {GET_X_LPARAM(at), GET_Y_LPARAM(at)}};
            SendMessageW(self->m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
        }
        if (!hot) {
            hot = true;
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            TrackMouseEvent(&track);
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        hot = false;
        InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_SETCURSOR:
        if (number > 0 && definitionOf(number).link) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, flatButtonProcedure, kFlatButtonSubclass);
        break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK CalculatorFrame::radioButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    switch (message) {
    case WM_KEYDOWN:
        // The arrow keys go round the group, turning on the button they reach, as in a dialog.
        if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT) {
            auto* self = reinterpret_cast<CalculatorFrame*>(data);
            self->moveWithinRadioGroup(window, wParam == VK_DOWN || wParam == VK_RIGHT);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, radioButtonProcedure, kRadioButtonSubclass);
        break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void CalculatorFrame::moveWithinRadioGroup(HWND from, bool forward)
{
    std::vector<int> group;
    for (const ControlDefinition& c : kControls) {
        if (c.kind == ControlKind::RadioButton)
            group.push_back(c.number);
    }
    const auto at = std::find(group.begin(), group.end(), numberOf(from));
    if (at == group.end() || group.size() < 2)
        return;
    const auto index = static_cast<std::size_t>(at - group.begin());
    const std::size_t next
        = forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
    const HWND to = control(group[next]);
    SetFocus(to);
    // A click: the button turns itself on and reports it, as a click with the mouse does.
    if (GetFocus() == to)
        SendMessageW(to, BM_CLICK, 0, 0);
}

LRESULT CalculatorFrame::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: command(reinterpret_cast<HWND>(lParam), HIWORD(wParam)); return 0;
    case WM_DRAWITEM: drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_TIMER:
        if (wParam > kPressedTimerBase && wParam <= kPressedTimerBase + kControls.size()) {
            KillTimer(m_frame, wParam);
            SendMessageW(control(static_cast<int>(wParam - kPressedTimerBase)), BM_SETSTATE, FALSE,
                         0);
            return 0;
        }
        break;
    case kWorkMessage:
        if (m_reports.workDue)
            m_reports.workDue();
        return 0;
    case WM_CLOSE:
        // Granted by the window's behaviour, which ends the run; the window goes afterwards.
        if (m_reports.closeRequested)
            m_reports.closeRequested();
        return 0;
    case WM_QUERYENDSESSION:
        if (m_reports.closeRequested)
            m_reports.closeRequested();
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != 0 && m_reports.sessionEnded)
            m_reports.sessionEnded();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED)
            measureNonClient();
        InvalidateRect(m_frame, nullptr, TRUE);
        if (m_reports.sized)
            m_reports.sized();
        return 0;
    case WM_GETDPISCALEDSIZE:
        // Asked before a change of DPI, so that the rectangle Windows suggests has the size the
        // window takes, and stands where the pointer holds it while the window is dragged.
        if (IsIconic(m_frame) || IsZoomed(m_frame))
            return FALSE;
        *reinterpret_cast<SIZE*>(lParam) = frameSizeKeepingUnits(static_cast<unsigned>(wParam));
        return TRUE;
    case WM_DPICHANGED: changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_GETMINMAXINFO: {
        // No control ever moves: a smaller window would only hide some of them.
        const SIZE smallest = smallestClient();
        const SIZE frame = frameSizeFor(smallest.cx, smallest.cy);
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {frame.cx, frame.cy};
        return 0;
    }
    case WM_ACTIVATE:
        // The frame is no dialog: it keeps the focused control itself while it is inactive.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (const HWND focus = GetFocus(); numberOf(focus) != 0)
                m_lastFocus = focus;
        } else if (m_lastFocus != nullptr && HIWORD(wParam) == 0) {
            SetFocus(m_lastFocus);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (m_lastFocus != nullptr)
            SetFocus(m_lastFocus);
        return 0;
    case WM_SYSCOLORCHANGE:
        // The common controls learn of new colours from their parent.
        for (HWND w : m_controls)
            SendMessageW(w, message, wParam, lParam);
        InvalidateRect(m_frame, nullptr, TRUE);
        break;
    default: break;
    }
    return DefWindowProcW(m_frame, message, wParam, lParam);
}

} // namespace tarvello
