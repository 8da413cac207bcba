#pragma once

#include "text.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace vindrel {

// On Windows wchar_t is a UTF-16 code unit, as char16_t is: the core's texts go to and come
// from the W functions as they are.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* wide(const Text& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline Text fromWide(const wchar_t* text, std::size_t length)
{
    return Text(reinterpret_cast<const char16_t*>(text), length);
}

// The whole text of a window or control.
inline Text windowText(HWND window)
{
    std::wstring buffer(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, buffer.data(), int(buffer.size()));
    return fromWide(buffer.data(), std::size_t(std::max(length, 0)));
}

} // namespace vindrel
