#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Drops the clipboard's data object into the folder (copy or move of its
// items, by the drop effect). -1 for an empty path or when the clipboard has
// no data object; otherwise the drop's result. Main thread, with OLE
// initialised.
int PasteFromClipboard(const CString& folder, DWORD effect);
