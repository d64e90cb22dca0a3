#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"

// The Clipboard service's English texts by string number (ClipboardIds.h),
// the fallback of the language module that the sources' texts come from.
// The bound lets the providers' bases take the table with its length.
extern const CTextEntry kClipboardTexts[10];
