#pragma once

#include "text.h"

#include <windows.h>

namespace vindrel {

// The clipboard's text (CF_UNICODETEXT); empty when there is none or another program holds
// the clipboard open.
inline Text clipboardText()
{
    Text text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace vindrel
