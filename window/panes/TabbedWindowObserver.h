#pragma once

#include "base/core/Platform.h"

// What the owner of a tab strip hears: a change of the current tab it may
// veto, and the change once made.
class CTabbedWindowObserver
{
public:
    // Non-zero allows the change.
    virtual int OnTabChanging(int oldIndex, int newIndex) { return 1; }
    // The answer is ignored.
    virtual int OnTabChanged(int oldIndex, int newIndex) { return 1; }

protected:
    ~CTabbedWindowObserver() = default;
};
