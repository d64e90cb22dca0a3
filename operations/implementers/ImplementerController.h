#pragma once

#include "base/core/Platform.h"

// The cancel source of a running operation, in practice its progress
// dialog: the worker asks IsCancelRequested before each item (from the
// worker thread, so it must read a flag and nothing more), the main thread
// calls RequestCancel.
class CImplementerController
{
public:
    virtual bool IsCancelRequested() = 0;
    virtual void RequestCancel() = 0;

protected:
    ~CImplementerController() = default;
};
