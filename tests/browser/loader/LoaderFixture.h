#pragma once

// The loader's test world: a host with real item and cache containers, an
// observer that records what it hears, and a decoder whose every item follows
// a script (result, size, an update to report, a gate the test opens, a
// cancel point that only a cancel request opens). Waits are on events with a
// bound, so a broken handshake fails the test instead of hanging it.
#include "base/core/Platform.h"

#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageLoader.h"
#include "browser/loader/ImageLoaderHost.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/loader/ImageTaskDecoder.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Long enough for any decode on a loaded machine; reached only when a
// handshake is broken.
inline constexpr DWORD kHandshakeWait = 20000;

class CEvent
{
public:
    CEvent() : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { CloseHandle(m_event); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    operator HANDLE() const { return m_event; }
    void Set() { SetEvent(m_event); }
    bool Wait(DWORD ms = kHandshakeWait) const { return WaitForSingleObject(m_event, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
};

// Dispatches everything queued on this thread (the task service's events).
inline void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A cache that refuses entries while told to.
class CRefusingImageCache : public CImageDataContainer
{
public:
    bool refuse = false;
    bool Add(CImageData* data) override { return !refuse && CImageDataContainer::Add(data); }
};

class CRefusingThumbnailCache : public CThumbnailImageDataContainer
{
public:
    bool refuse = false;
    bool Add(CImageData* data) override { return !refuse && CThumbnailImageDataContainer::Add(data); }
};

// What the full-image cache told its observer, as "added(p)"/"removed(i)".
class CCacheLog : public CImageDataContainerObserver, public CThumbnailImageDataContainerObserver
{
public:
    std::vector<std::string> calls;
    int OnCleared() override { return 0; }
    int OnDataRemoved(int itemIndex) override { return Note("removed", itemIndex); }
    int OnDataAdded(int position) override { return Note("added", position); }

private:
    int Note(const char* name, int value)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(value) + ")");
        return 0;
    }
};

class CTestHost : public CImageLoaderHost
{
public:
    CImageItemContainer items;
    CRefusingImageCache imageCache;
    CRefusingThumbnailCache thumbnailCache;
    int thumbnailSize = 128;
    bool optimized = false;
    SIZE screen{800, 600};
    // Inclusive windows; everything is inside by default.
    int fullFirst = 0, fullLast = 1 << 30;
    int thumbFirst = 0, thumbLast = 1 << 30;
    // Each applied update as "index mask WxH".
    std::vector<std::string> updates;

    int GetItemCount() override { return items.GetCount(); }
    CImageItem* GetItem(int index) override { return items.GetItem(index); }
    CImageDataContainer& GetImageCache() override { return imageCache; }
    CThumbnailImageDataContainer& GetThumbnailCache() override { return thumbnailCache; }
    int GetThumbnailSize() override { return thumbnailSize; }
    bool IsOptimizedMode() override { return optimized; }
    SIZE GetScreenSize() override { return screen; }
    bool IsInFullImageWindow(int index) override { return index >= fullFirst && index <= fullLast; }
    bool IsInThumbnailWindow(int index) override { return index >= thumbFirst && index <= thumbLast; }
    bool ApplyUpdate(IImageUpdate* update) override
    {
        std::string entry = std::to_string(update->GetIndex()) + " " + std::to_string(update->GetMask());
        if ((update->GetMask() & kUpdateImageSize) != 0) {
            const uint64_t size = *update->GetImageSize();
            entry += " " + std::to_string(static_cast<uint32_t>(size)) + "x" + std::to_string(size >> 32);
        }
        updates.push_back(entry);
        return true;
    }
    HWND GetOwnerWindow() override { return nullptr; }
    int GetImageThreadCount() override { return imageThreads; }
    int GetThumbnailThreadCount() override { return thumbnailThreads; }
    int GetCallbackThreadCount() override { return callbackThreads; }

    int imageThreads = 4, thumbnailThreads = 4, callbackThreads = 2;

    int AddItem(const wchar_t* uri, int width = 0, int height = 0)
    {
        SourceSpec spec;
        spec.uri = uri;
        spec.width = width;
        spec.height = height;
        items.Add(MakeItem(spec));
        return items.GetCount() - 1;
    }
};

class CRecordingObserver : public CImageLoaderObserver
{
public:
    std::vector<std::string> calls;
    // Run after a completion is recorded (a nested message loop, say).
    std::function<void()> onCompleted;

    int OnLoaderStarted() override { return Note("loaderStarted"); }
    int OnTaskStarted(int index, int kind) override
    {
        return Note("started(" + std::to_string(index) + "," + std::to_string(kind) + ")");
    }
    int OnTaskCompleted(int index, int kind, int result) override
    {
        Note("completed(" + std::to_string(index) + "," + std::to_string(kind) + "," +
             std::to_string(result) + ")");
        if (onCompleted)
            onCompleted();
        return 0;
    }
    int OnLoaderStopped() override { return Note("loaderStopped"); }

    std::vector<std::string> Completions() const
    {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.rfind("completed", 0) == 0)
                out.push_back(call);
        }
        return out;
    }

private:
    int Note(const std::string& call)
    {
        calls.push_back(call);
        return 0;
    }
};

// How the decoder treats one item (by URI); defaults decode at once.
struct CScript
{
    int result = 0;
    int width = 64, height = 48;
    // Waits for release before answering.
    bool gate = false;
    // Waits, with a cancel callback registered, until a cancel request.
    bool cancelPoint = false;
    // Full images of the item decode at once; only its thumbnail waits.
    bool fullImmediate = false;
    // Reported through the job's update (format "png" when kUpdateFormat).
    uint32_t updateMask = 0;

    CEvent entered;
    CEvent release;
    std::atomic<int> calls{0};
    SIZE size{0, 0};
    bool hadLimit = false;
    uint32_t flags = 0;
    IDecodeServiceController* decodeController = nullptr;
};

class CScriptedDecoder : public CImageTaskDecoder
{
public:
    std::map<std::wstring, std::unique_ptr<CScript>> scripts;
    std::atomic<int> made{0};
    int released = 0;

    CScript& For(const wchar_t* uri)
    {
        std::unique_ptr<CScript>& slot = scripts[uri];
        if (!slot)
            slot = std::make_unique<CScript>();
        return *slot;
    }
    int Live() const { return made.load() - released; }

    int LoadFullImage(CImageTask* task, CImageItem* item, const SIZE* limit, uint32_t flags,
                      IImageUpdate* update, IImage** image) override
    {
        return Run(task, item, limit, flags, update, image, false);
    }
    int LoadThumbnailImage(CImageTask* task, CImageItem* item, const SIZE& size, IImageUpdate* update,
                           IImage** image) override
    {
        return Run(task, item, &size, 0, update, image, true);
    }

private:
    static int OpenGate(void* context)
    {
        static_cast<CScript*>(context)->release.Set();
        return 0;
    }

    int Run(CImageTask* task, CImageItem* item, const SIZE* size, uint32_t flags, IImageUpdate* update,
            IImage** image, bool thumbnail)
    {
        auto found = scripts.find(item->GetSource()->GetUri());
        if (found == scripts.end())
            return -99;
        CScript& script = *found->second;
        ++script.calls;
        script.hadLimit = size != nullptr;
        script.size = size != nullptr ? *size : SIZE{0, 0};
        script.flags = flags;
        void* part = nullptr;
        if (task->QueryInterface(IID_IDecodeServiceController, &part))
            script.decodeController = static_cast<IDecodeServiceController*>(part);
        const bool waits = thumbnail || !script.fullImmediate;
        if (!waits)
            return Made(script, image);
        script.entered.Set();
        if (script.cancelPoint) {
            task->GetDecodeController()->SetCancelCallback(&OpenGate, &script);
            if (task->IsCancelled())
                script.release.Set();
        }
        const bool opened = !(script.gate || script.cancelPoint) || script.release.Wait();
        if (script.cancelPoint)
            task->GetDecodeController()->SetCancelCallback(nullptr, nullptr);
        if (!opened)
            return -98;
        if (task->IsCancelled())
            return -3;
        if ((script.updateMask & kUpdateFormat) != 0)
            update->SetFormat(L"png");
        update->SetMask(update->GetMask() | script.updateMask);
        return Made(script, image);
    }

    int Made(CScript& script, IImage** image)
    {
        if (script.result < 0)
            return script.result;
        ++made;
        *image = new CFakeImage(script.width, script.height, &released);
        return script.result;
    }
};

class LoaderTest : public testing::Test
{
protected:
    CTestHost host;
    CScriptedDecoder decoder;
    CRecordingObserver observer;
    CCacheLog cacheLog;
    std::unique_ptr<CImageLoader> loader = std::make_unique<CImageLoader>();

    void SetUp() override
    {
        DrainThreadQueue();
        host.imageCache.Subscribe(&cacheLog);
        loader->SetDecoder(&decoder);
        loader->Subscribe(&observer);
    }

    void Begin()
    {
        ASSERT_EQ(loader->Initialize(&host), 0);
        ASSERT_EQ(loader->Start(), 0);
    }

    void TearDown() override
    {
        for (auto& entry : decoder.scripts)
            entry.second->release.Set();
        loader.reset();
        host.imageCache.Clear();
        host.thumbnailCache.Clear();
        host.items.Clear();
        DrainThreadQueue();
        // Every job and every decoded image is gone with its owner.
        EXPECT_EQ(CImageTask::GetLiveCount(), 0);
        EXPECT_EQ(decoder.Live(), 0);
    }

    // Waits until every job in the array has ended on its worker, then
    // delivers their notifications.
    void Settle()
    {
        std::vector<int> ids;
        for (int i = 0; i < loader->GetTasks().GetCount(); ++i)
            ids.push_back(loader->GetTasks().GetAt(i)->GetTaskId());
        for (int id : ids) {
            HANDLE event = loader->GetTaskService().GetTaskEvent(id);
            if (event != nullptr) {
                ASSERT_EQ(WaitForSingleObject(event, kHandshakeWait), WAIT_OBJECT_0);
            }
        }
        Pump();
    }

    // Waits for the job of one item and kind to end on its worker.
    void WaitJob(int index, uint32_t kind)
    {
        const CImageTaskArray& tasks = loader->GetTasks();
        for (int i = 0; i < tasks.GetCount(); ++i) {
            if (tasks.GetAt(i)->GetItemIndex() == index && tasks.GetAt(i)->GetKind() == kind) {
                HANDLE event = loader->GetTaskService().GetTaskEvent(tasks.GetAt(i)->GetTaskId());
                ASSERT_NE(event, nullptr);
                ASSERT_EQ(WaitForSingleObject(event, kHandshakeWait), WAIT_OBJECT_0);
                return;
            }
        }
        FAIL() << "no job of kind " << kind << " for item " << index;
    }

    CImageItem* Item(int index) { return host.items.GetItem(index); }
};

} // namespace test
