// Image lists: ownership of the handle, drawing with every parameter, icons
// from resources on both sides of the alpha rule, the cached system image
// list and relative positions.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellIcons.h"
#include "base/shell/ShellNamespace.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"
#include "window/images/CachedSystemImageList.h"
#include "window/images/ImageList.h"
#include "window/images/RelativePosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kIconId = 101;

// A 24-bit bitmap of width x height whose pixel (x, y) is colour(x, y).
template <typename Color> CGdiObject<HBITMAP> MakeBitmap(int width, int height, Color color)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height && pixels != nullptr; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = color(x, y);
    }
    return bitmap;
}

TEST(ImageListTest, TheObjectOwnsOneHandle)
{
    CImageList list;
    EXPECT_EQ(list.Destroy(), 0) << "nothing to destroy";
    EXPECT_EQ(list.Attach(nullptr), 0);
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24, 1, 1));
    HIMAGELIST handle = list.GetHandle();
    EXPECT_EQ(list.Attach(nullptr), 0);
    EXPECT_EQ(list.GetHandle(), handle) << "a null attach keeps the list";

    HIMAGELIST detached = list.Detach();
    EXPECT_EQ(detached, handle);
    EXPECT_EQ(list.GetHandle(), nullptr);
    EXPECT_EQ(list.Attach(detached), 1);
    EXPECT_NE(list.Destroy(), 0);
    EXPECT_EQ(list.GetHandle(), nullptr);
}

TEST(ImageListTest, DrawTakesTheSizeAndOriginInTheImage)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32, 2, 1));
    // Two cells: the first has a distinct colour per column, the second is grey.
    auto strip = MakeBitmap(
        8, 4, [](int x, int y) { return x < 4 ? 0x000010u * (x + 1) + 0x100000u * (y + 1) : 0x808080u; });
    ASSERT_EQ(ImageList_Add(list, strip, nullptr), 0);

    test::Canvas canvas(10, 10, 32, 0xFFFFFF);
    // Columns 1 and 2, rows 2 and 3 of the first cell, put at (5, 6).
    ASSERT_TRUE(list.Draw(canvas.Dc(), 0, POINT{5, 6}, SIZE{2, 2}, POINT{1, 2}, ILD_NORMAL, SRCCOPY, CLR_NONE,
                          CLR_DEFAULT));
    EXPECT_EQ(canvas.At(5, 6), 0x300020u);
    EXPECT_EQ(canvas.At(6, 6), 0x300030u);
    EXPECT_EQ(canvas.At(5, 7), 0x400020u);
    EXPECT_EQ(canvas.At(6, 7), 0x400030u);
    EXPECT_EQ(canvas.At(7, 6), 0xFFFFFFu) << "nothing beyond the size";
    EXPECT_EQ(canvas.At(4, 6), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(5, 8), 0xFFFFFFu);

    ASSERT_TRUE(DrawImageListIndirect(list, canvas.Dc(), 1, POINT{0, 0}, SIZE{0, 0}, POINT{0, 0}, ILD_NORMAL,
                                      SRCCOPY, CLR_NONE, CLR_DEFAULT));
    EXPECT_EQ(canvas.At(0, 0), 0x808080u);
    EXPECT_EQ(canvas.At(3, 3), 0x808080u) << "size 0 draws the whole cell";
    EXPECT_EQ(DrawImageListIndirect(nullptr, canvas.Dc(), 0, POINT{0, 0}, SIZE{1, 1}, POINT{0, 0}, ILD_NORMAL,
                                    SRCCOPY, CLR_NONE, CLR_DEFAULT),
              0);
}

TEST(ImageListTest, ResourceIconsAreAddedOnBothSidesOfTheAlphaRule)
{
    HMODULE module = GetModuleHandleW(nullptr);
    for (bool alphaCapable : {true, false}) {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
        EXPECT_EQ(ImageListAddResourceIcon(module, kIconId, 16, list, alphaCapable), 0) << alphaCapable;
        EXPECT_EQ(ImageListAddResourceIcon(module, kIconId, 16, list, alphaCapable), 1) << alphaCapable;
        EXPECT_EQ(ImageListAddResourceIcon(module, 999, 16, list, alphaCapable), -1) << "no such icon";
        EXPECT_EQ(ImageListAddResourceIcon(module, kIconId, 16, nullptr, alphaCapable), -1);
        EXPECT_EQ(list.GetImageCount(), 2);
        // The shared icon must survive: loading it again gives a live icon.
        ICONINFO info{};
        HICON shared =
            static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 16, 16, LR_SHARED));
        ASSERT_TRUE(GetIconInfo(shared, &info));
        CGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
    }
}

class CachedSystemImageListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ASSERT_TRUE(m_comReady);
        int cx = 16;
        int cy = 16;
        ASSERT_TRUE(cache.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 4, 4));
    }
    void TearDown() override
    {
        cache.Destroy();
        if (m_comReady)
            CoUninitialize();
    }

    CCachedSystemImageList cache;
    test::CTempFolder folder;

private:
    bool m_comReady = false;
};

TEST_F(CachedSystemImageListTest, EachSystemIconIsAddedOnce)
{
    const int first = cache.AddPathIcon(L"one.txt", true, false);
    ASSERT_EQ(first, 0);
    EXPECT_EQ(cache.AddPathIcon(L"two.txt", true, false), first) << "same type, same icon";
    EXPECT_EQ(cache.m_imageList.GetImageCount(), 1);
    EXPECT_EQ(cache.Lookup(GetShellIconIndex(L"two.txt", true, false)), first);

    const int folderIcon = cache.AddFolderIcon(true, false);
    ASSERT_GE(folderIcon, 0);
    if (GetFolderIconIndex(true, false) != GetShellIconIndex(L"one.txt", true, false)) {
        EXPECT_EQ(folderIcon, 1);
    }
    EXPECT_EQ(cache.AddFolderIcon(true, false), folderIcon);

    // The id-list form shares the map: a file already known by its type
    // comes back at its own index.
    const CString file = folder / L"real.txt";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, test::CTempFolder::Bytes("text")));
    IShellFolder* desktop = nullptr;
    ASSERT_HRESULT_SUCCEEDED(SHGetDesktopFolder(&desktop));
    CIdList list(ParseShellDisplayName(desktop, file));
    desktop->Release();
    ASSERT_TRUE(list);
    const int systemIndex = GetShellIconIndexByIdList(list, SHGFI_SMALLICON);
    const int byList = cache.AddPidlIcon(list, SHGFI_SMALLICON);
    EXPECT_EQ(byList, cache.Lookup(systemIndex));
    if (systemIndex == GetShellIconIndex(L"one.txt", true, false)) {
        EXPECT_EQ(byList, first);
    }
    const int count = cache.m_imageList.GetImageCount();
    EXPECT_EQ(cache.AddPidlIcon(list, SHGFI_SMALLICON), byList);
    EXPECT_EQ(cache.m_imageList.GetImageCount(), count);

    EXPECT_EQ(cache.AddPathIcon(nullptr, true, false), -1);
    EXPECT_EQ(cache.AddPidlIcon(nullptr, 0), -1);
    EXPECT_EQ(cache.Lookup(-5), -1);
}

TEST_F(CachedSystemImageListTest, RemoveAllKeepsTheListAndStartsAgainAtZero)
{
    ASSERT_EQ(cache.AddFolderIcon(true, false), 0);
    ASSERT_GE(cache.AddPathIcon(L"x.txt", true, false), 0);
    HIMAGELIST handle = cache.m_imageList.GetHandle();
    cache.RemoveAll();
    EXPECT_EQ(cache.m_imageList.GetHandle(), handle);
    EXPECT_EQ(cache.m_imageList.GetImageCount(), 0);
    EXPECT_EQ(cache.Lookup(GetFolderIconIndex(true, false)), -1);
    EXPECT_EQ(cache.AddPathIcon(L"x.txt", true, false), 0);

    cache.Destroy();
    EXPECT_EQ(cache.m_imageList.GetHandle(), nullptr);
    EXPECT_EQ(cache.AddPathIcon(L"x.txt", true, false), -1) << "no list to add to";
}

TEST(RelativePositionTest, DefaultsAndCopies)
{
    CRelativePosition position;
    EXPECT_EQ(position.GetHorizontalAlign(), 1);
    EXPECT_EQ(position.GetVerticalAlign(), 1);
    const RECT* offsets = position.GetOffsets();
    EXPECT_EQ(offsets->left | offsets->top | offsets->right | offsets->bottom, 0);

    position.SetHorizontalAlign(2);
    position.SetVerticalAlign(0);
    position.SetOffsets(RECT{1, 2, 3, 4});
    CRelativePosition copy(position);
    EXPECT_EQ(copy.GetHorizontalAlign(), 2);
    EXPECT_EQ(copy.GetVerticalAlign(), 0);
    EXPECT_EQ(copy.GetOffsets()->bottom, 4);
    CRelativePosition assigned;
    assigned.Assign(position);
    EXPECT_EQ(assigned.GetOffsets()->left, 1);
    assigned.Assign(assigned);
    EXPECT_EQ(assigned.GetOffsets()->top, 2);
}

TEST(RelativePositionTest, BoxesArePlacedInsideTheMargins)
{
    struct Case
    {
        int horizontal;
        int vertical;
        SIZE box;
        POINT expected;
    };
    // Image 0..100 x 0..50, margins 10, 5, 20, 15: the area is 10..80 x 5..35.
    const Case cases[] = {
        {0, 0, {20, 10}, {10, 5}},
        {1, 1, {20, 10}, {35, 15}},
        {2, 2, {20, 10}, {60, 25}},
        {1, 1, {21, 11}, {34, 14}}, // odd leftovers round down
        // A box as large as the area or larger starts at the area's start.
        {2, 2, {70, 30}, {10, 5}},
        {2, 1, {90, 10}, {10, 15}},
        {1, 2, {20, 40}, {35, 5}},
    };
    for (const Case& c : cases) {
        CRelativePosition position;
        position.SetHorizontalAlign(c.horizontal);
        position.SetVerticalAlign(c.vertical);
        position.SetOffsets(RECT{10, 5, 20, 15});
        const POINT at = position.PlaceBox(RECT{0, 0, 100, 50}, c.box);
        EXPECT_EQ(at.x, c.expected.x) << c.horizontal << "," << c.vertical << " " << c.box.cx;
        EXPECT_EQ(at.y, c.expected.y) << c.horizontal << "," << c.vertical << " " << c.box.cy;
    }
}

} // namespace
