// The four image lists of a bar: loading strips with a grey disabled list,
// rescaling to the wanted cell, both answers of the alpha rule, resource
// lists, borrowed lists and removal.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "window/images/ToolImageList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kStrip32 = 201;
constexpr int kStrip24 = 202;
constexpr int kStrip8 = 203;
constexpr int kStrip24Cells = 204;

ToolBitmapDesc Desc(int id)
{
    ToolBitmapDesc desc;
    desc.instance = GetModuleHandleW(nullptr);
    desc.resource = MAKEINTRESOURCEW(id);
    return desc;
}

// The stored pixel (B, G, R, A in a DWORD) at (x, y) of image index, read
// from the list's own bitmap.
uint32_t ImagePixel(HIMAGELIST list, int index, int x, int y)
{
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(list, index, &info))
        return 0xDEADBEEF;
    BITMAP bitmap{};
    GetObjectW(info.hbmImage, sizeof(bitmap), &bitmap);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = bitmap.bmWidth;
    header.bmiHeader.biHeight = -bitmap.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    CClientDC screen(nullptr);
    if (GetDIBits(screen, info.hbmImage, 0, bitmap.bmHeight, pixels.data(), &header, DIB_RGB_COLORS) == 0)
        return 0xDEADBEEF;
    return pixels[static_cast<size_t>(info.rcImage.top + y) * bitmap.bmWidth + info.rcImage.left + x];
}

SIZE ImageSize(HIMAGELIST list)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    return {cx, cy};
}

} // namespace

constexpr uint32_t kRed = 0xC80000, kGreen = 0x00A000, kBlue = 0x0000F0;
// trunc(200 * 0.299) for the red cell.
constexpr uint32_t kRedGrey = 0x3B3B3B;

TEST(ToolImageListTest, TheDisabledListIsTheNormalStripInGreyOnBothSidesOfTheAlphaRule)
{
    // Pixels of cell 0 at row 3: column 0 opaque, 1 half transparent, 15
    // transparent. A list that cannot draw alpha gets the half-transparent
    // pixels black and every alpha byte cleared.
    struct Case
    {
        bool alphaCapable;
        int x;
        uint32_t normal;
        uint32_t disabled;
    };
    const Case cases[] = {
        {true, 0, 0xFF000000 | kRed, 0xFF000000 | kRedGrey},
        {true, 1, 0x80000000 | kRed, 0x80000000 | kRedGrey},
        {true, 15, kRed, kRedGrey},
        {false, 0, kRed, kRedGrey},
        {false, 1, 0, 0},
        {false, 15, kRed, kRedGrey},
    };
    for (const Case& c : cases) {
        CToolImageList lists;
        ASSERT_TRUE(lists.LoadBitmaps(CSize(16, 16), Desc(kStrip32), nullptr, nullptr, nullptr, true,
                                      c.alphaCapable));
        SCOPED_TRACE(testing::Message() << "alpha " << c.alphaCapable << " x " << c.x);
        EXPECT_EQ(ImagePixel(lists.GetImageList(CToolImageList::Normal), 0, c.x, 3), c.normal);
        EXPECT_EQ(ImagePixel(lists.GetImageList(CToolImageList::Disabled), 0, c.x, 3), c.disabled);
        EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(CToolImageList::Normal)), 3);
        EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(CToolImageList::Disabled)), 3);
        EXPECT_EQ(lists.GetImageList(CToolImageList::Hot), nullptr);
        EXPECT_EQ(lists.GetImageList(CToolImageList::Pressed), nullptr);
    }
}

TEST(ToolImageListTest, StripsAreCutIntoSquareCellsAndRescaledToTheWantedCell)
{
    struct Case
    {
        int id;
        int wanted;
        int count;
    };
    // 16-pixel cells for 24-pixel images, 24 for 24, 24 down to 16.
    const Case cases[] = {
        {kStrip24, 24, 3}, {kStrip24Cells, 24, 3}, {kStrip24Cells, 16, 3}, {kStrip32, 24, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strip " << c.id << " for " << c.wanted);
        CToolImageList lists;
        ASSERT_TRUE(
            lists.LoadBitmaps(CSize(c.wanted, c.wanted), Desc(c.id), nullptr, nullptr, nullptr, true, true));
        for (int kind : {CToolImageList::Normal, CToolImageList::Disabled}) {
            HIMAGELIST list = lists.GetImageList(kind);
            EXPECT_EQ(ImageList_GetImageCount(list), c.count);
            EXPECT_EQ(ImageSize(list).cx, c.wanted);
            EXPECT_EQ(ImageSize(list).cy, c.wanted);
        }
        if (c.id == kStrip32)
            continue;
        // Uniform cells keep their colour inside after rescaling.
        const int middle = c.wanted / 2;
        HIMAGELIST normal = lists.GetImageList(CToolImageList::Normal);
        EXPECT_EQ(ImagePixel(normal, 0, middle, middle) & 0xFFFFFF, kRed);
        EXPECT_EQ(ImagePixel(normal, 1, middle, middle) & 0xFFFFFF, kGreen);
        EXPECT_EQ(ImagePixel(normal, 2, middle, middle) & 0xFFFFFF, kBlue);
    }
}

TEST(ToolImageListTest, GivenDescriptionsFillTheirOwnLists)
{
    CToolImageList lists;
    const ToolBitmapDesc normal = Desc(kStrip32), other = Desc(kStrip24);
    ASSERT_TRUE(lists.LoadBitmaps(CSize(16, 16), normal, &other, &other, &other, true, true));
    for (int kind : {CToolImageList::Hot, CToolImageList::Disabled, CToolImageList::Pressed}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(kind)), 3);
        EXPECT_EQ(ImagePixel(lists.GetImageList(kind), 1, 5, 5) & 0xFFFFFF, kGreen) << "not grey";
    }
}

TEST(ToolImageListTest, AFailedListEndsTheLoadAndKeepsTheListsBefore)
{
    // An 8-bit strip cannot be turned grey: without a disabled description
    // the whole load fails, with one it loads.
    CToolImageList lists;
    EXPECT_FALSE(lists.LoadBitmaps(CSize(16, 16), Desc(kStrip8), nullptr, nullptr, nullptr, true, true));
    EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(CToolImageList::Normal)), 3);
    EXPECT_EQ(lists.GetImageList(CToolImageList::Disabled), nullptr);

    CToolImageList given;
    const ToolBitmapDesc disabled = Desc(kStrip24);
    EXPECT_TRUE(given.LoadBitmaps(CSize(16, 16), Desc(kStrip8), nullptr, &disabled, nullptr, true, true));
    EXPECT_EQ(ImagePixel(given.GetImageList(CToolImageList::Normal), 2, 4, 4) & 0xFFFFFF, kBlue);

    CToolImageList missing;
    const ToolBitmapDesc hot = Desc(999);
    EXPECT_FALSE(missing.LoadBitmaps(CSize(16, 16), Desc(999), nullptr, nullptr, nullptr, true, true));
    EXPECT_EQ(missing.GetImageList(CToolImageList::Normal), nullptr);
    EXPECT_FALSE(missing.LoadBitmaps(CSize(16, 16), Desc(kStrip24), &hot, nullptr, nullptr, true, true));
    EXPECT_NE(missing.GetImageList(CToolImageList::Normal), nullptr);
    EXPECT_EQ(missing.GetImageList(CToolImageList::Disabled), nullptr) << "stopped at the hot list";
    EXPECT_FALSE(missing.LoadBitmaps(CSize(0, 16), Desc(kStrip24), nullptr, nullptr, nullptr, true, true));
}

TEST(ToolImageListTest, ResourceListsLoadByIdAndAMissingOneKeepsWhatWasHeld)
{
    const HINSTANCE module = GetModuleHandleW(nullptr);
    CToolImageList lists;
    EXPECT_FALSE(lists.LoadFromResources(module, -1, kStrip24, -1, -1, 16, 0));
    EXPECT_EQ(lists.GetImageList(CToolImageList::Hot), nullptr);
    ASSERT_TRUE(lists.LoadFromResources(module, kStrip24, kStrip24Cells, -1, kStrip24, 16, 0));
    EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(CToolImageList::Normal)), 3);
    EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(CToolImageList::Hot)), 4) << "72 pixels in 16 wide";
    EXPECT_EQ(lists.GetImageList(CToolImageList::Disabled), nullptr);
    HIMAGELIST hot = lists.GetImageList(CToolImageList::Hot);
    ASSERT_TRUE(lists.LoadFromResources(module, kStrip32, 999, -1, -1, 16, 0));
    EXPECT_EQ(lists.GetImageList(CToolImageList::Hot), hot);
    EXPECT_TRUE(lists.OwnsLists());
}

TEST(ToolImageListTest, BorrowedListsOutliveTheObjectAndAreNeverLoadedInto)
{
    HIMAGELIST normal = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    HIMAGELIST hot = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    {
        CToolImageList lists;
        ASSERT_TRUE(lists.SetLists(normal, hot, nullptr, nullptr, false));
        EXPECT_EQ(lists.GetImageList(CToolImageList::Hot), hot);
        EXPECT_FALSE(lists.OwnsLists());
        // Loading makes lists of its own; the borrowed ones are only dropped.
        ASSERT_TRUE(lists.LoadBitmaps(CSize(16, 16), Desc(kStrip24), nullptr, nullptr, nullptr, true, true));
        EXPECT_NE(lists.GetImageList(CToolImageList::Normal), normal);
        EXPECT_EQ(lists.GetImageList(CToolImageList::Hot), nullptr);
        EXPECT_TRUE(lists.OwnsLists());
        ASSERT_TRUE(lists.SetLists(normal, hot, nullptr, nullptr, false));
        EXPECT_TRUE(lists.Clear());
        EXPECT_EQ(lists.GetImageList(CToolImageList::Normal), nullptr);
        ASSERT_TRUE(lists.SetLists(normal, hot, nullptr, nullptr, false));
    }
    EXPECT_EQ(ImageList_GetImageCount(normal), 0);
    EXPECT_TRUE(ImageList_Destroy(normal)) << "still alive";
    EXPECT_TRUE(ImageList_Destroy(hot));
}

TEST(ToolImageListTest, RemoveImageTakesTheIndexFromEveryHeldList)
{
    CToolImageList lists;
    const ToolBitmapDesc hot = Desc(kStrip24);
    ASSERT_TRUE(lists.LoadBitmaps(CSize(16, 16), Desc(kStrip32), &hot, nullptr, nullptr, true, true));
    EXPECT_TRUE(lists.RemoveImage(0));
    for (int kind : {CToolImageList::Normal, CToolImageList::Hot, CToolImageList::Disabled}) {
        EXPECT_EQ(ImageList_GetImageCount(lists.GetImageList(kind)), 2);
        EXPECT_EQ(ImagePixel(lists.GetImageList(kind), 0, 5, 5) & 0xFFFFFF,
                  kind == CToolImageList::Disabled ? 0x5D5D5Du : kGreen);
    }
    EXPECT_FALSE(lists.RemoveImage(7));
}
