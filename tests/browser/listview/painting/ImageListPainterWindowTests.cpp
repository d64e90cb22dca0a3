#include "base/core/Platform.h"

#include "browser/context/ImageListViewContext.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/painting/ImageListPainter.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/metadata/ImageAttributes.h"
#include "support/FakeImageItems.h"
#include "support/MemoryData.h"
#include "support/TestCanvas.h"
#include "window/images/ImageList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using test::MakeItem;
using test::MakeMemoryData;
using test::SourceSpec;

namespace {

// Colours of the program's frame skins and marks (make_pictures.py).
constexpr COLORREF kSelectedFrame = RGB(40, 110, 220);
constexpr COLORREF kHotFrame = RGB(120, 180, 240);
constexpr COLORREF kSelectedHotFrame = RGB(20, 70, 170);
constexpr COLORREF kModifiedMark = RGB(230, 30, 30);
constexpr COLORREF kMetadataMark = RGB(30, 90, 230);
constexpr COLORREF kEncryptedMark = RGB(230, 180, 20);
constexpr COLORREF kMultiFrameMark = RGB(30, 200, 60);
// What the recording image paints over its destination.
constexpr COLORREF kPictureColor = RGB(250, 0, 250);
constexpr COLORREF kSentinel = RGB(1, 2, 3);

constexpr int kCaptionLine = 16;
constexpr int kThumbnailCellWidth = 214;
constexpr int kThumbnailCellHeight = 216 + kCaptionLine;

// An image that records each Draw call and fills its destination with one
// colour, so pixels show where the picture went.
struct DrawCall
{
    RECT destination{};
    bool hasBackground = false;
    uint32_t background = 0;
    int flags = -1;
};

class CRecordingImage final : public IImage
{
public:
    CRecordingImage(int width, int height, std::vector<DrawCall>* calls)
        : m_width(width), m_height(height), m_calls(calls)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int GetSize(int* size) override
    {
        if (size == nullptr || m_width <= 0 || m_height <= 0)
            return 0;
        size[0] = m_width;
        size[1] = m_height;
        return 1;
    }
    int Draw(HDC dc, const RECT* destination, const RECT*, const uint32_t* background, int flags, int,
             DrawCache*) override
    {
        DrawCall call;
        call.destination = *destination;
        call.hasBackground = background != nullptr;
        call.background = background != nullptr ? *background : 0;
        call.flags = flags;
        m_calls->push_back(call);
        CGdiObject<HBRUSH> brush(CreateSolidBrush(kPictureColor));
        FillRect(dc, destination, brush.Get());
        return 1;
    }
    uint32_t GetMemorySize() override { return static_cast<uint32_t>(m_width * m_height * 4); }
    int Save(IImageData*) override { return -1; }
    int GetXDpi() override { return 96; }
    int GetYDpi() override { return 96; }
    int GetBitCount() override { return 32; }
    int HasTransparency() override { return 1; }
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
    ~CRecordingImage() = default;
    int m_width;
    int m_height;
    std::vector<DrawCall>* m_calls;
};

// System image lists made by the test: each list holds one icon of a solid
// colour per kind, so a pixel tells which list an icon came from.
class CTestImageLists final : public ISystemImageLists
{
public:
    CTestImageLists(bool extraLarge)
    {
        Make(kLarge, 32, RGB(0, 200, 200));
        Make(kSmall, 16, RGB(200, 200, 0));
        if (extraLarge)
            Make(kExtraLarge, 48, RGB(120, 0, 200));
    }
    HIMAGELIST GetList(int kind) override
    {
        return kind >= 0 && kind < 3 ? m_lists[kind].GetHandle() : nullptr;
    }
    SIZE GetIconSize(int kind) override
    {
        if (GetList(kind) == nullptr)
            return SIZE{};
        return SIZE{m_sizes[kind], m_sizes[kind]};
    }
    int GetPathIconIndex(const wchar_t*) override
    {
        ++pathLookups;
        return pathIndex;
    }
    int GetExtensionIconIndex(const CString&) override
    {
        ++extensionLookups;
        return 0;
    }
    int GetFolderIconIndex() override
    {
        ++folderLookups;
        return 0;
    }

    int pathIndex = -1;
    int pathLookups = 0;
    int extensionLookups = 0;
    int folderLookups = 0;

private:
    void Make(int kind, int size, COLORREF color)
    {
        m_sizes[kind] = size;
        ASSERT_TRUE(m_lists[kind].Create(size, size, ILC_COLOR32, 1, 1));
        const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
                               (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
        const std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, pixel);
        CGdiObject<HBITMAP> bitmap(CreateBitmap(size, size, 1, 32, pixels.data()));
        ASSERT_EQ(ImageList_Add(m_lists[kind].GetHandle(), bitmap.Get(), nullptr), 0);
    }

    CImageList m_lists[3];
    int m_sizes[3] = {};
};

// The view as the painter sees it: cells of the Part's sizes laid out in
// rows from the top-left, plus the state flags the test sets.
class CFakeHost final : public IImageListPaintHost
{
public:
    HWND GetPaintWindow() const override { return window; }
    CImageController* GetPaintController() const override { return controller; }
    const CImageListViewContext& GetPaintSettings() const override { return settings; }
    bool IsPaintAttached() const override { return attached; }
    int GetPaintStyle() const override { return style; }
    int GetFirstVisibleIndex() const override { return first; }
    int GetItemsPerLine() const override { return perLine; }
    int GetLinesToDraw() const override { return lines; }
    void GetCellRectsAt(int line, int position, CListCellRects& rects) const override
    {
        const RECT cell{position * cellSize.cx, headerHeight + line * cellSize.cy,
                        (position + 1) * cellSize.cx, headerHeight + (line + 1) * cellSize.cy};
        SListCellMetrics metrics;
        metrics.style = style;
        metrics.lineHeight = kCaptionLine;
        metrics.captionSize = 240;
        metrics.showUri = settings.GetShowUri();
        metrics.smallIcon = CSize(16, 16);
        metrics.firstColumnWidth = 180;
        GetListCellRects(metrics, cell, rects);
    }
    bool GetItemCellRects(int index, CListCellRects& rects) const override
    {
        if (index < first || index >= first + perLine * lines)
            return false;
        GetCellRectsAt((index - first) / perLine, (index - first) % perLine, rects);
        return true;
    }
    int GetItemPaintState(int index) const override
    {
        const auto found = states.find(index);
        return found != states.end() ? found->second : 0;
    }
    int GetHeaderHeight() const override { return headerHeight; }
    void GetDetailsColumns(std::vector<CListColumnSpan>& spans) const override { spans = columns; }
    void PreparePaintDC(HDC dc) const override { SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr); }

    HWND window = nullptr;
    CImageController* controller = nullptr;
    CImageListViewContext settings;
    bool attached = true;
    int style = 0;
    int first = 0;
    int perLine = 2;
    int lines = 2;
    SIZE cellSize{kThumbnailCellWidth, kThumbnailCellHeight};
    int headerHeight = 0;
    std::vector<CListColumnSpan> columns;
    std::map<int, int> states;
    POINT origin{};
};

COLORREF PixelAt(const test::Canvas& canvas, int x, int y)
{
    const uint32_t value = canvas.At(x, y) & 0xFFFFFF;
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

class PainterTest : public ::testing::Test
{
protected:
    PainterTest() : m_painter(m_host), m_lists(true)
    {
        m_host.controller = &m_controller;
        m_host.settings.SetShowUri(1);
        m_host.settings.SetShowExif(1);
        m_host.settings.SetShowEncrypt(1);
        m_painter.SetSystemImageLists(&m_lists);
        m_painter.SetColorManagement(0);
        m_painter.SetBackgroundColor(kBackground);
    }

    void SetUp() override { ASSERT_EQ(m_painter.LoadResources(GetModuleHandleW(nullptr)), 1); }

    // An item with a recorded thumbnail of the size (none for 0).
    CImageItem* AddItem(int width = 300, int height = 200, int flags = 0, int frames = -1)
    {
        SourceSpec spec;
        spec.name = L"photo.jpg";
        spec.extension = L"jpg";
        spec.uri = L"C:\\pictures\\photo.jpg";
        spec.flags = flags;
        spec.frames = frames;
        CImageItem* item = MakeItem(spec);
        m_controller.AddItem(item);
        if (width > 0) {
            auto data = std::make_unique<CImageData>();
            data->SetImage(new CRecordingImage(width, height, &m_calls));
            item->SetThumbnailData(data.get());
            item->SetThumbnailState(kLoadStateLoaded);
            m_data.push_back(std::move(data));
        }
        return item;
    }

    CListCellRects Cell(int index) const
    {
        CListCellRects rects;
        EXPECT_TRUE(m_host.GetItemCellRects(index, rects));
        return rects;
    }

    void Draw(test::Canvas& canvas) { ASSERT_EQ(m_painter.DrawItems(canvas.Dc()), 1); }

    static constexpr COLORREF kBackground = RGB(200, 200, 200);
    CImageController m_controller;
    CFakeHost m_host;
    CImageListPainter m_painter;
    CTestImageLists m_lists;
    std::vector<DrawCall> m_calls;
    std::vector<std::unique_ptr<CImageData>> m_data;
};

TEST_F(PainterTest, ThePictureFitsItsImageRectangleAndKeepsItsShape)
{
    AddItem(392, 196);
    AddItem(50, 40);
    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight, 32, 0);
    Draw(canvas);
    ASSERT_EQ(m_calls.size(), 2u);
    const RECT image0 = Cell(0).image;
    const RECT expected0{image0.left, image0.top + 49, image0.right, image0.top + 147};
    EXPECT_TRUE(EqualRect(&m_calls[0].destination, &expected0));
    const RECT image1 = Cell(1).image;
    const RECT expected1{image1.left + 73, image1.top + 78, image1.left + 123, image1.top + 118};
    EXPECT_TRUE(EqualRect(&m_calls[1].destination, &expected1));
    // Picture pixels where it was drawn, the background around it.
    EXPECT_EQ(PixelAt(canvas, image0.left + 98, image0.top + 98), kPictureColor);
    EXPECT_EQ(PixelAt(canvas, image0.left + 98, image0.top + 20), kBackground);
}

TEST_F(PainterTest, DrawFlagsFollowTheStateTheCheckerBoardAndColourManagement)
{
    struct Case
    {
        int state;
        bool checker;
        int managed;
        int flags;
        bool background;
    };
    const Case cases[] = {
        {0, false, 0, 0, true},
        {0, true, 0, 7, true},
        {0, true, 1, 15, true},
        {0, false, 1, 8, true},
        // A selected or hot picture goes over its frame: no background and
        // no checker board even when the board is on.
        {kListCellSelected, true, 0, 0, false},
        {kListCellHot, true, 1, 8, false},
        {kListCellSelected | kListCellHot, true, 1, 8, false},
    };
    AddItem();
    for (const Case& c : cases) {
        m_calls.clear();
        m_host.states[0] = c.state;
        m_painter.SetCheckerBoard(c.checker);
        m_painter.SetColorManagement(c.managed);
        test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
        Draw(canvas);
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0].flags, c.flags) << c.state << c.checker << c.managed;
        EXPECT_EQ(m_calls[0].hasBackground, c.background) << c.state;
        if (c.background) {
            EXPECT_EQ(m_calls[0].background, 0xC8C8C8u);
        }
    }
}

TEST_F(PainterTest, ModifiedItemsShowTheirFullImage)
{
    CImageItem* item = AddItem(100, 100);
    CImageData full;
    std::vector<DrawCall> fullCalls;
    full.SetImage(new CRecordingImage(400, 100, &fullCalls));
    item->SetImageData(&full);
    item->SetImageState(kLoadStateLoaded);
    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
    Draw(canvas);
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(fullCalls.empty());

    m_calls.clear();
    m_controller.AddModifiedItem(item);
    Draw(canvas);
    EXPECT_TRUE(m_calls.empty());
    ASSERT_EQ(fullCalls.size(), 1u);
    EXPECT_EQ(fullCalls[0].destination.right - fullCalls[0].destination.left, 196);
    item->SetImageData(nullptr);
}

TEST_F(PainterTest, FramesOfEachStateFromTheThumbnailSkin)
{
    struct Case
    {
        int state;
        COLORREF frame;
    };
    const Case cases[] = {
        {kListCellSelected, kSelectedFrame},
        {kListCellHot, kHotFrame},
        {kListCellSelected | kListCellHot, kSelectedHotFrame},
    };
    AddItem();
    for (const Case& c : cases) {
        m_host.states[0] = c.state;
        test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
        Draw(canvas);
        const CListCellRects rects = Cell(0);
        const int middle = (rects.inner.top + rects.inner.bottom) / 2;
        EXPECT_EQ(PixelAt(canvas, rects.inner.left, middle), c.frame) << c.state;
        EXPECT_EQ(PixelAt(canvas, rects.inner.right - 1, middle), c.frame) << c.state;
        EXPECT_EQ(PixelAt(canvas, rects.inner.left + 3, rects.inner.top), c.frame) << c.state;
        // Outside the inner rectangle the cell keeps the background.
        EXPECT_EQ(PixelAt(canvas, rects.inner.left - 1, middle), kBackground) << c.state;
    }
}

TEST_F(PainterTest, WithoutItsSkinsASelectedItemGetsAPlainFrameInTheSystemColours)
{
    AddItem();
    CImageListPainter bare(m_host);
    // A module without the list view's pictures.
    EXPECT_EQ(bare.LoadResources(GetModuleHandleW(L"kernel32.dll")), 0);
    EXPECT_FALSE(bare.HasFrameSkins());
    bare.SetSystemImageLists(&m_lists);
    bare.SetColorManagement(0);
    bare.SetBackgroundColor(kBackground);
    const struct
    {
        int state;
        COLORREF frame;
    } cases[] = {{kListCellSelected, GetSysColor(COLOR_HIGHLIGHT)},
                 {kListCellHot, GetSysColor(COLOR_HOTLIGHT)}};
    for (const auto& c : cases) {
        m_host.states[0] = c.state;
        test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
        ASSERT_EQ(bare.DrawItems(canvas.Dc()), 1);
        const CListCellRects rects = Cell(0);
        const int middle = (rects.inner.top + rects.inner.bottom) / 2;
        EXPECT_EQ(PixelAt(canvas, rects.inner.left, middle), c.frame) << c.state;
        EXPECT_EQ(PixelAt(canvas, rects.inner.left + 1, middle), c.frame) << c.state;
        EXPECT_EQ(PixelAt(canvas, rects.inner.left + 2, middle), kBackground) << c.state;
    }
}

TEST_F(PainterTest, AnUnselectedItemHasAOnePixelFrameInTheDerivedColour)
{
    AddItem();
    struct Case
    {
        COLORREF background;
        COLORREF frame;
    };
    // Lightness 200 frames 40 darker; lightness 40 frames 40 lighter.
    const Case cases[] = {{RGB(200, 200, 200), RGB(160, 160, 160)}, {RGB(40, 40, 40), RGB(80, 80, 80)}};
    for (const Case& c : cases) {
        m_painter.SetBackgroundColor(c.background);
        EXPECT_EQ(m_painter.GetFrameColor(), c.frame);
        test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
        Draw(canvas);
        const RECT image = Cell(0).image;
        const int middle = (image.top + image.bottom) / 2;
        EXPECT_EQ(PixelAt(canvas, image.left - 2, middle), c.frame);
        EXPECT_EQ(PixelAt(canvas, image.right + 1, middle), c.frame);
        EXPECT_EQ(PixelAt(canvas, image.left - 1, middle), c.background);
        EXPECT_EQ(PixelAt(canvas, image.left - 3, middle), c.background);
        const RECT inner = Cell(0).inner;
        EXPECT_EQ(PixelAt(canvas, inner.left, middle), c.background);
    }
}

TEST_F(PainterTest, DerivedColoursFollowTheBackgroundAndAreRecomputedWhenItChanges)
{
    m_painter.SetBackgroundColor(RGB(200, 200, 200));
    EXPECT_EQ(m_painter.GetCaptionColor(), RGB(0, 0, 0));
    EXPECT_FALSE(m_painter.SetBackgroundColor(RGB(200, 200, 200)));
    EXPECT_TRUE(m_painter.SetBackgroundColor(RGB(40, 40, 40)));
    EXPECT_EQ(m_painter.GetCaptionColor(), RGB(230, 230, 230));
    EXPECT_EQ(m_painter.GetFrameColor(), RGB(80, 80, 80));
}

TEST_F(PainterTest, MarksSitAtTheirCorners)
{
    // Item 0: modified with unsaved edits, multi-frame and encrypted.
    CImageItem* item =
        AddItem(100, 100,
                CImageItem::kFlagContainer | CImageItem::kFlagContainerFile | CImageItem::kFlagEncrypted, 3);
    CModifiedImageItem* record = m_controller.AddModifiedItem(item);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddState(MakeMemoryData("before").Get()));
    ASSERT_EQ(m_controller.GetModificationState(0), 3);
    // A modified item draws its full image.
    CImageData full;
    full.SetImage(new CRecordingImage(100, 100, &m_calls));
    item->SetImageData(&full);
    item->SetImageState(kLoadStateLoaded);
    // Item 1: metadata only.
    CImageItem* withMetadata = AddItem(100, 100);
    withMetadata->GetSource()->SetAttributes(new CImageAttributes());

    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
    Draw(canvas);
    const RECT image = Cell(0).image;
    EXPECT_EQ(PixelAt(canvas, image.left + 5, image.bottom - 6), kModifiedMark);
    EXPECT_EQ(PixelAt(canvas, image.right - 6, image.top + 5), kMultiFrameMark);
    EXPECT_EQ(PixelAt(canvas, image.right - 6, image.bottom - 6), kEncryptedMark);
    // Marks are 11 pixels: just outside, the background.
    EXPECT_EQ(PixelAt(canvas, image.left + 12, image.bottom - 6), kBackground);
    const RECT image1 = Cell(1).image;
    EXPECT_EQ(PixelAt(canvas, image1.right - 6, image1.bottom - 6), kMetadataMark);
    EXPECT_EQ(PixelAt(canvas, image1.left + 5, image1.bottom - 6), kBackground);
    EXPECT_EQ(PixelAt(canvas, image1.right - 6, image1.top + 5), kBackground);

    // Encryption mark off: the metadata mark takes its corner when there
    // is metadata; with the metadata mark off too, nothing.
    int marks[3] = {};
    EXPECT_EQ(m_painter.GetMarks(0, marks), 3);
    m_host.settings.SetShowEncrypt(0);
    item->GetSource()->SetAttributes(new CImageAttributes());
    ASSERT_EQ(m_painter.GetMarks(0, marks), 3);
    EXPECT_EQ(marks[2], kListMetadataMarkIcon);
    m_host.settings.SetShowExif(0);
    EXPECT_EQ(m_painter.GetMarks(0, marks), 2);
    EXPECT_EQ(m_painter.GetMarks(1, marks), 0);
    EXPECT_EQ(m_painter.GetMarks(7, marks), 0);
    item->SetImageData(nullptr);
}

TEST_F(PainterTest, AnItemWithoutPictureShowsItsExtraLargeElseLargeSystemIcon)
{
    CImageItem* item = AddItem(0, 0);
    item->SetThumbnailState(kLoadStateFailed);
    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
    Draw(canvas);
    const RECT image = Cell(0).image;
    const int cx = (image.left + image.right) / 2;
    const int cy = (image.top + image.bottom) / 2;
    EXPECT_EQ(PixelAt(canvas, cx, cy), RGB(120, 0, 200));
    EXPECT_EQ(PixelAt(canvas, cx + 23, cy), RGB(120, 0, 200));
    EXPECT_EQ(PixelAt(canvas, cx + 26, cy), kBackground);

    CTestImageLists withoutExtraLarge(false);
    m_painter.SetSystemImageLists(&withoutExtraLarge);
    EXPECT_FALSE(m_painter.HasExtraLargeIcons());
    Draw(canvas);
    EXPECT_EQ(PixelAt(canvas, cx, cy), RGB(0, 200, 200));
    EXPECT_EQ(PixelAt(canvas, cx + 20, cy), kBackground);
    m_painter.SetSystemImageLists(&m_lists);
}

TEST_F(PainterTest, IconIndexesAreLookedUpOnceAndCachedInTheItem)
{
    SourceSpec spec;
    spec.name = L"photos";
    spec.uri = L"C:\\photos";
    spec.flags = CImageItem::kFlagContainer;
    CImageItem* folder = MakeItem(spec);
    m_controller.AddItem(folder);
    CImageItem* file = AddItem(0, 0);

    // The shell's icon of the address first (it has none here), then the
    // folder or the extension.
    EXPECT_EQ(m_painter.GetIconIndex(folder), 0);
    EXPECT_EQ(m_painter.GetIconIndex(file), 0);
    EXPECT_EQ(m_lists.pathLookups, 2);
    EXPECT_EQ(m_lists.folderLookups, 1);
    EXPECT_EQ(m_lists.extensionLookups, 1);
    EXPECT_EQ(m_painter.GetIconIndex(file), 0);
    EXPECT_EQ(m_lists.pathLookups, 2);

    // Without the icon-from-file flag the address is not asked.
    file->SetIconIndex(-1);
    m_painter.SetIconFromFile(false);
    EXPECT_EQ(m_painter.GetIconIndex(file), 0);
    EXPECT_EQ(m_lists.pathLookups, 2);
    EXPECT_EQ(m_lists.extensionLookups, 2);

    m_painter.SetIconFromFile(true);
    m_lists.pathIndex = 0;
    file->SetIconIndex(-1);
    EXPECT_EQ(m_painter.GetIconIndex(file), 0);
    EXPECT_EQ(m_lists.extensionLookups, 2);
    EXPECT_EQ(m_painter.GetIconIndex(nullptr), -1);
}

TEST_F(PainterTest, CellsWithoutAnItemKeepOnlyTheBackground)
{
    AddItem();
    m_host.states[1] = kListCellSelected; // a state for an index without item draws nothing
    for (int style = 0; style <= 4; ++style) {
        m_host.style = style;
        test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight, 32, 0x010203);
        Draw(canvas);
        const CListCellRects rects = Cell(1);
        for (int y = rects.cell.top; y < rects.cell.bottom; y += 7) {
            for (int x = rects.cell.left; x < rects.cell.right; x += 7) {
                if (style == 3)
                    ASSERT_EQ(PixelAt(canvas, x, y), kBackground) << style << " " << x << "," << y;
                else
                    ASSERT_EQ(PixelAt(canvas, x, y), kBackground) << style << " " << x << "," << y;
            }
        }
    }
}

TEST_F(PainterTest, IdleViewsAndBadInputDrawNothing)
{
    AddItem();
    test::Canvas canvas(64, 64, 32, 0x010203);
    m_host.attached = false;
    EXPECT_EQ(m_painter.DrawItems(canvas.Dc()), 0);
    EXPECT_EQ(m_painter.Paint(canvas.Dc()), 0);
    EXPECT_EQ(PixelAt(canvas, 10, 10), kSentinel);
    m_host.attached = true;
    EXPECT_EQ(m_painter.DrawItems(nullptr), 0);
    EXPECT_EQ(m_painter.RepaintItem(0), 0); // no window
    // Cells below one pixel in every style, and no visible line.
    m_host.cellSize = SIZE{0, 0};
    for (int style = -1; style <= 6; ++style) {
        m_host.style = style;
        EXPECT_EQ(m_painter.DrawItems(canvas.Dc()), 1);
    }
    m_host.first = -1;
    EXPECT_EQ(m_painter.DrawItems(canvas.Dc()), 1);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(PainterTest, EraseFillsAroundTheCellsOfExistingItems)
{
    AddItem();
    test::Canvas canvas(2 * kThumbnailCellWidth + 20, 2 * kThumbnailCellHeight, 32, 0x010203);
    const RECT client{0, 0, canvas.Width(), canvas.Height()};
    EXPECT_EQ(m_painter.EraseBackground(canvas.Dc(), client), 1);
    const CListCellRects item = Cell(0);
    EXPECT_EQ(PixelAt(canvas, item.cell.left + 5, item.cell.top + 5), kSentinel);
    const CListCellRects empty = Cell(1);
    EXPECT_EQ(PixelAt(canvas, empty.cell.left + 5, empty.cell.top + 5), kBackground);
    EXPECT_EQ(PixelAt(canvas, canvas.Width() - 5, 5), kBackground);

    // Details erase nothing: the rows paint through the buffer.
    m_host.style = 3;
    test::Canvas details(100, 100, 32, 0x010203);
    EXPECT_EQ(m_painter.EraseBackground(details.Dc(), RECT{0, 0, 100, 100}), 1);
    EXPECT_EQ(PixelAt(details, 50, 50), kSentinel);
}

TEST_F(PainterTest, IconStylesDrawTheirSystemIconAndSkinFrame)
{
    struct Case
    {
        int style;
        SIZE cell;
        COLORREF icon;
        int iconSize;
    };
    const Case cases[] = {
        {1, {252, 64}, RGB(0, 200, 200), 32},
        {2, {276, 22}, RGB(200, 200, 0), 16},
        {4, {308, 58}, RGB(120, 0, 200), 48},
    };
    AddItem();
    AddItem();
    m_host.states[0] = kListCellSelected;
    for (const Case& c : cases) {
        m_host.style = c.style;
        m_host.cellSize = c.cell;
        test::Canvas canvas(2 * c.cell.cx, 2 * c.cell.cy);
        Draw(canvas);
        EXPECT_TRUE(m_calls.empty()) << "no pictures in the icon styles";
        for (int index = 0; index < 2; ++index) {
            const CListCellRects rects = Cell(index);
            const int cy = (rects.inner.top + rects.inner.bottom) / 2;
            // Skin A frames the selected item only.
            EXPECT_EQ(PixelAt(canvas, rects.inner.left, cy), index == 0 ? kSelectedFrame : kBackground)
                << c.style;
            const RECT& image = rects.image;
            const int width = std::min<int>(c.iconSize, image.right - image.left);
            const int height = std::min<int>(c.iconSize, image.bottom - image.top);
            const int x = c.iconSize < image.right - image.left
                              ? image.left + (image.right - image.left - c.iconSize) / 2
                              : image.left;
            const int y = c.iconSize < image.bottom - image.top
                              ? image.top + (image.bottom - image.top - c.iconSize) / 2
                              : image.top;
            EXPECT_EQ(PixelAt(canvas, x, y), c.icon) << c.style;
            EXPECT_EQ(PixelAt(canvas, x + width - 1, y + height - 1), c.icon) << c.style;
        }
    }
}

TEST_F(PainterTest, DetailsRowsPaintThroughTheBufferWithTheirColumns)
{
    AddItem();
    AddItem();
    m_host.style = 3;
    m_host.cellSize = SIZE{400, 22};
    m_host.headerHeight = 24;
    m_host.lines = 3;
    m_host.perLine = 1;
    m_host.columns = {{0, 0, 180}, {1, 180, 300}, {5, 300, 420}};
    m_host.states[1] = kListCellSelected | kListCellHot;
    test::Canvas canvas(420, 120, 32, 0x010203);
    EXPECT_EQ(m_painter.Paint(canvas.Dc()), 1);
    // The header's room is left alone; below it, background and rows.
    EXPECT_EQ(PixelAt(canvas, 10, 10), kSentinel);
    EXPECT_EQ(PixelAt(canvas, 410, 30), kBackground);
    EXPECT_EQ(PixelAt(canvas, 10, 24 + 3 * 22 + 5), kBackground);
    const CListCellRects row0 = Cell(0);
    const CListCellRects row1 = Cell(1);
    const int y1 = (row1.inner.top + row1.inner.bottom) / 2;
    EXPECT_EQ(PixelAt(canvas, row1.inner.left, y1), kSelectedHotFrame);
    EXPECT_EQ(PixelAt(canvas, row0.inner.left, (row0.inner.top + row0.inner.bottom) / 2), kBackground);
    // The small icon in column 0.
    EXPECT_EQ(PixelAt(canvas, row0.image.left + 8, (row0.image.top + row0.image.bottom) / 2),
              RGB(200, 200, 0));

    // A narrow first column cuts the icon.
    m_host.columns = {{0, 0, 10}, {1, 10, 300}};
    test::Canvas narrow(420, 120, 32, 0x010203);
    EXPECT_EQ(m_painter.Paint(narrow.Dc()), 1);
    EXPECT_EQ(PixelAt(narrow, row0.image.left + 2, (row0.image.top + row0.image.bottom) / 2),
              RGB(200, 200, 0));
    EXPECT_EQ(PixelAt(narrow, 12, (row0.image.top + row0.image.bottom) / 2), kBackground);
}

TEST_F(PainterTest, ColumnTextsOfTheDetailsRows)
{
    SourceSpec spec;
    spec.name = L"photo.jpg";
    spec.extension = L"jpg";
    spec.uri = L"C:\\pictures\\photo.jpg";
    spec.fileSize = 1500;
    spec.width = 640;
    spec.height = 480;
    CImageItem* file = MakeItem(spec);
    m_controller.AddItem(file);
    spec.name = L"album";
    spec.flags = CImageItem::kFlagContainer;
    CImageItem* folder = MakeItem(spec);
    m_controller.AddItem(folder);
    m_host.settings.SetShowExtension(0);
    struct Case
    {
        CImageItem* item;
        int column;
        const wchar_t* text;
    };
    const Case cases[] = {
        {file, 0, L"photo"},
        {file, 1, L"2 KB"},
        {folder, 1, L""},
        {file, 5, L"640 * 480"},
        {file, 6, L"C:\\pictures\\photo.jpg"},
        {file, 7, L"640"},
        {file, 8, L"480"},
        {file, 9, L""},  // no metadata
        {file, 28, L""}, // no such column
        {file, -1, L""},
        {nullptr, 1, L""},
    };
    for (const Case& c : cases) {
        CString text(L"left over");
        m_painter.GetColumnText(c.item, c.column, text);
        EXPECT_STREQ(text.GetText(), c.text) << c.column;
    }
}

// ---- single-item repaints on a real window ----

class RepaintTest : public PainterTest
{
protected:
    void SetUp() override
    {
        PainterTest::SetUp();
        m_window =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 2 * kThumbnailCellWidth,
                            2 * kThumbnailCellHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_window, nullptr);
        m_host.window = m_window;
        UpdateWindow(m_window);
    }
    void TearDown() override
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    // The window's pixels as drawn.
    void Capture(test::Canvas& canvas) const
    {
        HDC dc = GetDC(m_window);
        BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc, 0, 0, SRCCOPY);
        ReleaseDC(m_window, dc);
        GdiFlush();
    }
    // Paints the whole window as WM_PAINT would.
    void PaintAll()
    {
        HDC dc = GetDC(m_window);
        m_host.PreparePaintDC(dc);
        m_painter.DrawItems(dc);
        ReleaseDC(m_window, dc);
    }

    HWND m_window = nullptr;
};

TEST_F(RepaintTest, AFullRepaintDrawsTheCellWithItsState)
{
    AddItem();
    AddItem();
    PaintAll();
    m_host.states[1] = kListCellSelected;
    m_calls.clear();
    EXPECT_EQ(m_painter.RepaintItem(1), 1);
    ASSERT_EQ(m_calls.size(), 1u);
    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
    Capture(canvas);
    const CListCellRects rects = Cell(1);
    const int cy = (rects.inner.top + rects.inner.bottom) / 2;
    EXPECT_EQ(PixelAt(canvas, rects.inner.left, cy), kSelectedFrame);
    // Item 0 was not repainted: its 1-pixel frame is still there.
    const RECT image0 = Cell(0).image;
    EXPECT_EQ(PixelAt(canvas, image0.left - 2, cy), m_painter.GetFrameColor());
    // An index outside the drawn lines is not repainted.
    EXPECT_EQ(m_painter.RepaintItem(9), 0);
}

TEST_F(RepaintTest, APictureRepaintLeavesFrameAndCaptionAlone)
{
    CImageItem* item = AddItem(196, 196);
    PaintAll();
    // A narrower thumbnail arrives.
    CImageData narrow;
    narrow.SetImage(new CRecordingImage(98, 196, &m_calls));
    item->SetThumbnailData(&narrow);
    m_calls.clear();
    EXPECT_EQ(m_painter.RepaintPicture(0), 1);
    ASSERT_EQ(m_calls.size(), 1u);
    test::Canvas canvas(2 * kThumbnailCellWidth, 2 * kThumbnailCellHeight);
    Capture(canvas);
    const RECT image = Cell(0).image;
    const int cy = (image.top + image.bottom) / 2;
    // Where the old picture was, beside the new one: background again.
    EXPECT_EQ(PixelAt(canvas, image.left + 10, cy), kBackground);
    EXPECT_EQ(PixelAt(canvas, image.left + 98, cy), kPictureColor);
    EXPECT_EQ(PixelAt(canvas, image.left - 2, cy), m_painter.GetFrameColor());

    // Selected items are repainted in full.
    m_host.states[0] = kListCellSelected;
    m_calls.clear();
    EXPECT_EQ(m_painter.RepaintPicture(0), 1);
    Capture(canvas);
    const CListCellRects rects = Cell(0);
    EXPECT_EQ(PixelAt(canvas, rects.inner.left, cy), kSelectedFrame);
    // No item, no repaint.
    EXPECT_EQ(m_painter.RepaintPicture(3), 0);
    item->SetThumbnailData(nullptr);
}

} // namespace
