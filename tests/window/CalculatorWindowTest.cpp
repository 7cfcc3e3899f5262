// The calculator at work without a display: the window's behaviour driven through a recording
// surface, with recording fakes for the clipboard and browser, the placement store and the
// procedure registry.
#include "window/CalculatorWindow.h"
#include "calc/FloatConversion.h"
#include "support/FakeDesktopServices.h"
#include "support/FakeSurface.h"
#include "support/WindowFakes.h"
#include "window/WindowDefinition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tarvello;
using namespace tarvello::test;

namespace {

constexpr int kInklRadio = 20;
constexpr int kEkslRadio = 21;
constexpr int kMvaResult = 11;
constexpr int kInklResult = 13;
constexpr int kEkslResult = 16;

std::string resultForm(const std::string& shown)
{
    return std::string(20 - shown.size(), ' ') + shown;
}

// A window with its fields and recording fakes for everything it is handed.
struct Harness {
    FakeDesktopServices desktop;
    FakePlacementStore placements;
    FakeProcedures procedures;
    FakeSurface surface;
    VatFields fields = startFields();
    CalculatorWindow window{surface, fields, {desktop, placements, procedures}};

    Harness() { surface.window = &window; }
};

// The same, opened.
class CalculatorWindowTest : public ::testing::Test, protected Harness {
protected:
    void SetUp() override
    {
        window.open();
        surface.settle();
    }

    // Focuses the amount field, selected, and types into it.
    void typeAmount(std::string_view text)
    {
        surface.click(kAmountField);
        surface.selectAll(kAmountField);
        surface.type(text);
    }
    void typeRate(std::string_view text)
    {
        surface.click(kRateField);
        surface.selectAll(kRateField);
        surface.type(text);
    }
    int beeps() const { return surface.simpleBeeps + surface.defaultBeeps; }
};

} // namespace

TEST_F(CalculatorWindowTest, OpensWithTheStartValuesAndTheFocusInTheAmount)
{
    EXPECT_EQ(procedures.calls, std::vector<std::string>{"register Main"});
    EXPECT_EQ(placements.calls, std::vector<std::string>{"restore Main"});
    EXPECT_TRUE(surface.shown);
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    EXPECT_EQ(surface.text(kRateField), "25.00");
    EXPECT_EQ(surface.text(kAmountField), "0,00");
    for (int result : {kMvaResult, kInklResult, kEkslResult})
        EXPECT_EQ(surface.results[result], resultForm("0,00"));
    EXPECT_EQ(surface.radioOn, kInklRadio);
    EXPECT_EQ(beeps(), 0);
}

TEST(CalculatorWindowOpening, SavedPlacementIsAppliedBeforeTheWindowIsShown)
{
    Harness h;
    auto& [desktop, placements, procedures, surface, fields, window] = h;
    placements.onRestore = [&](WindowPlacement& w) { w.setX(40); };
    std::string seenAtShow;
    surface.onShow = [&] { seenAtShow = surface.frame.log; };
    window.open();
    EXPECT_EQ(seenAtShow, "setX 40");
}

TEST_F(CalculatorWindowTest, WalkThroughTypeCalculateCopy)
{
    typeAmount("1.000");
    surface.click(kCalculateButton);
    EXPECT_EQ(surface.text(kAmountField), "1.000,00");
    EXPECT_EQ(surface.results[kEkslResult], resultForm("800,00"));
    EXPECT_EQ(surface.results[kMvaResult], resultForm("200,00"));
    EXPECT_EQ(surface.results[kInklResult], resultForm("1.000,00"));
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));

    for (int copy : {kCopyMvaButton, kCopyInklButton, kCopyEkslButton}) {
        surface.click(copy);
        EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    }
    EXPECT_EQ(desktop.clipboard, (std::vector<std::string>{"200", "1000", "800"}));
    surface.click(kLinkButton);
    EXPECT_EQ(desktop.webAddresses, std::vector<std::string>{"https://tarvello.no"});
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    EXPECT_EQ(beeps(), 0);
}

TEST_F(CalculatorWindowTest, AScreenReaderHearsTheResultsFromTheirRowsAndCopyButtons)
{
    EXPECT_EQ(surface.names[kMvaResult], "MVA. 0,00");
    EXPECT_EQ(surface.descriptions[kCopyMvaButton], "MVA. 0,00");
    typeAmount("1000");
    surface.press(Key::Enter);
    const std::map<int, std::string> names = {{kEkslResult, "Eksl. MVA. 800,00"},
                                              {kMvaResult, "MVA. 200,00"},
                                              {kInklResult, "Inkl. MVA. 1.000,00"}};
    EXPECT_EQ(surface.names, names);
    const std::map<int, std::string> descriptions = {{kCopyEkslButton, "Eksl. MVA. 800,00"},
                                                     {kCopyMvaButton, "MVA. 200,00"},
                                                     {kCopyInklButton, "Inkl. MVA. 1.000,00"}};
    EXPECT_EQ(surface.descriptions, descriptions);
}

TEST_F(CalculatorWindowTest, AmountExcludingVatWithEnter)
{
    surface.click(kEkslRadio);
    EXPECT_EQ(fields.mvavalg, 2);
    typeAmount("1000");
    EXPECT_TRUE(surface.press(Key::Enter)); // completes the typing first, then calculates
    EXPECT_EQ(surface.text(kAmountField), "1.000,00");
    EXPECT_EQ(surface.results[kInklResult], resultForm("1.250,00"));
    EXPECT_EQ(surface.results[kMvaResult], resultForm("250,00"));
    EXPECT_EQ(surface.results[kEkslResult], resultForm("1.000,00"));
    EXPECT_EQ(surface.shownPressed, std::vector<int>{kCalculateButton});
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));

    // Calculating again gives the same, and the window shows nothing new.
    surface.results.clear();
    surface.press(Key::Enter);
    EXPECT_TRUE(surface.results.empty());
    EXPECT_EQ(readAsDouble(fields.inklmva), 1250.0);
}

TEST_F(CalculatorWindowTest, EnterIsTheHotKeyWhereverTheFocusIs)
{
    typeAmount("100");
    surface.press(Key::Tab);
    struct Case {
        const char* name;
        int focus;
    } const cases[] = {
        {"on_regn_ut", kCalculateButton},  {"on_a_copy_button", kCopyMvaButton},
        {"on_the_link", kLinkButton},      {"on_a_radio_button", kInklRadio},
        {"in_the_rate_field", kRateField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface.moveFocus(c.focus);
        surface.settle();
        store(IntermediateValue(), fields.mva); // so that each press shows its work
        EXPECT_TRUE(surface.press(Key::Enter));
        EXPECT_EQ(readAsDouble(fields.mva), 20.0);
        EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    }
    // Neither a copy button nor the link button took the key.
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_TRUE(desktop.webAddresses.empty());

    // With Shift, Ctrl or Alt, Enter is no hot key: the focused control gets it.
    for (unsigned modifiers : {unsigned{Shift}, unsigned{Control}, unsigned{Alt}}) {
        store(IntermediateValue(), fields.mva);
        EXPECT_FALSE(surface.press(Key::Enter, modifiers));
        EXPECT_EQ(readAsDouble(fields.mva), 0.0);
    }
}

TEST_F(CalculatorWindowTest, SpacePressesTheFocusedButton)
{
    typeAmount("50");
    surface.press(Key::Enter);
    surface.moveFocus(kCopyInklButton);
    surface.pressSpace();
    surface.moveFocus(kLinkButton);
    surface.pressSpace();
    EXPECT_EQ(desktop.clipboard, std::vector<std::string>{"50"});
    EXPECT_EQ(desktop.webAddresses, std::vector<std::string>{"https://tarvello.no"});
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
}

TEST_F(CalculatorWindowTest, RefusedAmountBeepsOnceAndKeepsTheOldValue)
{
    typeAmount("250");
    surface.press(Key::Tab);
    // However the field is left: by Tab, a click elsewhere, or Enter.
    const std::function<void()> leaveBy[] = {
        [&] { surface.press(Key::Tab); },
        [&] { surface.click(kCopyMvaButton); },
        [&] { surface.press(Key::Enter); },
    };
    for (const char* refused : {"12a", "-5", "12 ", "1,2,3", "12,345", "12345678901234"}) {
        for (std::size_t way = 0; way < std::size(leaveBy); ++way) {
            SCOPED_TRACE(std::string(refused) + " way " + std::to_string(way));
            const int simpleBeeps = surface.simpleBeeps;
            typeAmount(refused);
            leaveBy[way]();
            EXPECT_EQ(surface.simpleBeeps, simpleBeeps + 1);
            EXPECT_EQ(surface.text(kAmountField), "250,00");
            // Selected, so that the next digit replaces the old value.
            EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
            EXPECT_EQ(readAsDouble(fields.belop), 250.0);
        }
    }
    EXPECT_EQ(surface.defaultBeeps, 0);
}

TEST_F(CalculatorWindowTest, RefusalCancelsTheActionThatCausedIt)
{
    typeAmount("1000");
    surface.press(Key::Enter);
    const std::vector<std::string> shown
        = {surface.results[kEkslResult], surface.results[kMvaResult], surface.results[kInklResult]};
    struct Way {
        const char* name;
        std::function<void(FakeSurface&)> act;
    } const ways[] = {
        {"enter", [](FakeSurface& s) { s.press(Key::Enter); }},
        {"click_regn_ut", [](FakeSurface& s) { s.click(kCalculateButton); }},
        {"click_regn_ut_handled_before_release",
         [](FakeSurface& s) { s.click(kCalculateButton, true); }},
        {"click_copy", [](FakeSurface& s) { s.click(kCopyMvaButton); }},
        {"click_copy_handled_before_release",
         [](FakeSurface& s) { s.click(kCopyEkslButton, true); }},
        {"click_link", [](FakeSurface& s) { s.click(kLinkButton); }},
        {"click_radio_button", [](FakeSurface& s) { s.click(kEkslRadio); }},
        {"click_radio_button_handled_before_release",
         [](FakeSurface& s) { s.click(kEkslRadio, true); }},
    };
    for (const auto& way : ways) {
        for (int field : {kRateField, kAmountField}) {
            SCOPED_TRACE(std::string(way.name) + (field == kRateField ? " rate" : " amount"));
            const int simpleBeeps = surface.simpleBeeps;
            surface.shownPressed.clear();
            if (field == kRateField)
                typeRate("12,5"); // the numpad's separator on a Norwegian keyboard
            else
                typeAmount("2.000a");
            way.act(surface);
            EXPECT_EQ(surface.simpleBeeps, simpleBeeps + 1);
            EXPECT_EQ(surface.text(kRateField), "25.00");
            EXPECT_EQ(surface.text(kAmountField), "1.000,00");
            EXPECT_EQ(surface.focus, field);
            EXPECT_TRUE(surface.shownPressed.empty());
            EXPECT_EQ(
                (std::vector<std::string>{surface.results[kEkslResult], surface.results[kMvaResult],
                                          surface.results[kInklResult]}),
                shown);
            EXPECT_TRUE(desktop.clipboard.empty());
            EXPECT_TRUE(desktop.webAddresses.empty());
            EXPECT_EQ(fields.mvavalg, 1);
            EXPECT_EQ(surface.radioOn, kInklRadio);
        }
    }
    // The next press of the button is the user's own again.
    typeRate("12,5");
    surface.click(kCopyMvaButton, true);
    surface.click(kCopyMvaButton);
    EXPECT_EQ(desktop.clipboard, std::vector<std::string>{"200"});
}

TEST_F(CalculatorWindowTest, RefusedRateBeepsAndKeepsTheOldValue)
{
    typeRate("12,5"); // the comma is ignored: three integer digits
    surface.press(Key::Tab);
    EXPECT_EQ(surface.simpleBeeps, 1);
    EXPECT_TRUE(surface.focusedAndSelected(kRateField));
    EXPECT_EQ(surface.text(kRateField), "25.00");
    EXPECT_EQ(readAsDouble(fields.mvasats), 25.0);

    // An accepted rate is stored and shown in its entry form.
    typeRate("-5");
    surface.click(kCalculateButton);
    EXPECT_EQ(surface.text(kRateField), "-5.00");
    EXPECT_EQ(readAsDouble(fields.mvasats), -5.0);
    EXPECT_EQ(surface.simpleBeeps, 1);
}

TEST_F(CalculatorWindowTest, CompletionOnlyWhenTheTextChanged)
{
    // Leaving an unchanged field parses nothing, so an entry form that the picture could
    // not read back (a 14-digit value) never beeps.
    store(IntermediateValue::fromInteger(7), fields.belop);
    window.sized(); // the one that comes with opening
    window.sized(); // shows the changed value
    surface.settle();
    ASSERT_EQ(surface.text(kAmountField), "7,00");
    surface.entries[kAmountField].text = "12345678901234,00";
    surface.press(Key::Tab);
    EXPECT_EQ(surface.simpleBeeps, 0);
    EXPECT_EQ(surface.text(kAmountField), "7,00"); // shown again from its value
}

TEST_F(CalculatorWindowTest, EscapeInTheRateFieldUndoesTypingAndReturnsToTheBody)
{
    for (int i = 0; i < 3; ++i)
        surface.press(Key::Tab); // to the second copy button
    ASSERT_EQ(surface.focus, kCopyInklButton);
    typeRate("7");
    EXPECT_TRUE(surface.press(Key::Escape));
    EXPECT_FALSE(window.isCloseRequested());
    EXPECT_EQ(surface.text(kRateField), "25.00");
    EXPECT_EQ(surface.focus, kCopyInklButton); // back in the body, where it was
    EXPECT_EQ(readAsDouble(fields.mvasats), 25.0);
    EXPECT_EQ(beeps(), 0);

    // Esc with a modifier is not the window's.
    EXPECT_FALSE(surface.press(Key::Escape, Shift));
    EXPECT_FALSE(window.isCloseRequested());

    // Back in the amount field, its text is selected: typing replaces it.
    surface.click(kAmountField);
    typeRate("8");
    surface.press(Key::Escape);
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
}

// Alt with a letter reaches each input from the keyboard; the Tab ring is left as it is.
TEST_F(CalculatorWindowTest, AccessKeysReachEveryInput)
{
    typeAmount("1000");
    surface.press(Key::Tab);
    ASSERT_EQ(surface.focus, kCalculateButton);

    EXPECT_TRUE(surface.press(Key::Letter, Alt, 'S'));
    EXPECT_TRUE(surface.focusedAndSelected(kRateField));
    surface.type("10");
    EXPECT_TRUE(surface.press(Key::Letter, Alt | Shift, 'E')); // completes the rate first
    EXPECT_EQ(readAsDouble(fields.mvasats), 10.0);
    EXPECT_EQ(surface.text(kRateField), "10.00");
    EXPECT_EQ(fields.mvavalg, 2);
    EXPECT_EQ(surface.radioOn, kEkslRadio);
    EXPECT_EQ(surface.focus, kEkslRadio);
    EXPECT_TRUE(surface.press(Key::Letter, Alt, 'B'));
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    surface.type("200");
    EXPECT_TRUE(surface.press(Key::Letter, Alt, 'R'));
    EXPECT_EQ(surface.results[kInklResult], resultForm("220,00"));
    EXPECT_EQ(surface.shownPressed, std::vector<int>{kCalculateButton});
    EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
    EXPECT_TRUE(surface.press(Key::Letter, Alt, 'I'));
    EXPECT_EQ(fields.mvavalg, 1);
    EXPECT_EQ(surface.radioOn, kInklRadio);

    // Letters that are no access key, and access keys without Alt or with Ctrl (AltGr), are
    // the focused control's.
    EXPECT_FALSE(surface.press(Key::Letter, Alt, 'X'));
    EXPECT_FALSE(surface.press(Key::Letter, NoModifier, 'S'));
    EXPECT_FALSE(surface.press(Key::Letter, Alt | Control, 'S'));
    EXPECT_EQ(surface.focus, kInklRadio);
    EXPECT_EQ(beeps(), 0);

    EXPECT_TRUE(surface.press(Key::Letter, Alt, 'L'));
    EXPECT_TRUE(window.isCloseRequested());
}

// A text refused on the way out cancels what the access key asked for.
TEST_F(CalculatorWindowTest, RefusalCancelsTheAccessKey)
{
    typeAmount("1000");
    surface.press(Key::Enter);
    for (char letter : {'S', 'R', 'E', 'I'}) {
        SCOPED_TRACE(letter);
        typeAmount("12a");
        const int simpleBeeps = surface.simpleBeeps;
        surface.results.clear();
        EXPECT_TRUE(surface.press(Key::Letter, Alt, letter));
        EXPECT_EQ(surface.simpleBeeps, simpleBeeps + 1);
        EXPECT_TRUE(surface.focusedAndSelected(kAmountField));
        EXPECT_EQ(surface.text(kAmountField), "1.000,00");
        EXPECT_EQ(fields.mvavalg, 1);
        EXPECT_EQ(surface.radioOn, kInklRadio);
        EXPECT_TRUE(surface.results.empty());
    }
    typeRate("100");
    surface.press(Key::Letter, Alt, 'B');
    EXPECT_TRUE(surface.focusedAndSelected(kRateField));
    // "Lukk" stores what its picture accepts and closes, as its click does.
    typeAmount("12a");
    surface.press(Key::Letter, Alt, 'L');
    EXPECT_TRUE(window.isCloseRequested());
    EXPECT_EQ(readAsDouble(fields.belop), 1000.0);
}

// A screen reader hears the three results after each calculation, and what a refusal put back,
// without the focus moving.
TEST_F(CalculatorWindowTest, CalculationsAndRefusalsAreAnnounced)
{
    typeAmount("1000");
    surface.press(Key::Enter);
    surface.press(Key::Enter);
    const std::string results = "results: Eksl. MVA. 800,00, MVA. 200,00, Inkl. MVA. 1.000,00";
    EXPECT_EQ(surface.announced, (std::vector<std::string>{results, results}));
    typeAmount("12a");
    surface.press(Key::Tab);
    typeRate("100");
    surface.click(kCalculateButton);
    EXPECT_EQ(surface.announced,
              (std::vector<std::string>{
                  results, results, "refusal: Belop: ikke godtatt, satt tilbake til 1.000,00",
                  "refusal: MVA Sats: ikke godtatt, satt tilbake til 25.00"}));
    EXPECT_EQ(surface.focus, kRateField);
}

TEST_F(CalculatorWindowTest, TabRingFollowsCreationOrder)
{
    const std::vector<int> ring = {6, 7, 12, 14, 17, 20, 21, 22};
    std::vector<int> forward, backward;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        surface.press(Key::Tab);
        forward.push_back(surface.focus);
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        surface.press(Key::Tab, Shift);
        backward.push_back(surface.focus);
    }
    EXPECT_EQ(forward, (std::vector<int>{7, 12, 14, 17, 20, 21, 22, 6}));
    EXPECT_EQ(backward, (std::vector<int>{22, 21, 20, 17, 14, 12, 7, 6}));
    // Ctrl+Tab is the focused control's.
    EXPECT_FALSE(surface.press(Key::Tab, Control));
}

TEST_F(CalculatorWindowTest, TabFromTheRateFieldEntersTheBodyAndCompletesTheTyping)
{
    typeRate("7");
    surface.press(Key::Tab);
    EXPECT_EQ(surface.focus, kAmountField);
    EXPECT_EQ(surface.text(kRateField), "7.00");
    EXPECT_EQ(readAsDouble(fields.mvasats), 7.0);
    surface.click(kRateField);
    surface.press(Key::Tab, Shift);
    EXPECT_EQ(surface.focus, kLinkButton);
}

TEST_F(CalculatorWindowTest, EveryRefusalIsHeardAndSeenOnItsField)
{
    window.keystrokeRefused(kAmountField);
    window.keystrokeRefused(kRateField);
    EXPECT_EQ(surface.defaultBeeps, 2);
    EXPECT_EQ(surface.simpleBeeps, 0);
    typeRate("100");
    surface.press(Key::Tab);
    EXPECT_EQ(surface.simpleBeeps, 1);
    EXPECT_EQ(surface.refusalsShown, (std::vector<int>{kAmountField, kRateField, kRateField}));
    // An accepted text shows nothing.
    typeRate("10");
    surface.press(Key::Tab);
    EXPECT_EQ(surface.refusalsShown.size(), 3u);
}

TEST_F(CalculatorWindowTest, ResizeShowsChangedFieldsAgainButKeepsTyping)
{
    window.sized(); // the one that comes with opening
    typeAmount("77");
    fields.mvavalg = 2; // changes the window has not shown yet
    store(IntermediateValue::fromInteger(5), fields.mva);
    window.sized();
    EXPECT_EQ(surface.radioOn, kInklRadio); // nothing before the event is handled
    surface.settle();
    EXPECT_EQ(surface.text(kAmountField), "77"); // still being typed
    EXPECT_EQ(surface.radioOn, kEkslRadio);
    EXPECT_EQ(surface.results[kMvaResult], resultForm("5,00"));
}

TEST_F(CalculatorWindowTest, TheFirstSizeChangeIsNotTheUsers)
{
    fields.mvavalg = 2;
    window.sized();
    surface.settle();
    EXPECT_EQ(surface.radioOn, kInklRadio);
}

TEST(CalculatorWindowClose, EveryWayEndsTheRunTheSameWay)
{
    struct Way {
        const char* name;
        std::function<void(FakeSurface&, CalculatorWindow&)> close;
    } const ways[] = {
        {"lukk", [](FakeSurface& s, CalculatorWindow&) { s.click(kCloseButton); }},
        {"close_box", [](FakeSurface&, CalculatorWindow& w) { w.closeRequested(); }},
        {"escape", [](FakeSurface& s, CalculatorWindow&) { s.press(Key::Escape); }},
        {"alt_f4", [](FakeSurface& s, CalculatorWindow&) { s.press(Key::F4, Alt); }},
    };
    for (const auto& way : ways) {
        for (const char* typed : {"345", "12a"}) {
            SCOPED_TRACE(std::string(way.name) + " after " + typed);
            Harness h;
            auto& [desktop, placements, procedures, surface, fields, window] = h;
            window.open();
            // Text still being typed is kept when the picture accepts it, silently; a refused
            // one is simply left.
            surface.type(typed);
            way.close(surface, window);
            EXPECT_TRUE(surface.ended);
            EXPECT_TRUE(window.isCloseRequested());
            window.close();
            EXPECT_EQ(readAsDouble(fields.belop), typed == std::string("345") ? 345.0 : 0.0);
            EXPECT_EQ(placements.calls, (std::vector<std::string>{"restore Main", "save Main"}));
            EXPECT_EQ(procedures.calls,
                      (std::vector<std::string>{"register Main", "withdraw Main"}));
            EXPECT_EQ(surface.simpleBeeps + surface.defaultBeeps, 0);
            window.close(); // a second teardown does nothing
            EXPECT_EQ(placements.calls.size(), 2u);
            EXPECT_EQ(procedures.calls.size(), 2u);
        }
    }
}

// A window that never opened saves no placement: there is none to save.
TEST(CalculatorWindowClose, ClosedUnopenedSavesNothing)
{
    Harness h;
    auto& [desktop, placements, procedures, surface, fields, window] = h;
    window.close();
    EXPECT_TRUE(placements.calls.empty());
    EXPECT_EQ(procedures.calls, std::vector<std::string>{"withdraw Main"});
}

TEST_F(CalculatorWindowTest, NothingHappensAfterTheCloseRequest)
{
    surface.press(Key::Escape);
    surface.click(kCopyMvaButton);
    surface.press(Key::Enter);
    window.closeRequested();
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_TRUE(surface.shownPressed.empty());
}
