#include "base/core/Platform.h"

#include "browser/containers/ImageDataContainer.h"

CImageDataContainer::~CImageDataContainer() = default;

bool CImageDataContainer::Subscribe(CImageDataContainerObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageDataContainer::Unsubscribe(CImageDataContainerObserver* observer)
{
    return RemoveObserver(observer);
}

void CImageDataContainer::NotifyCleared()
{
    if (CImageDataContainerObserver* observer = Observer())
        observer->OnCleared();
}

void CImageDataContainer::NotifyRemoved(int itemIndex)
{
    if (CImageDataContainerObserver* observer = Observer())
        observer->OnDataRemoved(itemIndex);
}

void CImageDataContainer::NotifyAdded(int position)
{
    if (CImageDataContainerObserver* observer = Observer())
        observer->OnDataAdded(position);
}
