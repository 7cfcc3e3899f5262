#include "posix/ConfigDirectory.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace tarvello {

namespace {

bool isAbsolute(std::optional<std::string_view> path)
{
    return path && !path->empty() && path->front() == '/';
}

std::optional<std::string_view> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// The home directory of the process's real user in the user database; nullopt when the user has
// no entry there.
std::optional<std::string> accountHomeDirectory()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0
        || found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    return std::string(found->pw_dir);
}

} // namespace

std::filesystem::path configDirectory(std::optional<std::string_view> xdgConfigHome,
                                      std::optional<std::string_view> home,
                                      std::optional<std::string_view> accountHome)
{
    if (isAbsolute(xdgConfigHome))
        return std::filesystem::path(*xdgConfigHome) / "tarvello";
    if (isAbsolute(home))
        return std::filesystem::path(*home) / ".config" / "tarvello";
    if (isAbsolute(accountHome))
        return std::filesystem::path(*accountHome) / ".config" / "tarvello";
    return {};
}

std::filesystem::path configDirectoryFromEnvironment()
{
    const auto xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
    const auto home = environmentValue("HOME");
    std::filesystem::path directory = configDirectory(xdgConfigHome, home, std::nullopt);
    // The user database may sit on a directory service across the network: it is asked only
    // when the environment cannot answer.
    if (directory.empty()) {
        const std::optional<std::string> accountHome = accountHomeDirectory();
        directory = configDirectory(xdgConfigHome, home, accountHome);
    }
    return directory;
}

} // namespace tarvello
