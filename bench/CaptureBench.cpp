// A 1920 x 1080 crop from SPACE to item: the screen copied into a bitmap the
// way the capture window copies it, then written by the Window service's
// worker as PNG or JPEG, checked as readable and reported to a controller;
// beside the same bitmap written with the codecs directly (a memory BMP
// converted into a file), which is the floor of the writing, and the two
// parts alone (the screen copy; the worker from bitmap to item).
// The screen of the bench's display may be smaller than the crop: the copy
// then covers what the screen has, and the bitmap is filled with a photo-like
// pattern first so the encoders see real work.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/FileStream.h"
#include "base/streams/LinkedMemoryStream.h"
#include "appcore/resources/ResourcePictures.h"
#include "services/manager/ServiceMgr.h"
#include "sources/clipboard/ServiceClipboard.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/window/ServiceWindow.h"
#include "sources/window/SourceServiceWindow.h"

#include "support/BenchSupport.h"
#include "support/SourceBench.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <cwchar>

#include <thread>
#include <vector>

namespace {

// The program's factory as far as this service goes: the other built-in
// sources stand in as placeholders.
IService* CreateWindowServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Window") == 0 ? new CServiceWindow : nullptr;
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A screen-compatible 1920 x 1080 bitmap holding crossing ramps, with what
// the screen shows copied over its top-left part.
struct CCrop
{
    CClientDC screen{nullptr};
    CMemoryDC memory{CreateCompatibleDC(screen)};
    CGdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(screen, kWidth, kHeight)};

    CCrop()
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t r = static_cast<uint8_t>(x * 7 + y);
                const uint32_t g = static_cast<uint8_t>(y * 3);
                const uint32_t b = static_cast<uint8_t>(x ^ y);
                pixels[static_cast<size_t>(y) * kWidth + x] = (r << 16) | (g << 8) | b;
            }
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBits(screen, bitmap, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    }

    // The capture window's copy of the screen area.
    void CopyScreen()
    {
        HGDIOBJ old = SelectObject(memory, bitmap.Get());
        const int width = std::min(kWidth, GetSystemMetrics(SM_CXSCREEN));
        const int height = std::min(kHeight, GetSystemMetrics(SM_CYSCREEN));
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
};

struct CWindowWorker
{
    bench::CBenchFolder folder;
    std::unique_ptr<CServiceMgr> manager;
    CKnownPtr<ISourceService> worker;
    bench::CCountingController controller;

    bool Open(int format)
    {
        manager = bench::StartSourceManager(folder / L"Pixavon.exe", &CreateWindowServiceOnly);
        if (!manager)
            return false;
        ISourceProvider* provider = manager->FindSourceProvider(L"window:///");
        if (provider == nullptr)
            return false;
        COutputFormatSetting output =
            static_cast<CCaptureServiceBase*>(provider->GetService())->GetOutputSetting();
        output.SetFileLocation(0);
        // Straight into the bench's folder, which removes its files: a
        // folder-name template of dots only renders no subfolder.
        output.SetOutputPath(folder.Path());
        output.SetFolderNameTemplate(L".");
        output.SetOutputFormat(format);
        worker.Attach(new CSourceServiceWindow(provider, output));
        worker->SetController(&controller);
        return true;
    }
    CSourceServiceWindow* Get() { return static_cast<CSourceServiceWindow*>(worker.Get()); }
};

void SpaceToItem(benchmark::State& state, int format, bool copy = true)
{
    CCrop crop;
    CWindowWorker worker;
    if (!worker.Open(format)) {
        state.SkipWithError("the Window service did not start");
        return;
    }
    for (auto _ : state) {
        if (copy)
            crop.CopyScreen();
        if (worker.Get()->SaveCapture(crop.memory, crop.bitmap) != 0) {
            state.SkipWithError("the capture was not reported");
            return;
        }
    }
    state.counters["items"] = worker.controller.found;
}

void BM_CaptureSpaceToItemPng(benchmark::State& state)
{
    SpaceToItem(state, 2);
}
BENCHMARK(BM_CaptureSpaceToItemPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureSpaceToItemJpeg(benchmark::State& state)
{
    SpaceToItem(state, 0);
}
BENCHMARK(BM_CaptureSpaceToItemJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker's part alone: from the copied bitmap to the item.
void BM_CaptureWriteToItemPng(benchmark::State& state)
{
    SpaceToItem(state, 2, false);
}
BENCHMARK(BM_CaptureWriteToItemPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen copy alone, the part of a capture before the writing.
void BM_CaptureScreenCopy(benchmark::State& state)
{
    CCrop crop;
    for (auto _ : state)
        crop.CopyScreen();
}
BENCHMARK(BM_CaptureScreenCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bitmap through a memory BMP into the codecs, nothing else.
void CodecsDirect(benchmark::State& state, bool png)
{
    CCrop crop;
    bench::CBenchFolder folder;
    const CString path = folder / (png ? L"direct.png" : L"direct.jpg");
    for (auto _ : state) {
        CLinkedMemoryStream bmp(0, 4096);
        CFileStream out;
        if (WriteBitmapAsBmp(&bmp, crop.bitmap) < 0 || !bmp.Seek(0, 0, nullptr) ||
            !out.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
            state.SkipWithError("the bitmap could not be written");
            return;
        }
        const int written = png ? ConvertBmpToPng(&out, &bmp, false) : ConvertBmpToJpeg(&out, &bmp);
        if (written < 0) {
            state.SkipWithError("the codec refused the bitmap");
            return;
        }
    }
}

void BM_CaptureCodecsDirectPng(benchmark::State& state)
{
    CodecsDirect(state, true);
}
BENCHMARK(BM_CaptureCodecsDirectPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureCodecsDirectJpeg(benchmark::State& state)
{
    CodecsDirect(state, false);
}
BENCHMARK(BM_CaptureCodecsDirectJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 12-megapixel picture (4000 x 3000, 24-bit) copied to the clipboard, from
// the clipboard's change to the item: a clipboard watch runs on a thread of
// its own as on the browser's search thread, and each round puts a fresh DIB
// on the clipboard and waits for the watch's item. Saved as PNG (the
// Clipboard service's default) and as BMP (the copy, check and write alone).
IService* CreateClipboardServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Clipboard") == 0 ? new CServiceClipboard : nullptr;
}

constexpr int kDibWidth = 4000;
constexpr int kDibHeight = 3000;

// Drops every item and signals its arrival; keeps the watch's cancel.
class CSignallingController final : public ISourceServiceController
{
public:
    CKernelHandle arrived{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    CancelCallback cancel = nullptr;
    void* context = nullptr;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback callback, void* callbackContext) override
    {
        cancel = callback;
        context = callbackContext;
        return 0;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        CKnownPtr<IImageSource> dropped(source);
        SetEvent(arrived);
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }
};

void ClipboardChangeToItem(benchmark::State& state, int format)
{
    bench::CBenchFolder folder;
    std::unique_ptr<CServiceMgr> manager =
        bench::StartSourceManager(folder / L"Pixavon.exe", &CreateClipboardServiceOnly);
    ISourceProvider* provider = manager ? manager->FindSourceProvider(L"clipboard:///") : nullptr;
    if (provider == nullptr) {
        state.SkipWithError("the Clipboard service did not start");
        return;
    }
    COutputFormatSetting& output =
        static_cast<CCaptureServiceBase*>(provider->GetService())->GetOutputSetting();
    output.SetFileLocation(0);
    // Straight into the bench's folder, which removes its files: the
    // 36-megabyte captures must not stay behind.
    output.SetOutputPath(folder.Path());
    output.SetFolderNameTemplate(L".");
    output.SetOutputFormat(format);

    // The packed DIB, made once; each round copies it into a new block,
    // which the clipboard takes.
    const size_t stride = ((static_cast<size_t>(kDibWidth) * 24 + 31) / 32) * 4;
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * kDibHeight);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = kDibWidth;
    header.biHeight = kDibHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < kDibHeight; ++y) {
        uint8_t* p = dib.data() + sizeof header + stride * static_cast<size_t>(y);
        for (int x = 0; x < kDibWidth; ++x, p += 3) {
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>(x ^ y);
        }
    }

    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CSignallingController controller;
    ISourceService* worker = nullptr;
    provider->CreateService(&worker);
    CKnownPtr<ISourceService> watch(worker);
    watch->SetController(&controller);
    std::thread run([&] { watch->Search(L"clipboard:///"); });
    for (int wait = 0; wait < 5000 && controller.cancel == nullptr; ++wait)
        Sleep(1);

    for (auto _ : state) {
        state.PauseTiming();
        CGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, dib.size()));
        std::memcpy(GlobalLock(block), dib.data(), dib.size());
        GlobalUnlock(block);
        state.ResumeTiming();
        if (!OpenClipboard(owner)) {
            state.SkipWithError("the clipboard could not be opened");
            break;
        }
        EmptyClipboard();
        if (SetClipboardData(CF_DIB, block) != nullptr)
            block.Detach(); // the clipboard's now
        CloseClipboard();
        if (WaitForSingleObject(controller.arrived, 60000) != WAIT_OBJECT_0) {
            state.SkipWithError("no item arrived");
            break;
        }
    }
    if (controller.cancel != nullptr)
        controller.cancel(controller.context);
    run.join();
    DestroyWindow(owner);
}

void BM_ClipboardChangeToItemPng(benchmark::State& state)
{
    ClipboardChangeToItem(state, 2);
}
BENCHMARK(BM_ClipboardChangeToItemPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ClipboardChangeToItemBmp(benchmark::State& state)
{
    ClipboardChangeToItem(state, 1);
}
BENCHMARK(BM_ClipboardChangeToItemBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
