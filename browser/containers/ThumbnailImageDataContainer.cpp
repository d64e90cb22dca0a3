#include "base/core/Platform.h"

#include "browser/containers/ThumbnailImageDataContainer.h"

CThumbnailImageDataContainer::~CThumbnailImageDataContainer() = default;

bool CThumbnailImageDataContainer::Subscribe(CThumbnailImageDataContainerObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CThumbnailImageDataContainer::Unsubscribe(CThumbnailImageDataContainerObserver* observer)
{
    return RemoveObserver(observer);
}

void CThumbnailImageDataContainer::NotifyCleared()
{
    if (CThumbnailImageDataContainerObserver* observer = Observer())
        observer->OnCleared();
}

void CThumbnailImageDataContainer::NotifyRemoved(int itemIndex)
{
    if (CThumbnailImageDataContainerObserver* observer = Observer())
        observer->OnDataRemoved(itemIndex);
}

void CThumbnailImageDataContainer::NotifyAdded(int position)
{
    if (CThumbnailImageDataContainerObserver* observer = Observer())
        observer->OnDataAdded(position);
}
