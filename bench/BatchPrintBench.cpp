// One page of batch print's largest grid ("32 Up", 4 x 8 cells on a portrait
// letter page at 600 dpi: 5100 x 6600 pixels) on the stand-in printer, 32
// pictures of 800 x 600 read from PNG files, through CImplementerBatchPrint
// and the program's page layout; beside it the same files decoded and drawn
// into the same destination rectangles with StretchDIBits. The ratio of the
// two times is what the layout and the image's own scaler cost over the
// plainest drawing GDI offers.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/ImplementerBatchPrint.h"
#include "operations/options/PrintOption.h"
#include "operations/print/PrintPageLayout.h"
#include "operations/print/PrintPlacement.h"
#include "support/BenchSupport.h"
#include "window/print/StandInPrinter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SIZE kPage{5100, 6600};
constexpr int kDpi = 600;
constexpr int kImages = 32;
constexpr int kGrid32Up = 5;
constexpr int kImageWidth = 800;
constexpr int kImageHeight = 600;

struct PageDevice
{
    static int WINAPI Caps(HDC, int index)
    {
        switch (index) {
        case HORZRES:
            return kPage.cx;
        case VERTRES:
            return kPage.cy;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kDpi;
        default:
            return 0;
        }
    }
    static bool Screen(int* x, int* y)
    {
        *x = 96;
        *y = 96;
        return true;
    }
    static bool Metric() { return false; }
};

// The pictures, written once.
const std::vector<CString>& PictureFiles()
{
    static bench::CBenchFolder folder;
    static std::vector<CString> files = [] {
        std::vector<CString> paths;
        CImage image;
        bench::FillPhoto(image, kImageWidth, kImageHeight);
        for (int i = 0; i < kImages; ++i) {
            const CString path = folder / (L"p" + std::to_wstring(i) + L".png").c_str();
            if (EncodeImageFile(image, path, L"png", 90, true) != kResultOk)
                std::abort();
            paths.push_back(path);
        }
        return paths;
    }();
    return files;
}

// A page-sized surface standing for the printer's page.
class CPageSurface
{
public:
    CPageSurface()
        : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(MakePage(m_dc)), m_selection(m_dc, m_bitmap.Get())
    {
        if (!m_bitmap || !m_selection.IsSelected())
            std::abort();
    }
    HDC Get() const { return m_dc; }

private:
    static HBITMAP MakePage(HDC dc)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kPage.cx;
        info.bmiHeader.biHeight = -kPage.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }

    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    CSelectedObject m_selection;
};

class CScriptedPage
{
public:
    CScriptedPage() { m_previous = SetDeviceMetrics(&m_metrics); }
    ~CScriptedPage() { SetDeviceMetrics(m_previous); }

private:
    CDeviceMetrics m_metrics{&PageDevice::Caps, &PageDevice::Screen, &PageDevice::Metric};
    const CDeviceMetrics* m_previous = nullptr;
};

CPrintOption Layout32Up()
{
    CPrintOption option;
    option.SetImagesPerPage(kGrid32Up);
    option.SetOffsets(RECT{39, 39, 39, 39});
    return option;
}

void BM_BatchPrintPage32Up(benchmark::State& state)
{
    const std::vector<CString>& files = PictureFiles();
    CScriptedPage scripted;
    CStandInPrinter printer;
    CPageSurface page;
    CBatchPrintOption option;
    option.layout = Layout32Up();
    for (auto _ : state) {
        std::vector<CItemReference> items;
        for (size_t i = 0; i < files.size(); ++i) {
            CItemReference item;
            item.index = static_cast<int>(i);
            item.uri = files[i];
            item.name = files[i];
            items.push_back(std::move(item));
        }
        CImplementerBatchPrint job;
        job.SetOption(option);
        job.SetPrinterDC(page.Get());
        job.SetPageLayout(&GetPrintPageLayout());
        job.SetItems(std::move(items));
        if (job.RunDirect() != kResultOk || job.GetPageCount() != 1)
            state.SkipWithError("the page did not print");
        GdiFlush();
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_BatchPrintPage32Up)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StretchDIBitsPage32Up(benchmark::State& state)
{
    const std::vector<CString>& files = PictureFiles();
    CScriptedPage scripted;
    CPageSurface page;
    const CPrintOption option = Layout32Up();
    const CPrintPageLayout& layout = GetPrintPageLayout();
    int columns = 1;
    int rows = 1;
    layout.GetGrid(option, DMORIENT_PORTRAIT, columns, rows);
    RECT area{};
    layout.GetPrintableArea(page.Get(), option, area);
    for (auto _ : state) {
        PatBlt(page.Get(), 0, 0, kPage.cx, kPage.cy, WHITENESS);
        for (int i = 0; i < kImages; ++i) {
            std::unique_ptr<CImage> image;
            if (DecodeImageFile(files[static_cast<size_t>(i)], false, image) != kResultOk) {
                state.SkipWithError("a picture did not decode");
                break;
            }
            RECT cell{};
            RECT dest{};
            RECT source{};
            layout.GetCellRect(page.Get(), area, option, columns, rows, i, cell);
            const int height = image->GetHeight() < 0 ? -image->GetHeight() : image->GetHeight();
            ComputePrintPlacement(page.Get(), cell, SIZE{image->GetWidth(), height}, dest, source, &option);
            StretchDIBits(page.Get(), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0,
                          0, image->GetWidth(), height, image->GetBits(), image->GetDib(), DIB_RGB_COLORS,
                          SRCCOPY);
        }
        GdiFlush();
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_StretchDIBitsPage32Up)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
