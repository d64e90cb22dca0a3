#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

#include <cstddef>

// The Icon service's English texts by string number (IconIds.h), which the
// program's language module overrides where it has them.
extern const CTextEntry kIconTexts[];
extern const size_t kIconTextCount;

// The text of a string number, loaded on every request, so a language
// change needs nothing from the service. False, with the text empty, for a
// number with no text.
bool LoadIconText(UINT id, CString& text);
