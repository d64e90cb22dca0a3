#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

#include <cstddef>

// The Resource service's texts by string number, from the program's language
// module when it has them, else in English.
enum : UINT
{
    kResourceTextServiceName = 2361,
    kResourceTextServiceDescription = 2362,
    kResourceTextSourceName = 2363,
    kResourceTextSourceDescription = 2364,
    kResourceTextDataName = 2365,
    kResourceTextDataDescription = 2366,
    kResourceTextOpenFilter = 2367,
    kResourceTextFileType = 2368,
    kResourceTextNamesLabel = 2369,
};

// The English texts, for the providers' shared base.
extern const CTextEntry kResourceTexts[];
extern const size_t kResourceTextCount;

// False and an empty text for a number with no text. Any thread.
bool LoadResourceText(UINT id, CString& text);
