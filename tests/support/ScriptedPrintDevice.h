#pragma once

#include "base/core/Platform.h"

// The printer as the print placement measures it: the page, its
// resolution, a screen of 96 dpi and the locale's measure, all set by the
// test (a fixture sets them back in its SetUp). Handed to the placement as
// CDeviceMetrics{&Caps, &Screen, &Metric}.
namespace test {

struct CScriptedPrintDevice
{
    static inline SIZE page{850, 1100};
    static inline int dpi = 100;
    static inline bool metric = false;

    static int WINAPI Caps(HDC, int index)
    {
        switch (index) {
        case HORZRES:
            return page.cx;
        case VERTRES:
            return page.cy;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dpi;
        default:
            return 0;
        }
    }
    static bool Screen(int* x, int* y)
    {
        *x = 96;
        *y = 96;
        return true;
    }
    static bool Metric() { return metric; }
};

} // namespace test
