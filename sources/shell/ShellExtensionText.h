#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

#include <cstddef>

// The ShellExtension service's texts by string number, from the program's
// language module when it has them, else in English.
enum : UINT
{
    kShellTextServiceName = 2781,
    kShellTextServiceDescription = 2782,
    kShellTextSourceName = 2783,
    kShellTextSourceDescription = 2784,
    kShellTextDataName = 2785,
    kShellTextDataDescription = 2786,
};

// The English texts, for the providers' shared base.
extern const CTextEntry kShellTexts[];
extern const size_t kShellTextCount;

// False and an empty text for a number with no text. Any thread.
bool LoadShellText(UINT id, CString& text);
