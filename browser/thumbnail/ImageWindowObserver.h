#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// Told which item became current in the image window: the list views that
// follow it and the carousel. Subscribers are called in registration order
// on the window thread. notifyFlag is set while the image window steps
// through its items on its own (a scroll of the view), and a follower then
// keeps its place instead of moving to the item.
class CImageWindowObserver : public CObserver
{
public:
    virtual void OnCurrentItemChanged(int index, int notifyFlag) = 0;

protected:
    ~CImageWindowObserver() = default;
};
