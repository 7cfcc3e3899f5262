#include "window/CalculatorWindow.h"

#include "calc/FloatConversion.h"
#include "window/NumericPicture.h"
#include "window/TextForms.h"
#include "window/WindowDefinition.h"

#include <algorithm>

namespace tarvello {

namespace {

bool isEntryField(int control)
{
    return control >= 1 && control <= static_cast<int>(kControls.size())
        && definitionOf(control).kind == ControlKind::EntryField;
}

} // namespace

std::string spokenResult(int control, std::string_view resultText)
{
    while (!resultText.empty() && resultText.front() == ' ')
        resultText.remove_prefix(1);
    std::string spoken(definitionOf(definitionOf(control).label).text);
    spoken += ' ';
    spoken += resultText;
    return spoken;
}

std::string spokenResults(const VatFields& fields)
{
    std::string spoken;
    // Row by row, as the window shows them.
    for (const auto& [control, value] : {std::pair{16, &fields.ekslmva}, std::pair{11, &fields.mva},
                                         std::pair{13, &fields.inklmva}}) {
        if (!spoken.empty())
            spoken += ", ";
        spoken += spokenResult(control, formatResultText(*value, amountPicture()));
    }
    return spoken;
}

std::string spokenRefusal(int control, std::string_view restored)
{
    std::string spoken(definitionOf(definitionOf(control).label).text);
    spoken += " ikke godtatt, satt tilbake til ";
    spoken += restored;
    return spoken;
}

VatFields startFields()
{
    VatFields fields; // every field zero
    storeFromDouble(25.0, fields.mvasats);
    fields.mvavalg = 1;
    return fields;
}

CalculatorWindow::CalculatorWindow(WindowSurface& surface, VatFields& fields,
                                   const CalculatorServices& services)
    : m_surface(surface), m_fields(fields), m_services(services)
{
    redisplayAll();
}

void CalculatorWindow::open()
{
    m_services.procedures.registerProcedure(kProcedureName);
    m_opened = true;
    // Applied before the window is shown, so it neither flashes at the centre nor drifts.
    m_services.placements.restoreWindow(kProcedureName, m_surface.placement());
    m_surface.show();
    post({EventType::Opened});
    drain();
}

void CalculatorWindow::close()
{
    if (m_takenDown)
        return;
    m_takenDown = true;
    if (m_opened)
        m_services.placements.saveWindow(kProcedureName,
                                         m_surface.placement()); // the window still exists
    m_services.procedures.withdrawProcedure(kProcedureName);
}

void CalculatorWindow::buttonPressed(int control)
{
    if (m_closeRequested)
        return;
    if (control == kCloseButton) {
        requestClose();
        return;
    }
    const bool dropped = control == m_droppedPress;
    m_droppedPress = 0;
    if (dropped)
        return;
    noteBodyFocus(control);
    post({EventType::Activated, control});
    drain();
}

void CalculatorWindow::radioTurnedOn(int control)
{
    if (m_closeRequested || definitionOf(control).kind != ControlKind::RadioButton)
        return;
    const bool dropped = control == m_droppedPress;
    m_droppedPress = 0;
    if (dropped) {
        // The click that turned it on left an entry field with a refused text: the mode stays,
        // and so does the radio button that shows it.
        redisplay(kOptionGroup);
        return;
    }
    noteBodyFocus(control);
    m_fields.mvavalg = static_cast<std::uint8_t>(definitionOf(control).value);
    post({EventType::Activated, control});
    // Reported from inside the toolkit's own handling of the click or key.
    drainLater();
}

void CalculatorWindow::entryLeft(int control, std::string_view text, int to)
{
    if (m_closeRequested || !isEntryField(control) || control == m_completedByWindow)
        return;
    m_droppedPress = 0;
    noteBodyFocus(control);
    if (!complete(control, text) && to >= 1 && to <= static_cast<int>(kControls.size())
        && ((definitionOf(to).kind == ControlKind::PushButton
             && definitionOf(to).area == Area::Body)
            || definitionOf(to).kind == ControlKind::RadioButton))
        m_droppedPress = to;
    // Reported from inside a change of focus: what follows from it (the focus put back after
    // a rejection) is done once the change is over.
    drainLater();
}

bool CalculatorWindow::keyPressed(Key key, unsigned modifiers, char letter)
{
    if (m_closeRequested)
        return false;
    m_droppedPress = 0;
    noteBodyFocus(m_surface.focusedControl());
    switch (key) {
    case Key::Enter:
        if ((modifiers & (Shift | Control | Alt)) != 0)
            return false;
        pressHotKey();
        return true;
    case Key::Escape:
        if (modifiers != NoModifier)
            return false;
        if (m_surface.focusedControl() == kRateField)
            undoRateTyping();
        else
            requestClose();
        return true;
    case Key::Tab:
        if ((modifiers & (Control | Alt)) != 0)
            return false;
        moveAlongTabRing((modifiers & Shift) == 0);
        return true;
    case Key::F4:
        if (modifiers != Alt)
            return false;
        requestClose();
        return true;
    case Key::Letter:
        // Ctrl with Alt is AltGr on many keyboards, which types characters.
        if ((modifiers & Alt) == 0 || (modifiers & Control) != 0)
            return false;
        return pressAccessKey(letter);
    case Key::Other: return false;
    }
    return false;
}

void CalculatorWindow::closeRequested()
{
    requestClose();
}

void CalculatorWindow::sized()
{
    if (!m_opened || m_closeRequested)
        return;
    // The first size change comes with opening and is not one of the user's.
    if (!m_sizedOnce) {
        m_sizedOnce = true;
        return;
    }
    post({EventType::Sized});
    drainLater();
}

void CalculatorWindow::keystrokeRefused(int control)
{
    m_surface.defaultBeep();
    if (isEntryField(control))
        m_surface.showRefusal(control);
}

void CalculatorWindow::post(Event event)
{
    m_events.push_back(event);
}

void CalculatorWindow::drainLater()
{
    if (m_drainScheduled)
        return;
    m_drainScheduled = true;
    m_surface.runLater([this] { drain(); });
}

void CalculatorWindow::drain()
{
    m_drainScheduled = false;
    while (!m_events.empty() && !m_closeRequested) {
        const Event event = m_events.front();
        m_events.pop_front();
        handle(event);
    }
}

void CalculatorWindow::handle(const Event& event)
{
    switch (event.type) {
    case EventType::Opened:
        redisplayAll();
        // The first field is a prompt, which cannot hold the focus: the focus goes to the
        // next control in creation order that is a Tab stop.
        for (int number = kFirstField; number <= static_cast<int>(kControls.size()); ++number) {
            if (isTabStop(number)) {
                giveFocus(number);
                break;
            }
        }
        break;
    case EventType::Activated: activate(event.control); break;
    case EventType::Rejected:
        m_surface.simpleBeep();
        redisplay(event.control);
        giveFocus(event.control);
        m_surface.showRefusal(event.control);
        m_surface.announce(spokenRefusal(event.control, m_surface.entryText(event.control)),
                           WindowSurface::Announcement::Refusal);
        break;
    case EventType::Sized: redisplayChanged(); break;
    }
}

void CalculatorWindow::activate(int control)
{
    switch (control) {
    case kCalculateButton:
        calculateVat(m_fields);
        redisplayChanged();
        m_surface.announce(spokenResults(m_fields), WindowSurface::Announcement::Results);
        break;
    case kCopyMvaButton:
    case kCopyInklButton:
    case kCopyEkslButton: copyResult(*fieldOf(definitionOf(control).copies)); break;
    case kLinkButton: m_services.desktop.openWebAddress(kMakerAddress); break;
    default: return; // an accepted entry field or a radio button: its value is already stored
    }
    focusAmountSelected();
}

void CalculatorWindow::copyResult(const DecimalValue& result)
{
    // A clipboard that cannot be taken leaves everything as it was.
    m_services.desktop.setClipboardText(clipboardText(readAsDouble(result)));
}

void CalculatorWindow::focusAmountSelected()
{
    giveFocus(kAmountField);
}

void CalculatorWindow::giveFocus(int control)
{
    noteBodyFocus(control);
    const int from = m_surface.focusedControl();
    if (from != control) {
        if (isEntryField(from))
            complete(from, m_surface.entryText(from));
        // The field has been completed: its losing the focus is not another leaving.
        m_completedByWindow = isEntryField(from) ? from : 0;
        m_surface.setFocus(control);
        m_completedByWindow = 0;
    }
    // Typing replaces what the window puts in front of the user.
    if (isEntryField(control))
        m_surface.selectAll(control);
}

bool CalculatorWindow::complete(int control, std::string_view text)
{
    if (!m_surface.isEntryChanged(control)) {
        redisplay(control);
        return true;
    }
    if (!storeTypedText(control, text)) {
        post({EventType::Rejected, control});
        return false;
    }
    redisplay(control);
    post({EventType::Activated, control});
    return true;
}

bool CalculatorWindow::storeTypedText(int control, std::string_view text)
{
    const auto value = parseEntryText(text, pictureFor(definitionOf(control).field));
    if (value)
        store(*value, *fieldOf(control));
    return value.has_value();
}

void CalculatorWindow::requestClose()
{
    if (m_closeRequested)
        return;
    // The text being typed is kept if its picture accepts it; nothing else follows from it.
    if (const int focused = m_surface.focusedControl();
        isEntryField(focused) && m_surface.isEntryChanged(focused))
        storeTypedText(focused, m_surface.entryText(focused));
    m_closeRequested = true;
    m_events.clear();
    m_surface.endRun();
}

void CalculatorWindow::pressHotKey()
{
    // Completing the field being typed in comes first, then the button takes the focus and
    // is activated: the calculation uses the text just typed. A refused text stops there:
    // the refusal is answered and nothing is calculated.
    if (!completeFocused())
        return;
    giveFocus(kCalculateButton);
    m_surface.showPressed(kCalculateButton);
    post({EventType::Activated, kCalculateButton});
    drain();
}

bool CalculatorWindow::completeFocused()
{
    const int typing = m_surface.focusedControl();
    if (isEntryField(typing) && !complete(typing, m_surface.entryText(typing))) {
        drain();
        return false;
    }
    return true;
}

bool CalculatorWindow::pressAccessKey(char letter)
{
    const int target = accessKeyTarget(letter);
    if (target == 0)
        return false;
    if (target == kCloseButton) {
        requestClose(); // as its click: "Lukk" never takes the focus
        return true;
    }
    if (target == kCalculateButton) {
        pressHotKey();
        return true;
    }
    // The field being typed in is completed first; a refusal cancels the rest.
    if (!completeFocused())
        return true;
    if (definitionOf(target).kind == ControlKind::RadioButton) {
        m_fields.mvavalg = static_cast<std::uint8_t>(definitionOf(target).value);
        m_surface.setRadioOn(target);
        m_shownMode = m_fields.mvavalg;
        giveFocus(target);
        post({EventType::Activated, target});
    } else {
        giveFocus(target);
    }
    drain();
    return true;
}

void CalculatorWindow::moveAlongTabRing(bool forward)
{
    // A refused text keeps the focus where it is: it never visits the next stop.
    if (!completeFocused())
        return;
    const int current = m_surface.focusedControl();
    const auto* at = std::find(kTabStops.begin(), kTabStops.end(), current);
    const auto count = static_cast<std::ptrdiff_t>(kTabStops.size());
    std::ptrdiff_t index = 0;
    if (at == kTabStops.end())
        index = forward ? 0 : count - 1;
    else
        index = ((at - kTabStops.begin()) + (forward ? 1 : count - 1)) % count;
    giveFocus(kTabStops[static_cast<std::size_t>(index)]);
    drain();
}

void CalculatorWindow::undoRateTyping()
{
    redisplay(kRateField);
    giveFocus(m_lastBodyFocus != 0 ? m_lastBodyFocus : kAmountField);
}

void CalculatorWindow::noteBodyFocus(int control)
{
    if (isTabStop(control))
        m_lastBodyFocus = control;
}

DecimalValue* CalculatorWindow::fieldOf(int control)
{
    switch (definitionOf(control).field) {
    case BoundField::Mvasats: return &m_fields.mvasats;
    case BoundField::Belop: return &m_fields.belop;
    case BoundField::Mva: return &m_fields.mva;
    case BoundField::Inklmva: return &m_fields.inklmva;
    case BoundField::Ekslmva: return &m_fields.ekslmva;
    case BoundField::Mvavalg:
    case BoundField::None: break;
    }
    return nullptr;
}

void CalculatorWindow::redisplay(int control)
{
    const ControlDefinition& c = definitionOf(control);
    const auto index = static_cast<std::size_t>(control - 1);
    switch (c.kind) {
    case ControlKind::EntryField:
        m_shown[index] = *fieldOf(control);
        m_surface.setEntryText(
            control, formatEntryText(*fieldOf(control), pictureFor(definitionOf(control).field)));
        break;
    case ControlKind::DisplayField: {
        m_shown[index] = *fieldOf(control);
        const std::string text = formatResultText(*fieldOf(control), amountPicture());
        m_surface.setResultText(control, text);
        // Spoken with its row, and read again from the copy button of the row, so that a
        // screen reader tabbing to the button hears the value it copies.
        const std::string spoken = spokenResult(control, text);
        m_surface.setAccessibleName(control, spoken);
        for (const ControlDefinition& button : kControls) {
            if (button.copies == control)
                m_surface.setAccessibleDescription(button.number, spoken);
        }
        break;
    }
    case ControlKind::OptionGroup:
        m_shownMode = m_fields.mvavalg;
        for (const ControlDefinition& radio : kControls) {
            if (radio.kind == ControlKind::RadioButton && radio.value == m_fields.mvavalg)
                m_surface.setRadioOn(radio.number);
        }
        break;
    default: break;
    }
}

void CalculatorWindow::redisplayAll()
{
    for (const ControlDefinition& c : kControls) {
        if (c.field != BoundField::None)
            redisplay(c.number);
    }
}

void CalculatorWindow::redisplayChanged()
{
    for (const ControlDefinition& c : kControls) {
        if (c.field == BoundField::None)
            continue;
        const auto& shown = m_shown[static_cast<std::size_t>(c.number - 1)];
        const DecimalValue* field = fieldOf(c.number);
        const bool changed
            = field != nullptr ? !(shown && *shown == *field) : m_shownMode != m_fields.mvavalg;
        if (changed)
            redisplay(c.number);
    }
}

} // namespace tarvello
