#include "base/core/Platform.h"

#include "browser/loader/ImageLoader.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/diagnostics/StageClock.h"
#include "base/threads/ScopedLock.h"
#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageLoaderHost.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/loader/ImageTaskCallback.h"
#include "browser/loader/ImageTaskDecoder.h"
#include "browser/loader/ImageWriteBack.h"
#include "image/interface/ImageInterfaces.h"

#include <objbase.h>

#include <memory>
#include <new>
#include <utility>

namespace {

enum : int
{
    kQueueFullImages = 0,
    kQueueThumbnails = 1,
    kQueueCallbacks = 2,
};

// Whether this pool thread's COM initialisation needs its uninitialisation.
thread_local bool t_comInitialized = false;

bool IsCallbackKind(uint32_t kind)
{
    return kind != 0 && kind != kImageTaskFullImage && kind != kImageTaskThumbnail &&
           kind != kImageTaskWriteBack;
}

// A failure after which a later request may try again: the job was
// cancelled, or memory ran short for a moment.
bool IsRetryable(const CImageTask* task, int result)
{
    return const_cast<CImageTask*>(task)->IsCancelled() != 0 || result == kResultCancelled ||
           result == kResultOutOfMemory;
}

// The item's image or thumbnail while it is loaded; null otherwise (a null
// item included).
CImageData* LoadedData(const CImageItem* item, bool thumbnail)
{
    if (item == nullptr)
        return nullptr;
    if (thumbnail)
        return item->GetThumbnailState() == kLoadStateLoaded ? item->GetThumbnailData() : nullptr;
    return item->GetImageState() == kLoadStateLoaded ? item->GetImageData() : nullptr;
}

} // namespace

CImageLoader::CImageLoader() = default;

CImageLoader::~CImageLoader()
{
    // The pools must end before the jobs they may be running are deleted;
    // nobody is told (observer and host may already be gone).
    m_host = nullptr;
    SetDecoder(nullptr);
    if (m_created) {
        if (m_started)
            m_service.Stop();
        m_service.Destroy();
    }
    m_tasks.DeleteAll();
    m_cacheWriter.Stop();
}

CImageLoaderObserver* CImageLoader::Observer() const
{
    return static_cast<CImageLoaderObserver*>(GetObserver());
}

bool CImageLoader::Subscribe(CImageLoaderObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageLoader::Unsubscribe(CImageLoaderObserver* observer)
{
    return RemoveObserver(observer);
}

CImageItem* CImageLoader::ItemAt(int index) const
{
    if (m_host == nullptr || index < 0 || index >= m_host->GetItemCount())
        return nullptr;
    return m_host->GetItem(index);
}

CImageDataArray* CImageLoader::Cache(bool thumbnail) const
{
    if (m_host == nullptr)
        return nullptr;
    if (thumbnail)
        return &m_host->GetThumbnailCache();
    return &m_host->GetImageCache();
}

CImageItem* CImageLoader::CachedItemOf(bool thumbnail, CImageData* data) const
{
    CImageDataArray* cache = Cache(thumbnail);
    // Looked up before it is read: a pointer that is not in the cache may
    // be gone.
    if (data == nullptr || cache == nullptr || cache->Find(data) < 0)
        return nullptr;
    return ItemAt(data->GetIndex());
}

CImageItem* CImageLoader::CachedItemAt(bool thumbnail, int position, CImageData*& data) const
{
    CImageDataArray* cache = Cache(thumbnail);
    if (cache == nullptr || position < 0 || position >= cache->GetCount())
        return nullptr;
    data = cache->GetAt(position);
    return data != nullptr ? ItemAt(data->GetIndex()) : nullptr;
}

// --- life ---

int CImageLoader::Initialize(CImageLoaderHost* host)
{
    if (host == nullptr || m_created)
        return kResultFail;
    m_host = host;
    // Without its thread the workers write their cache files themselves.
    (void)m_cacheWriter.Start();
    m_routines.manager = host->GetServiceManager();
    m_routines.dataLock = host->GetDataLock();
    const UINT counts[3] = {static_cast<UINT>(host->GetImageThreadCount()),
                            static_cast<UINT>(host->GetThumbnailThreadCount()),
                            static_cast<UINT>(host->GetCallbackThreadCount())};
    int result = m_service.Create(3, counts, this);
    // Whatever Create made is taken down again by Destroy.
    m_created = true;
    if (result >= 0)
        result = m_service.SetOrdered(kQueueThumbnails);
    if (result < 0) {
        Uninitialize();
        return result;
    }
    return kResultOk;
}

int CImageLoader::Start()
{
    const int result = m_service.Start();
    if (result < 0)
        return result;
    m_started = true;
    if (CImageLoaderObserver* observer = Observer())
        observer->OnLoaderStarted();
    return kResultOk;
}

int CImageLoader::Stop()
{
    const int result = m_service.Stop();
    if (result < 0)
        return result;
    m_started = false;
    m_tasks.DeleteAll();
    if (CImageLoaderObserver* observer = Observer())
        observer->OnLoaderStopped();
    return kResultOk;
}

int CImageLoader::Uninitialize()
{
    if (m_created)
        m_service.Destroy();
    // The workers have ended: whatever they queued is written now.
    m_cacheWriter.Stop();
    m_created = false;
    m_started = false;
    m_host = nullptr;
    m_routines = ItemRoutineContext();
    return kResultOk;
}

// --- submitting ---

int CImageLoader::CheckLoad(int index, bool force, bool thumbnail) const
{
    CImageItem* item = ItemAt(index);
    if (item == nullptr || item->IsRemovalPending())
        return kResultFail;
    if (item->HasTaskFlag(thumbnail ? kTaskThumbnail : kTaskFullImage))
        return kResultFail;
    if (!force) {
        const int state = thumbnail ? item->GetThumbnailState() : item->GetImageState();
        if (state == kLoadStateFailed)
            return kResultUnavailable;
        if (state == kLoadStateLoaded)
            return kResultSkipped;
    }
    return kResultOk;
}

int CImageLoader::LoadImage(int index, bool force, uint32_t flags)
{
    const int check = CheckLoad(index, force, false);
    return check < 0 ? check : SubmitLoad(index, false, flags);
}

int CImageLoader::LoadThumbnail(int index, bool force)
{
    const int check = CheckLoad(index, force, true);
    return check < 0 ? check : SubmitLoad(index, true, 0);
}

int CImageLoader::Queue(CKnownPtr<CImageTask> owned, int queue, CImageItem* item)
{
    // The array and the task service's records go in step: both in
    // submission order, a job that cannot be queued leaves both at once.
    // A callback job's payload stays the caller's when the job is not
    // queued.
    if (!m_tasks.Add(owned.Get())) {
        (void)owned->DetachTaskData();
        return kResultFail;
    }
    CImageTask* task = owned.Detach();
    item->SetTaskFlag(task->GetKind(), true);
    int id = -1;
    const int result = m_service.AddTask(this, task, queue, &id, task->GetItemIndex());
    if (result < 0) {
        (void)task->DetachTaskData();
        item->SetTaskFlag(task->GetKind(), false);
        m_tasks.DeleteAt(m_tasks.Find(task));
        return result;
    }
    task->SetTaskId(id);
    return kResultOk;
}

int CImageLoader::SubmitLoad(int index, bool thumbnail, uint32_t flags)
{
    CImageItem* item = ItemAt(index);
    if (item == nullptr)
        return kResultFail;
    std::unique_ptr<CImageData> data(new (std::nothrow) CImageData);
    if (!data)
        return kResultFail;
    uint32_t taskFlags = kImageTaskOwnsData;
    if (!thumbnail && flags != 0)
        taskFlags |= kImageTaskFullSize;
    CKnownPtr<CImageTask> task(
        new (std::nothrow) CImageTask(item, index, thumbnail ? kImageTaskThumbnail : kImageTaskFullImage,
                                      taskFlags, data.get(), m_host->GetOwnerWindow()));
    if (!task)
        return kResultFail;
    (void)data.release();
    // The sizes are the host's, read here so that no worker calls into it.
    if (thumbnail) {
        const int edge = m_host->GetThumbnailSize();
        task->SetRequestedSize(SIZE{edge, edge});
    } else if (m_host->IsOptimizedMode() && !task->HasFlag(kImageTaskFullSize)) {
        task->SetRequestedSize(m_host->GetScreenSize());
    }
    return Queue(std::move(task), thumbnail ? kQueueThumbnails : kQueueFullImages, item);
}

int CImageLoader::SubmitWriteBack(int cachePosition)
{
    CImageData* data = nullptr;
    CImageItem* item = CachedItemAt(false, cachePosition, data);
    // A second job on the same entry would find it dropped by the first.
    if (item == nullptr || item->IsWritingBack())
        return kResultFail;
    CKnownPtr<CImageTask> task(new (std::nothrow) CImageTask(item, data->GetIndex(), kImageTaskWriteBack, 0,
                                                             data, m_host->GetOwnerWindow()));
    if (!task)
        return kResultFail;
    return Queue(std::move(task), kQueueCallbacks, item);
}

int CImageLoader::SubmitCallbackTask(int index, uint32_t kind, CImageTaskCallback* callback,
                                     CImageTaskData* data)
{
    // The load and write-back kinds would run the wrong work and complete
    // into the item's image as a failed load.
    if (!IsCallbackKind(kind) || callback == nullptr)
        return kResultFail;
    CImageItem* item = ItemAt(index);
    if (item == nullptr || item->HasTaskFlag(kind))
        return kResultFail;
    CKnownPtr<CImageTask> owned(new (std::nothrow) CImageTask(item, index, kind, kImageTaskOwnsData, nullptr,
                                                              m_host->GetOwnerWindow()));
    if (!owned)
        return kResultFail;
    owned->SetCallback(callback);
    owned->SetTaskData(data);
    return Queue(std::move(owned), kQueueCallbacks, item);
}

// --- cancelling ---

int CImageLoader::ThumbnailQueue()
{
    return kQueueThumbnails;
}

void CImageLoader::CancelThumbnails()
{
    for (int i = 0; i < m_tasks.GetCount(); ++i) {
        CImageTask* task = m_tasks.GetAt(i);
        if (task->GetKind() == kImageTaskThumbnail)
            RequestCancel(task);
    }
}

void CImageLoader::RequestCancel(CImageTask* task)
{
    // Through the service: a cancelled thumbnail job still waiting moves to
    // the front, so it ends (and its item may be asked for again) at once
    // rather than after every job nearer the view.
    if (m_service.CancelTask(task->GetTaskId(), false) == kResultNotFound)
        task->RequestCancel();
}

void CImageLoader::FocusThumbnails(int anchor, int first, int last)
{
    m_service.SetFocus(kQueueThumbnails, anchor, first, last);
}

void CImageLoader::CancelThumbnailsOutsideWindow()
{
    if (m_host == nullptr)
        return;
    for (int i = 0; i < m_tasks.GetCount(); ++i) {
        CImageTask* task = m_tasks.GetAt(i);
        if (task->GetKind() == kImageTaskThumbnail && !m_host->IsInThumbnailWindow(task->GetItemIndex()))
            RequestCancel(task);
    }
}

void CImageLoader::CancelImagesOutsideWindow()
{
    if (m_host == nullptr)
        return;
    for (int i = 0; i < m_tasks.GetCount(); ++i) {
        CImageTask* task = m_tasks.GetAt(i);
        if (task->GetKind() == kImageTaskFullImage && !m_host->IsInFullImageWindow(task->GetItemIndex()))
            RequestCancel(task);
    }
}

void CImageLoader::CancelThumbnailsOutside(int first, int last)
{
    if (m_host == nullptr)
        return;
    for (int i = 0; i < m_tasks.GetCount(); ++i) {
        CImageTask* task = m_tasks.GetAt(i);
        if (task->GetKind() != kImageTaskThumbnail)
            continue;
        const int index = task->GetItemIndex();
        if (!m_host->IsInThumbnailWindow(index) || index < first || index > last)
            RequestCancel(task);
    }
}

int CImageLoader::CancelAll(bool wait)
{
    const int result = m_service.CancelAllTasks(wait);
    if (result < 0 || !wait)
        return result;
    // Every worker is done and every record gone: no completion will come.
    // Completing one job may end another (a dropped image's thumbnail job),
    // so the array is looked at afresh each time.
    for (;;) {
        int position = m_tasks.GetCount() - 1;
        while (position >= 0 && m_tasks.GetAt(position)->IsCompleting())
            --position;
        if (position < 0)
            break;
        m_tasks.GetAt(position)->SetResult(kResultCancelled);
        CompleteTask(position);
    }
    return kResultOk;
}

int CImageLoader::CancelItemTasks(CImageItem* item)
{
    std::vector<int> positions;
    if (m_tasks.FindItemTasks(item, positions) <= 0)
        return kResultFail;
    std::vector<CImageTask*> jobs;
    for (int position : positions)
        jobs.push_back(m_tasks.GetAt(position));
    int result = kResultOk;
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        CImageTask* task = *it;
        // Gone meanwhile (ended by an earlier one's completion), or its own
        // completion is under way further up this thread's stack.
        if (m_tasks.Find(task) < 0 || task->IsCompleting())
            continue;
        const int ended = EndTask(task);
        if (ended < 0 && result == kResultOk)
            result = ended;
    }
    return result;
}

int CImageLoader::EndTask(CImageTask* task)
{
    const int cancelled = m_service.CancelTask(task->GetTaskId(), true);
    if (cancelled < 0 && cancelled != kResultNotFound)
        return cancelled;
    task->SetResult(kResultCancelled);
    CompleteTask(m_tasks.Find(task));
    return kResultOk;
}

// --- dropping ---

void CImageLoader::ClearImage(CImageItem* item)
{
    EndThumbnailJob(item);
    // Thumbnail workers read these under the data lock.
    CScopedLock lock(m_routines.dataLock);
    item->SetImageData(nullptr);
    item->SetImageState(kLoadStateNone);
    item->SetStateFlag(kItemStateWriteBackHeld, false);
}

void CImageLoader::EndThumbnailJob(CImageItem* item)
{
    if (!item->IsThumbnailLoading())
        return;
    for (int position = m_tasks.GetCount() - 1; position >= 0; --position) {
        CImageTask* task = m_tasks.GetAt(position);
        if (task == nullptr || task->GetItem() != item || task->GetKind() != kImageTaskThumbnail ||
            task->IsCompleting())
            continue;
        if (EndTask(task) >= 0)
            return;
    }
}

void CImageLoader::ClearThumbnail(CImageItem* item)
{
    item->SetThumbnailData(nullptr);
    item->SetThumbnailState(kLoadStateNone);
}

void CImageLoader::ReleaseImageData(CImageItem* item, CImageData* data)
{
    if (item->GetImageData() == data)
        ClearImage(item);
    else
        EndThumbnailJob(item);
}

int CImageLoader::DropImageData(CImageData* data)
{
    CImageItem* item = CachedItemOf(false, data);
    if (item == nullptr)
        return kResultFail;
    CImageDataContainer& cache = m_host->GetImageCache();
    // The item shows no image by the time the cache's observer hears.
    ReleaseImageData(item, data);
    return cache.Remove(data) ? kResultOk : kResultFail;
}

int CImageLoader::DropImage(int index)
{
    CImageData* data = LoadedData(ItemAt(index), false);
    return data != nullptr ? DropImageData(data) : kResultFail;
}

int CImageLoader::DropImageAt(int cachePosition)
{
    CImageData* data = nullptr;
    CImageItem* item = CachedItemAt(false, cachePosition, data);
    if (item == nullptr)
        return kResultFail;
    // Its source would not take it back: this is the only copy.
    if (item->HasStateFlag(kItemStateWriteBackHeld) && item->GetImageData() == data)
        return kResultFail;
    CImageDataContainer& cache = m_host->GetImageCache();
    ReleaseImageData(item, data);
    // Ending a job completes it, which may have changed the cache.
    return cache.Remove(data) ? kResultOk : kResultFail;
}

int CImageLoader::DropImageQuietly(int index)
{
    CImageItem* item = ItemAt(index);
    CImageData* data = LoadedData(item, false);
    if (data == nullptr)
        return kResultFail;
    ClearImage(item);
    return m_host->GetImageCache().DeleteQuietly(data) ? kResultOk : kResultFail;
}

int CImageLoader::DropThumbnailData(CImageData* data)
{
    CImageItem* item = CachedItemOf(true, data);
    if (item == nullptr)
        return kResultFail;
    if (item->GetThumbnailData() == data)
        ClearThumbnail(item);
    return m_host->GetThumbnailCache().Remove(data) ? kResultOk : kResultFail;
}

int CImageLoader::DropThumbnail(int index)
{
    CImageData* data = LoadedData(ItemAt(index), true);
    return data != nullptr ? DropThumbnailData(data) : kResultFail;
}

int CImageLoader::DropThumbnailAt(int cachePosition)
{
    CImageData* data = nullptr;
    CImageItem* item = CachedItemAt(true, cachePosition, data);
    if (item == nullptr)
        return kResultFail;
    if (item->GetThumbnailData() == data)
        ClearThumbnail(item);
    return m_host->GetThumbnailCache().RemoveAt(cachePosition) ? kResultOk : kResultFail;
}

int CImageLoader::DropThumbnailQuietly(int index)
{
    CImageItem* item = ItemAt(index);
    CImageData* data = LoadedData(item, true);
    if (data == nullptr)
        return kResultFail;
    ClearThumbnail(item);
    return m_host->GetThumbnailCache().DeleteQuietly(data) ? kResultOk : kResultFail;
}

void CImageLoader::ShiftTaskIndexes(int position, int delta)
{
    for (int i = 0; i < m_tasks.GetCount(); ++i) {
        CImageTask* task = m_tasks.GetAt(i);
        if (task->GetItemIndex() > position)
            SetTaskIndex(task, task->GetItemIndex() + delta);
    }
}

void CImageLoader::SetTaskIndex(CImageTask* task, int index)
{
    if (task == nullptr)
        return;
    task->SetItemIndex(index);
    m_service.SetTaskPlace(task->GetTaskId(), index);
}

// --- the task service's callbacks ---

void CImageLoader::OnTaskStarted(void* data)
{
    CImageTask* task = static_cast<CImageTask*>(data);
    if (task == nullptr || !m_tasks.Contains(task))
        return;
    if (CImageLoaderObserver* observer = Observer())
        observer->OnTaskStarted(task->GetItemIndex(), static_cast<int>(task->GetKind()));
}

int CImageLoader::Execute(void* data, int)
{
    CStageClock::CWorkerScope busy;
    CImageTask* task = static_cast<CImageTask*>(data);
    if (task == nullptr)
        return kResultFail;
    if (task->IsCancelled())
        return kResultCancelled;
    switch (task->GetKind()) {
    case 0:
        return kResultOk;
    case kImageTaskFullImage:
    case kImageTaskThumbnail:
        return LoadTask(task);
    case kImageTaskWriteBack:
        return WriteBackTask(task);
    default:
        return CallbackTask(task);
    }
}

void CImageLoader::Cancel(void* data)
{
    if (CImageTask* task = static_cast<CImageTask*>(data))
        task->RequestCancel();
}

void CImageLoader::OnTaskCompleted(void* data, int index, int result)
{
    CStageClock::CScope timer(EStage::kCompletion);
    CImageTask* task = static_cast<CImageTask*>(data);
    if (task == nullptr)
        return;
    // Looked up by identity before the task is touched: a job already
    // completed another way is simply not there.
    const int position = m_tasks.GetAt(index) == task ? index : m_tasks.Find(task);
    if (position < 0)
        return;
    task->SetResult(result);
    const int itemIndex = task->GetItemIndex();
    const int kind = static_cast<int>(task->GetKind());
    int outcome = result;
    CompleteTask(position, &outcome);
    if (CImageLoaderObserver* observer = Observer())
        observer->OnTaskCompleted(itemIndex, kind, outcome);
}

void CImageLoader::OnThreadStart()
{
    // The pools may have a worker for every processor; below normal they
    // never keep the window thread waiting for one.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    t_comInitialized = SUCCEEDED(hr);
    CThumbnailCacheWriter::SetForThisThread(&m_cacheWriter);
}

void CImageLoader::OnThreadEnd()
{
    CThumbnailCacheWriter::SetForThisThread(nullptr);
    if (t_comInitialized)
        CoUninitialize();
    t_comInitialized = false;
}

// --- pool thread ---

int CImageLoader::LoadTask(CImageTask* task)
{
    CImageItem* item = task->GetItem();
    CImageData* data = task->GetResultData();
    if (data == nullptr || item == nullptr || item->GetSource() == nullptr)
        return kResultFail;
    if (!task->EnsureUpdate())
        return kResultOutOfMemory;
    IImage* image = nullptr;
    int result;
    const SIZE size = task->GetRequestedSize();
    const SIZE* limit = task->HasSizeLimit() ? &size : nullptr;
    const uint32_t flags = task->HasFlag(kImageTaskFullSize) ? 1u : 0u;
    const bool thumbnail = task->GetKind() == kImageTaskThumbnail;
    if (m_decoder != nullptr) {
        result = thumbnail ? m_decoder->LoadThumbnailImage(task, item, size, task->GetUpdate(), &image)
                           : m_decoder->LoadFullImage(task, item, limit, flags, task->GetUpdate(), &image);
    } else {
        ItemRoutineContext context = m_routines;
        context.dataController = task->GetDataController();
        context.decodeController = task->GetDecodeController();
        result = thumbnail ? LoadThumbnailImage(context, item, &size, task->GetUpdate(), &image)
                           : LoadFullImage(context, item, limit, flags, task->GetUpdate(), &image);
    }
    if (result < 0) {
        CKnownPtr<IImage> dropped(image);
        // A stopped resize or read deep in the routines may answer a plain
        // failure. Reported as such, the list view would take the item for
        // broken and never ask again: a grey cell that never fills.
        return task->IsCancelled() ? kResultCancelled : result;
    }
    if (image == nullptr)
        return kResultFail;
    data->SetImage(image);
    return kResultOk;
}

int CImageLoader::WriteBackTask(CImageTask* task)
{
    CImageItem* item = task->GetItem();
    CImageData* data = task->GetResultData();
    if (data == nullptr || data->GetImage() == nullptr || item == nullptr || item->GetSource() == nullptr)
        return kResultFail;
    IImageWriteBack* target = nullptr;
    int result = kResultNotSupported;
    if (item->GetSource()->QueryInterface(IID_IImageWriteBack, reinterpret_cast<void**>(&target)) &&
        target != nullptr)
        result = target->WriteBackImage(data->GetImage());
    return result >= 0 || result == kResultNotSupported ? kResultOk : kResultFail;
}

int CImageLoader::CallbackTask(CImageTask* task)
{
    if (task->GetItem() == nullptr || task->GetCallback() == nullptr)
        return kResultFail;
    return task->GetCallback()->Execute(task->GetItem(), task->GetTaskData());
}

// --- completion (window thread) ---

void CImageLoader::ApplyTaskUpdate(CImageTask* task, CImageItem* item, bool checkSize)
{
    IImageUpdate* update = task->GetUpdate();
    if (update == nullptr || (update->GetMask() & kUpdateRemoved) != 0 || m_host == nullptr)
        return;
    // A decode under a size limit says nothing about the picture's own size.
    IImage* image = task->GetResultData() != nullptr ? task->GetResultData()->GetImage() : nullptr;
    if (checkSize && (update->GetMask() & kUpdateImageSize) == 0 && !task->HasSizeLimit() &&
        image != nullptr && item->GetSource() != nullptr) {
        int size[2] = {0, 0};
        if (image->GetSize(size) &&
            (size[0] != item->GetSource()->GetWidth() || size[1] != item->GetSource()->GetHeight())) {
            const uint64_t packed = static_cast<uint32_t>(size[0]) |
                                    (static_cast<uint64_t>(static_cast<uint32_t>(size[1])) << 32);
            update->SetImageSize(&packed);
            update->SetMask(update->GetMask() | kUpdateImageSize);
        }
    }
    if (!checkSize && update->GetMask() == 0)
        return;
    update->SetIndex(task->GetItemIndex());
    m_host->ApplyUpdate(update);
}

void CImageLoader::CompleteFullImage(CImageTask* task, CImageItem* item)
{
    if (task->GetResult() < 0) {
        item->SetTaskFlag(kTaskFullImage, false);
        item->SetImageData(nullptr);
        item->SetImageState(IsRetryable(task, task->GetResult()) ? kLoadStateNone : kLoadStateFailed);
        return;
    }
    task->GetResultData()->SetIndex(task->GetItemIndex());
    ApplyTaskUpdate(task, item, true);
    item->SetTaskFlag(kTaskFullImage, false);
    CImageData* data = task->DetachResultData();
    {
        CScopedLock lock(m_routines.dataLock);
        item->SetImageData(data);
        item->SetImageState(kLoadStateLoaded);
        if (IAttributes* attributes = data->DetachAttributes())
            item->SetSourceAttributes(attributes);
    }
    if (m_host == nullptr || !m_host->GetImageCache().Add(data)) {
        {
            CScopedLock lock(m_routines.dataLock);
            task->AttachOwnedResultData(data);
            item->SetImageData(nullptr);
            item->SetImageState(kLoadStateNotCached);
        }
        // A thumbnail job may have taken the image up meanwhile; it is freed
        // with this job, after that one has ended.
        EndThumbnailJob(item);
        task->SetResult(kResultFail);
    }
}

void CImageLoader::CompleteThumbnail(CImageTask* task, CImageItem* item)
{
    if (task->GetResult() < 0) {
        item->SetTaskFlag(kTaskThumbnail, false);
        item->SetThumbnailData(nullptr);
        item->SetThumbnailState(IsRetryable(task, task->GetResult()) ? kLoadStateNone : kLoadStateFailed);
        return;
    }
    task->GetResultData()->SetIndex(task->GetItemIndex());
    ApplyTaskUpdate(task, item, false);
    item->SetTaskFlag(kTaskThumbnail, false);
    CImageData* data = task->DetachResultData();
    item->SetThumbnailData(data);
    item->SetThumbnailState(kLoadStateLoaded);
    if (IAttributes* attributes = data->DetachAttributes())
        item->SetSourceAttributes(attributes);
    if (m_host == nullptr || !m_host->GetThumbnailCache().Add(data)) {
        task->AttachOwnedResultData(data);
        item->SetThumbnailData(nullptr);
        item->SetThumbnailState(kLoadStateNotCached);
        task->SetResult(kResultFail);
    }
}

int CImageLoader::CompleteTask(int position, int* outcome)
{
    CImageTask* task = m_tasks.GetAt(position);
    if (task == nullptr || task->IsCompleting())
        return kResultFail;
    task->SetCompleting();
    CImageItem* item = task->GetItem();
    const uint32_t kind = task->GetKind();
    if (item != nullptr) {
        if (kind == kImageTaskFullImage) {
            CompleteFullImage(task, item);
        } else if (kind == kImageTaskThumbnail) {
            CompleteThumbnail(task, item);
        } else if (kind == kImageTaskWriteBack) {
            item->SetTaskFlag(kTaskWriteBack, false);
            // The cached image was only lent to the job.
            CImageData* data = task->DetachResultData();
            if (task->GetResult() >= 0) {
                DropImageData(data);
            } else if (data != nullptr && item->GetImageData() == data &&
                       task->GetResult() != kResultCancelled) {
                // The source did not take it: dropping it would lose the
                // only copy. It stays cached and out of the purges' reach.
                // A cancelled hand-back just leaves it cached as before.
                item->SetStateFlag(kItemStateWriteBackHeld, true);
            }
        } else if (kind != 0) {
            item->SetTaskFlag(kind, false);
            if (CImageTaskCallback* callback = task->GetCallback()) {
                if (task->GetResult() < 0)
                    callback->OnTaskFailed(task->GetItemIndex(), task->GetTaskData());
                else
                    callback->OnTaskDone(task->GetItemIndex(), task->GetTaskData());
            }
        }
    }
    if (outcome != nullptr)
        *outcome = task->GetResult();
    // What the completion set off (a purge, an update's merge) may have
    // moved the job in the array; mostly it did not, and a search from the
    // front for every job made cancelling a long queue quadratic.
    const int at = m_tasks.GetAt(position) == task ? position : m_tasks.Find(task);
    return m_tasks.DeleteAt(at) ? kResultOk : kResultFail;
}
