#pragma once

#include "base/core/Platform.h"

// The frame timer of the animation players: a timed wait on the player's
// stop event. Tests put in one that records each requested wait and returns
// at once, so they check waits and passes instead of the clock.
class CFrameWaiter
{
public:
    virtual ~CFrameWaiter() = default;

    // WAIT_TIMEOUT when the frame's time is up; anything else ends playback.
    virtual DWORD Wait(HANDLE stopEvent, DWORD milliseconds)
    {
        return WaitForSingleObject(stopEvent, milliseconds);
    }
};
