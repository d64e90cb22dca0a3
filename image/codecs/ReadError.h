#pragma once

#include "base/core/Result.h"

#include <cstring>

// Readers that say why they gave up in a short text (the texts show in test
// failures) turn it into a result code here. A failed allocation and a stop
// through the cancel flag have codes of their own; anything else means the
// file could not be read.
inline constexpr char kReadNoMemory[] = "Can't allocate memory";
inline constexpr char kReadCancelled[] = "cancelled";

inline int ReadErrorToResult(const char* error)
{
    if (!error)
        return kResultOk;
    if (std::strncmp(error, kReadNoMemory, sizeof kReadNoMemory - 1) == 0)
        return kResultOutOfMemory;
    if (std::strncmp(error, kReadCancelled, sizeof kReadCancelled - 1) == 0)
        return kResultCancelled;
    return kResultUnreadable;
}
