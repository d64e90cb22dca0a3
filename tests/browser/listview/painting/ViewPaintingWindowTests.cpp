// The painter inside the real list view: the view's paint road, its scroll
// origin and its item states reach the painter so that frames and pictures
// land on the view's cells.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListLoading.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

using test::CNoLoading;
using test::CQuietController;

constexpr COLORREF kSelectedFrame = RGB(40, 110, 220);
constexpr COLORREF kBackground = RGB(200, 200, 200);
constexpr COLORREF kPicture = RGB(250, 0, 250);

// A thumbnail that fills where it is drawn with one colour and counts.
class CSolidImage final : public IImage
{
public:
    explicit CSolidImage(int* draws, COLORREF color = kPicture) : m_draws(draws), m_color(color) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int GetSize(int* size) override
    {
        size[0] = 196;
        size[1] = 196;
        return 1;
    }
    int Draw(HDC dc, const RECT* destination, const RECT*, const uint32_t*, int, int, DrawCache*) override
    {
        ++*m_draws;
        CGdiObject<HBRUSH> brush(CreateSolidBrush(m_color));
        FillRect(dc, destination, brush.Get());
        return 1;
    }
    uint32_t GetMemorySize() override { return 0; }
    int Save(IImageData*) override { return -1; }
    int GetXDpi() override { return 96; }
    int GetYDpi() override { return 96; }
    int GetBitCount() override { return 24; }
    int HasTransparency() override { return 0; }
    int GetFrameCount() override { return 1; }
    int Resize(int, int, int, bool, bool, void*, IImage**) override { return 0; }
    int Rotate(int) override { return 0; }
    int Flip(int) override { return 0; }
    void Cancel() override {}
    IAttributes* GetAttributes() override { return nullptr; }
    void SetAttributes(IAttributes* attributes) override
    {
        if (attributes != nullptr)
            attributes->Release();
    }
    IAttributes* DetachAttributes() override { return nullptr; }
    IAttribute* GetAttribute(int) override { return nullptr; }

private:
    ~CSolidImage() = default;
    int* m_draws;
    COLORREF m_color;
};

class ViewPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, nullptr, nullptr, nullptr));
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = L"a.jpg";
        for (int i = 0; i < ItemCount(); ++i) {
            CImageItem* item = MakeItem(spec);
            auto data = std::make_unique<CImageData>();
            data->SetImage(new CSolidImage(&m_draws, ColorOf(i)));
            item->SetThumbnailData(data.get());
            item->SetThumbnailState(kLoadStateLoaded);
            m_data.push_back(std::move(data));
            m_controller.AddItem(item);
        }
        m_view = std::make_unique<CImageListView>(&m_controller);
        m_view->SetLoading(&m_loading);
        m_view->GetContext().SetShowUri(0);
        m_view->GetPainter().SetColorManagement(0);
        ASSERT_TRUE(m_view->Create(m_parent));
        ASSERT_TRUE(m_view->GetPainter().HasFrameSkins());
        m_view->SetBackgroundColor(kBackground);
        MoveWindow(*m_view, 0, 0, 1000, 800, FALSE);
        m_view->ResetFromController();
        m_view->Relayout();
        Paint();
    }
    void TearDown() override
    {
        m_view.reset();
        m_controller.Close();
    }
    virtual int ItemCount() const { return 40; }
    virtual COLORREF ColorOf(int) const { return kPicture; }
    void Paint()
    {
        InvalidateRect(*m_view, nullptr, TRUE);
        UpdateWindow(*m_view);
        GdiFlush();
    }
    COLORREF Pixel(int x, int y)
    {
        test::Canvas canvas(1, 1);
        {
            CClientDC dc(*m_view);
            BitBlt(canvas.Dc(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
        }
        GdiFlush();
        const uint32_t value = canvas.At(0, 0) & 0xFFFFFF;
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
    // The cell of an index in client coordinates.
    RECT Cell(int index)
    {
        RECT cell{};
        EXPECT_TRUE(m_view->GetItemCellRect(index, cell));
        return cell;
    }

    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    CNoLoading m_loading;
    std::vector<std::unique_ptr<CImageData>> m_data;
    std::unique_ptr<CImageListView> m_view;
    int m_draws = 0;
};

TEST_F(ViewPainterTest, ThePaintedViewShowsPicturesAndTheSelectionFrameOnItsCells)
{
    EXPECT_GT(m_draws, 0);
    const int current = m_view->GetContext().GetCurrentIndex();
    ASSERT_GE(current, 0);
    const RECT cell = Cell(current);
    // Thumbnail cells: inner rectangle 3 in, picture 15 in (and 196 wide).
    EXPECT_EQ(Pixel(cell.left + 3, (cell.top + cell.bottom) / 2), kSelectedFrame);
    EXPECT_EQ(Pixel(cell.left + 15 + 98, cell.top + 14 + 98), kPicture);
    const RECT other = Cell(current + 1);
    EXPECT_EQ(Pixel(other.left + 3, (other.top + other.bottom) / 2), kBackground);
    EXPECT_EQ(Pixel(other.left + 15 + 98, other.top + 14 + 98), kPicture);
}

TEST_F(ViewPainterTest, ScrolledCellsAreDrawnWhereTheViewPutsThem)
{
    ASSERT_EQ(m_view->ScrollByUnits(0, 7), 1);
    Paint();
    const int first = m_view->GetFirstVisibleIndex();
    ASSERT_GE(first, 0);
    const RECT cell = Cell(first + 1);
    ASSERT_LT(cell.top, 0); // the first line is partly scrolled away
    const RECT below = Cell(first + 1 + m_view->GetLayout().GetItemsPerLine());
    EXPECT_EQ(Pixel(below.left + 15 + 98, below.top + 14 + 98), kPicture);
    EXPECT_EQ(Pixel(below.left + 1, below.top + 14 + 98), kBackground);
    // The picture repaint of one item draws only its picture.
    const int draws = m_draws;
    m_view->RepaintPicture(first + 1 + m_view->GetLayout().GetItemsPerLine());
    EXPECT_EQ(m_draws, draws + 1);
    EXPECT_EQ(Pixel(below.left + 15 + 98, below.top + 14 + 98), kPicture);
}

// Every item in a colour of its own and a last line only partly filled, so
// that a band the scroll left unpainted shows as a difference from a full
// repaint at the same position.
class ScrolledPainting : public ViewPainterTest
{
protected:
    int ItemCount() const override { return 43; }
    COLORREF ColorOf(int index) const override
    {
        return RGB(20 + index * 5, 250 - index * 4, (index * 37) % 200);
    }
    // The view's client area as it is on screen now.
    std::vector<uint32_t> Capture()
    {
        RECT client{};
        GetClientRect(*m_view, &client);
        test::Canvas canvas(client.right, client.bottom);
        {
            CClientDC dc(*m_view);
            BitBlt(canvas.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        }
        GdiFlush();
        m_width = client.right;
        return canvas.Pixels();
    }
    int m_width = 0;
};

TEST_F(ScrolledPainting, WhatAScrollLeavesOnScreenIsWhatAFullPaintDraws)
{
    const auto bar = [this](UINT request) { SendMessageW(*m_view, WM_VSCROLL, MAKEWPARAM(request, 0), 0); };
    const auto wheel = [this](int notches) {
        POINT point{500, 400};
        ClientToScreen(*m_view, &point);
        SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * notches),
                     MAKELPARAM(point.x, point.y));
    };
    const auto units = [this](int dy) { m_view->ScrollByUnits(0, dy); };
    const auto thumb = [this](int position) { m_view->OnScroll(MAKEWORD(0xFF, SB_THUMBTRACK), position, 1); };
    const struct
    {
        const char* name;
        std::function<void()> scroll;
    } cases[] = {
        {"a line down", [&] { bar(SB_LINEDOWN); }},
        {"a line down and back up",
         [&] {
             bar(SB_LINEDOWN);
             bar(SB_LINEUP);
         }},
        {"a page down", [&] { bar(SB_PAGEDOWN); }},
        {"two pages down and one up",
         [&] {
             bar(SB_PAGEDOWN);
             bar(SB_PAGEDOWN);
             bar(SB_PAGEUP);
         }},
        {"to the bottom", [&] { bar(SB_BOTTOM); }},
        {"one wheel notch", [&] { wheel(1); }},
        {"the thumb dragged in small steps",
         [&] {
             for (int position = 1; position < 12; position += 3)
                 thumb(position);
         }},
        {"the thumb dragged far", [&] { thumb(m_view->GetLayout().GetScrollRange().cy); }},
        // Scrolls that follow each other before the window paints.
        {"three wheel steps between paints",
         [&] {
             units(3);
             units(3);
             units(3);
             UpdateWindow(*m_view);
         }},
        {"down and up between paints",
         [&] {
             units(9);
             units(-4);
             UpdateWindow(*m_view);
         }},
        {"odd steps to the end between paints",
         [&] {
             for (int i = 0; i < 40; ++i)
                 units(7);
             UpdateWindow(*m_view);
         }},
    };
    ASSERT_GT(m_view->GetLayout().GetScrollRange().cy, 0) << "the list must be taller than the window";
    for (const auto& c : cases) {
        m_view->ScrollByUnits(0, -m_view->GetContext().GetVerticalPosition());
        Paint();
        c.scroll();
        GdiFlush();
        const std::vector<uint32_t> scrolled = Capture();
        const int position = m_view->GetContext().GetVerticalPosition();
        Paint();
        const std::vector<uint32_t> painted = Capture();
        ASSERT_EQ(scrolled.size(), painted.size()) << c.name;
        size_t wrong = 0;
        size_t first = scrolled.size();
        for (size_t i = 0; i < scrolled.size(); ++i) {
            if (scrolled[i] != painted[i]) {
                ++wrong;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(wrong, 0u) << c.name << " (position " << position << "): first wrong pixel at ("
                             << (wrong != 0 ? static_cast<int>(first) % m_width : 0) << ", "
                             << (wrong != 0 ? static_cast<int>(first) / m_width : 0) << ")";
    }
}

} // namespace
