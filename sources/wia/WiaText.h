#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

// The built-in English texts of the string numbers in WiaResourceIds.h.
inline constexpr size_t kWiaTextCount = 12;
extern const CTextEntry kWiaTexts[kWiaTextCount];

// The Acquire service's texts by string number, from the program's language
// module and, when it lacks one, from the built-in English texts. Any
// thread.
CString LoadWiaText(UINT id);
