#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// One progress report of an operation: the bar at done of total (total 0:
// the bar stays) and the two text lines; an empty text leaves its line as
// it is.
struct CImplementerProgressRecord
{
    int total = 0;
    int done = 0;
    CString first;
    CString second;
};
