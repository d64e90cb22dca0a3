// Keyed image lists, the four kinds of tool-bar images, size picking and
// menu item bitmaps on both sides of the Vista line.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "window/images/MenuImageMgr.h"
#include "window/images/ToolBarImageMgr.h"

#include <gtest/gtest.h>

namespace {

CGdiObject<HBITMAP> Strip(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i % width) * 8;
    return bitmap;
}

TEST(ImageMapMgrTest, RemovingAnImageRenumbersTheLaterKeys)
{
    CImageMapMgr manager;
    ASSERT_TRUE(manager.Create(CSize(4, 4), ILC_COLOR32));
    auto one = Strip(4, 4);
    for (UINT_PTR id : {10, 20, 30})
        manager.AddBitmap(id, one);
    EXPECT_EQ(manager.GetIndex(30), 2);
    manager.RemoveImage(20);
    EXPECT_EQ(manager.GetIndex(20), -1);
    EXPECT_EQ(manager.GetIndex(10), 0);
    EXPECT_EQ(manager.GetIndex(30), 1);
    EXPECT_EQ(ImageList_GetImageCount(manager.GetImageList()), 2);
    manager.RemoveImage(30);
    EXPECT_EQ(manager.GetIndex(10), 0) << "removing the last image renumbers nothing";
    manager.RemoveImage(99);
    EXPECT_EQ(ImageList_GetImageCount(manager.GetImageList()), 1);
}

TEST(ImageMapMgrTest, AKeyKeepsItsFirstImage)
{
    CImageMapMgr manager;
    ASSERT_TRUE(manager.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(manager.AddIcon(5, icon), 0);
    EXPECT_EQ(manager.AddIcon(5, icon), 1);
    EXPECT_EQ(manager.GetIndex(5), 0);
    int index = -1;
    EXPECT_TRUE(manager.Lookup(5, index));
    EXPECT_FALSE(manager.Lookup(6, index));
    manager.ReplaceIcon(6, icon);
    EXPECT_EQ(manager.GetIndex(6), 2);
    manager.ReplaceIcon(5, icon);
    EXPECT_EQ(ImageList_GetImageCount(manager.GetImageList()), 3) << "replaced in place";
    // Pointer-sized keys.
    const UINT_PTR provider = reinterpret_cast<UINT_PTR>(&manager);
    EXPECT_EQ(manager.SetIndex(provider, 1), 1);
    EXPECT_EQ(manager.GetIndex(provider), 1);
    manager.RemoveAll();
    EXPECT_EQ(manager.GetIndex(5), -1);
    EXPECT_TRUE(manager.IsCreated());
    manager.Destroy();
    EXPECT_FALSE(manager.IsCreated());
    EXPECT_EQ(manager.GetImageSize().cx, 0);
}

TEST(ToolBarImageMgrTest, StripsMapTheNonZeroIdsInOrder)
{
    CToolBarImageMgr manager;
    ASSERT_TRUE(manager.Create(CSize(4, 4), ILC_COLOR32 | ILC_MASK));
    const UINT_PTR ids[] = {100, 0, 101, 102};
    auto normal = Strip(12, 4);
    auto disabled = Strip(12, 4);
    manager.AddBitmaps(ids, 4, normal, disabled, RGB(255, 0, 255));
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Normal, 100), 0);
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Normal, 102), 2);
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Disabled, 101), 1);
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Hot, 101), -1);
    EXPECT_EQ(manager.GetImageIndex(7, 101), 1) << "an unknown kind is the normal one";
    EXPECT_EQ(manager.GetImageList(7), manager.GetImageList(CToolBarImageMgr::Normal));
    manager.RemoveImage(100);
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Normal, 102), 1);
    EXPECT_EQ(manager.GetImageIndex(CToolBarImageMgr::Disabled, 102), 1);
    EXPECT_EQ(manager.GetImageSize().cx, 4);
}

TEST(ToolBarImageMgrTest, PickImageResourceTakesTheFirstLargeEnough)
{
    const ImageResourceSize table[] = {{16, 1}, {24, 2}, {32, 3}};
    const struct
    {
        int size;
        UINT id;
    } cases[] = {{10, 1}, {16, 1}, {20, 2}, {32, 3}, {48, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PickImageResource(c.size, table, 3), c.id) << c.size;
}

struct MenuCase
{
    int osVersion;
    bool checked;
};

TEST(MenuImageMgrTest, ItemsGetBitmapsAndTheCheckOrBitmapStyle)
{
    const MenuCase cases[] = {{8, false}, {8, true}, {4, false}, {3, true}};
    for (const MenuCase& c : cases) {
        CMenuImageMgr manager;
        ASSERT_TRUE(manager.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));
        manager.AddIcon(CToolBarImageMgr::Normal, 200, LoadIconW(nullptr, IDI_APPLICATION));
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING | (c.checked ? MF_CHECKED : 0), 200, L"With image");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, 201, L"Plain");
        manager.ApplyToMenu(menu, true, c.osVersion);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &item));
        HBITMAP expected = HBMMENU_CALLBACK;
        if (c.osVersion > 4) {
            ASSERT_TRUE(manager.GetMenuBitmap(0, &expected));
        }
        EXPECT_EQ(item.hbmpItem, expected) << c.osVersion;
        if (c.osVersion > 4) {
            BITMAP info{};
            ASSERT_TRUE(GetObjectW(expected, sizeof(info), &info));
            EXPECT_EQ(info.bmBitsPixel, 32);
        }
        ASSERT_TRUE(GetMenuItemInfoW(menu, 2, TRUE, &item));
        EXPECT_EQ(item.hbmpItem, nullptr);
        MENUINFO style{};
        style.cbSize = sizeof(style);
        style.fMask = MIM_STYLE;
        ASSERT_TRUE(GetMenuInfo(menu, &style));
        EXPECT_EQ((style.dwStyle & MNS_CHECKORBMP) != 0, !c.checked) << c.osVersion << " " << c.checked;
        DestroyMenu(menu);
    }
    CMenuImageMgr empty;
    EXPECT_FALSE(empty.GetMenuBitmap(-1, nullptr));
    EXPECT_FALSE(empty.GetMenuBitmap(0, nullptr)) << "no normal list";
}

TEST(MenuImageMgrTest, OldSystemsAreLeftAlone)
{
    CMenuImageMgr manager;
    ASSERT_TRUE(manager.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));
    manager.AddIcon(CToolBarImageMgr::Normal, 200, LoadIconW(nullptr, IDI_APPLICATION));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 200, L"With image");
    for (int osVersion : {0, 2, 9}) {
        manager.ApplyToMenu(menu, true, osVersion);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        GetMenuItemInfoW(menu, 0, TRUE, &item);
        EXPECT_EQ(item.hbmpItem, nullptr) << osVersion;
    }
    DestroyMenu(menu);
}

} // namespace
