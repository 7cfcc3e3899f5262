// Where the program keeps its configuration on POSIX desktops, after the XDG base directory rules.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarvello {

// The program's configuration directory from the given values: "<xdgConfigHome>/tarvello" when
// XDG_CONFIG_HOME holds an absolute path, else "<home>/.config/tarvello" with HOME when that is
// absolute, else with the home directory the user database gives (`accountHome`). A value that is
// not an absolute path (not set, empty, relative) counts as not given, as the base directory
// rules say. Empty when none of them is absolute: there is no directory to be found.
std::filesystem::path configDirectory(std::optional<std::string_view> xdgConfigHome,
                                      std::optional<std::string_view> home,
                                      std::optional<std::string_view> accountHome);

// The same for this process: XDG_CONFIG_HOME and HOME from its environment, and the home
// directory of its real user from the user database, which is asked only when the environment
// gives no directory. For the program's entry, which hands the result in where it is needed.
std::filesystem::path configDirectoryFromEnvironment();

} // namespace tarvello
