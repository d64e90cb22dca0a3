#pragma once

#include "base/core/Platform.h"

#include "browser/containers/ImageDataArray.h"

// An image-data array that tells its one observer, of the interface Observer
// (OnCleared, OnDataRemoved, OnDataAdded), what happened to it. The two
// caches are this over observer interfaces of their own, so that one object
// can watch both and tell them apart. Window thread.
template <class Observer> class CObservedImageDataArray : public CImageDataArray
{
public:
    // A new registration replaces the previous one; Unsubscribe clears only
    // the registration of that same observer.
    virtual bool Subscribe(Observer* observer) { return AddObserver(observer, nullptr, 0); }
    virtual bool Unsubscribe(Observer* observer) { return RemoveObserver(observer); }

protected:
    void NotifyCleared() override
    {
        if (Observer* observer = Subscriber())
            observer->OnCleared();
    }
    void NotifyRemoved(int itemIndex) override
    {
        if (Observer* observer = Subscriber())
            observer->OnDataRemoved(itemIndex);
    }
    void NotifyAdded(int position) override
    {
        if (Observer* observer = Subscriber())
            observer->OnDataAdded(position);
    }

private:
    Observer* Subscriber() const { return static_cast<Observer*>(GetObserver()); }
};
