// One wallpaper change of the slider on a 24-megapixel JPEG photo (6000 x
// 4000), from the command to the prepared bitmap handed to the desktop, in
// the default style (cropped to the desktop's proportions and resized),
// beside the bare load of the same photo through the same service manager,
// which is most of a change. The rest is the crop and resize to a
// 1920 x 1080 desktop and the bitmap written.
#include "base/core/Platform.h"

#include "operations/geometry/ScreenGeometry.h"
#include "operations/imagefiles/ItemImageFiles.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/interface/ImageInterfaces.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/MessageService.h"

#include "support/BenchManager.h"
#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool Desktop(SIZE& size)
{
    size = SIZE{1920, 1080};
    return true;
}

// The slider's outside world: the photo's list, a prepared file in the
// bench folder and a desktop that only counts.
class CBenchSystem : public CWallpaperSliderSystem
{
public:
    IServiceManager* manager = nullptr;
    CMessageService* service = nullptr;
    CString listPath;
    CString preparedPath;
    CKernelHandle applied{CreateEventW(nullptr, FALSE, FALSE, nullptr)};

    CAppContext* GetSettings() override { return nullptr; }
    IServiceManager* GetServiceManager() override { return manager; }
    CMessageService* GetMessageService() override { return service; }
    CString GetListPath() override { return listPath; }
    bool GetPreparedWallpaperPath(CString& path) override
    {
        path = preparedPath;
        return true;
    }
    int SetWallpaper(const CString& path, int style) override
    {
        SetEvent(applied);
        return 0;
    }
    bool RegisterHotKey(HWND, int, UINT, UINT) override { return true; }
    bool UnregisterHotKey(HWND, int) override { return true; }
};

struct CBenchWorld
{
    bench::CBenchFolder folder;
    std::unique_ptr<CServiceMgr> manager;
    CMessageService service;
    CBenchSystem system;
    CString photo;

    CBenchWorld()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        manager = bench::StartBenchManager(nullptr);
        service.Create();
        CImageJPG image;
        bench::FillPhoto(image, 6000, 4000);
        CMemoryStream stream;
        image.Encode(&stream, 92);
        const auto* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
        if (!folder.Write(L"photo.jpg", std::vector<uint8_t>(bytes, bytes + stream.GetSize())))
            std::abort();
        photo = folder / L"photo.jpg";
        const std::wstring list = std::wstring(photo.GetText()) + L"\r\n";
        std::vector<uint8_t> listBytes{0xFF, 0xFE};
        for (wchar_t c : list) {
            listBytes.push_back(static_cast<uint8_t>(c & 0xFF));
            listBytes.push_back(static_cast<uint8_t>(c >> 8));
        }
        folder.Write(L"list.lst", listBytes);
        system.manager = manager.get();
        system.service = &service;
        system.listPath = folder / L"list.lst";
        system.preparedPath = folder / L"prepared.bmp";
        SetWallpaperSliderSystem(&system);
        SetImageFileManager(manager.get());
        SetDesktopSizeReader(&Desktop);
    }
};

CBenchWorld& World()
{
    static CBenchWorld world;
    return world;
}

void BM_SliderChange(benchmark::State& state)
{
    CBenchWorld& world = World();
    CWallpaperSlider* slider = GetWallpaperSlider();
    if (slider == nullptr) {
        state.SkipWithError("no slider");
        return;
    }
    if (slider->Start() != 0) {
        state.SkipWithError("the slider did not start");
        return;
    }
    for (auto _ : state) {
        if (!slider->JumpTo(0) || WaitForSingleObject(world.system.applied, 120000) != WAIT_OBJECT_0) {
            state.SkipWithError("no change");
            break;
        }
    }
    slider->Stop();
    state.SetLabel("24 MP JPEG to a 1920 x 1080 bitmap");
}

void BM_BareLoad(benchmark::State& state)
{
    CBenchWorld& world = World();
    for (auto _ : state) {
        IImage* image = nullptr;
        if (world.manager->LoadImage(nullptr, nullptr, world.photo.GetText(), nullptr, L"jpg", nullptr,
                                     &image) < 0) {
            state.SkipWithError("load failed");
            break;
        }
        CKnownPtr<IImage> owned(image);
        benchmark::DoNotOptimize(owned.Get());
    }
}

} // namespace

BENCHMARK(BM_SliderChange)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
