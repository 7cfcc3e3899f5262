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
};

} // namespace tarvello::test::fuzz
