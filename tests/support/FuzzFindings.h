// Every sequence the window fuzzers ever found breaking the calculator's promise, shrunk, in
// the notation of fuzz::describe. Each front end's tests replay them all on its real window.
#pragma once

#include <string_view>

namespace tarvello::test::fuzz {

struct Finding {
    const char* name;
    std::string_view sequence;
};

inline constexpr Finding kFuzzFindings[] = {
    // A click on a radio button turned the mode on although the amount it left was refused.
    {"radio_click_after_a_refused_amount", R"(
type "a"
click 21
)"},
    // Space on "Regn ut" calculated and the comma typed after it replaced the amount: the check
    // came only after the whole text, so the results seemed to be for ",". Typing is checked key
    // by key since.
    {"space_on_the_calculate_button_then_more_typing", R"(
type "3"
tab shift
type " x"
click 3
tab
type " ,"
)"},
};

} // namespace tarvello::test::fuzz
