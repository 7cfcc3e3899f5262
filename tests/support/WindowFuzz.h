// A randomized driver for the real window of a front end, holding the calculator's promise as
// a property: after every Enter that calculates, the three results shown are the calculation
// on the rate, amount and mode shown at that moment; after every refusal nothing has changed
// but the field put back. The actions are those of a keyboard and mouse user; each front end
// carries them out on its real window (WindowDriver), and this code draws the sequences,
// checks the property after each action and shrinks a failing sequence to a shortest one.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello::test::fuzz {

struct Action {
    enum class Kind {
        Type,      // `text` typed key by key into the focused control
        Key,       // an editing key, `key`, with Shift held when `shift`
        Paste,     // `text` put on the clipboard, then Ctrl+V
        Undo,      // Ctrl+Z
        Redo,      // Ctrl+Y on Windows, Ctrl+Shift+Z on Linux
        Click,     // a click on control number `control`
        Tab,       // Tab, or Shift+Tab when `shift`
        Escape,    // Esc, only while the focus is in the rate field (elsewhere it closes)
        AccessKey, // Alt with `letter`
        Enter,
    };
    enum class EditKey { Backspace, Delete, Left, Right, Home, End };

    Kind kind = Kind::Enter;
    std::string text; // UTF-8
    EditKey key = EditKey::Backspace;
    bool shift = false;
    int control = 0;
    char letter = 0;

    friend bool operator==(const Action&, const Action&) = default;
};

// One line of text per action, read back by parseAction: type "12a", key Backspace,
// key shift+Home, paste "1 234,50", undo, redo, click 21, tab, tab shift, escape, alt S, enter.
std::string describe(const Action& action);
std::optional<Action> parseAction(std::string_view line);
// A sequence as lines, and back; a line that cannot be read fails the whole.
std::string describe(const std::vector<Action>& actions);
std::optional<std::vector<Action>> parseSequence(std::string_view text);

// A random sequence of `length` actions, as a user might make them: digits most of all, both
// separators, signs, letters and blanks, editing keys with and without Shift, pastes of the
// program's own copies, of Norwegian numbers as other programs write them and of junk, undo and
// redo, clicks into the fields and on the radio buttons, Tab both ways, Esc, the access keys
// (all but "Lukk", which would end the run) and Enter.
std::vector<Action> randomSequence(std::mt19937& random, std::size_t length);

// What the window shows, read from its controls.
struct Screen {
    std::string rate;                   // the rate field's text
    std::string amount;                 // the amount field's text
    int mode = 0;                       // the value of the radio button that is on
    std::array<std::string, 3> results; // "Eksl. MVA.", "MVA.", "Inkl. MVA." as shown
    int focus = 0;                      // the focused control's number
    int refusals = 0;                   // simple beeps so far: entry texts refused
    // The entry forms of the values stored in the rate and amount fields (what the window
    // would show of them), read from the fields themselves.
    std::string storedRate;
    std::string storedAmount;
};

// The real window of one front end, driven as a user would.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    // A new window, opened as the program opens it (the focus in the amount field).
    virtual void open() = 0;
    // Closes it; the next sequence gets a new one.
    virtual void close() = 0;
    // Carries out one action and lets the window handle everything it brought about.
    virtual void perform(const Action& action) = 0;
    virtual Screen screen() = 0;
};

// Runs a sequence in a new window and checks the property after each action. Returns what
// broke it, with the number of the action, or nothing.
std::optional<std::string> runSequence(WindowDriver& driver, const std::vector<Action>& actions,
                                       std::ostream* trace = nullptr);

// A shortest sequence found from a failing one that still fails: parts and single actions are
// left out while it keeps failing, and texts made shorter.
std::vector<Action> shrink(WindowDriver& driver, std::vector<Action> actions);

struct Report {
    std::uint64_t sequences = 0;
    std::uint64_t actions = 0;
    std::uint64_t failures = 0;
};

// Runs random sequences for `seconds` from `seed`. The first failing sequences are shrunk and
// printed to `out`, shortest first, with what they broke; a line of figures ends the run.
Report fuzz(WindowDriver& driver, double seconds, std::uint32_t seed, std::ostream& out);

// The command line of a front end's fuzzing program: [--seconds S] [--seed N]
// [--replay FILE]. Runs and returns the exit code: 1 when a sequence failed.
int fuzzMain(WindowDriver& driver, int argc, char** argv);

} // namespace tarvello::test::fuzz
