// The calculator window as data: its frame and its 22 numbered controls. The window is built
// from this once, when it opens, and never rearranged.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvello {

enum class ControlKind {
    PushButton,   // a button with a text, or with an icon and a tooltip
    Prompt,       // a one-line label in front of another control; never takes the focus
    EntryField,   // a one-line editable field bound to a numeric field, decimal-aligned
    Text,         // a fixed one-line text; never takes the focus
    DisplayField, // a one-line right-aligned text showing a bound field; never takes the focus
    Panel,        // an etched rectangle drawn beneath everything else
    OptionGroup,  // a captioned box owning radio buttons, bound to a one-byte field
    RadioButton,
};

// Where a control sits: positions are measured from the top-left corner of the toolbar strip
// or of the body below it.
enum class Area { Strip, Body };

// The field a control shows.
enum class BoundField { None, Mvasats, Belop, Mva, Inklmva, Ekslmva, Mvavalg };

// A width or height that the control takes from its content when it is created.
inline constexpr int kNatural = -1;

struct ControlDefinition {
    int number = 0;
    std::string_view name{};
    ControlKind kind = ControlKind::Text;
    Area area = Area::Body;
    int x = 0, y = 0, width = kNatural, height = kNatural; // layout units
    std::string_view text{};                               // UTF-8
    std::string_view tooltip{};                            // UTF-8
    BoundField field = BoundField::None;
    bool flat = false;     // no raised border at rest
    bool copyIcon = false; // shows the copy icon instead of a text
    bool link = false;     // the maker's line: bold, navy
    bool tabStop = false;  // Tab and Shift+Tab stop here; other controls that take the focus
                           // (the rate field) are reached with the mouse only
    int value = 0;         // a radio button's value
    int label = 0;         // the prompt or text that names this control to a screen reader
    int copies = 0;        // a copy button: the display field whose value it copies
    char accessKey = 0;    // the letter that, with Alt, reaches the control (a prompt: the
                           // field it names); underlined in the caption where the desktop
                           // shows access keys
};

inline constexpr std::string_view kCaption = "Tarvello";
inline constexpr int kClientWidth = 169;  // units
inline constexpr int kClientHeight = 158; // units
inline constexpr int kStripHeight = 25;   // units
inline constexpr int kDecimalOffset = 12; // units from an entry field's inner right edge

inline constexpr std::string_view kFontFace = "Microsoft Sans Serif";
inline constexpr int kFontPoints = 8;
// Faces with nearly the same metrics, tried in this order where the first is missing.
inline constexpr std::array<std::string_view, 3> kFontFallbacks
    = {"Liberation Sans", "Arimo", "Arial"};

inline constexpr std::string_view kMakerAddress = "https://tarvello.no";

namespace definition {
using enum ControlKind;
using enum Area;

// Definition order is creation order, which is also the order of the body's Tab stops.
// clang-format off
inline constexpr std::array<ControlDefinition, 22> kControls = {{
    {.number = 1, .name = "?BUTTON2", .kind = PushButton, .area = Strip,
     .x = 5, .y = 4, .width = 32, .height = 18, .text = "Lukk", .accessKey = 'L'},
    {.number = 2, .name = "?MAVSATS:PROMPT", .kind = Prompt, .area = Strip,
     .x = 55, .y = 8, .text = "MVA Sats:", .accessKey = 'S'},
    {.number = 3, .name = "?MVASATS", .kind = EntryField, .area = Strip,
     .x = 106, .y = 9, .width = 35, .height = 10, .field = BoundField::Mvasats, .label = 2},
    {.number = 4, .name = "?STRING6", .kind = Text, .area = Strip,
     .x = 145, .y = 10, .text = "%"},
    {.number = 5, .name = "?BELOP:PROMPT", .kind = Prompt, .area = Body,
     .x = 10, .y = 23, .text = "Belop:", .accessKey = 'B'},
    {.number = 6, .name = "?BELOP", .kind = EntryField, .area = Body,
     .x = 39, .y = 23, .width = 60, .height = 10, .field = BoundField::Belop, .tabStop = true, .label = 5},
    {.number = 7, .name = "?BUTTON1", .kind = PushButton, .area = Body,
     .x = 38, .y = 39, .width = 45, .height = 14, .text = "Regn ut", .tabStop = true, .accessKey = 'R'},
    {.number = 8, .name = "?PANEL1", .kind = Panel, .area = Body,
     .x = 5, .y = 68, .width = 159, .height = 42},
    {.number = 9, .name = "?STRING2", .kind = Text, .area = Body,
     .x = 9, .y = 98, .text = "Inkl. MVA."},
    {.number = 10, .name = "?STRING7", .kind = Text, .area = Body,
     .x = 9, .y = 85, .text = "MVA."},
    {.number = 11, .name = "?MVA", .kind = DisplayField, .area = Body,
     .x = 46, .y = 85, .field = BoundField::Mva, .label = 10},
    {.number = 12, .name = "?BUTTON4", .kind = PushButton, .area = Body,
     .x = 124, .y = 82, .width = 17, .height = 14, .tooltip = "Kopier MVA til utklipstavlen",
     .flat = true, .copyIcon = true, .tabStop = true, .copies = 11},
    {.number = 13, .name = "?INKLMVA", .kind = DisplayField, .area = Body,
     .x = 46, .y = 98, .field = BoundField::Inklmva, .label = 9},
    {.number = 14, .name = "?BUTTON5", .kind = PushButton, .area = Body,
     .x = 124, .y = 94, .width = 17, .height = 14, .tooltip = "Kopier beløp ink.MVA. til utklipstavlen.",
     .flat = true, .copyIcon = true, .tabStop = true, .copies = 13},
    {.number = 15, .name = "?STRING4", .kind = Text, .area = Body,
     .x = 9, .y = 74, .text = "Eksl. MVA."},
    {.number = 16, .name = "?EKSLMVA", .kind = DisplayField, .area = Body,
     .x = 46, .y = 74, .field = BoundField::Ekslmva, .label = 15},
    {.number = 17, .name = "?BUTTON3", .kind = PushButton, .area = Body,
     .x = 124, .y = 70, .width = 17, .height = 14, .tooltip = "Kopier beløp eksl.MVA til utklipstavlen",
     .flat = true, .copyIcon = true, .tabStop = true, .copies = 16},
    {.number = 18, .name = "?PANEL2", .kind = Panel, .area = Body,
     .x = 5, .y = 10, .width = 159, .height = 52},
    {.number = 19, .name = "?MVAVALG", .kind = OptionGroup, .area = Body,
     .x = 108, .y = 14, .width = 51, .height = 36, .text = "Velg mva", .field = BoundField::Mvavalg},
    {.number = 20, .name = "?MVAVALG:RADIO1", .kind = RadioButton, .area = Body,
     .x = 112, .y = 24, .width = 43, .height = 10, .text = "inkl.MVA.", .tabStop = true, .value = 1, .accessKey = 'I'},
    {.number = 21, .name = "?MVAVALG:RADIO2", .kind = RadioButton, .area = Body,
     .x = 112, .y = 36, .width = 43, .height = 10, .text = "eksl.MVA.", .tabStop = true, .value = 2, .accessKey = 'E'},
    {.number = 22, .name = "?BUTTON6", .kind = PushButton, .area = Body,
     .x = 5, .y = 115, .width = 159, .height = 14, .text = "© 2026 Tarvello – tarvello.no",
     .flat = true, .link = true, .tabStop = true},
}};
// clang-format on
} // namespace definition

using definition::kControls;

// The definition of the control with a number from 1 to 22.
constexpr const ControlDefinition& definitionOf(int number)
{
    return kControls[static_cast<std::size_t>(number - 1)];
}

// The option group that owns the radio buttons.
inline constexpr int kOptionGroup = 19;

namespace detail {
constexpr std::size_t countTabStops()
{
    std::size_t n = 0;
    for (const ControlDefinition& c : kControls)
        n += c.tabStop ? 1 : 0;
    return n;
}
} // namespace detail

// The body's Tab stops in creation order, from the table; Tab and Shift+Tab move round them.
// The strip's controls are reached with the mouse only.
inline constexpr auto kTabStops = [] {
    std::array<int, detail::countTabStops()> stops{};
    std::size_t i = 0;
    for (const ControlDefinition& c : kControls) {
        if (c.tabStop)
            stops[i++] = c.number;
    }
    return stops;
}();

constexpr bool isTabStop(int number)
{
    return number >= 1 && number <= static_cast<int>(kControls.size())
        && definitionOf(number).tabStop;
}

// The control that Alt with a letter (upper case, A to Z) reaches, or 0: a prompt's letter
// reaches the field it names.
constexpr int accessKeyTarget(char letter)
{
    for (const ControlDefinition& c : kControls) {
        if (c.accessKey == 0 || c.accessKey != letter)
            continue;
        if (c.kind != ControlKind::Prompt)
            return c.number;
        for (const ControlDefinition& named : kControls) {
            if (named.label == c.number)
                return named.number;
        }
    }
    return 0;
}

// What a screen reader names a control by: an entry field by its prompt without the colon
// ("Belop"), a copy button by its tooltip, every other control by its text.
std::string accessibleNameOf(const ControlDefinition& c);

// A control's caption as the toolkits mark an access key: an "&" before the first occurrence of
// its letter (either case), and any "&" of the text itself doubled. The text shown is the same.
std::string markedCaption(const ControlDefinition& c);

// Control numbers the window's behaviour refers to.
inline constexpr int kCloseButton = 1;
inline constexpr int kRateField = 3;
inline constexpr int kFirstField = 5;
inline constexpr int kAmountField = 6;
inline constexpr int kCalculateButton = 7;
inline constexpr int kCopyMvaButton = 12;
inline constexpr int kCopyInklButton = 14;
inline constexpr int kCopyEkslButton = 17;
inline constexpr int kLinkButton = 22;

static_assert(kTabStops == std::array{6, 7, 12, 14, 17, 20, 21, 22});
static_assert(accessKeyTarget('S') == kRateField && accessKeyTarget('B') == kAmountField
              && accessKeyTarget('R') == kCalculateButton && accessKeyTarget('L') == kCloseButton
              && accessKeyTarget('I') == 20 && accessKeyTarget('E') == 21
              && accessKeyTarget('M') == 0);
static_assert([] {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].number != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}());

} // namespace tarvello
