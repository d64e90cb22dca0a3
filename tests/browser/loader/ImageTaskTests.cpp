// A loader job as the controller its workers see, and the array that owns
// the jobs.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTask.h"
#include "browser/loader/ImageTaskArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class CCountedData : public CImageTaskData
{
public:
    explicit CCountedData(int* live) : m_live(live) { ++*m_live; }
    ~CCountedData() override { --*m_live; }

private:
    int* m_live;
};

class CCountedImageData : public CImageData
{
public:
    explicit CCountedImageData(int* live) : m_live(live) { ++*m_live; }
    ~CCountedImageData() override { --*m_live; }

private:
    int* m_live;
};

TEST(ImageTask, HandsOutItsDataPartAndItsDecodePartByIdentity)
{
    CImageItem item;
    CKnownPtr<CImageTask> task(new CImageTask(&item, 3, kImageTaskThumbnail, 0, nullptr, nullptr));
    struct Case
    {
        const GUID* iid;
        void* part;
    };
    const Case cases[] = {
        {&IID_IKnown, task->GetDataController()},
        {&IID_IController, task->GetDataController()},
        {&IID_IInteractiveController, task->GetDataController()},
        {&IID_IDataServiceController, task->GetDataController()},
        {&IID_IDecodeServiceController, task->GetDecodeController()},
    };
    for (const Case& c : cases) {
        void* part = nullptr;
        EXPECT_EQ(task->QueryInterface(*c.iid, &part), 1);
        EXPECT_EQ(part, c.part);
    }
    EXPECT_NE(static_cast<void*>(task->GetDataController()), static_cast<void*>(task->GetDecodeController()));
    void* untouched = &item;
    EXPECT_EQ(task->QueryInterface(IID_IImageSource, &untouched), 0);
    EXPECT_EQ(untouched, &item);
    // Both parts answer the same job.
    EXPECT_EQ(task->GetDecodeController()->IsSilent(), 0);
    EXPECT_EQ(task->GetDecodeController()->IsCancelled(), 0);
    task->RequestCancel();
    EXPECT_EQ(task->GetDataController()->IsCancelled(), 1);
    EXPECT_EQ(task->GetDecodeController()->IsCancelled(), 1);
    EXPECT_EQ(task->GetItemIndex(), 3);
    task.Reset();
    EXPECT_EQ(CImageTask::GetLiveCount(), 0);
}

TEST(ImageTask, OwnsWhatItsFlagsSayAndGivesBackWhatItIsAskedFor)
{
    int liveData = 0, livePayload = 0;
    CImageItem item;
    CCountedImageData lent(&liveData);
    CKnownPtr<CImageTask> borrowing(new CImageTask(&item, 0, kImageTaskWriteBack, 0, &lent, nullptr));
    borrowing.Reset();
    EXPECT_EQ(liveData, 1);

    CKnownPtr<CImageTask> owning(new CImageTask(&item, 0, kImageTaskFullImage, kImageTaskOwnsData,
                                                new CCountedImageData(&liveData), nullptr));
    owning->SetTaskData(new CCountedData(&livePayload));
    ASSERT_TRUE(owning->EnsureUpdate());
    IImageUpdate* update = owning->GetUpdate();
    ASSERT_TRUE(owning->EnsureUpdate());
    EXPECT_EQ(owning->GetUpdate(), update);
    EXPECT_EQ(liveData, 2);
    owning.Reset();
    EXPECT_EQ(liveData, 1);
    EXPECT_EQ(livePayload, 0);

    // Taken out, the data and payload outlive the task; given back, the data
    // goes with it.
    CKnownPtr<CImageTask> task(new CImageTask(&item, 0, kImageTaskFullImage, kImageTaskOwnsData,
                                              new CCountedImageData(&liveData), nullptr));
    task->SetTaskData(new CCountedData(&livePayload));
    std::unique_ptr<CImageData> taken(task->DetachResultData());
    std::unique_ptr<CImageTaskData> payload(task->DetachTaskData());
    EXPECT_EQ(task->GetResultData(), nullptr);
    task->AttachOwnedResultData(new CCountedImageData(&liveData));
    task.Reset();
    EXPECT_EQ(liveData, 2);
    EXPECT_EQ(livePayload, 1);
}

struct CCallbackProbe
{
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> overlapped{false};
};

int ProbeCancel(void* context)
{
    auto* probe = static_cast<CCallbackProbe*>(context);
    if (probe->inside.exchange(true))
        probe->overlapped = true;
    ++probe->calls;
    probe->inside = false;
    return 0;
}

TEST(ImageTask, TheCancelCallbackIsCalledUnderTheLockAndNeverAfterItWasCleared)
{
    CImageItem item;
    CKnownPtr<CImageTask> task(new CImageTask(&item, 0, kImageTaskThumbnail, 0, nullptr, nullptr));
    // Without a callback a cancel is just the mark.
    EXPECT_EQ(task->RequestCancel(), 1);

    CCallbackProbe probe;
    IDecodeServiceController* worker = task->GetDecodeController();
    worker->SetCancelCallback(&ProbeCancel, &probe);
    task->RequestCancel();
    EXPECT_EQ(probe.calls.load(), 1);
    worker->SetCancelCallback(nullptr, &probe);
    task->RequestCancel();
    EXPECT_EQ(probe.calls.load(), 1);

    // A worker that clears its callback while cancels come from another
    // thread: once the clear returns, no call is running or follows.
    std::atomic<bool> stop{false};
    std::thread canceller([&] {
        while (!stop)
            task->RequestCancel();
    });
    for (int round = 0; round < 2000; ++round) {
        worker->SetCancelCallback(&ProbeCancel, &probe);
        worker->SetCancelCallback(nullptr, nullptr);
        ASSERT_FALSE(probe.inside.load());
    }
    stop = true;
    canceller.join();
    EXPECT_FALSE(probe.overlapped.load());
}

TEST(ImageTaskArray, FindsTasksByIdIdentityAndItemAndDeletesWhatItOwns)
{
    CImageItem a, b;
    CImageTaskArray tasks;
    EXPECT_FALSE(tasks.Add(nullptr));
    const struct
    {
        CImageItem* item;
        uint32_t kind;
        int id;
    } made[] = {{&a, kImageTaskFullImage, 10}, {&b, kImageTaskThumbnail, 11}, {&a, kImageTaskThumbnail, 12}};
    for (const auto& m : made) {
        CImageTask* task = new CImageTask(m.item, 0, m.kind, 0, nullptr, nullptr);
        task->SetTaskId(m.id);
        ASSERT_TRUE(tasks.Add(task));
    }
    EXPECT_EQ(tasks.GetCount(), 3);
    EXPECT_EQ(tasks.FindById(12), 2);
    EXPECT_EQ(tasks.FindById(99), -1);
    EXPECT_EQ(tasks.Find(tasks.GetAt(1)), 1);
    EXPECT_EQ(tasks.GetAt(3), nullptr);
    EXPECT_EQ(tasks.GetAt(-1), nullptr);

    std::vector<int> positions{7};
    EXPECT_EQ(tasks.FindItemTasks(&a, positions), 2);
    EXPECT_EQ(positions, (std::vector<int>{7, 0, 2}));
    EXPECT_EQ(tasks.FindItemTasks(nullptr, positions), -1);
    CImageItem none;
    EXPECT_EQ(tasks.FindItemTasks(&none, positions), 0);

    EXPECT_TRUE(tasks.DeleteAt(0));
    EXPECT_FALSE(tasks.DeleteAt(5));
    EXPECT_EQ(tasks.FindById(12), 1);
    EXPECT_EQ(CImageTask::GetLiveCount(), 2);
    tasks.DeleteAll();
    EXPECT_EQ(tasks.GetCount(), 0);
    EXPECT_EQ(CImageTask::GetLiveCount(), 0);
}

} // namespace
