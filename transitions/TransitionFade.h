#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBase.h"

// Cross-fades the from picture into the to picture over the whole area, one
// frame per 40 ms of the duration. Keeps a copy of the from picture (the
// source buffer) so that every frame is one blend of the two pictures.
class CTransitionFade : public CTransitionBase
{
public:
    // The alpha schedule of a duration: frames show alpha 255, 255 - step,
    // ... down to the last value not below 0; frame k is due at
    // t0 + duration x (k + 1) / divisor.
    struct CSchedule
    {
        int step;
        unsigned divisor;
        int remainder;
    };
    static CSchedule ScheduleFor(unsigned duration);

    bool PrepareBuffers() override;
    void Render(HDC dc) override;

private:
    void BlendFrame(int alpha);
};
