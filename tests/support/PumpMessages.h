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

} // namespace test
