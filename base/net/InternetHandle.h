#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <wininet.h>

// A WinINet session, connection or request handle, closed with
// InternetCloseHandle. A session's status callback is the caller's to remove
// before closing.
struct InternetHandleTraits
{
    using Handle = HINTERNET;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsValid(Handle handle) noexcept { return handle != nullptr; }
    static void Close(Handle handle) noexcept { ::InternetCloseHandle(handle); }
};
using CInternetHandle = CHandleOwner<InternetHandleTraits>;
