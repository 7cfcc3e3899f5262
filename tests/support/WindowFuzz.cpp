/*
 * Draws random sequences of keyboard and mouse actions, carries each one out in a fresh window
 * through a WindowDriver, and checks the property after every single keystroke by comparing the
 * Screen before and after it. A failing sequence is shrunk by rerunning cut-down copies, and each
 * rerun opens and closes its own window. Sequences are written one action per line by describe and
 * read back by parseAction, so a shrunk failure printed by fuzz can be saved to a file and
 * replayed with fuzzMain --replay. The one std::mt19937 passed down decides every random draw, so
 * a seed fixes the order of the sequences drawn.
 */
#include "support/WindowFuzz.h"

#include "calc/Arithmetic.h"
#include "calc/FloatConversion.h"
#include "calc/VatCalculation.h"
#include "window/NumericPicture.h"
#include "window/TextForms.h"
#include "window/WindowDefinition.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace tarvello::test::fuzz {

namespace {

// The names are used by both describe and parseAction, so a key written out reads back as the same
// key. randomSequence draws an index from 0 to 5, which matches the six entries here.
constexpr std::array<std::pair<Action::EditKey, std::string_view>, 6> kEditKeys = {{
    {Action::EditKey::Backspace, "Backspace"},
    {Action::EditKey::Delete, "Delete"},
    {Action::EditKey::Left, "Left"},
    {Action::EditKey::Right, "Right"},
    {Action::EditKey::Home, "Home"},
    {Action::EditKey::End, "End"},
}};

// A text in double quotes, with \", \\, \n, \r and \t, and any other byte below 0x20 as \xNN.
std::string quoted(std::string_view text)
{
    std::string q = "\"";
    for (char c : text) {
        switch (c) {
        case '"': q += "\\\""; break;
        case '\\': q += "\\\\"; break;
        case '\n': q += "\\n"; break;
        case '\r': q += "\\r"; break;
        case '\t': q += "\\t"; break;
        default:
            // Bytes of 0x80 and above, such as the parts of a UTF-8 character, become no smaller
            // than 0x20 after the cast. They are copied as they are, so non-ASCII text stays
            // readable in a saved sequence.
            if (static_cast<unsigned char>(c) < 0x20) {
                const char* hex = "0123456789abcdef";
                q += "\\x";
                q += hex[(c >> 4) & 0xF];
                q += hex[c & 0xF];
            } else {
                q += c;
            }
        }
    }
    return q + "\"";
}

std::optional<std::string> unquoted(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'n': plain += '\n'; break;
        case 'r': plain += '\r'; break;
        case 't': plain += '\t'; break;
        case 'x':
            if (i + 2 >= text.size())
                return std::nullopt;
            // The two characters after x are read as a base-16 number, so \x01 gives the byte 1.
            plain += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
            break;
        default: plain += text[i];
        }
    }
    return plain;
}

// A trailing carriage return is dropped as well, so a sequence file saved with CRLF line endings
// still parses.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Only the rate field has its own picture; every other control number gets the amount picture.
const NumericPicture& pictureOfField(int control)
{
    return control == kRateField ? ratePicture() : amountPicture();
}

// The text is a value's entry form: it reads back as a value whose entry form it is.
std::optional<DecimalValue> entryFormValue(const std::string& text, int control)
{
    // Fails first when the text cannot be parsed with the field's picture.
    const auto parsed = parseEntryText(text, pictureOfField(control));
    if (!parsed)
        return std::nullopt;
    // The rate field and the amount field are given different sizes here; each matches the field
    // the text came from.
    DecimalValue value(control == kRateField ? 3 : 11, 2);
    store(*parsed, value);
    // A text that parses but would be shown differently is not an entry form. Calculating while a
    // field shows such a text therefore counts as a failure in check.
    if (formatEntryText(value, pictureOfField(control)) != text)
        return std::nullopt;
    return value;
}

// Enter, Alt+R and a click on the calculate button are the actions that must recompute the
// results.
bool calculates(const Action& a)
{
    return a.kind == Action::Kind::Enter || (a.kind == Action::Kind::AccessKey && a.letter == 'R')
        || (a.kind == Action::Kind::Click && a.control == kCalculateButton);
}

// The property after one action, from the screen before and after it.
std::optional<std::string> check(const Screen& before, const Screen& after, const Action& action)
{
    // A refusal shows up as a rise in the beep count. The checks run in this order, and the first
    // one broken is reported: exactly one beep, unchanged results, mode and stored values, focus
    // on one of the two fields, that field showing its stored entry form, and the other field
    // unchanged.
    if (after.refusals > before.refusals) {
        if (after.refusals > before.refusals + 1)
            return "one refusal beeped " + std::to_string(after.refusals - before.refusals)
                + " times";
        if (after.results != before.results)
            return "a refusal changed the results";
        if (after.mode != before.mode)
            return "a refusal changed the mode from " + std::to_string(before.mode) + " to "
                + std::to_string(after.mode);
        if (after.storedRate != before.storedRate || after.storedAmount != before.storedAmount)
            return "a refusal changed a stored value";
        // The focus tells which field was refused. Any control other than the two fields is itself
        // a breach.
        const bool rate = after.focus == kRateField;
        if (!rate && after.focus != kAmountField)
            return "after a refusal the focus is on control " + std::to_string(after.focus);
        const std::string& restored = rate ? after.rate : after.amount;
        const std::string& stored = rate ? after.storedRate : after.storedAmount;
        if (restored != stored)
            return "the refused field shows \"" + restored + "\", not its value \"" + stored + "\"";
        const std::string& other = rate ? after.amount : after.rate;
        const std::string& otherBefore = rate ? before.amount : before.rate;
        if (other != otherBefore)
            return "a refusal changed the other field from \"" + otherBefore + "\" to \"" + other
                + "\"";
        return std::nullopt;
    }
    // A calculation shows the results; so may Space on "Regn ut", typed as a character.
    if (!calculates(action) && after.results == before.results)
        return std::nullopt;
    // The results must belong to what the fields show, so both texts have to be entry forms before
    // the expected results can be worked out.
    const auto rate = entryFormValue(after.rate, kRateField);
    const auto amount = entryFormValue(after.amount, kAmountField);
    if (!rate || !amount)
        return "calculated while the fields show \"" + after.rate + "\" and \"" + after.amount
            + "\"";
    // The expected results come from running the calculation again on the values read back from
    // the screen and on the mode shown. They are then formatted as the window formats its results.
    VatFields fields;
    fields.mvasats = *rate;
    fields.belop = *amount;
    fields.mvavalg = static_cast<std::uint8_t>(after.mode);
    calculateVat(fields);
    // The order excluding VAT, VAT, including VAT matches the order of Screen::results.
    const std::array<std::string, 3> expected = {formatResultText(fields.ekslmva, amountPicture()),
                                                 formatResultText(fields.mva, amountPicture()),
                                                 formatResultText(fields.inklmva, amountPicture())};
    if (after.results != expected) {
        std::string message = "results shown for " + after.rate + " % of " + after.amount
            + " in mode " + std::to_string(after.mode) + ":";
        for (std::size_t i = 0; i < 3; ++i)
            message += " \"" + after.results[i] + "\" (expected \"" + expected[i] + "\")";
        return message;
    }
    return std::nullopt;
}

// choices must not be empty; with no choices the upper bound wraps around.
template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& choices)
{
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// The count is drawn uniformly from least to most. Leading zeros can occur, for example "007".
std::string randomDigits(std::mt19937& random, int least, int most)
{
    std::string digits;
    const int count = std::uniform_int_distribution<int>(least, most)(random);
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
    return digits;
}

// Types 1 to 6 characters. Each one is a digit with a chance of 7 in 10, otherwise one of the
// others. Comma and point appear twice in that list, so each is twice as likely as any single
// symbol.
std::string randomTyping(std::mt19937& random)
{
    static const std::vector<char> others = {',', ',', '.', '.', '-', '+', '(', ')', 'a', 'x', ' '};
    std::string typed;
    const int count = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < count; ++i) {
        if (std::uniform_int_distribution<int>(0, 9)(random) < 7)
            typed += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
        else
            typed += pick(random, others);
    }
    return typed;
}

std::string randomPaste(std::mt19937& random)
{
    // The four kinds of paste are equally likely.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: {
        // A copy button's text: a result read as a double.
        const std::int64_t cents
            = std::uniform_int_distribution<std::int64_t>(-99'999, 9'999'999'999)(random);
        return clipboardText(static_cast<double>(cents) / 100.0);
    }
    case 1: {
        // A Norwegian number as other programs write it.
        static const std::vector<std::string> spaces = {" ", "\u00A0", "\u202F"};
        std::string number = randomDigits(random, 1, 3);
        const int groups = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < groups; ++i)
            number += pick(random, spaces) + randomDigits(random, 3, 3);
        if (std::uniform_int_distribution<int>(0, 1)(random) == 1)
            number += "," + randomDigits(random, 1, 2);
        return number;
    }
    case 2: {
        // A cell from a spreadsheet.
        return randomDigits(random, 1, 7) + "," + randomDigits(random, 2, 2) + "\r\n";
    }
    default: {
        static const std::vector<std::string> junk = {"abc",
                                                      "12\n34",
                                                      "1,2,3",
                                                      "12345678901234567890",
                                                      "-5",
                                                      "(5)",
                                                      "1.234.567,891",
                                                      "",
                                                      " 12",
                                                      "12 ",
                                                      "\t7",
                                                      "€ 100",
                                                      "1 23",
                                                      "99.999",
                                                      "5-",
                                                      "0,5"};
        // Includes the empty string, surrounding whitespace, a line break inside the text and more
        // digits than a field holds.
        return pick(random, junk);
    }
    }
}

// How many failing sequences a run shrinks and prints; the rest are counted.
constexpr std::uint64_t kFailuresShrunk = 10;

// Each call opens a new window and runs the whole sequence, which is why shrinking takes many
// runs.
bool fails(WindowDriver& driver, const std::vector<Action>& actions)
{
    return runSequence(driver, actions).has_value();
}

} // namespace

// Writes the format that parseAction reads. A Key whose key is missing from kEditKeys comes out as
// "key ?", and parseAction rejects that.
std::string describe(const Action& a)
{
    switch (a.kind) {
    case Action::Kind::Type: return "type " + quoted(a.text);
    case Action::Kind::Key:
        for (const auto& [key, name] : kEditKeys) {
            if (key == a.key)
                return "key " + std::string(a.shift ? "shift+" : "") + std::string(name);
        }
        return "key ?";
    case Action::Kind::Paste: return "paste " + quoted(a.text);
    case Action::Kind::Undo: return "undo";
    case Action::Kind::Redo: return "redo";
    case Action::Kind::Click: return "click " + std::to_string(a.control);
    case Action::Kind::Tab: return a.shift ? "tab shift" : "tab";
    case Action::Kind::Escape: return "escape";
    case Action::Kind::AccessKey: return std::string("alt ") + a.letter;
    case Action::Kind::Enter: return "enter";
    }
    return "?";
}

// The verb is the text up to the first space, and the trimmed remainder holds its argument. Every
// verb rejects anything it does not expect after it.
std::optional<Action> parseAction(std::string_view line)
{
    line = trimmed(line);
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const std::string_view rest
        = space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space + 1));
    Action a;
    if (verb == "type" || verb == "paste") {
        const auto text = unquoted(rest);
        if (!text)
            return std::nullopt;
        a.kind = verb == "type" ? Action::Kind::Type : Action::Kind::Paste;
        a.text = *text;
        return a;
    }
    if (verb == "key") {
        std::string_view name = rest;
        a.kind = Action::Kind::Key;
        if (name.starts_with("shift+")) {
            a.shift = true;
            name.remove_prefix(6);
        }
        for (const auto& [key, keyName] : kEditKeys) {
            if (keyName == name) {
                a.key = key;
                return a;
            }
        }
        return std::nullopt;
    }
    if (verb == "click") {
        a.kind = Action::Kind::Click;
        // atoi gives 0 for text that is not a number, so the range check from 1 to the number of
        // controls rejects it.
        a.control = std::atoi(std::string(rest).c_str());
        if (a.control < 1 || a.control > static_cast<int>(kControls.size()))
            return std::nullopt;
        return a;
    }
    // "alt" must be followed by exactly one character. That character is kept as it is and is not
    // checked against the access keys.
    if (verb == "alt" && rest.size() == 1) {
        a.kind = Action::Kind::AccessKey;
        a.letter = rest[0];
        return a;
    }
    if (verb == "tab") {
        a.kind = Action::Kind::Tab;
        a.shift = rest == "shift";
        // Only "tab" on its own or "tab shift" is accepted.
        return rest.empty() || a.shift ? std::optional(a) : std::nullopt;
    }
    const std::map<std::string_view, Action::Kind> plain = {{"undo", Action::Kind::Undo},
                                                            {"redo", Action::Kind::Redo},
                                                            {"escape", Action::Kind::Escape},
                                                            {"enter", Action::Kind::Enter}};
    // These verbs are accepted only with nothing after them, so "enter now" fails.
    if (const auto it = plain.find(verb); it != plain.end() && rest.empty()) {
        a.kind = it->second;
        return a;
    }
    return std::nullopt;
}

std::string describe(const std::vector<Action>& actions)
{
    std::string text;
    for (const Action& a : actions)
        text += describe(a) + "\n";
    return text;
}

// Lines are trimmed. Blank lines and lines beginning with # are skipped, so saved sequences can
// carry notes. Empty text gives an empty sequence.
std::optional<std::vector<Action>> parseSequence(std::string_view text)
{
    std::vector<Action> actions;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline is still read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto action = parseAction(line);
        if (!action)
            return std::nullopt;
        actions.push_back(*action);
    }
    return actions;
}

std::vector<Action> randomSequence(std::mt19937& random, std::size_t length)
{
    static const std::vector<char> letters = {'S', 'B', 'R', 'I', 'E'};
    static const std::vector<int> clicked = {kRateField, kAmountField, 20, 21};
    std::vector<Action> actions;
    for (std::size_t i = 0; i < length; ++i) {
        Action a;
        // The roll out of 100 sets the share of each kind: Type 40, Key 12, Paste 8, Undo 5, Redo
        // 3, Click 8, Tab 6, Escape 3, AccessKey 6, Enter 9.
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 40) {
            a.kind = Action::Kind::Type;
            a.text = randomTyping(random);
        } else if (roll < 52) {
            a.kind = Action::Kind::Key;
            a.key = kEditKeys[std::uniform_int_distribution<std::size_t>(0, 5)(random)].first;
            // Shift is held with a chance of 3 in 10.
            a.shift = std::uniform_int_distribution<int>(0, 9)(random) < 3;
        } else if (roll < 60) {
            a.kind = Action::Kind::Paste;
            a.text = randomPaste(random);
        } else if (roll < 65) {
            a.kind = Action::Kind::Undo;
        } else if (roll < 68) {
            a.kind = Action::Kind::Redo;
        } else if (roll < 76) {
            a.kind = Action::Kind::Click;
            a.control = pick(random, clicked);
        } else if (roll < 82) {
            a.kind = Action::Kind::Tab;
            // Shift+Tab is chosen with a chance of 4 in 10.
            a.shift = std::uniform_int_distribution<int>(0, 9)(random) < 4;
        } else if (roll < 85) {
            a.kind = Action::Kind::Escape;
        } else if (roll < 91) {
            a.kind = Action::Kind::AccessKey;
            a.letter = pick(random, letters);
        } else {
            a.kind = Action::Kind::Enter;
        }
        actions.push_back(a);
    }
    return actions;
}

namespace {

// Writes one indented line per screen, with every text quoted so blanks and control characters can
// be seen.
void writeScreen(std::ostream& out, const Screen& s)
{
    out << "    rate " << quoted(s.rate) << ", amount " << quoted(s.amount) << ", mode " << s.mode
        << ", results " << quoted(s.results[0]) << " " << quoted(s.results[1]) << " "
        << quoted(s.results[2]) << ", focus " << s.focus << ", refusals " << s.refusals << "\n";
}

} // namespace

// Each call opens a new window, and close runs whether or not a failure was found. The next run
// therefore always starts from the window as the program opens it.
std::optional<std::string> runSequence(WindowDriver& driver, const std::vector<Action>& actions,
                                       std::ostream* trace)
{
    driver.open();
    std::optional<std::string> failure;
    Screen before = driver.screen();
    if (trace != nullptr)
        writeScreen(*trace, before);
    for (std::size_t i = 0; i < actions.size() && !failure; ++i) {
        // Esc anywhere but in the rate field closes the window: not part of a sequence.
        if (actions[i].kind == Action::Kind::Escape && before.focus != kRateField)
            continue;
        // A text is typed and checked key by key: a space on "Regn ut" calculates at once, and
        // the keys after it may change the amount the results were for.
        std::vector<Action> steps{actions[i]};
        // A text of one character is already a single step and is performed as it is.
        if (actions[i].kind == Action::Kind::Type && actions[i].text.size() > 1) {
            steps.clear();
            for (char c : actions[i].text)
                steps.push_back({.kind = Action::Kind::Type, .text = std::string(1, c)});
        }
        for (const Action& step : steps) {
            driver.perform(step);
            const Screen after = driver.screen();
            if (trace != nullptr) {
                *trace << describe(step) << "\n";
                writeScreen(*trace, after);
            }
            // Each step is compared with the screen left by the step before it. The message counts
            // actions from 1 and names the whole action, not the single key.
            if (auto broken = check(before, after, step)) {
                failure = "action " + std::to_string(i + 1) + " (" + describe(actions[i])
                    + "): " + *broken;
                break;
            }
            // before moves on only after a step passes, so the next comparison starts from a
            // screen already known to be correct.
            before = after;
        }
    }
    driver.close();
    return failure;
}

std::vector<Action> shrink(WindowDriver& driver, std::vector<Action> actions)
{
    // Leave out ever smaller runs of actions while the sequence still fails.
    for (std::size_t chunk = std::max<std::size_t>(1, actions.size() / 2); chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at < actions.size();) {
            std::vector<Action> fewer = actions;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                        fewer.begin()
                            + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
            // When a cut still fails it is kept and at stays where it is, so the actions that slid
            // into that place are tried next. A cut that would leave nothing is never kept.
            if (!fewer.empty() && fails(driver, fewer))
                actions = std::move(fewer);
            else
                at += chunk;
        }
        if (chunk == 1)
            break;
    }
    // Then shorter texts, a character at a time.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Every action's text is shortened this way, pasted texts included. One byte is removed
        // per try, and c stays in place after a kept removal.
        for (std::size_t c = 0; c < actions[i].text.size();) {
            std::vector<Action> shorter = actions;
            shorter[i].text.erase(c, 1);
            if (fails(driver, shorter))
                actions = std::move(shorter);
            else
                ++c;
        }
    }
    return actions;
}

Report fuzz(WindowDriver& driver, double seconds, std::uint32_t seed, std::ostream& out)
{
    using Clock = std::chrono::steady_clock;
    // The deadline is checked only between sequences, so a run can go past it by one sequence and
    // its shrinking.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 random(seed);
    Report report;
    // Keyed by the described text, so failures that shrink to the same sequence are printed once.
    std::map<std::string, std::pair<std::vector<Action>, std::string>> found; // by its text
    while (Clock::now() < end) {
        const auto length = std::uniform_int_distribution<std::size_t>(1, 30)(random);
        const std::vector<Action> actions = randomSequence(random, length);
        ++report.sequences;
        report.actions += actions.size();
        if (!fails(driver, actions))
            continue;
        ++report.failures;
        // Shrinking takes many runs: the first few failures are enough to show what breaks.
        if (report.failures > kFailuresShrunk)
            continue;
        std::vector<Action> shortest = shrink(driver, actions);
        // The shrunk sequence is run again to get its message. A sequence that passes this time is
        // still printed, marked as passing.
        const std::string why = runSequence(driver, shortest).value_or("(passes when run again)");
        found.emplace(describe(shortest), std::pair(shortest, why));
    }
    std::vector<std::pair<std::vector<Action>, std::string>> failures;
    for (auto& [text, failure] : found)
        failures.push_back(failure);
    // The map leaves the sequences in text order. The stable sort puts the shortest first and
    // keeps text order among sequences of equal length.
    std::stable_sort(failures.begin(), failures.end(),
                     [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
    for (const auto& [actions, why] : failures)
        out << "failing sequence (" << why << "):\n" << describe(actions) << "\n";
    out << "window fuzz: " << report.sequences << " sequences, " << report.actions << " actions, "
        << report.failures << " failed (seed " << seed << ", " << seconds << " s)\n";
    return report;
}

int fuzzMain(WindowDriver& driver, int argc, char** argv)
{
    double seconds = 30;
    // Without --seed, the seed comes from the steady clock, so each run draws different sequences.
    // The summary line prints the seed so a run can be repeated.
    std::uint32_t seed
        = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string replay;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option whose value is missing falls through to the usage message. atof and strtoul
        // turn a value that is not a number into 0.
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--replay" && i + 1 < argc)
            replay = argv[++i];
        else if (arg == "--trace")
            trace = true;
        else {
            std::cerr << "usage: " << argv[0]
                      << " [--seconds S] [--seed N] [--replay FILE [--trace]]\n";
            return 2;
        }
    }
    // Replay runs the file's sequence once and prints "passes" or the failure. --trace takes
    // effect only here, writing each step and screen to standard output.
    if (!replay.empty()) {
        std::ifstream in(replay);
        std::stringstream text;
        text << in.rdbuf();
        const auto actions = parseSequence(text.str());
        // A file that cannot be opened leaves in failed. Both that and an unreadable line give
        // exit code 2, like a usage error.
        if (!in || !actions) {
            std::cerr << "cannot read a sequence from " << replay << "\n";
            return 2;
        }
        const auto failure = runSequence(driver, *actions, trace ? &std::cout : nullptr);
        std::cout << (failure ? "fails: " + *failure : std::string("passes")) << "\n";
        return failure ? 1 : 0;
    }
    // Exit code 1 whenever any sequence failed, whether or not it was shrunk.
    const Report report = fuzz(driver, seconds, seed, std::cout);
    return report.failures == 0 ? 0 : 1;
}

} // namespace tarvello::test::fuzz
