// The main bar's pictures: one image manager filled at each size from the
// built-in strips and from a skin file (the enlarging sizes included), beside
// a bare load of the same strips into an image list; and an explorer menu of
// 200 entries given its pictures before it opens.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/ToolBarImages.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "window/images/MenuImageMgr.h"

#include <benchmark/benchmark.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

HMODULE Program()
{
    return GetModuleHandleW(nullptr);
}

// A 54-image skin of 32-pixel cells in the temporary folder.
const std::wstring& SkinPath()
{
    static const std::wstring path = [] {
        wchar_t folder[MAX_PATH + 1]{};
        GetTempPathW(MAX_PATH + 1, folder);
        std::wstring file = std::wstring(folder) + L"pixavon-mainbar-bench-skin.bmp";
        const int height = 32;
        const int width = 54 * height;
        std::vector<uint8_t> data(54 + static_cast<size_t>(width) * height * 4);
        BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(data.size()), 0, 0, 54};
        BITMAPINFOHEADER info{40, width, height, 1, 32, BI_RGB, 0, 2835, 2835, 0, 0};
        memcpy(data.data(), &header, 14);
        memcpy(data.data() + 14, &info, 40);
        for (size_t i = 54; i < data.size(); i += 4) {
            data[i] = 40;
            data[i + 1] = 40;
            data[i + 2] = 250;
            data[i + 3] = 255;
        }
        FILE* out = _wfopen(file.c_str(), L"wb");
        if (out != nullptr) {
            fwrite(data.data(), 1, data.size(), out);
            fclose(out);
        }
        return file;
    }();
    return path;
}

void BM_LoadFromStrips(benchmark::State& state)
{
    const int sizeIndex = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CMenuImageMgr manager;
        if (!LoadToolBarImages(manager, sizeIndex, nullptr, Program(), nullptr))
            state.SkipWithError("no strips");
        benchmark::DoNotOptimize(manager.GetImageList(0));
    }
}
BENCHMARK(BM_LoadFromStrips)->DenseRange(0, 3);

void BM_LoadFromSkin(benchmark::State& state)
{
    const int sizeIndex = static_cast<int>(state.range(0));
    const std::wstring& skin = SkinPath();
    for (auto _ : state) {
        CMenuImageMgr manager;
        if (!LoadToolBarImages(manager, sizeIndex, skin.c_str(), Program(), nullptr))
            state.SkipWithError("no skin");
        benchmark::DoNotOptimize(manager.GetImageList(0));
    }
}
BENCHMARK(BM_LoadFromSkin)->DenseRange(0, 3);

// The floor: the ten strips of a size loaded and added to one list, no
// disabled copies, no scaling.
void BM_BareStripLoad(benchmark::State& state)
{
    const int sizeIndex = static_cast<int>(state.range(0));
    const int size = GetToolBarImageSize(sizeIndex).cx;
    for (auto _ : state) {
        HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 54, 0);
        for (int strip = 0; strip < kToolBarStripCount; ++strip) {
            CGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
                LoadImageW(Program(), MAKEINTRESOURCEW(GetToolBarStripResource(sizeIndex, strip)),
                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
            ImageList_Add(list, bitmap.Get(), nullptr);
        }
        ImageList_Destroy(list);
    }
}
BENCHMARK(BM_BareStripLoad)->DenseRange(0, 3);

void BM_ExplorerMenuOf200(benchmark::State& state)
{
    CImageMenuHandler handler;
    CMenuImageMgr* dynamic = handler.GetDynamicMenuImageMgr();
    dynamic->Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    for (UINT i = 0; i < 200; ++i)
        dynamic->AddIcon(CToolBarImageMgr::Normal, 44001 + i, icon);
    for (auto _ : state) {
        HMENU menu = CreatePopupMenu();
        for (UINT i = 0; i < 200; ++i)
            AppendMenuW(menu, MF_STRING, 44001 + i, L"Explorer");
        handler.OnInitMenuPopup(menu);
        DestroyMenu(menu);
    }
}
BENCHMARK(BM_ExplorerMenuOf200);

} // namespace
