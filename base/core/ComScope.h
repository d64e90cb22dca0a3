#pragma once

#include "base/core/Platform.h"

#include <objbase.h>

// Enters COM (single-threaded apartment) on a thread that has not, and
// leaves it again with the scope; a thread already in COM is left as it is.
class CComScope
{
public:
    CComScope() : m_entered(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~CComScope()
    {
        if (m_entered)
            ::CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool m_entered;
};
