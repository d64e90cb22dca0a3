#include "base/core/Platform.h"

#include "operations/explorers/FakeExplorers.h"
#include "operations/explorers/MenuHelpers.h"
#include "base/graphics/GdiOwners.h"
#include "window/images/ToolBarImageMgr.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test::CExplorerWorld;

// A 16 x 16 icon with alpha, owned by the test as an explorer's shared
// resource icon would be owned by its module.
CIcon MakeIcon()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = 16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> color(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < 16 * 16; ++i)
        pixels[i] = 0xFF2040C0u;
    CGdiObject<HBITMAP> mask(CreateBitmap(16, 16, 1, 1, nullptr));
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = color;
    icon.hbmMask = mask;
    return CIcon(CreateIconIndirect(&icon));
}

bool IsLiveIcon(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return false;
    // The bitmaps GetIconInfo made are ours to free.
    const CGdiObject<HBITMAP> color(info.hbmColor);
    const CGdiObject<HBITMAP> mask(info.hbmMask);
    return true;
}

TEST(ExplorerToolBarIconsTest, EveryExplorerWithAnIconGetsANormalAndAGreyImageUnderItsListIndex)
{
    CExplorerWorld world;
    CIcon icon = MakeIcon();
    ASSERT_TRUE(icon);
    world.Add(kExplorerListOpen, L"A", test::kAnswersOpen).icon = icon;
    // Disabled explorers get images too: the tool bar greys their buttons.
    world.AddDisabled(kExplorerListOpen, L"B", test::kAnswersOpen).icon = icon;
    test::CTestExplorer& without = world.Add(kExplorerListOpen, L"C", test::kAnswersOpen);
    CToolBarImageMgr images;
    ASSERT_TRUE(images.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));

    EXPECT_EQ(AddExplorerToolBarIcons(images, kExplorerListOpen, 44001, &world.catalog), 0)
        << "the last explorer gave no icon";

    for (UINT_PTR id : {44001u, 44002u}) {
        SCOPED_TRACE(id);
        EXPECT_GE(images.GetImageIndex(CToolBarImageMgr::Normal, id), 0);
        EXPECT_GE(images.GetImageIndex(CToolBarImageMgr::Disabled, id), 0);
    }
    EXPECT_EQ(images.GetImageIndex(CToolBarImageMgr::Normal, 44003), -1);
    ASSERT_EQ(without.iconSizes.size(), 1u);
    EXPECT_EQ(without.iconSizes[0], 16);
    EXPECT_TRUE(IsLiveIcon(icon)) << "the explorer's icon is not destroyed";
}

TEST(ExplorerToolBarIconsTest, AKindWithoutExplorersAddsNothing)
{
    CExplorerWorld world;
    CToolBarImageMgr images;
    ASSERT_TRUE(images.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));
    EXPECT_EQ(AddExplorerToolBarIcons(images, kExplorerListOpen, 44001, &world.catalog), 0);
    EXPECT_EQ(AddExplorerToolBarIcons(images, 17, 44001, &world.catalog), 0);
    EXPECT_EQ(images.GetImageIndex(CToolBarImageMgr::Normal, 44001), -1);
}

} // namespace
