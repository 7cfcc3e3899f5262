// Windows paths as text: between the UTF-8 paths of the portable file interface and the UTF-16
// names of the W functions, and the few path operations the file primitives need, on plain
// strings.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// UTF-16 to UTF-8, where a lone surrogate (which Windows allows in names) is written as its
// code unit's three-byte form rather than lost: every name goes there and back unchanged.
std::string narrowPath(std::wstring_view path);
// The inverse of narrowPath. Bytes that form no sequence at all become U+FFFD each.
std::wstring widenPath(std::string_view path);

// Whether the character separates the parts of a path: '\' or '/'.
constexpr bool isPathSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The length of the path's root: a drive with or without its separator ("C:\", "C:"), a
// separator alone ("\", the current drive's root), a share ("\\server\share\"), or the
// device forms "\\?\" and "\\.\" before any of these ("\\?\C:\", "\\?\UNC\server\share\").
// 0 for a relative path.
std::size_t rootLength(std::wstring_view path);

// The path without its last part and the separators before it; a root stays whole.
// "C:\a\b" gives "C:\a", "C:\a" gives "C:\", "C:\" gives "C:\", "a" gives "".
std::wstring_view parentPath(std::wstring_view path);

// The last part: what follows the last separator after the root.
std::wstring_view fileNameOf(std::wstring_view path);

// `name` in `folder`, with one separator between them ("" as `folder` gives the name).
std::wstring joinPath(std::wstring_view folder, std::wstring_view name);

} // namespace tarvello
