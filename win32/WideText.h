// Text between the portable code, which holds UTF-8 (and UTF-16 as char16_t for the typing
// rules), and the W functions of Windows, which take UTF-16 as wchar_t.
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// UTF-8 to UTF-16; a byte that is not part of a valid sequence becomes U+FFFD.
std::wstring widen(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

// The same UTF-16 code units in the other type: wchar_t is 16 bits wide on Windows.
std::u16string toU16(std::wstring_view text);
std::wstring fromU16(std::u16string_view text);

} // namespace tarvello
