#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace kit {

// The library's string in the language chosen for the plug-in; an empty text
// (false) when the string is missing, so callers never hand the host a null
// text.
bool LoadLibraryText(UINT id, CString& text);

// The library's icon at size x size, or null. Shared: it belongs to the
// system's cache and callers never destroy it. Icons come from the library
// itself, never from a language pack, which carries strings only.
HICON LoadLibraryIcon(UINT id, int size);

} // namespace kit
