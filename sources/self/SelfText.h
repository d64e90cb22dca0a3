#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

#include <cstddef>

// The Self service's English texts by string number (SelfIds.h), which the
// program's language module overrides where it has them.
extern const CTextEntry kSelfTexts[];
extern const size_t kSelfTextCount;

// The text of a string number, loaded on every request. False, with the
// text empty, for a number with no text.
bool LoadSelfText(UINT id, CString& text);
