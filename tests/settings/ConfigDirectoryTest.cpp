// Where the configuration directory is on POSIX desktops, from the values of XDG_CONFIG_HOME,
// HOME and the user database's home directory, each given or not.
#include "posix/ConfigDirectory.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarvello;

// Each case sets XDG_CONFIG_HOME, HOME and the account home, and checks the precedence. An
// absolute XDG_CONFIG_HOME wins, with its trailing slash dropped. Otherwise an absolute HOME gives
// HOME/.config. Otherwise an absolute account home gives the same under that home.
TEST(ConfigDirectory, FollowsTheBaseDirectoryRules)
{
    // An unset value, kept apart from "", which is set but empty; the cases show both fall through
    // alike.
    const std::optional<std::string_view> none;
    const struct {
        const char* name;
        std::optional<std::string_view> xdgConfigHome;
        std::optional<std::string_view> home;
        std::optional<std::string_view> accountHome;
        // An empty string is the result when no candidate is absolute, that is, no directory.
        const char* expected;
    } cases[] = {
        {"xdg_config_home", "/cfg", "/home/u", "/account", "/cfg/tarvello"},
        {"xdg_config_home_without_any_home", "/cfg", none, none, "/cfg/tarvello"},
        {"xdg_config_home_trailing_slash", "/cfg/", "/home/u", none, "/cfg/tarvello"},
        {"xdg_unset_takes_home", none, "/home/u", "/account", "/home/u/.config/tarvello"},
        {"xdg_empty_takes_home", "", "/home/u", none, "/home/u/.config/tarvello"},
        {"xdg_relative_is_ignored", "cfg", "/home/u", none, "/home/u/.config/tarvello"},
        {"home_unset_takes_the_account", none, none, "/account", "/account/.config/tarvello"},
        {"home_empty_takes_the_account", none, "", "/account", "/account/.config/tarvello"},
        {"home_relative_takes_the_account", "cfg", "home/u", "/account",
         "/account/.config/tarvello"},
        {"account_relative_is_no_directory", none, none, "account", ""},
        {"account_empty_is_no_directory", none, "", "", ""},
        {"nothing_is_no_directory", none, none, none, ""},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since one test runs all of them.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(configDirectory(c.xdgConfigHome, c.home, c.accountHome), c.expected);
    }
}
