// The calculator window as data: its frame and its 22 numbered controls. The window is built
// from this once, when it opens, and never rearranged.
#pragma once

#include <array>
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
    int number;
    std::string_view name;
    ControlKind kind;
    Area area;
    int x, y, width, height; // layout units
    std::string_view text;    // UTF-8
    std::string_view tooltip; // UTF-8
    BoundField field = BoundField::None;
    bool flat = false;     // no raised border at rest
    bool copyIcon = false; // shows the copy icon instead of a text
    bool link = false;     // the maker's line: bold, navy
    bool tabStop = true;   // for controls that can hold the focus
    int value = 0;         // a radio button's value
    int label = 0;         // the prompt or text that names this field to a screen reader
};

inline constexpr std::string_view kCaption = "Tarvello";
inline constexpr int kClientWidth = 169;  // units
inline constexpr int kClientHeight = 158; // units
inline constexpr int kStripHeight = 25;   // units
inline constexpr int kDecimalOffset = 12; // units from an entry field's inner right edge

inline constexpr std::string_view kFontFace = "Microsoft Sans Serif";
inline constexpr int kFontPoints = 8;
// Faces with nearly the same metrics, tried in this order where the first is missing.
inline constexpr std::array<std::string_view, 3> kFontFallbacks = {"Liberation Sans", "Arimo", "Arial"};

inline constexpr std::string_view kMakerAddress = "https://tarvello.no";

namespace definition {
using enum ControlKind;
using enum Area;

// Definition order is creation order, which is also the body's Tab order.
inline constexpr std::array<ControlDefinition, 22> kControls = {{
    {1, "?BUTTON2", PushButton, Strip, 5, 4, 32, 18, "Lukk", {}, BoundField::None, false, false, false, false},
    {2, "?MAVSATS:PROMPT", Prompt, Strip, 55, 8, kNatural, kNatural, "MVA Sats:", {}},
    {3, "?MVASATS", EntryField, Strip, 106, 9, 35, 10, {}, {}, BoundField::Mvasats, false, false, false, false, 0, 2},
    {4, "?STRING6", Text, Strip, 145, 10, kNatural, kNatural, "%", {}},
    {5, "?BELOP:PROMPT", Prompt, Body, 10, 23, kNatural, kNatural, "Belop:", {}},
    {6, "?BELOP", EntryField, Body, 39, 23, 60, 10, {}, {}, BoundField::Belop, false, false, false, true, 0, 5},
    {7, "?BUTTON1", PushButton, Body, 38, 39, 45, 14, "Regn ut", {}},
    {8, "?PANEL1", Panel, Body, 5, 68, 159, 42, {}, {}},
    {9, "?STRING2", Text, Body, 9, 98, kNatural, kNatural, "Inkl. MVA.", {}},
    {10, "?STRING7", Text, Body, 9, 85, kNatural, kNatural, "MVA.", {}},
    {11, "?MVA", DisplayField, Body, 46, 85, kNatural, kNatural, {}, {}, BoundField::Mva, false, false, false, false, 0, 10},
    {12, "?BUTTON4", PushButton, Body, 124, 82, 17, 14, {}, "Kopier MVA til utklipstavlen", BoundField::None, true, true},
    {13, "?INKLMVA", DisplayField, Body, 46, 98, kNatural, kNatural, {}, {}, BoundField::Inklmva, false, false, false, false, 0, 9},
    {14, "?BUTTON5", PushButton, Body, 124, 94, 17, 14, {}, "Kopier beløp ink.MVA. til utklipstavlen.", BoundField::None, true, true},
    {15, "?STRING4", Text, Body, 9, 74, kNatural, kNatural, "Eksl. MVA.", {}},
    {16, "?EKSLMVA", DisplayField, Body, 46, 74, kNatural, kNatural, {}, {}, BoundField::Ekslmva, false, false, false, false, 0, 15},
    {17, "?BUTTON3", PushButton, Body, 124, 70, 17, 14, {}, "Kopier beløp eksl.MVA til utklipstavlen", BoundField::None, true, true},
    {18, "?PANEL2", Panel, Body, 5, 10, 159, 52, {}, {}},
    {19, "?MVAVALG", OptionGroup, Body, 108, 14, 51, 36, "Velg mva", {}, BoundField::Mvavalg},
    {20, "?MVAVALG:RADIO1", RadioButton, Body, 112, 24, 43, 10, "inkl.MVA.", {}, BoundField::None, false, false, false, true, 1},
    {21, "?MVAVALG:RADIO2", RadioButton, Body, 112, 36, 43, 10, "eksl.MVA.", {}, BoundField::None, false, false, false, true, 2},
    {22, "?BUTTON6", PushButton, Body, 5, 115, 159, 14, "© 2026 Tarvello – tarvello.no", {}, BoundField::None, true, false, true},
}};
} // namespace definition

using definition::kControls;

// The control with a number from 1 to 22.
constexpr const ControlDefinition& control(int number)
{
    return kControls[static_cast<std::size_t>(number - 1)];
}

// The body's Tab stops in creation order; Tab and Shift+Tab move round them. The strip's
// controls are reached with the mouse only.
inline constexpr std::array<int, 8> kTabStops = {6, 7, 12, 14, 17, 20, 21, 22};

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

} // namespace tarvello
