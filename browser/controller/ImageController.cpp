#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "base/core/Result.h"
#include "services/model/ServiceGuid.h"

#include <algorithm>

CImageController::CImageController() = default;

CImageController::~CImageController() = default;

int CImageController::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IImageController))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageController*>(this);
    return 1;
}

int CImageController::GetCount()
{
    return 0;
}

CImageItem* CImageController::GetItem(int position)
{
    return nullptr;
}

IImage* CImageController::GetImage(int position)
{
    return nullptr;
}

int CImageController::Subscribe(CImageControllerObserver* observer)
{
    if (observer == nullptr ||
        std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return kResultFail;
    m_observers.push_back(observer);
    return kResultOk;
}

int CImageController::Unsubscribe(CImageControllerObserver* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end())
        return kResultFail;
    m_observers.erase(found);
    return kResultOk;
}

int CImageController::Initialize()
{
    m_initialized = true;
    return kResultOk;
}

int CImageController::Uninitialize()
{
    if (IsOpen())
        Close();
    m_initialized = false;
    return kResultOk;
}

int CImageController::Close()
{
    m_open = 0;
    return kResultOk;
}

int CImageController::Unlock()
{
    if (m_lockCount == 0)
        return 0;
    --m_lockCount;
    return 1;
}

bool CImageController::GetCachePath(CString& path) const
{
    path = m_cachePath;
    return !m_cachePath.IsEmpty();
}
