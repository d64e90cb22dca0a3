#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/threads/CriticalSection.h"
#include "browser/items/ImageData.h"
#include "browser/loader/ImageTaskCallback.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CImageItem;

// Kinds of a loader job; each equals the item task flag it holds while
// pending. Any other non-zero kind is a callback job.
enum : uint32_t
{
    kImageTaskFullImage = 0x1,
    kImageTaskThumbnail = 0x2,
    kImageTaskWriteBack = 0x4,
};

// Flags of a job.
enum : uint32_t
{
    // The job owns its result data and deletes it with itself.
    kImageTaskOwnsData = 0x1,
    // Decode the full image at full size even when the controller limits full
    // images to the screen.
    kImageTaskFullSize = 0x2,
};

// One loader job and the controller its workers are given: data workers get
// the first part, decoders the second.
//
// Threading: the loader makes, completes and deletes the job on the window
// thread, which is also where RequestCancel comes from. The pool thread that
// executes it reads its fields and writes the update, the result data's image
// and the cancel callback; the cancel callback is the one field both sides
// touch, under the job's lock.
class CImageTask : public IDataServiceController, public IDecodeServiceController
{
public:
    CImageTask(CImageItem* item, int itemIndex, uint32_t kind, uint32_t flags, CImageData* resultData,
               HWND ownerWindow);

    // IKnown, IController, IInteractiveController and the data controller get
    // the first part, the decode controller the second.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the task; only its owner (the task array) calls it.
    void Release() override;
    int IsCancelled() override { return m_cancelled.load(std::memory_order_acquire); }
    // Stores (null clears) the callback that RequestCancel calls.
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override { return m_ownerWindow; }

    // Marks the job cancelled and calls its cancel callback under the lock;
    // 1. A job not yet begun then ends with -3 as soon as a pool runs it.
    int RequestCancel();

    IDataServiceController* GetDataController() { return this; }
    IDecodeServiceController* GetDecodeController() { return this; }

    int GetItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index) { m_itemIndex = index; }
    int GetTaskId() const { return m_taskId; }
    void SetTaskId(int id) { m_taskId = id; }
    uint32_t GetKind() const { return m_kind; }
    uint32_t GetFlags() const { return m_flags; }
    bool HasFlag(uint32_t bits) const { return (m_flags & bits) != 0; }
    int GetResult() const { return m_result; }
    void SetResult(int result) { m_result = result; }
    CImageItem* GetItem() const { return m_item; }

    CImageData* GetResultData() const { return m_resultData; }
    // Hands the result data to the caller; the task no longer refers to it.
    CImageData* DetachResultData();
    // Gives data back to the task, which owns it from now on.
    void AttachOwnedResultData(CImageData* data);

    CImageTaskData* GetTaskData() const { return m_taskData.get(); }
    // Takes data over.
    void SetTaskData(CImageTaskData* data);
    // Hands the payload back (a job that could not be queued).
    CImageTaskData* DetachTaskData();
    CImageTaskCallback* GetCallback() const { return m_callback; }
    void SetCallback(CImageTaskCallback* callback) { m_callback = callback; }

    // Null until the worker creates it.
    IImageUpdate* GetUpdate() const { return m_update.Get(); }
    // Makes the update when there is none; false when memory runs out.
    bool EnsureUpdate();

    // What the worker decodes to, read on the window thread when the job is
    // queued: the thumbnail square, or the full-image limit (none: 0 x 0).
    const SIZE& GetRequestedSize() const { return m_requestedSize; }
    void SetRequestedSize(const SIZE& size) { m_requestedSize = size; }
    bool HasSizeLimit() const { return m_requestedSize.cx > 0 && m_requestedSize.cy > 0; }

    // Set while the loader completes the job, so that a cancel reached from
    // the completion's own notifications leaves it to that completion.
    bool IsCompleting() const { return m_completing; }
    void SetCompleting() { m_completing = true; }

    // Live tasks in the process; tests check that every one went.
    static long GetLiveCount();

protected:
    virtual ~CImageTask();

private:
    CImageTask(const CImageTask&) = delete;
    CImageTask& operator=(const CImageTask&) = delete;

    int m_itemIndex;
    int m_taskId = -1;
    uint32_t m_flags;
    uint32_t m_kind;
    std::atomic<int> m_cancelled{0};
    int m_result = 0;
    // Either owned (kImageTaskOwnsData) or lent by the full-image cache.
    CImageData* m_resultData;
    std::unique_ptr<CImageData> m_ownedData;
    CImageItem* m_item;
    std::unique_ptr<CImageTaskData> m_taskData;
    CImageTaskCallback* m_callback = nullptr;
    CKnownPtr<IImageUpdate> m_update;
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelContext = nullptr;
    HWND m_ownerWindow;
    SIZE m_requestedSize = {0, 0};
    bool m_completing = false;
    CCriticalSection m_lock;
};
