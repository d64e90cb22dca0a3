#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

// What the image controller tells its observers, on the window thread, in
// registration order (added and inserted go from the last registered to the
// first). Answers are ignored except QueryClose's: the first negative one
// keeps the browse open. Positions are the controller's item positions;
// OnItemsRemoved gets them ascending, as they were before the removal.
class CImageControllerObserver
{
public:
    virtual ~CImageControllerObserver() = default;

    virtual int OnOpened() { return 0; }
    virtual int OnSearchFinished() { return 0; }
    virtual int OnItemAdded(int position) { return 0; }
    virtual int OnItemInserted(int position) { return 0; }
    virtual int OnItemsRemoved(const std::vector<int>& positions) { return 0; }
    virtual int OnSorted() { return 0; }
    virtual int OnImageLoaded(int position) { return 0; }
    virtual int OnImageModified(int position) { return 0; }
    virtual int OnImageUnloaded(int position) { return 0; }
    virtual int OnThumbnailLoaded(int position) { return 0; }
    virtual int OnThumbnailUnloaded(int position) { return 0; }
    virtual int OnTaskStarted(int position, int kind) { return 0; }
    virtual int OnTaskCompleted(int position, int kind, int result) { return 0; }
    virtual int QueryClose() { return 0; }
    virtual int OnClosed() { return 0; }
    virtual int OnItemUpdated(int position, uint32_t mask) { return 0; }
};
