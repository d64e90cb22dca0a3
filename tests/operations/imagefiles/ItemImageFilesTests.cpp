#include "base/core/Platform.h"

#include "appcore/wallpaper/FakeActiveDesktop.h"

#include "operations/geometry/ScreenGeometry.h"
#include "operations/imagefiles/ItemImageFiles.h"
#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/streams/MemoryStream.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImagePNG.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/manager/ServiceMgr.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CImageImpl* MakeImage(int width, int height)
{
    auto* image = new CImageImpl;
    auto* pixels = new CImage(width, height, 24);
    pixels->FillRect(0, 0, width, height, 0x2080C0);
    image->SetImage(pixels);
    return image;
}

SIZE DecodedSize(const CString& path, bool png = false)
{
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path.GetText());
    if (bytes.empty())
        return SIZE{-1, -1};
    CMemoryStream file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, 0, nullptr);
    std::unique_ptr<CImage> image(png ? static_cast<CImage*>(new CImagePNG) : new CImageBMP);
    if (image->Decode(&file, 0) < 0)
        return SIZE{-2, -2};
    return image->GetSize();
}

struct Desktop
{
    static bool Read(SIZE& size)
    {
        size = SIZE{320, 200};
        return true;
    }
    static bool Unusable(SIZE& size)
    {
        size = SIZE{0, 0};
        return true;
    }
};

class ItemImageFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.scannerProbe = [] { return false; };
        m_manager = std::make_unique<CServiceMgr>(options);
        m_manager->Start();
        SetImageFileManager(m_manager.get());
        m_previousDesktop = SetDesktopSizeReader(&Desktop::Read);
    }
    void TearDown() override
    {
        SetDesktopSizeReader(m_previousDesktop);
        SetImageFileManager(nullptr);
        m_manager->UnloadServices();
    }

    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    DesktopSizeReader m_previousDesktop = nullptr;
};

TEST_F(ItemImageFilesTest, AnImageIsWrittenInTheFormatOfItsExtension)
{
    CKnownPtr<IImage> image(MakeImage(40, 30));
    const CString bmp = m_folder / L"out.bmp";
    const CString png = m_folder / L"out.png";
    ASSERT_EQ(WriteImageToFile(image.Get(), bmp.GetText(), kWriteAsIs), 0);
    ASSERT_EQ(WriteImageToFile(image.Get(), png.GetText(), kWriteAsIs), 0);
    EXPECT_EQ(DecodedSize(bmp).cx, 40);
    EXPECT_EQ(DecodedSize(png, true).cy, 30);

    const CString unknown = m_folder / L"out.xyz";
    EXPECT_EQ(WriteImageToFile(image.Get(), unknown.GetText(), kWriteAsIs), -13);
    EXPECT_FALSE(FileExists(unknown));
    EXPECT_EQ(WriteImageToFile(nullptr, bmp.GetText(), kWriteAsIs), -1);
    EXPECT_EQ(WriteImageToFile(image.Get(), nullptr, kWriteAsIs), -1);
}

TEST_F(ItemImageFilesTest, DesktopTransformsWorkOnACopy)
{
    struct Case
    {
        int transform;
        SIZE image;
        SIZE expected;
    } cases[] = {
        {kWriteFitDesktop, {40, 10}, {320, 80}},
        {kWriteFillDesktop, {40, 10}, {320, 200}},
        {kWriteFitDesktop, {10, 40}, {50, 200}},
    };
    for (const Case& c : cases) {
        CKnownPtr<IImage> image(MakeImage(c.image.cx, c.image.cy));
        const CString path = m_folder / L"fitted.bmp";
        ASSERT_EQ(WriteImageToFile(image.Get(), path.GetText(), c.transform), 0) << c.transform;
        const SIZE written = DecodedSize(path);
        EXPECT_NEAR(written.cx, c.expected.cx, 2) << c.transform;
        EXPECT_NEAR(written.cy, c.expected.cy, 2) << c.transform;
        int size[2] = {};
        image->GetSize(size);
        EXPECT_EQ(size[0], c.image.cx);
    }
}

TEST_F(ItemImageFilesTest, AFailedTransformWritesNothing)
{
    SetDesktopSizeReader(&Desktop::Unusable);
    CImage picture(20, 20, 24);
    const CString path = m_folder / L"never.bmp";
    EXPECT_EQ(EncodeImageToFile(picture, path.GetText(), kWriteFillDesktop), -1);
    EXPECT_FALSE(FileExists(path));
    CImage empty;
    EXPECT_EQ(EncodeImageToFile(empty, path.GetText(), kWriteAsIs), -1);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(ItemImageFilesTest, AnItemWithoutADecodedImageIsRefused)
{
    // The decoded image's holder outlives the controller and its items.
    CImageData decoded;
    decoded.SetImage(MakeImage(8, 8));
    CImageController controller;
    controller.AddItem(new CImageItem(nullptr));
    auto* loaded = new CImageItem(nullptr);
    loaded->SetImageData(&decoded);
    loaded->SetImageState(kLoadStateLoaded);
    controller.AddItem(loaded);
    const CString path = m_folder / L"item.bmp";
    for (int index : {-1, 0, 2, 1000})
        EXPECT_EQ(WriteItemImageToFile(controller, index, path.GetText(), kWriteAsIs), -1) << index;
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(WriteItemImageToFile(controller, 1, path.GetText(), kWriteAsIs), 0);
    EXPECT_EQ(DecodedSize(path).cx, 8);
    // The controller's member forwards.
    const CString fitted = m_folder / L"member.bmp";
    EXPECT_EQ(controller.WriteItemImageToFile(1, fitted.GetText(), kWriteFillDesktop), 0);
    EXPECT_EQ(DecodedSize(fitted).cx, 320);
    EXPECT_EQ(controller.WriteItemImageToFile(0, fitted.GetText(), kWriteAsIs), -1);
}

class ItemWallpaperTest : public ItemImageFilesTest
{
protected:
    void SetUp() override
    {
        ItemImageFilesTest::SetUp();
        ASSERT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        SetImageFileSettings(&m_settings);
        ASSERT_EQ(GetOwnWallpaperPath(m_own), 1);
        m_ownExisted = FileExists(m_own);
        auto* item = new CImageItem(nullptr);
        m_decoded.SetImage(MakeImage(64, 16));
        item->SetImageData(&m_decoded);
        item->SetImageState(kLoadStateLoaded);
        m_controller.AddItem(item);
        CDesktopWallpaperGuard::Write(L"Wallpaper", L"C:\\users\\chosen.bmp");
        CDesktopWallpaperGuard::Write(L"TileWallpaper", L"1");
        CDesktopWallpaperGuard::Write(L"WallpaperStyle", L"0");
    }
    void TearDown() override
    {
        if (!m_ownExisted)
            DeleteFileW(m_own.GetText());
        SetImageFileSettings(nullptr);
        ItemImageFilesTest::TearDown();
    }

    CDesktopWallpaperGuard m_guard;
    CFakeActiveDesktop m_desktop;
    CAppContext m_settings{m_folder / L"Pixavon.xml", L"Software\\PixavonTests\\unused"};
    // Declared first so that it outlives the controller's items.
    CImageData m_decoded;
    CImageController m_controller;
    CString m_own;
    bool m_ownExisted = false;
};

TEST_F(ItemWallpaperTest, EachCommandStylePreparesThePictureAndAppliesItsStyle)
{
    struct Case
    {
        int command;
        DWORD style;
        SIZE written;
    } cases[] = {
        {0, WPSTYLE_CENTER, {64, 16}},   {1, WPSTYLE_TILE, {64, 16}},    {2, WPSTYLE_STRETCH, {64, 16}},
        {3, WPSTYLE_CENTER, {320, 200}}, {4, WPSTYLE_CENTER, {320, 80}},
    };
    for (const Case& c : cases) {
        m_desktop.calls.clear();
        ASSERT_EQ(SetItemAsWallpaper(m_controller, 0, c.command), 0) << c.command;
        EXPECT_EQ(m_desktop.styleSet, c.style) << c.command;
        EXPECT_EQ(m_desktop.wallpaper, std::wstring(m_own.GetText()));
        const SIZE written = DecodedSize(m_own);
        EXPECT_NEAR(written.cx, c.written.cx, 2) << c.command;
        EXPECT_NEAR(written.cy, c.written.cy, 2) << c.command;
    }
    CWallpaperReg remembered;
    m_settings.LoadRestoreWallpaper(remembered);
    EXPECT_EQ(std::wstring(remembered.GetFile().GetText()), L"C:\\users\\chosen.bmp");
    EXPECT_EQ(remembered.GetTile(), 1);
}

TEST_F(ItemWallpaperTest, UnknownStylesAndMissingImagesApplyNothing)
{
    for (int command : {-1, 5, 100}) {
        EXPECT_EQ(SetItemAsWallpaper(m_controller, 0, command), -1) << command;
    }
    EXPECT_EQ(SetItemAsWallpaper(m_controller, 3, 0), -1);
    EXPECT_EQ(m_controller.SetItemAsWallpaper(0, 9), -1);
    EXPECT_TRUE(m_desktop.calls.empty());

    m_desktop.applyResult = E_FAIL;
    EXPECT_EQ(SetItemAsWallpaper(m_controller, 0, 0), -1);
}

} // namespace
