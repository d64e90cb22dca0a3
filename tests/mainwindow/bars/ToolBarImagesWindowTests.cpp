// The tool-bar pictures: the built-in strips at each size, skin files made
// here at right and wrong proportions, scaling, the plug-in icons, and what
// happens when a strip is missing.
#include "base/core/Platform.h"

#include "mainwindow/BarTestSupport.h"
#include "mainwindow/bars/ToolBarImages.h"
#include "support/ProgramModule.h"
#include "support/TempFolder.h"
#include "window/drawing/IconConversions.h"
#include "window/images/MenuImageMgr.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kSkinColour = RGB(250, 40, 40);

int ImageCount(const CToolBarImageMgr& manager, int kind)
{
    return ImageList_GetImageCount(manager.GetImageList(kind));
}

TEST(ToolBarImages, SizeIndicesGiveTheirImageSizesAndAnyOtherGives24)
{
    const struct
    {
        int index;
        int size;
    } cases[] = {{0, 16}, {1, 24}, {2, 32}, {3, 48}, {-1, 24}, {4, 24}, {1000, 24}};
    for (const auto& c : cases) {
        const SIZE size = GetToolBarImageSize(c.index);
        EXPECT_EQ(size.cx, c.size) << c.index;
        EXPECT_EQ(size.cy, c.size) << c.index;
    }
}

TEST(ToolBarImages, EveryBuiltInStripLoadsAtEverySizeWithEachCommandOnItsOwnPicture)
{
    HMODULE program = test::ProgramModule().GetResourceInstance();
    for (int index = 0; index < kToolBarSizeCount; ++index) {
        CMenuImageMgr manager;
        ASSERT_TRUE(LoadStripImages(manager, index, program)) << index;
        const int size = GetToolBarImageSize(index).cx;
        EXPECT_EQ(manager.GetImageSize().cx, size);
        EXPECT_EQ(ImageCount(manager, CToolBarImageMgr::Normal), kSkinImageCount);
        EXPECT_EQ(ImageCount(manager, CToolBarImageMgr::Disabled), kSkinImageCount);
        // The last picture of strip 1 and the second of strip 10.
        const struct
        {
            UINT_PTR id;
            int strip;
            int image;
        } probes[] = {{30477, 0, 18}, {30222, 9, 1}, {30105, 0, 0}, {30369, 3, 1}};
        for (const auto& probe : probes) {
            const int at = manager.GetImageIndex(CToolBarImageMgr::Normal, probe.id);
            ASSERT_GE(at, 0) << probe.id;
            const COLORREF pixel =
                test::ImagePixel(manager.GetImageList(CToolBarImageMgr::Normal), at, size / 2, size / 2);
            EXPECT_TRUE(test::NearColour(pixel, test::StripColour(probe.strip, probe.image), 4))
                << index << " " << probe.id << " " << std::hex << pixel;
        }
        // The disabled copy is grey: its channels agree.
        const int open = manager.GetImageIndex(CToolBarImageMgr::Disabled, 30104);
        const COLORREF grey =
            test::ImagePixel(manager.GetImageList(CToolBarImageMgr::Disabled), open, size / 2, size / 2);
        EXPECT_EQ(GetRValue(grey), GetGValue(grey)) << index;
        EXPECT_EQ(GetGValue(grey), GetBValue(grey)) << index;
    }
}

// The strips at every size are scaled to every other size, as loaded and as
// prepared for image lists that cannot draw alpha (every alpha byte zero):
// each picture keeps its colour, its opacity and its clear border.
TEST(ToolBarImages, TheBuiltInStripsScaleToEveryOtherSizeWithTheirColoursAndClearBorders)
{
    HMODULE program = test::ProgramModule().GetResourceInstance();
    for (int from = 0; from < kToolBarSizeCount; ++from) {
        for (int strip : {0, 9}) {
            int count = 0;
            GetToolBarStripIds(strip, &count);
            for (bool prepared : {false, true}) {
                CGdiObject<HBITMAP> loaded(static_cast<HBITMAP>(
                    LoadImageW(program, MAKEINTRESOURCEW(GetToolBarStripResource(from, strip)), IMAGE_BITMAP,
                               0, 0, LR_CREATEDIBSECTION)));
                ASSERT_TRUE(loaded) << from << " " << strip;
                if (prepared) {
                    ASSERT_EQ(PrepareBitmapForImageList(loaded.Get(), false), 1);
                }
                for (int to = 0; to < kToolBarSizeCount; ++to) {
                    if (to == from)
                        continue;
                    const int size = GetToolBarImageSize(to).cx;
                    const int fromSize = GetToolBarImageSize(from).cx;
                    CGdiObject<HBITMAP> scaled(ResizeImageStrip(loaded.Get(), size, size, false));
                    ASSERT_TRUE(scaled);
                    ASSERT_NE(scaled.Get(), loaded.Get());
                    BITMAPINFO info{};
                    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
                    info.bmiHeader.biWidth = count * size;
                    info.bmiHeader.biHeight = -size;
                    info.bmiHeader.biPlanes = 1;
                    info.bmiHeader.biBitCount = 32;
                    std::vector<BYTE> pixels(static_cast<size_t>(count) * size * size * 4);
                    CClientDC screen(nullptr);
                    ASSERT_EQ(GetDIBits(screen, scaled.Get(), 0, static_cast<UINT>(size), pixels.data(),
                                        &info, DIB_RGB_COLORS),
                              size);
                    const auto at = [&](int x, int y) {
                        return &pixels[(static_cast<size_t>(y) * count * size + x) * 4];
                    };
                    for (int image = 0; image < count; ++image) {
                        const BYTE* centre = at(image * size + size / 2, size / 2);
                        const COLORREF colour = RGB(centre[2], centre[1], centre[0]);
                        EXPECT_TRUE(test::NearColour(colour, test::StripColour(strip, image), 2))
                            << from << ">" << to << " strip " << strip << " image " << image << " prepared "
                            << prepared << " " << std::hex << colour;
                        EXPECT_EQ(centre[3], prepared ? 0 : 255) << from << ">" << to << " image " << image;
                        if (prepared)
                            continue;
                        const BYTE* corner = at(image * size, 0);
                        if (size > fromSize) {
                            EXPECT_EQ(corner[3], 0) << from << ">" << to << " image " << image;
                        } else {
                            EXPECT_LT(corner[3], 255) << from << ">" << to << " image " << image;
                        }
                    }
                }
            }
        }
    }
}

TEST(ToolBarImages, AModuleWithoutTheStripsLoadsNothing)
{
    CMenuImageMgr manager;
    EXPECT_FALSE(LoadStripImages(manager, 1, GetModuleHandleW(L"kernel32.dll")));
    EXPECT_FALSE(HasToolBarImages(manager));
    EXPECT_FALSE(LoadStripImages(manager, 1, nullptr));
    EXPECT_FALSE(LoadToolBarImages(manager, 1, nullptr, nullptr, nullptr));
}

TEST(ToolBarImages, SkinProportionsDecideWhetherTheSkinIsTaken)
{
    const struct
    {
        int width;
        int height;
        bool accepted;
    } cases[] = {
        {54 * 16, 16, true}, {53 * 16, 16, false},  {54 * 16 + 7, 16, true},
        {54 * 48, 48, true}, {54 * 49, 49, false},  {54 * 15, 15, false},
        {0, 0, false},       {-54 * 16, 16, false}, {54 * 32, 32, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSkinSizeAccepted(c.width, c.height), c.accepted) << c.width << "x" << c.height;
}

TEST(ToolBarImages, ASkinFileIsScaledToTheSizeAndAWrongOneFallsBackToTheStrips)
{
    test::CTempFolder folder;
    HMODULE program = test::ProgramModule().GetResourceInstance();
    const struct
    {
        const wchar_t* name;
        int width;
        int height;
        int sizeIndex;
        bool skin;
    } cases[] = {
        {L"ok16.bmp", 54 * 16, 16, 0, true},     {L"ok32at24.bmp", 54 * 32, 32, 1, true},
        {L"ok16at48.bmp", 54 * 16, 16, 3, true}, {L"ok16at24.bmp", 54 * 16, 16, 1, true},
        {L"ok24at32.bmp", 54 * 24, 24, 2, true}, {L"narrow.bmp", 53 * 16, 16, 1, false},
        {L"tall.bmp", 54 * 49, 49, 2, false},    {L"short.bmp", 54 * 12, 12, 0, false},
    };
    for (const auto& c : cases) {
        const CString path = folder / c.name;
        ASSERT_TRUE(test::WriteSkinFile(path, c.width, c.height, kSkinColour)) << c.name;
        CMenuImageMgr manager;
        ASSERT_TRUE(LoadToolBarImages(manager, c.sizeIndex, path, program, nullptr)) << c.name;
        const int size = GetToolBarImageSize(c.sizeIndex).cx;
        EXPECT_EQ(manager.GetImageSize().cx, size) << c.name;
        EXPECT_EQ(ImageCount(manager, CToolBarImageMgr::Normal), kSkinImageCount) << c.name;
        const int at = manager.GetImageIndex(CToolBarImageMgr::Normal, 30185);
        ASSERT_GE(at, 0) << c.name;
        const COLORREF pixel =
            test::ImagePixel(manager.GetImageList(CToolBarImageMgr::Normal), at, size / 2, size / 2);
        const COLORREF expected = c.skin ? kSkinColour : test::StripColour(9, 4);
        EXPECT_TRUE(test::NearColour(pixel, expected)) << c.name << " " << std::hex << pixel << " "
                                                       << test::ImagePixel(manager.GetImageList(0), at, 3, 3);
    }
}

TEST(ToolBarImages, AMissingOrUnreadableSkinFallsBackToTheStrips)
{
    test::CTempFolder folder;
    const CString garbage = folder / L"garbage.bmp";
    FILE* out = _wfopen(garbage, L"wb");
    ASSERT_NE(out, nullptr);
    fputs("BM not really a bitmap", out);
    fclose(out);
    HMODULE program = test::ProgramModule().GetResourceInstance();
    for (const CString& path : {CString(folder / L"missing.bmp"), garbage, CString(L"")}) {
        CMenuImageMgr manager;
        EXPECT_FALSE(LoadSkinImages(manager, 1, path));
        ASSERT_TRUE(LoadToolBarImages(manager, 1, path, program, nullptr));
        const int at = manager.GetImageIndex(CToolBarImageMgr::Normal, 30105);
        EXPECT_TRUE(
            test::NearColour(test::ImagePixel(manager.GetImageList(CToolBarImageMgr::Normal), at, 12, 12),
                             test::StripColour(0, 0), 4));
    }
}

TEST(ToolBarImages, PluginsWithACommandGetANormalAndAGreyPictureUnderTheirIds)
{
    // A solid green icon.
    CClientDC screen(nullptr);
    CGdiObject<HBITMAP> colour(CreateCompatibleBitmap(screen, 32, 32));
    CGdiObject<HBITMAP> mask(CreateBitmap(32, 32, 1, 1, nullptr));
    {
        CMemoryDC dc(CreateCompatibleDC(screen));
        CSelectedObject selected(dc.Get(), colour.Get());
        CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(0, 200, 0)));
        const RECT all{0, 0, 32, 32};
        FillRect(dc.Get(), &all, brush.Get());
    }
    ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
    CIcon green(CreateIconIndirect(&info));
    ASSERT_TRUE(green);
    int askedSize = 0;
    CPluginCommands plugins;
    plugins.processors.push_back({3, 2,
                                  [&](int size) {
                                      askedSize = size;
                                      return green.Get();
                                  },
                                  CString(L"Sharpen")});
    plugins.processors.push_back({4, 0, [&](int) { return green.Get(); }, CString(L"No command")});
    plugins.editors.push_back({1, 1, [&](int) { return green.Get(); }, CString(L"Paint")});
    CMenuImageMgr manager;
    ASSERT_TRUE(
        LoadToolBarImages(manager, 2, nullptr, test::ProgramModule().GetResourceInstance(), &plugins));
    EXPECT_EQ(askedSize, 32);
    for (UINT_PTR id : {UINT_PTR{47204}, UINT_PTR{47252}}) {
        const int normal = manager.GetImageIndex(CToolBarImageMgr::Normal, id);
        const int disabled = manager.GetImageIndex(CToolBarImageMgr::Disabled, id);
        ASSERT_GE(normal, 0) << id;
        ASSERT_GE(disabled, 0) << id;
        EXPECT_TRUE(
            test::NearColour(test::ImagePixel(manager.GetImageList(0), normal, 16, 16), RGB(0, 200, 0)));
        const COLORREF grey = test::ImagePixel(manager.GetImageList(1), disabled, 16, 16);
        EXPECT_EQ(GetRValue(grey), GetGValue(grey)) << id;
    }
    EXPECT_LT(manager.GetImageIndex(CToolBarImageMgr::Normal, 47205), 0);
    // The plug-in's own icon stays usable.
    ICONINFO after{};
    EXPECT_TRUE(GetIconInfo(green.Get(), &after));
    CGdiObject<HBITMAP> afterColour(after.hbmColor);
    CGdiObject<HBITMAP> afterMask(after.hbmMask);
}

} // namespace
