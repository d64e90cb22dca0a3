#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <wininet.h>

// A WinINet session, connection or request handle, closed with
// InternetCloseHandle. A session's status callback is the caller's to remove
// before closing.
using CInternetHandle = CHandleOwner<NullHandleTraits<HINTERNET, &::InternetCloseHandle>>;
