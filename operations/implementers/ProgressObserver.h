#pragma once

#include "base/core/Platform.h"

// Told of the progress of one long step inside an item (a copy of a large
// file): done of total, in any unit the step likes. The storage requests
// carry one; the operation base turns it into the bar's share of the item.
class ProgressObserver
{
public:
    virtual void OnProgress(int total, int done) = 0;

protected:
    ~ProgressObserver() = default;
};
