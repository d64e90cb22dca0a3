#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

// The English texts of the capture output and the cached-file providers
// (numbers in CommonIds.h), for LoadSourceText.
extern const CTextEntry kCommonTexts[];
extern const size_t kCommonTextCount;

// LoadSourceText over that table.
bool LoadCommonText(UINT id, CString& text);
