// The image view's output: the shown picture copied to the real clipboard as
// a device-independent bitmap and read back (single and cell layouts, and
// what leaves the clipboard alone), printed through the stand-in printer
// (document name, one page, paper turned to the picture, every way of
// stopping).
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/QuietController.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewCommands.h"
#include "window/drawing/Layout.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

class COutputSite final : public IImageViewSite
{
public:
    explicit COutputSite(CImageController* controller) : m_controller(controller) {}

    int current = -1;
    int optionsAnswer = 1;
    std::vector<std::wstring> optionTitles;
    std::vector<SIZE> optionSizes;
    std::vector<short> orientations;
    int pagesDrawn = 0;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (iid != IID_IKnown && iid != IID_IImageViewSite)
            return 0;
        *object = static_cast<IImageViewSite*>(this);
        return 1;
    }
    void Release() override {}
    HWND GetOwnerWindow() override { return nullptr; }
    int IsActive() override { return 1; }
    int GetCurrentIndex() override { return current; }
    int GetImageCount() override { return m_controller->GetItemCount(); }
    void SetCurrentIndex(int index, int, int) override { current = index; }
    void OnZoomChanged(float) override {}
    void UpdateImageInfo() override {}
    void OnUserActivity(UINT, WPARAM) override {}
    void OpenCurrentItem(int) override {}
    void OpenDroppedFiles(HDROP) override {}
    int RunPrintOptions(HWND, IImage* image, const wchar_t* title) override
    {
        optionTitles.push_back(title);
        int size[2] = {0, 0};
        image->GetSize(size);
        optionSizes.push_back(SIZE{size[0], size[1]});
        DEVMODEW* mode = GetPrinterMgr()->LockDevMode();
        orientations.push_back(mode != nullptr ? mode->dmOrientation : 0);
        if (mode != nullptr)
            GlobalUnlock(GetPrinterMgr()->GetDevMode());
        return optionsAnswer;
    }
    // The whole page in the picture's colour: the stand-in reads the page
    // number from its red channel.
    void PrintImagePage(HDC dc, IImage* image) override
    {
        ++pagesDrawn;
        const RECT page{0, 0, CStandInPrinter::kPage.cx, CStandInPrinter::kPage.cy};
        image->Draw(dc, &page, nullptr, nullptr, 0, 0, nullptr);
    }

private:
    CImageController* m_controller;
};

// The clipboard's packed DIB: its size, depth and the colour of a pixel
// counted from the top.
struct ClipboardDib
{
    bool present = false;
    int width = 0;
    int height = 0;
    int bits = 0;
    COLORREF centre = 0;
};

ClipboardDib ReadClipboardDib()
{
    ClipboardDib dib;
    if (!OpenClipboard(nullptr))
        return dib;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
        if (header != nullptr) {
            dib.present = true;
            dib.width = header->biWidth;
            dib.height = std::abs(header->biHeight);
            dib.bits = header->biBitCount;
            if (dib.bits == 24 && dib.width > 0) {
                const int stride = ((dib.width * 3) + 3) & ~3;
                const auto* pixels = reinterpret_cast<const BYTE*>(header) + header->biSize;
                const int row = header->biHeight > 0 ? dib.height - 1 - dib.height / 2 : dib.height / 2;
                const BYTE* pixel = pixels + static_cast<size_t>(row) * stride + (dib.width / 2) * 3;
                dib.centre = RGB(pixel[2], pixel[1], pixel[0]);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return dib;
}

void PutClipboardText(HWND owner, const wchar_t* text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    if (SetClipboardData(CF_UNICODETEXT, block) == nullptr)
        GlobalFree(block);
    CloseClipboard();
}

bool ClipboardHasText()
{
    if (!OpenClipboard(nullptr))
        return false;
    const bool has = GetClipboardData(CF_UNICODETEXT) != nullptr && GetClipboardData(CF_DIB) == nullptr;
    CloseClipboard();
    return has;
}

class ImageViewOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                    nullptr));
        m_view = std::make_unique<CImageView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kWidth, kHeight}), 1);
        m_view->SetBorderless(true);
    }
    void TearDown() override { m_view.reset(); }

    // An item named name of width x height, decoded in colour unless
    // decoded is false.
    CImageItem* Add(const wchar_t* name, int width, int height, COLORREF color, bool decoded = true)
    {
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = name;
        spec.uri = name;
        if (decoded) {
            spec.width = width;
            spec.height = height;
        }
        CImageItem* item = test::MakeItem(spec);
        if (decoded) {
            m_data.push_back(std::make_unique<CImageData>());
            m_data.back()->SetImage(new test::CPaintingImage(width, height, color, nullptr));
            item->SetImageData(m_data.back().get());
            item->SetImageState(kLoadStateLoaded);
        }
        m_controller.AddItem(item);
        return item;
    }

    std::vector<std::unique_ptr<CImageData>> m_data;
    test::CFakeSourceManager m_manager;
    test::CQuietController m_controller;
    CTestWindow m_parent;
    COutputSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

TEST_F(ImageViewOutputTest, CopyPutsThePictureAsShownOnTheClipboardAsAPackedBitmap)
{
    Add(L"wide.jpg", 800, 600, RGB(200, 0, 0));
    Add(L"small.jpg", 200, 100, RGB(0, 160, 0));
    Add(L"tall.jpg", 300, 600, RGB(0, 0, 120));
    struct Case
    {
        const char* name;
        int viewMode;
        int index;
        int scrollTo;
        int width;
        int height;
        COLORREF color;
    };
    const Case cases[] = {
        {"a large picture at its fitted size", 0, 0, 0, 400, 300, RGB(200, 0, 0)},
        {"a small picture at its own size", 0, 1, 0, 200, 100, RGB(0, 160, 0)},
        {"cells: the item nearest the window's start, cell-fitted", 1, 0, 200, 200, 100, RGB(0, 160, 0)},
        {"cells: a tall item fitted into its cell", 1, 0, 560, 150, 300, RGB(0, 0, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->GetContext().SetViewMode(c.viewMode);
        m_view->SetZoom(0, 1.0f, FitPicture);
        m_view->OnSorted();
        m_view->ShowIndex(c.index, false);
        if (c.viewMode == 1) {
            ASSERT_EQ(m_view->GetLayoutKind(), kLayoutCells);
            m_view->ScrollTo(0, c.scrollTo);
        }
        PutClipboardText(m_view->GetHandle(), L"before");
        EXPECT_EQ(m_view->OnViewCommand(view_command::kCopyView), 0);
        const ClipboardDib dib = ReadClipboardDib();
        ASSERT_TRUE(dib.present);
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.bits, 24);
        EXPECT_EQ(dib.centre, c.color);
    }
}

TEST_F(ImageViewOutputTest, CopyLeavesTheClipboardAloneWithoutAPictureOfSomeSize)
{
    Add(L"unknown.jpg", 0, 0, 0, false);
    m_view->ShowIndex(0, false);
    PutClipboardText(m_view->GetHandle(), L"kept");
    EXPECT_EQ(m_view->CopyAsBitmap(), 0);
    EXPECT_TRUE(ClipboardHasText());
    m_site.current = -1;
    EXPECT_EQ(m_view->CopyAsBitmap(), 0);
    EXPECT_TRUE(ClipboardHasText());
}

TEST_F(ImageViewOutputTest, PrintNamesTheDocumentAfterTheItemAndTurnsThePaperToThePicture)
{
    Add(L"wide.jpg", 800, 600, RGB(7, 0, 0));
    Add(L"tall.jpg", 300, 600, RGB(9, 0, 0));
    struct Case
    {
        const char* name;
        int index;
        short orientation;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"wider than high: landscape", 0, DMORIENT_LANDSCAPE, {"doc wide.jpg", "page 7", "enddoc"}},
        {"higher than wide: portrait", 1, DMORIENT_PORTRAIT, {"doc tall.jpg", "page 9", "enddoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInPrinter printer;
        CStandInPrinter::Answer ok;
        ok.ok = true;
        printer.m_answers.push_back(ok);
        m_site.optionTitles.clear();
        m_site.optionSizes.clear();
        m_site.orientations.clear();
        m_view->ShowIndex(c.index, false);
        EXPECT_EQ(m_view->OnViewCommand(view_command::kPrint), 0);
        EXPECT_EQ(printer.m_log, c.log);
        ASSERT_EQ(m_site.optionTitles.size(), 1u);
        EXPECT_EQ(m_site.optionTitles[0], c.index == 0 ? L"wide.jpg" : L"tall.jpg");
        EXPECT_EQ(m_site.orientations[0], c.orientation);
        EXPECT_EQ(m_site.optionSizes[0].cx, c.index == 0 ? 800 : 300) << "the dialog gets the whole picture";
        EXPECT_EQ(printer.m_shown.size(), 1u) << "one print dialog";
    }
}

TEST_F(ImageViewOutputTest, PrintStopsQuietlyAtEachRefusal)
{
    Add(L"wide.jpg", 800, 600, RGB(7, 0, 0));
    Add(L"undecoded.jpg", 0, 0, 0, false);
    CStandInPrinter printer;

    // The options dialog cancelled.
    m_view->ShowIndex(0, false);
    m_site.optionsAnswer = 0;
    EXPECT_FALSE(m_view->Print());
    m_site.optionsAnswer = 1;
    // The print dialog cancelled.
    printer.m_answers.push_back(CStandInPrinter::Answer{});
    EXPECT_FALSE(m_view->Print());
    // The document refused by the printer.
    CStandInPrinter::Answer ok;
    ok.ok = true;
    printer.m_answers.push_back(ok);
    printer.m_failStartDoc = 1;
    EXPECT_TRUE(m_view->Print());
    EXPECT_TRUE(printer.m_log.empty());
    EXPECT_EQ(m_site.pagesDrawn, 0);
    // No decoded picture: not even the options.
    m_view->ShowIndex(1, false);
    const size_t asked = m_site.optionTitles.size();
    EXPECT_FALSE(m_view->Print());
    EXPECT_EQ(m_site.optionTitles.size(), asked);
}

} // namespace
