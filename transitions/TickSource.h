#pragma once

#include "base/core/Platform.h"

// The clock the transition renderers pace their frames by: milliseconds since
// the system started, wrapping like GetTickCount. Tests put in one they move
// themselves, so that pacing is checked by arithmetic instead of the clock.
// Called on the worker thread.
class CTickSource
{
public:
    virtual ~CTickSource() = default;
    virtual DWORD GetTickCount() { return ::GetTickCount(); }
};
