/*
 * Converts text between UTF-8 and the wchar_t UTF-16 of Windows with the code-page conversion
 * calls, and copies UTF-16 units between wchar_t and char16_t strings. Each conversion first asks
 * for the needed length with no buffer, then converts into a string of exactly that size.
 */
#include "win32/WideText.h"

#include <windows.h>

#include <climits>

namespace tarvello {

namespace {

int lengthOf(std::size_t size)
{
    // The conversion calls count in int; no text of this program comes near the limit.
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

std::wstring widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = lengthOf(utf8.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    // With an explicit input length the call counts no terminating NUL, so the string ends up
    // holding only the converted units.
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
    return wide;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = lengthOf(utf16.size());
    const int needed
        = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::u16string toU16(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

std::wstring fromU16(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace tarvello
