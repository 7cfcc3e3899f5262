// What a screen reader is told of the Win32 window, through a stand-in for the annotation service
// and the accessibility events: the result fields are live regions that say their new values
// after a calculation, and a refusal is said at once through a live region of the window's own.
#include "ComApartmentTest.h"
#include "RecordingAccessibility.h"
#include "Win32TestWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tarvello;
using tarvello::test::OpenWindow;
using tarvello::test::RecordingAccessibility;

namespace {

class Win32Announcements : public tarvello::test::ComApartmentTest {};

// The calls from `from` on, each as "<window> <what>[: <value>]", a window by its number, or
// "announcer" for the window's own live region.
std::vector<std::string> callsOf(const RecordingAccessibility& recording, const OpenWindow& w,
                                 std::size_t from = 0)
{
    std::vector<std::string> calls;
    for (std::size_t i = from; i < recording.calls.size(); ++i) {
        const RecordingAccessibility::Call& call = recording.calls[i];
        const int number = w.frame.numberOf(call.window);
        std::string line = number != 0           ? std::to_string(number)
            : call.window == w.frame.announcer() ? "announcer"
                                                 : "another window";
        line += " " + call.what;
        // A result field's own text is its aligned form; what is said of it is its name.
        if (!call.value.empty() && !(number != 0 && call.what == "live region changed"))
            line += ": " + call.value;
        calls.push_back(line);
    }
    return calls;
}

} // namespace

// The three result fields are polite live regions from the start, set once; opening the window
// tells nothing yet.
TEST_F(Win32Announcements, ResultFieldsAreLiveRegionsFromTheStart)
{
    RecordingAccessibility recording;
    OpenWindow w(recording.services());
    std::vector<std::string> live;
    for (const std::string& call : callsOf(recording, w)) {
        if (call.find("live") != std::string::npos)
            live.push_back(call);
    }
    EXPECT_EQ(live,
              (std::vector<std::string>{"11 live setting: 1", "13 live setting: 1",
                                        "16 live setting: 1"}));
}

// After a calculation the result fields' names and the copy buttons' descriptions hold the new
// values, and each result field, row by row, tells that it changed, even when its value stayed:
// the reader says the results once, and nothing else says them again. A refusal is said at
// once, through the window's own live region, made the first time.
TEST_F(Win32Announcements, CalculationsAndRefusalsTellExactlyThis)
{
    const auto none = [](OpenWindow&) {};
    const auto calculate = [](std::wstring_view amount) {
        return [amount](OpenWindow& w) {
            w.typeCharacters(amount);
            w.pressKey(VK_RETURN);
        };
    };
    const auto refuse = [](std::wstring_view amount) {
        return [amount](OpenWindow& w) {
            w.typeCharacters(amount);
            w.pressKey(VK_TAB);
        };
    };
    const std::vector<std::string> resultsSaid
        = {"16 live region changed", "11 live region changed", "13 live region changed"};
    const std::string amountRefused = "Belop: ikke godtatt, satt tilbake til ";
    const struct {
        const char* name;
        std::function<void(OpenWindow&)> before;
        std::function<void(OpenWindow&)> act;
        std::vector<std::string> calls;
    } cases[] = {
        {"calculation",
         none,
         calculate(L"1000"),
         {"11 name: MVA. 200,00", "12 description: MVA. 200,00", "13 name: Inkl. MVA. 1.000,00",
          "14 description: Inkl. MVA. 1.000,00", "16 name: Eksl. MVA. 800,00",
          "17 description: Eksl. MVA. 800,00", resultsSaid[0], resultsSaid[1], resultsSaid[2]}},
        {"same_results_again", calculate(L"1000"), calculate(L"1.000"), resultsSaid},
        {"refusal",
         none,
         refuse(L"12a"),
         {"announcer live setting: 2", "announcer live region changed: " + amountRefused + "0,00"}},
        {"second_refusal",
         refuse(L"12a"),
         refuse(L"7b"),
         {"announcer live region changed: " + amountRefused + "0,00"}},
        {"refusal_after_a_calculation",
         calculate(L"1000"),
         refuse(L"x"),
         {"announcer live setting: 2",
          "announcer live region changed: " + amountRefused + "1.000,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAccessibility recording;
        OpenWindow w(recording.services());
        c.before(w);
        const std::size_t before = recording.calls.size();
        c.act(w);
        EXPECT_EQ(callsOf(recording, w, before), c.calls);
    }
}
