/*
 * Converts path text between UTF-16 and UTF-8 one code point at a time, and splits and joins
 * Windows paths at their separators. narrowPath pairs surrogates before encoding. widenPath
 * decodes with decodeOne, which accepts the three-byte forms of surrogates, so a lone surrogate
 * that appendUtf8 wrote comes back as the same unit. parentPath, fileNameOf and joinPath all start
 * from rootLength, so none of them cuts into a root or adds to it.
 */
#include "win32/WindowsPaths.h"

#include <utility>

namespace tarvello {

namespace {

// Stands in for each byte that widenPath cannot decode.
constexpr char32_t kReplacement = 0xFFFD;

// Picks one to four bytes by the code point's size; e.g. U+00E9 is below 0x800, giving 0xC0 |
// (0xE9 >> 6) = 0xC3 and then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Values below 0x10000, lone surrogates included, stay one unit; U+1F600 less 0x10000 is 0xF600,
// which splits into 0xD83D and 0xDE00.
void appendUtf16(std::wstring& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 | (c >> 10));
        out += static_cast<wchar_t>(0xDC00 | (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point of the sequence at the start of `bytes` and its length in bytes; length 0
// when the bytes form no sequence. Overlong forms and code points past U+10FFFF are
// refused; the surrogates' three-byte forms are taken.
std::pair<char32_t, std::size_t> decodeOne(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continuation
        = [&](std::size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
    // Reads bytes[0] unchecked, so callers must pass at least one byte, as widenPath does while
    // bytes remain.
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {first, 1};
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms.
    if (first >= 0xC2 && first <= 0xDF && continuation(1))
        return {static_cast<char32_t>((first & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    if (first >= 0xE0 && first <= 0xEF && continuation(1) && continuation(2)) {
        const char32_t c = (first & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        // Below 0x800 the three-byte form is overlong; surrogates from 0xD800 to 0xDFFF pass this
        // test.
        if (c >= 0x800)
            return {c, 3};
    }
    if (first >= 0xF0 && first <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        const char32_t c = (first & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6
            | (byte(3) & 0x3F);
        if (c >= 0x10000 && c <= 0x10FFFF)
            return {c, 4};
    }
    // E.g. E2 82 at the end of the text fails continuation(2) and yields U+FFFD with length 0;
    // then 0x82 alone yields a second U+FFFD.
    return {kReplacement, 0};
}

bool isDriveAt(std::wstring_view path, std::size_t i)
{
    if (path.size() < i + 2 || path[i + 1] != L':')
        return false;
    const wchar_t letter = path[i];
    return (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z');
}

// Where the part that begins at `from` ends: at the next separator, or at the end.
std::size_t partEnd(std::wstring_view path, std::size_t from)
{
    while (from < path.size() && !isPathSeparator(path[from]))
        ++from;
    return from;
}

// "server\share\" from `from` on: the end of the share and one separator after it.
std::size_t shareRootEnd(std::wstring_view path, std::size_t from)
{
    // E.g. \\server\share\x from 2: the server ends at 8 and the share at 14, so 15 is returned;
    // with no separator after the server, the whole path is the root.
    const std::size_t server = partEnd(path, from);
    if (server == path.size())
        return server;
    const std::size_t share = partEnd(path, server + 1);
    return share < path.size() ? share + 1 : share;
}

} // namespace

std::string narrowPath(std::wstring_view path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char32_t c = static_cast<char16_t>(path[i]);
        // E.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600; a surrogate without its
        // partner is encoded on its own.
        if (isHighSurrogate(c) && i + 1 < path.size()
            && isLowSurrogate(static_cast<char16_t>(path[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(path[i + 1]) - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::wstring widenPath(std::string_view path)
{
    std::wstring out;
    out.reserve(path.size());
    while (!path.empty()) {
        const auto [c, length] = decodeOne(path);
        appendUtf16(out, c);
        // Length 0 skips only the bad byte, so decoding picks up again at the next one.
        path.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

std::size_t rootLength(std::wstring_view path)
{
    const auto withSeparator = [&](std::size_t end) {
        return end < path.size() && isPathSeparator(path[end]) ? end + 1 : end;
    };
    if (path.size() >= 4 && isPathSeparator(path[0]) && isPathSeparator(path[1])
        && (path[2] == L'?' || path[2] == L'.') && isPathSeparator(path[3])) {
        const std::wstring_view device = path.substr(4);
        if (device.size() >= 4 && (device[0] == L'U' || device[0] == L'u')
            && (device[1] == L'N' || device[1] == L'n') && (device[2] == L'C' || device[2] == L'c')
            && isPathSeparator(device[3]))
            return shareRootEnd(path, 8);
        if (isDriveAt(path, 4))
            return withSeparator(6);
        // Any other name after the prefix counts as a root up to its next separator.
        return withSeparator(partEnd(path, 4));
    }
    if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1]))
        return shareRootEnd(path, 2);
    if (isDriveAt(path, 0))
        return withSeparator(2);
    // A single leading separator is the current drive's root; anything else is relative.
    return !path.empty() && isPathSeparator(path[0]) ? 1 : 0;
}

std::wstring_view parentPath(std::wstring_view path)
{
    const std::size_t root = rootLength(path);
    std::size_t end = path.size();
    while (end > root && !isPathSeparator(path[end - 1]))
        --end;
    while (end > root && isPathSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

std::wstring_view fileNameOf(std::wstring_view path)
{
    const std::size_t root = rootLength(path);
    std::size_t start = path.size();
    // E.g. C:x has root 2 and gives x; a path that ends in a separator gives an empty name.
    while (start > root && !isPathSeparator(path[start - 1]))
        --start;
    return path.substr(start);
}

std::wstring joinPath(std::wstring_view folder, std::wstring_view name)
{
    std::wstring path(folder);
    // "C:" names the drive's current folder: "C:x" is a file there.
    const bool driveAlone
        = !folder.empty() && rootLength(folder) == folder.size() && folder.back() == L':';
    // An empty folder, or one that already ends in a separator, gets no separator added.
    if (!folder.empty() && !isPathSeparator(folder.back()) && !driveAlone)
        path += L'\\';
    return path += name;
}

} // namespace tarvello
