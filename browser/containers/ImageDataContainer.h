#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "browser/containers/ObservedImageDataArray.h"

// The one observer of the full-image cache; results are ignored.
class CImageDataContainerObserver : public CObserver
{
public:
    virtual int OnCleared() = 0;
    // The item index the removed entry carried.
    virtual int OnDataRemoved(int itemIndex) = 0;
    // The new entry's position in the cache.
    virtual int OnDataAdded(int position) = 0;

protected:
    ~CImageDataContainerObserver() = default;
};

// The full-image cache: decoded images tagged with their items' positions.
class CImageDataContainer : public CObservedImageDataArray<CImageDataContainerObserver>
{
public:
    CImageDataContainer() = default;
    ~CImageDataContainer() override;
};
