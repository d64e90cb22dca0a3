#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/system/SystemLibraries.h"

#include <wininet.h>

// A WinINet session, connection or request handle, closed with
// InternetCloseHandle (taken from the system folder at run time, see
// SystemLibraries.h). A session's status callback is the caller's to remove
// before closing.
using CInternetHandle = CHandleOwner<NullHandleTraits<HINTERNET, &syslib::InternetCloseHandle>>;
