#pragma once

#include "base/core/Platform.h"

#include <commctrl.h>

// Answers a tool tip's request for its text (TTN_GETDISPINFOW) from a text of
// any length: at most the tip's own buffer less its end is copied, and the
// request points at that copy. A null text leaves the tip empty.
void FillToolTipText(NMTTDISPINFOW* info, const wchar_t* text);
