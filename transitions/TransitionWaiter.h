#pragma once

#include "base/core/Platform.h"

// The pause between transition frames: a timed wait on the renderer's stop
// event. Tests put in one that records each requested wait and returns at
// once, so they check the waits instead of the clock. Called on the worker
// thread.
class CTransitionWaiter
{
public:
    virtual ~CTransitionWaiter() = default;

    // WAIT_TIMEOUT when the frame's time is up; anything else stops the
    // transition (WAIT_OBJECT_0: the stop event fired and was consumed).
    virtual DWORD Wait(HANDLE stopEvent, DWORD milliseconds)
    {
        return ::WaitForSingleObject(stopEvent, milliseconds);
    }
};
