#pragma once

#include "base/core/Platform.h"

class CImageItem;

// The payload of a callback job (a histogram to compute, a picture to
// resample); the job owns it and deletes it with itself.
class CImageTaskData
{
public:
    CImageTaskData() = default;
    virtual ~CImageTaskData() = default;

    CImageTaskData(const CImageTaskData&) = delete;
    CImageTaskData& operator=(const CImageTaskData&) = delete;
};

// The work of a callback job, supplied by another window. Execute runs on a
// pool thread of the loader's third queue; the two completion calls come on
// the window thread after the item's task flag is cleared. The loader does
// not own the callback: it must outlive every job it was given to.
class CImageTaskCallback
{
public:
    // The job's result. The item's image may be read, not replaced.
    virtual int Execute(CImageItem* item, CImageTaskData* data) = 0;
    virtual void OnTaskDone(int itemIndex, CImageTaskData* data) = 0;
    // Also for a cancelled job (result -3).
    virtual void OnTaskFailed(int itemIndex, CImageTaskData* data) = 0;

protected:
    ~CImageTaskCallback() = default;
};
