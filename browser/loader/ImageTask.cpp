#include "base/core/Platform.h"

#include "browser/loader/ImageTask.h"

#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "services/model/ImageUpdate.h"

namespace {

std::atomic<long> g_liveTasks{0};

} // namespace

CImageTask::CImageTask(CImageItem* item, int itemIndex, uint32_t kind, uint32_t flags, CImageData* resultData,
                       HWND ownerWindow)
    : m_itemIndex(itemIndex), m_flags(flags), m_kind(kind), m_resultData(resultData), m_item(item),
      m_ownerWindow(ownerWindow)
{
    if ((flags & kImageTaskOwnsData) != 0)
        m_ownedData.reset(resultData);
    ++g_liveTasks;
}

CImageTask::~CImageTask()
{
    --g_liveTasks;
}

long CImageTask::GetLiveCount()
{
    return g_liveTasks.load();
}

int CImageTask::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) ||
        SameGuid(iid, IID_IInteractiveController) || SameGuid(iid, IID_IDataServiceController))
        part = static_cast<IDataServiceController*>(this);
    else if (SameGuid(iid, IID_IDecodeServiceController))
        part = static_cast<IDecodeServiceController*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

void CImageTask::Release()
{
    delete this;
}

int CImageTask::SetCancelCallback(CancelCallback callback, void* context)
{
    CScopedLock lock(&m_lock);
    m_cancelCallback = callback;
    m_cancelContext = callback != nullptr ? context : nullptr;
    return kResultOk;
}

int CImageTask::RequestCancel()
{
    m_cancelled.store(1, std::memory_order_release);
    // Under the lock, so that a worker clearing its callback has either not
    // yet done so (and its object is still there) or is done with it.
    CScopedLock lock(&m_lock);
    if (m_cancelCallback != nullptr)
        m_cancelCallback(m_cancelContext);
    return 1;
}

CImageData* CImageTask::DetachResultData()
{
    CImageData* data = m_resultData;
    (void)m_ownedData.release();
    m_resultData = nullptr;
    return data;
}

void CImageTask::AttachOwnedResultData(CImageData* data)
{
    m_ownedData.reset(data);
    m_resultData = data;
    m_flags |= kImageTaskOwnsData;
}

void CImageTask::SetTaskData(CImageTaskData* data)
{
    m_taskData.reset(data);
}

CImageTaskData* CImageTask::DetachTaskData()
{
    return m_taskData.release();
}

bool CImageTask::EnsureUpdate()
{
    if (!m_update)
        m_update.Attach(CImageUpdate::Create());
    return m_update.IsEngaged();
}
