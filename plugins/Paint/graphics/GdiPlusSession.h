#pragma once

#include "base/core/Platform.h"

#include <gdiplus.h>

#include <cstdint>

namespace paint {

// GDI+ running for as long as the object lives: started at construction,
// shut down at destruction when the start succeeded. Every GDI+ object must
// be gone before its session ends. Starts and ends on one thread.
class CGdiPlusSession
{
public:
    CGdiPlusSession();
    ~CGdiPlusSession();
    CGdiPlusSession(const CGdiPlusSession&) = delete;
    CGdiPlusSession& operator=(const CGdiPlusSession&) = delete;

    bool IsStarted() const { return m_status == Gdiplus::Ok; }
    Gdiplus::Status GetStatus() const { return m_status; }

private:
    ULONG_PTR m_token = 0;
    Gdiplus::Status m_status = Gdiplus::GenericError;
};

} // namespace paint
