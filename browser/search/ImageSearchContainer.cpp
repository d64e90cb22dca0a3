#include "base/core/Platform.h"

#include "browser/search/ImageSearchContainer.h"

#include "browser/items/ImageItem.h"

namespace {

// Each kind's id is the address of a static object of its own.
char g_resultsClearedKind, g_resultsAddedKind;

int KindOf(const char* object)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(object) & 0xFFFFFFFF);
}

} // namespace

CImageSearchContainer::CImageSearchContainer() = default;

CImageSearchContainer::CImageSearchContainer(CReadWriteMutex::SemaphoreCreator create) : m_lock(create) {}

CImageSearchContainer::~CImageSearchContainer()
{
    Uninitialize();
}

int CImageSearchContainer::ResultsCleared()
{
    return KindOf(&g_resultsClearedKind);
}

int CImageSearchContainer::ResultsAdded()
{
    return KindOf(&g_resultsAddedKind);
}

int CImageSearchContainer::Initialize()
{
    if (m_initialized)
        return 0;
    // Without both semaphores every lock "succeeds" by doing nothing, and the
    // search thread would add into a list the window thread is detaching.
    if (!m_lock.IsValid())
        return -1;
    if (!m_service.Create())
        return -1;
    m_messageService = &m_service;
    Subscribe(this, ResultsCleared());
    Subscribe(this, ResultsAdded());
    m_initialized = true;
    return 0;
}

int CImageSearchContainer::Uninitialize()
{
    if (!m_initialized)
        return 0;
    Unsubscribe(this, ResultsCleared());
    Unsubscribe(this, ResultsAdded());
    m_service.Destroy();
    m_messageService = nullptr;
    m_initialized = false;
    return 0;
}

bool CImageSearchContainer::SetObserver(CImageSearchContainerObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageSearchContainer::RemoveObserver(CImageSearchContainerObserver* observer)
{
    return CSingleObserverTarget::RemoveObserver(observer);
}

CImageSearchContainerObserver* CImageSearchContainer::Observer() const
{
    return static_cast<CImageSearchContainerObserver*>(GetObserver());
}

bool CImageSearchContainer::AddFront(CImageItem* item)
{
    if (!m_front.Add(item))
        return false;
    PostKind(ResultsAdded());
    return true;
}

bool CImageSearchContainer::AddBack(CImageItem* item)
{
    if (!m_back.Add(item))
        return false;
    PostKind(ResultsAdded());
    return true;
}

void CImageSearchContainer::Clear()
{
    m_front.DeleteAll();
    m_back.DeleteAll();
    PostKind(ResultsCleared());
}

void CImageSearchContainer::Detach()
{
    m_front.RemoveAll();
    m_back.RemoveAll();
    PostKind(ResultsCleared());
}

int CImageSearchContainer::PostKind(int kind)
{
    return Post(kind, 0) ? 0 : -1;
}

int CImageSearchContainer::OnMessage(int kind, LPARAM)
{
    if (kind != ResultsCleared() && kind != ResultsAdded())
        return -4;
    CImageSearchContainerObserver* observer = Observer();
    if (observer == nullptr)
        return -1;
    return kind == ResultsCleared() ? observer->OnCleared() : observer->OnItemsAdded();
}
