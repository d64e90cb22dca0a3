#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "browser/containers/ObservedImageDataArray.h"

// The one observer of the thumbnail cache; results are ignored.
class CThumbnailImageDataContainerObserver : public CObserver
{
public:
    virtual int OnCleared() = 0;
    // The item index the removed entry carried.
    virtual int OnDataRemoved(int itemIndex) = 0;
    // The new entry's position in the cache.
    virtual int OnDataAdded(int position) = 0;

protected:
    ~CThumbnailImageDataContainerObserver() = default;
};

// The thumbnail cache: decoded images tagged with their items' positions.
class CThumbnailImageDataContainer : public CObservedImageDataArray<CThumbnailImageDataContainerObserver>
{
public:
    CThumbnailImageDataContainer() = default;
    ~CThumbnailImageDataContainer() override;
};
