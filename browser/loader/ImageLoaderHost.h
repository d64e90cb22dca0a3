#pragma once

#include "base/core/Platform.h"

class CCriticalSection;
class CImageItem;
class IServiceManager;
class CImageDataContainer;
class CThumbnailImageDataContainer;
class IImageUpdate;

// What the loader asks of the controller that owns it: the items, the two
// caches, the windows it keeps loaded and the sizes to decode at. The
// controller implements it next to its loader observer.
//
// Window thread only: the loader reads everything a worker needs when it
// queues the job (or, for the manager and the lock, when it is initialised),
// so no pool thread calls in here.
class CImageLoaderHost
{
public:
    virtual int GetItemCount() = 0;
    // Null out of range.
    virtual CImageItem* GetItem(int index) = 0;
    virtual CImageDataContainer& GetImageCache() = 0;
    virtual CThumbnailImageDataContainer& GetThumbnailCache() = 0;
    // The thumbnail edge in pixels, already clamped to the controller's range.
    virtual int GetThumbnailSize() = 0;
    // Full images are decoded at most at the screen size.
    virtual bool IsOptimizedMode() = 0;
    virtual SIZE GetScreenSize() = 0;
    virtual bool IsInFullImageWindow(int index) = 0;
    virtual bool IsInThumbnailWindow(int index) = 0;
    // Merges what a worker learnt about an item; true when an item matched.
    virtual bool ApplyUpdate(IImageUpdate* update) = 0;
    // The parent of questions a worker may ask; may be null.
    virtual HWND GetOwnerWindow() = 0;

    // What the item routines decode through, and the lock under which the
    // workers read item sources. Read once, by Initialize.
    virtual IServiceManager* GetServiceManager() { return nullptr; }
    virtual CCriticalSection* GetDataLock() { return nullptr; }

    // Pool sizes of the three queues.
    virtual int GetImageThreadCount() { return 4; }
    virtual int GetThumbnailThreadCount() { return 4; }
    virtual int GetCallbackThreadCount() { return 2; }

protected:
    ~CImageLoaderHost() = default;
};
