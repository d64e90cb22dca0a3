#pragma once

#include "base/core/Platform.h"

namespace test {

// Pumps the thread's queue until done answers true or the rounds, each
// waiting at most 50 ms for a message, ran out.
template <class TDone> bool PumpMessagesUntil(TDone done, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return done();
}

// Puts the pointer at a screen point and waits until the system reads it
// back there. Under Xvfb the X server's own motion events can overtake a
// SetCursorPos on a loaded machine and move the pointer back for a moment, so
// the move is made again until it holds.
inline bool PlacePointer(POINT screen)
{
    return PumpMessagesUntil(
        [screen] {
            POINT now{};
            if (GetCursorPos(&now) && now.x == screen.x && now.y == screen.y)
                return true;
            SetCursorPos(screen.x, screen.y);
            return false;
        },
        100);
}

} // namespace test
