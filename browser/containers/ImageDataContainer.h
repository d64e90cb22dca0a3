#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "browser/containers/ImageDataArray.h"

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
class CImageDataContainer : public CImageDataArray
{
public:
    CImageDataContainer() = default;
    ~CImageDataContainer() override;

    // A new registration replaces the previous one; Unsubscribe clears only
    // the registration of that same observer.
    virtual bool Subscribe(CImageDataContainerObserver* observer);
    virtual bool Unsubscribe(CImageDataContainerObserver* observer);

protected:
    void NotifyCleared() override;
    void NotifyRemoved(int itemIndex) override;
    void NotifyAdded(int position) override;

private:
    CImageDataContainerObserver* Observer() const
    {
        return static_cast<CImageDataContainerObserver*>(GetObserver());
    }
};
