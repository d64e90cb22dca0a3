#pragma once

#include "base/core/Platform.h"

#include "base/net/Url.h"

// The background picture's link comes from the update feed, so it is opened
// only when it is a web address: handing any other text to the shell could
// start a local program or open a document with whatever the system
// associates with it.

// Opens a web link with the shell; every other link is ignored. True when
// the shell took the link.
bool OpenBackgroundLink(HWND owner, const wchar_t* link);
