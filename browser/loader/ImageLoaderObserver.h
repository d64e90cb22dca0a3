#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// The one observer of the image loader (the controller). Every call comes on
// the window thread; results are ignored.
class CImageLoaderObserver : public CObserver
{
public:
    virtual int OnLoaderStarted() = 0;
    // A job's worker has taken it up.
    virtual int OnTaskStarted(int itemIndex, int kind) = 0;
    // The job has been completed into its item and the caches; a write-back
    // that the source refused arrives here with its negative result while
    // the image stays cached.
    virtual int OnTaskCompleted(int itemIndex, int kind, int result) = 0;
    virtual int OnLoaderStopped() = 0;

protected:
    ~CImageLoaderObserver() = default;
};
