#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace archive {

// The library's string id in the language chosen for the plug-in; an empty
// text (false) when the string is missing, so callers never hand the host a
// null text.
bool LoadArchiveText(UINT id, CString& text);

} // namespace archive
