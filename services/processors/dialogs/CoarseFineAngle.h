#pragma once

#include "base/core/Platform.h"

#include <cmath>

// An angle shown on two trackbars: whole degrees on the coarse one and
// parts of a degree (steps per degree) on the fine one, each with the
// position that stands for 0. The angle is the sum of both; an angle turns
// into positions by truncating angle x steps toward zero and splitting that
// into whole degrees and the remainder, which keeps the angle's sign, so
// -12.34 at 100 steps is -12 and -34 hundredths.
struct CCoarseFineAngle
{
    int coarseZero;
    int fineZero;
    int steps;

    double ToAngle(int coarse, int fine) const
    {
        return static_cast<double>(coarse - coarseZero) + static_cast<double>(fine - fineZero) / steps;
    }
    // The multiplication in the record's own precision, so that a float
    // record and a double one each show the value they hold.
    template <class T> void ToPositions(T angle, int& coarse, int& fine) const
    {
        const T scaled = std::trunc(angle * static_cast<T>(steps));
        // A value that is no number, or beyond any trackbar, stands at the
        // ends; the trackbar clamps what is left.
        const T limit = static_cast<T>(1000000);
        const int n = !(scaled == scaled) ? 0 : static_cast<int>(std::fmax(std::fmin(scaled, limit), -limit));
        coarse = n / steps + coarseZero;
        fine = n % steps + fineZero;
    }
};
