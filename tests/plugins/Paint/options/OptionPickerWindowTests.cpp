// The concrete option pickers with real windows and real resources: their
// pictures loaded from the library's icons (mirrored for the start of an
// arrow), loaded afresh when a window is made again, and the cells they draw
// themselves (fill modes, line widths, brush tips, gradient previews).
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/options/ArcStylePicker.h"
#include "plugins/Paint/options/ArrowStylePicker.h"
#include "plugins/Paint/options/BrushPicker.h"
#include "plugins/Paint/options/CurveStylePicker.h"
#include "plugins/Paint/options/DrawModePicker.h"
#include "plugins/Paint/options/FillModePicker.h"
#include "plugins/Paint/options/FreeformStylePicker.h"
#include "plugins/Paint/options/GradientRendererPicker.h"
#include "plugins/Paint/options/LineSizePicker.h"
#include "plugins/Paint/options/PaintModePicker.h"
#include "plugins/Paint/options/PickingModePicker.h"
#include "plugins/Paint/options/PolygonStylePicker.h"
#include "plugins/Paint/options/SelectionModePicker.h"
#include "plugins/Paint/options/SmoothingModePicker.h"
#include "plugins/Paint/options/WideDrawModePicker.h"
#include "support/ClientPixels.h"
#include "support/TestWindows.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace option_picker_window_tests {

using namespace paint;

// 0x00RRGGBB, as CClientPixels and COptionPickerCanvas answer.
uint32_t PickerScreenColor(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// A 32-bit memory surface that a picker's DrawItem paints into directly, as
// the face and the popup hand it their cells.
class COptionPickerCanvas
{
public:
    COptionPickerCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_bitmap.Attach(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0));
        m_old = SelectObject(m_dc, m_bitmap);
        const COLORREF old = SetBkColor(m_dc, fill);
        const RECT all{0, 0, width, height};
        ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SetBkColor(m_dc, old);
    }
    ~COptionPickerCanvas()
    {
        if (m_dc)
            SelectObject(m_dc, m_old);
    }
    bool IsValid() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return static_cast<const uint32_t*>(m_bits)[static_cast<size_t>(y) * m_width + x] & 0xFFFFFFu;
    }
    // Whether any pixel of the rectangle has the colour.
    bool Holds(const RECT& rect, uint32_t color) const
    {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (At(x, y) == color)
                    return true;
            }
        }
        return false;
    }

private:
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
    int m_width;
    int m_height;
};

class COptionPickerObserver : public CToolConfigItemObserver
{
public:
    void OnItemChanged(CToolConfigItem* item, int index) override { changes.push_back(index); }
    std::vector<int> changes;
};

class OptionPickerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"options", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 600, 300,
                                    nullptr, nullptr, nullptr));
        // Hidden windows collect no update regions.
        ShowWindow(m_parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    template <class Picker> bool CreatePicker(Picker& picker)
    {
        const RECT rect{4, 4, 4 + picker.GetItemWidth(), 4 + picker.GetItemHeight()};
        return picker.CreateIn(m_parent, rect, &m_observer);
    }

    CTestWindow m_parent;
    COptionPickerObserver m_observer;
};

// ---- pictures ----

struct IconPickerCase
{
    const char* name;
    std::function<std::unique_ptr<CToolConfigItem>()> make;
    int items;
    int width;
};

template <class Picker> std::unique_ptr<CToolConfigItem> MakeIconPicker()
{
    return std::make_unique<Picker>();
}

std::vector<IconPickerCase> IconPickerCases()
{
    return {
        {"ArcStyle", MakeIconPicker<CArcStylePicker>, 2, 16},
        {"CurveStyle", MakeIconPicker<CCurveStylePicker>, 2, 16},
        {"DrawMode", MakeIconPicker<CDrawModePicker>, 3, 16},
        {"FreeformStyle", MakeIconPicker<CFreeformStylePicker>, 3, 16},
        {"PaintMode", MakeIconPicker<CPaintModePicker>, 2, 16},
        {"PickingMode", MakeIconPicker<CPickingModePicker>, 2, 16},
        {"PolygonStyle", MakeIconPicker<CPolygonStylePicker>, 2, 16},
        {"SmoothingMode", MakeIconPicker<CSmoothingModePicker>, 2, 16},
        {"SelectionMode", MakeIconPicker<CSelectionModePicker>, 3, 16},
        {"WideDrawMode", MakeIconPicker<CWideDrawModePicker>, 3, 16},
        {"ArrowStyleEnd", [] { return std::unique_ptr<CToolConfigItem>(new CArrowStylePicker(false)); }, 4,
         24},
        {"ArrowStyleStart", [] { return std::unique_ptr<CToolConfigItem>(new CArrowStylePicker(true)); }, 4,
         24},
    };
}

// The picture count and sizes, through whichever base the picker has.
struct PictureInfo
{
    int count = 0;
    std::vector<SIZE> sizes;
};

PictureInfo PicturesOf(CToolConfigItem& item)
{
    PictureInfo info;
    auto collect = [&info](auto& picker) {
        info.count = picker.GetItemImageCount();
        for (int i = 0; i < info.count; ++i) {
            const CImage* image = picker.GetItemImage(i);
            info.sizes.push_back(image != nullptr ? SIZE{static_cast<LONG>(image->GetWidth()),
                                                         static_cast<LONG>(image->GetHeight())}
                                                  : SIZE{});
        }
    };
    if (auto* dropDown = dynamic_cast<CConfigDropDownPicker*>(&item))
        collect(*dropDown);
    else if (auto* inline_ = dynamic_cast<CConfigItemPicker*>(&item))
        collect(*inline_);
    return info;
}

TEST_F(OptionPickerWindow, EachIconPickerLoadsOnePictureAnItemAtTheIconsSize)
{
    for (const IconPickerCase& c : IconPickerCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CToolConfigItem> item = c.make();
        EXPECT_EQ(PicturesOf(*item).count, 0);
        const RECT rect{4, 4, 4 + item->GetItemWidth(), 4 + item->GetItemHeight()};
        ASSERT_TRUE(item->GetItemWidth() > 0 && item->GetItemHeight() > 0);
        bool created = false;
        if (auto* dropDown = dynamic_cast<CConfigDropDownPicker*>(item.get()))
            created = dropDown->CreateIn(m_parent, rect, &m_observer);
        else if (auto* inline_ = dynamic_cast<CConfigItemPicker*>(item.get()))
            created = inline_->CreateIn(m_parent, rect, &m_observer);
        ASSERT_TRUE(created);
        const PictureInfo info = PicturesOf(*item);
        ASSERT_EQ(info.count, c.items);
        for (const SIZE& size : info.sizes) {
            EXPECT_EQ(size.cx, c.width);
            EXPECT_EQ(size.cy, 16);
        }
        dynamic_cast<CWindow&>(*item).DestroyWindow();
    }
}

// The start-of-line picker shows the end-of-line heads flipped left to
// right; every head (style 0, a bare line, has none) is drawn lopsided
// enough for the flip to show.
TEST_F(OptionPickerWindow, TheStartArrowPickerMirrorsEveryHead)
{
    CArrowStylePicker end(false);
    CArrowStylePicker start(true);
    ASSERT_TRUE(end.LoadItemImages());
    ASSERT_TRUE(start.LoadItemImages());
    ASSERT_EQ(end.GetItemImageCount(), 4);
    ASSERT_EQ(start.GetItemImageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const CImage* plain = end.GetItemImage(i);
        const CImage* mirrored = start.GetItemImage(i);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(mirrored, nullptr);
        const int width = static_cast<int>(plain->GetWidth());
        const int height = static_cast<int>(plain->GetHeight());
        bool lopsided = false;
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const uint32_t left = plain->GetPixelColor(x, row, true);
                ASSERT_EQ(mirrored->GetPixelColor(width - 1 - x, row, true), left)
                    << i << ": " << x << "," << row;
                lopsided = lopsided || plain->GetPixelColor(width - 1 - x, row, true) != left;
            }
        }
        EXPECT_EQ(lopsided, i != 0) << i;
    }
}

TEST_F(OptionPickerWindow, AWindowMadeAgainKeepsTheValueAndLoadsFreshPictures)
{
    CDrawModePicker dropDown;
    CSelectionModePicker row;
    CArrowStylePicker arrow(true);
    dropDown.SetValue(2);
    row.SetValue(0);
    arrow.SetValue(-1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(CreatePicker(dropDown));
        ASSERT_TRUE(CreatePicker(row));
        ASSERT_TRUE(CreatePicker(arrow));
        EXPECT_EQ(dropDown.GetValue(), 2);
        EXPECT_EQ(row.GetValue(), 0);
        EXPECT_EQ(arrow.GetValue(), -1);
        EXPECT_EQ(dropDown.GetItemImageCount(), 3);
        EXPECT_EQ(row.GetItemImageCount(), 3);
        EXPECT_EQ(arrow.GetItemImageCount(), 4);
        dropDown.DestroyWindow();
        row.DestroyWindow();
        arrow.DestroyWindow();
    }
    // Still mirrored once, not flipped back by the second load.
    CArrowStylePicker plain(false);
    ASSERT_TRUE(plain.LoadItemImages());
    const CImage* again = arrow.GetItemImage(1);
    const CImage* reference = plain.GetItemImage(1);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(reference, nullptr);
    const int width = static_cast<int>(reference->GetWidth());
    for (int x = 0; x < width; ++x)
        EXPECT_EQ(again->GetPixelColor(width - 1 - x, 8, true), reference->GetPixelColor(x, 8, true)) << x;
}

// ---- cells the pickers draw themselves ----

// The fill-mode row shows fill only, outline only, and both, in that order.
TEST_F(OptionPickerWindow, FillModeCellsShowFillOutlineAndBoth)
{
    CFillModePicker picker;
    ASSERT_TRUE(CreatePicker(picker));
    UpdateWindow(picker.GetItemWindow());
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(picker.GetItemWindow()));

    const int cell = GetSmallIconCaptionHeight();
    const uint32_t grey = 0x808080u;
    const uint32_t black = 0x000000u;
    struct Expected
    {
        bool fill;
        bool outline;
    };
    const Expected expected[] = {{true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT cellRect{};
        ASSERT_TRUE(picker.GetItemRect(i, &cellRect));
        ASSERT_EQ(cellRect.left, i * (cell + 1));
        RECT content = cellRect;
        InflateRect(&content, -1, -1);
        const RECT shape = CFillModePicker::GetShapeRect(content, cell);
        const int midX = (shape.left + shape.right) / 2;
        const int midY = (shape.top + shape.bottom) / 2;
        // Edge pixels: the outline's two rows and columns, or the fill.
        const uint32_t edge = expected[i].outline ? black : grey;
        EXPECT_EQ(pixels.At(shape.left, midY), edge);
        EXPECT_EQ(pixels.At(shape.left + 1, midY), edge);
        EXPECT_EQ(pixels.At(shape.right - 1, midY), edge);
        EXPECT_EQ(pixels.At(midX, shape.top), edge);
        EXPECT_EQ(pixels.At(midX, shape.bottom - 1), edge);
        if (expected[i].fill)
            EXPECT_EQ(pixels.At(midX, midY), grey);
        else
            EXPECT_NE(pixels.At(midX, midY), grey);
        // Nothing of the shape outside its rectangle.
        EXPECT_NE(pixels.At(shape.left - 1, midY), edge);
        EXPECT_NE(pixels.At(shape.right, midY), edge);
    }
}

struct LineSizeCase
{
    int index;
    int width;
};

// A bar as tall as the width, centred, or the whole inset height for the
// widths that do not fit; the figures in grey at the right.
TEST_F(OptionPickerWindow, LineSizeCellsDrawABarAsTallAsTheWidth)
{
    const int cell = GetSmallIconCaptionHeight();
    const int cellWidth = 3 * cell + 16;
    const uint32_t paper = 0xFF00FFu;
    const uint32_t ink = PickerScreenColor(GetSysColor(COLOR_WINDOWTEXT));
    const int numberWidth = 4 * GetGuiFontAveCharWidth();
    const RECT inner{4, 4, cellWidth - 4, cell - 4};
    const int innerHeight = inner.bottom - inner.top;
    const LineSizeCase cases[] = {{0, 1}, {1, 2}, {4, 5}, {8, 9}, {13, 30}, {18, 300}};
    CLineSizePicker picker;
    for (const LineSizeCase& c : cases) {
        SCOPED_TRACE(c.width);
        COptionPickerCanvas canvas(cellWidth, cell, RGB(255, 0, 255));
        ASSERT_TRUE(canvas.IsValid());
        picker.DrawItem(canvas.Dc(), c.index, RECT{0, 0, cellWidth, cell});
        const int height = c.width < innerHeight ? c.width : innerHeight;
        const int top = inner.top + (innerHeight - height) / 2;
        const int x = inner.left + 2;
        for (int y = 0; y < cell; ++y) {
            const bool inBar = y >= top && y < top + height;
            EXPECT_EQ(canvas.At(x, y) == ink, inBar) << y;
        }
        EXPECT_EQ(canvas.At(inner.right - numberWidth - 1, top), ink);
        EXPECT_EQ(canvas.At(inner.right - numberWidth, top), paper);
        EXPECT_EQ(canvas.At(inner.left - 1, top), paper);
        EXPECT_TRUE(canvas.Holds(RECT{inner.right - numberWidth, 0, cellWidth, cell}, 0x787878u));
    }
    // Nothing for an index past the list.
    COptionPickerCanvas canvas(cellWidth, cell, RGB(255, 0, 255));
    picker.DrawItem(canvas.Dc(), 19, RECT{0, 0, cellWidth, cell});
    EXPECT_FALSE(canvas.Holds(RECT{0, 0, cellWidth, cell}, ink));
}

// The tip on white at the left, its width in grey at the right.
TEST_F(OptionPickerWindow, BrushCellsShowTheTipOnWhiteAndItsWidth)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.Add(std::make_unique<CBrushTip>(5.0f, 1.0f, 0.0f, 1.0f, 0.0f)));
    CBrushPicker picker;
    picker.SetBrushes(&brushes, 0);
    const int cell = GetSmallIconCaptionHeight();
    const int cellWidth = 2 * cell + 16;
    const int numberWidth = 3 * GetGuiFontAveCharWidth();
    COptionPickerCanvas canvas(cellWidth, cell, RGB(255, 0, 255));
    ASSERT_TRUE(canvas.IsValid());
    picker.DrawItem(canvas.Dc(), 0, RECT{0, 0, cellWidth, cell});

    const RECT inner{2, 2, cellWidth - 2, cell - 2};
    const RECT picture{inner.left, inner.top, inner.right - numberWidth, inner.bottom};
    // The hard tip (11 x 11) fits and sits in the middle of its part.
    const int midX = (picture.left + picture.right) / 2;
    const int midY = (picture.top + picture.bottom) / 2;
    EXPECT_EQ(canvas.At(midX, midY), 0x000000u);
    EXPECT_EQ(canvas.At(picture.left, inner.top), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(1, 1), 0xFF00FFu);
    EXPECT_TRUE(
        canvas.Holds(RECT{inner.right - numberWidth, inner.top, inner.right, inner.bottom}, 0x787878u));
    EXPECT_FALSE(canvas.Holds(picture, 0x787878u));

    // An index the manager does not have draws nothing.
    COptionPickerCanvas empty(cellWidth, cell, RGB(255, 0, 255));
    picker.DrawItem(empty.Dc(), 1, RECT{0, 0, cellWidth, cell});
    EXPECT_EQ(empty.At(midX, midY), 0xFF00FFu);
}

// Each preview runs from black to its cell's background: the window colour
// for the selected cell, the button face for the others.
TEST_F(OptionPickerWindow, GradientCellsRunFromBlackToTheirBackground)
{
    CGradientRendererPicker picker;
    picker.SetValue(2);
    ASSERT_TRUE(CreatePicker(picker));
    UpdateWindow(picker.GetItemWindow());
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(picker.GetItemWindow()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RECT preview{};
        ASSERT_TRUE(picker.GetItemRect(i, &preview));
        InflateRect(&preview, -2, -2);
        const int height = preview.bottom - preview.top;
        const int width = preview.right - preview.left;
        const int middle = preview.top + height / 2;
        const int startX = i == 0 ? preview.left : preview.left + width / 2;
        const uint32_t background = PickerScreenColor(GetSysColor(i == 2 ? COLOR_WINDOW : COLOR_BTNFACE));
        EXPECT_EQ(pixels.At(startX, middle), 0x000000u);
        EXPECT_EQ(pixels.At(preview.right - 1, middle), background);
    }
}

} // namespace option_picker_window_tests
