#include "base/core/Platform.h"

#include "window/bars/ToolTipText.h"

#include <algorithm>
#include <cwchar>

void FillToolTipText(NMTTDISPINFOW* info, const wchar_t* text)
{
    constexpr size_t buffer = sizeof(info->szText) / sizeof(info->szText[0]);
    const size_t length = text != nullptr ? std::min(wcslen(text), buffer - 1) : 0;
    if (length > 0)
        wmemcpy(info->szText, text, length);
    info->szText[length] = L'\0';
    info->lpszText = info->szText;
}
