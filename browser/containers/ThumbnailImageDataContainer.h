#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "browser/containers/ImageDataArray.h"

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
class CThumbnailImageDataContainer : public CImageDataArray
{
public:
    CThumbnailImageDataContainer() = default;
    ~CThumbnailImageDataContainer() override;

    // A new registration replaces the previous one; Unsubscribe clears only
    // the registration of that same observer.
    virtual bool Subscribe(CThumbnailImageDataContainerObserver* observer);
    virtual bool Unsubscribe(CThumbnailImageDataContainerObserver* observer);

protected:
    void NotifyCleared() override;
    void NotifyRemoved(int itemIndex) override;
    void NotifyAdded(int position) override;

private:
    CThumbnailImageDataContainerObserver* Observer() const
    {
        return static_cast<CThumbnailImageDataContainerObserver*>(GetObserver());
    }
};
