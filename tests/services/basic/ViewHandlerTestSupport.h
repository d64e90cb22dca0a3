#pragma once

// What the animation players' tests share: a frame waiter that records the
// waits and returns at once, a fake image view, and a player opened with a
// file's bytes whose end event is delivered as the view's loop would.
#include "base/core/Platform.h"

#include "image/data/ImageDataMemory.h"
#include "services/basic/FrameWaiter.h"
#include "services/basic/ViewHandlerService.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

inline IImageData* DataOf(const Bytes& bytes)
{
    auto* data = new CImageDataMemory();
    data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

// Records every wait and returns at once; after limit waits it answers as
// if the stop event had fired, ending an endless animation.
class RecordingWaiter : public CFrameWaiter
{
public:
    explicit RecordingWaiter(size_t limit = 1000) : m_limit(limit) {}

    DWORD Wait(HANDLE stopEvent, DWORD milliseconds) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        waits.push_back(milliseconds);
        if (waits.size() >= m_limit)
            return WAIT_OBJECT_0;
        return WaitForSingleObject(stopEvent, 0);
    }
    std::vector<DWORD> Waits()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return waits;
    }

private:
    std::mutex m_mutex;
    std::vector<DWORD> waits;
    size_t m_limit;
};

class FakeViewController : public IViewHandlerServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int GetFrameRect(const SIZE* size, RECT* rect) override
    {
        *rect = {10, 10, 10 + size->cx * 2, 10 + size->cy * 2};
        return 1;
    }
    int GetBackgroundColor(COLORREF* color) override
    {
        *color = RGB(1, 2, 3);
        return 1;
    }
    int Invalidate(const RECT*, int) override
    {
        ++invalidations;
        return 1;
    }
    int OnPlaybackEnded(int result) override
    {
        endings.push_back(result);
        return 1;
    }

    std::atomic<int> invalidations{0};
    std::vector<int> endings;
};

// Opens the worker with the file's bytes (kind 1) and delivers its end event
// once it comes; false when Open refused or no end event came.
inline bool PlayToEnd(CViewHandlerServiceBase* worker, FakeViewController& view, const Bytes& file,
                      RecordingWaiter& waiter)
{
    worker->SetFrameWaiter(&waiter);
    CViewHandlerParam param;
    param.kind = kInputItemData;
    param.data = DataOf(file);
    if (worker->Open(&param) != 1) {
        param.data->Release();
        return false;
    }
    for (int i = 0; i < 3000 && view.endings.empty(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        worker->PumpEvents();
    }
    return !view.endings.empty();
}

} // namespace test
