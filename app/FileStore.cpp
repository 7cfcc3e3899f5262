/*
 * Builds and parses the temporary-file suffix ".new-<process>-<n>", and joins a directory with a
 * file name. writerOfTemporaryFile reads the suffix back through plainNumber, which accepts only
 * digits as std::to_string writes them, so only a suffix temporaryFileSuffix could produce gives a
 * process id.
 */
#include "app/FileStore.h"

namespace tarvello {

namespace {

constexpr std::string_view kTemporaryMarker = ".new-";

// Digits as std::to_string writes a number: no sign, no leading zero, within 64 bits.
std::optional<std::uint64_t> plainNumber(std::string_view text)
{
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Refuses a number that would pass 64 bits: for value 1844674407370955161 and digit 6,
        // (UINT64_MAX - 6) / 10 is 1844674407370955160, so it is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string temporaryFileSuffix(std::uint64_t process, std::uint64_t n)
{
    return std::string(kTemporaryMarker) + std::to_string(process) + "-" + std::to_string(n);
}

std::optional<std::uint64_t> writerOfTemporaryFile(std::string_view suffix, bool ignoreCase)
{
    if (suffix.size() < kTemporaryMarker.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kTemporaryMarker.size(); ++i) {
        const char c = ignoreCase ? lowerCase(suffix[i]) : suffix[i];
        if (c != kTemporaryMarker[i])
            return std::nullopt;
    }
    suffix.remove_prefix(kTemporaryMarker.size());
    const std::size_t dash = suffix.find('-');
    // The count n must be a plain number but is not returned; only the process id, above 0, is.
    if (dash == std::string_view::npos || !plainNumber(suffix.substr(dash + 1)))
        return std::nullopt;
    const std::optional<std::uint64_t> process = plainNumber(suffix.substr(0, dash));
    if (!process || *process == 0)
        return std::nullopt;
    return process;
}

std::string FileStore::pathIn(std::string_view directory, std::string_view name) const
{
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    if (name.empty() || directory.empty())
        return {};
    std::string path(directory);
    // The directory is not empty here, so back() is valid; "d" and "d/" both give "d/name".
    if (path.back() != '/')
        path += '/';
    return path += name;
}

} // namespace tarvello
