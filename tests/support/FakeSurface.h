// A window surface without a display: it keeps what the window showed, records the beeps and
// the presses it was asked for, and plays the user's part (typing, clicking, keys) the way a
// toolkit reports it, including an entry field's being left when the focus moves on.
#pragma once

#include "support/FakeWindow.h"
#include "window/CalculatorWindow.h"
#include "window/WindowDefinition.h"
#include "window/WindowSurface.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvello::test {

class FakeSurface final : public WindowSurface {
public:
    struct Entry {
        std::string text;
        bool changed = false;
        bool selected = false; // the whole text
    };

    CalculatorWindow* window = nullptr; // reported to once set
    std::map<int, Entry> entries;
    std::map<int, std::string> results;
    std::map<int, std::string> names;        // for a screen reader
    std::map<int, std::string> descriptions; // the same
    std::vector<std::string> announced;      // the same, in order, each after its kind
    int radioOn = 0;
    int focus = 0;
    std::vector<int> shownPressed;
    int defaultBeeps = 0;
    int simpleBeeps = 0;
    std::vector<int> refusalsShown; // the entry fields, in order
    bool shown = false;
    bool ended = false;
    FakeWindow frame;
    // Run when the window asks to be shown, to look at what it did before.
    std::function<void()> onShow;

    // The user's part.
    // Types into the focused entry field; a selection is replaced.
    void type(std::string_view typed)
    {
        Entry& e = entries[focus];
        if (e.selected)
            e.text.clear();
        e.text += typed;
        e.changed = true;
        e.selected = false;
    }
    // Clicks a control: a push button in the body, an entry field or a radio button takes the
    // focus first (the field that had it is left); then a button reports its press and a
    // radio button that was off reports that it is on. With `settleBetween`, what the window
    // asked to run later runs between the mouse button going down and coming up, as a toolkit
    // may do.
    void click(int control, bool settleBetween = false)
    {
        const ControlDefinition& c = definitionOf(control);
        if (c.area == Area::Body || c.kind == ControlKind::EntryField)
            moveFocus(control);
        if (settleBetween)
            settle();
        if (c.kind == ControlKind::PushButton)
            window->buttonPressed(control);
        if (c.kind == ControlKind::RadioButton && radioOn != control) {
            radioOn = control;
            window->radioTurnedOn(control);
        }
        settle();
    }
    // Presses a key; what the window does not take, the focused control gets (Space presses a
    // focused push button). Returns whether the window took it.
    bool press(Key key, unsigned modifiers = NoModifier, char letter = 0)
    {
        const bool taken = window->keyPressed(key, modifiers, letter);
        settle();
        return taken;
    }
    void pressSpace()
    {
        if (window->keyPressed(Key::Other, NoModifier))
            return;
        if (definitionOf(focus).kind == ControlKind::PushButton)
            window->buttonPressed(focus);
        settle();
    }
    // Runs what the window asked to be run once the current event is over.
    void settle()
    {
        while (!later.empty()) {
            auto work = std::move(later.front());
            later.pop_front();
            work();
        }
    }
    // The focus moves by the user's doing (a click, another application's window aside).
    void moveFocus(int control)
    {
        const int from = focus;
        focus = control;
        if (from != control && entries.contains(from) && window != nullptr)
            window->entryLeft(from, entries[from].text, control);
    }

    const std::string& text(int control) { return entries[control].text; }
    bool focusedAndSelected(int control) const
    {
        const auto e = entries.find(control);
        return focus == control && e != entries.end() && e->second.selected;
    }

    // The surface.
    std::string entryText(int control) const override { return entries.at(control).text; }
    void setEntryText(int control, std::string_view t) override
    {
        entries[control] = {std::string(t), false, false};
    }
    bool isEntryChanged(int control) const override { return entries.at(control).changed; }
    void selectAll(int control) override { entries[control].selected = true; }
    void setResultText(int control, std::string_view t) override
    {
        results[control] = std::string(t);
    }
    void setRadioOn(int control) override { radioOn = control; }
    void setAccessibleName(int control, std::string_view name) override { names[control] = name; }
    void setAccessibleDescription(int control, std::string_view d) override
    {
        descriptions[control] = d;
    }
    void announce(std::string_view text, Announcement kind) override
    {
        announced.push_back((kind == Announcement::Results ? "results: " : "refusal: ")
                            + std::string(text));
    }
    void setFocus(int control) override { moveFocus(control); }
    int focusedControl() const override { return focus; }
    void showPressed(int control) override { shownPressed.push_back(control); }
    void defaultBeep() override { ++defaultBeeps; }
    void simpleBeep() override { ++simpleBeeps; }
    void showRefusal(int control) override { refusalsShown.push_back(control); }
    WindowPlacement& placement() override { return frame; }
    void show() override
    {
        if (onShow)
            onShow();
        shown = true;
    }
    void runLater(std::function<void()> work) override { later.push_back(std::move(work)); }
    void endRun() override { ended = true; }

private:
    std::deque<std::function<void()>> later;
};

} // namespace tarvello::test
