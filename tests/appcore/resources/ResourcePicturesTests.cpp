#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageFormat.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "window/drawing/MemDC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Channels of a CImage colour (blue in the low byte) within a tolerance:
// the JPEG pictures come back close, not exact.
bool Near(uint32_t color, int red, int green, int blue, int tolerance)
{
    return std::abs(static_cast<int>((color >> 16) & 0xFF) - red) <= tolerance &&
           std::abs(static_cast<int>((color >> 8) & 0xFF) - green) <= tolerance &&
           std::abs(static_cast<int>(color & 0xFF) - blue) <= tolerance;
}

// Colour of picture pixel (x, y), y counted from the top.
uint32_t At(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false);
}

TEST(ResourcePictures, EveryPictureOfTheProgramDecodesAtItsSize)
{
    struct Case
    {
        UINT id;
        int width, height;
    } cases[] = {{kDefaultBackgroundPicture, 64, 48},
                 {kAboutPicture, 200, 100},
                 {kBannerPicture, 120, 40},
                 {kWizardPicture1, 48, 48},
                 {kWizardPicture2, 48, 48}};
    for (const Case& c : cases) {
        std::unique_ptr<CImage> image;
        ASSERT_TRUE(LoadResourceImage(c.id, image)) << c.id;
        EXPECT_EQ(image->GetWidth(), c.width) << c.id;
        EXPECT_EQ(image->GetHeight(), c.height) << c.id;
    }
}

TEST(ResourcePictures, PixelsComeBackWhereTheyWereDrawn)
{
    std::unique_ptr<CImage> banner, wizard, background;
    ASSERT_TRUE(LoadResourceImage(kBannerPicture, banner));
    EXPECT_TRUE(Near(At(*banner, 20, 20), 200, 30, 30, 12));
    EXPECT_TRUE(Near(At(*banner, 100, 20), 30, 30, 200, 12));
    ASSERT_TRUE(LoadResourceImage(kWizardPicture1, wizard));
    EXPECT_TRUE(Near(At(*wizard, 24, 24), 40, 180, 40, 8));
    ASSERT_TRUE(LoadDefaultBackgroundImage(background));
    EXPECT_TRUE(Near(At(*background, 10, 5), 40 + 30, 60, 120 + 10, 0));
}

TEST(ResourcePictures, IdsWithoutADecodablePictureAnswerFalse)
{
    // Missing, zero, beyond 16 bits (which a resource id cannot carry and
    // must not wrap onto 149), not a picture, cut-off JPEG, oversized PNG
    // header, and a format the pictures never use.
    const UINT ids[] = {9999, 0, 0x10000u + kDefaultBackgroundPicture, 0xFFFFFFFFu, 4000, 4001, 4002, 4003};
    for (UINT id : ids) {
        std::unique_ptr<CImage> image;
        EXPECT_FALSE(LoadResourceImage(id, image)) << id;
        EXPECT_EQ(image, nullptr) << id;
        CMemDC dc;
        EXPECT_FALSE(LoadBitmapIntoDC(id, dc)) << id;
    }
}

TEST(ResourcePictures, TheAboutPictureIsCutToItsRectangle)
{
    CImage target;
    ASSERT_TRUE(LoadAboutImage(target));
    EXPECT_EQ(target.GetWidth(), 175);
    EXPECT_EQ(target.GetHeight(), 58);
    // Column 0 of the cut is column 10 of the picture.
    EXPECT_TRUE(Near(At(target, 0, 0), 0, 128 + (10 * 127) / 199, 128, 0));
}

TEST(ResourcePictures, AModuleWithoutPicturesLeavesTheTargetAsItWas)
{
    HMODULE previous = SetPictureModule(GetModuleHandleW(L"kernel32.dll"));
    CImage target(3, 2, 24);
    EXPECT_FALSE(LoadAboutImage(target));
    EXPECT_EQ(target.GetWidth(), 3);
    std::unique_ptr<CImage> image;
    EXPECT_FALSE(LoadDefaultBackgroundImage(image));
    SetPictureModule(previous);
}

TEST(ResourcePictures, TransparentPartsOfAPictureShowTheWindowColourInADC)
{
    CMemDC dc;
    ASSERT_TRUE(LoadBitmapIntoDC(kAboutPicture, dc));
    GdiFlush();
    EXPECT_EQ(GetPixel(dc.GetDC(), 2, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc.GetDC(), 197, 97), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc.GetDC(), 100, 50), RGB(0, 128 + (100 * 127) / 199, 128));
}

POINT HotSpot(HCURSOR cursor)
{
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info))
        return POINT{-1, -1};
    CGdiObject<HBITMAP> mask(info.hbmMask);
    CGdiObject<HBITMAP> color(info.hbmColor);
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

HCURSOR WINAPI NoSystemCursor(const wchar_t*)
{
    return nullptr;
}

TEST(ResourceCursors, TheHandIsTheSystemsUnlessItHasNone)
{
    EXPECT_EQ(LoadHandCursor(), LoadCursorW(nullptr, IDC_HAND));
    SystemCursorLoader previous = SetSystemCursorLoader(&NoSystemCursor);
    HCURSOR own = LoadHandCursor();
    SetSystemCursorLoader(previous);
    ASSERT_NE(own, nullptr);
    const POINT hot = HotSpot(own);
    EXPECT_EQ(hot.x, 10);
    EXPECT_EQ(hot.y, 2);
}

TEST(ResourceCursors, TheItemCursorIsTheProgramsOwn)
{
    HCURSOR cursor = LoadItemCursor();
    ASSERT_NE(cursor, nullptr);
    const POINT hot = HotSpot(cursor);
    EXPECT_EQ(hot.x, 0);
    EXPECT_EQ(hot.y, 0);
}

// The list view's auto-scroll loads these by id from the program: the origin
// and the four directions, each centred on the point where scrolling began.
TEST(ResourceCursors, TheAutoScrollCursorsAreThePrograms)
{
    for (const UINT id : {345u, 341u, 343u, 342u, 340u}) {
        SCOPED_TRACE(id);
        HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
        ASSERT_NE(cursor, nullptr);
        const POINT hot = HotSpot(cursor);
        EXPECT_EQ(hot.x, 16);
        EXPECT_EQ(hot.y, 16);
    }
}

// A BMP file of a 4 x 2 32-bit picture whose left half is half transparent.
void WriteAlphaBmp(CMemoryStream& out)
{
    CImageBMP image;
    ASSERT_TRUE(image.Create(4, 2, 32));
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 4; ++x)
            image.SetPixelColor(x, row, x < 2 ? 0x80FF0000u : 0xFF00FF00u, true);
    }
    ASSERT_EQ(image.Encode(&out, true), 0);
    out.Seek(0, 0, nullptr);
}

TEST(BitmapConversions, PngKeepsTheAlphaOfA32BitBitmapOnlyWhenAsked)
{
    for (bool keep : {true, false}) {
        CMemoryStream bmp, png;
        WriteAlphaBmp(bmp);
        ASSERT_EQ(ConvertBmpToPng(&png, &bmp, keep), 0);
        png.Seek(0, 0, nullptr);
        CImagePNG decoded;
        ASSERT_EQ(decoded.Decode(&png, 0), 0);
        EXPECT_EQ(decoded.GetWidth(), 4);
        EXPECT_EQ(decoded.IsAlpha(), keep);
        if (keep) {
            EXPECT_EQ(decoded.GetAlpha(0, 0), 0x80);
        }
    }
}

TEST(BitmapConversions, JpegOfABitmapDecodesBack)
{
    CMemoryStream bmp, jpeg;
    WriteAlphaBmp(bmp);
    ASSERT_EQ(ConvertBmpToJpeg(&jpeg, &bmp), 0);
    jpeg.Seek(0, 0, nullptr);
    int format = -1;
    ASSERT_TRUE(DetectImageFormat(&jpeg, &format));
    EXPECT_EQ(format, kImageFormatJpeg);
    jpeg.Seek(0, 0, nullptr);
    CImageJPG decoded;
    ASSERT_EQ(decoded.Decode(&jpeg, 0), 0);
    EXPECT_EQ(decoded.GetWidth(), 4);
    EXPECT_EQ(decoded.GetHeight(), 2);
}

TEST(BitmapConversions, BadInputIsRefusedAndNothingIsWritten)
{
    const std::string inputs[] = {
        "",
        "BM",
        "not a bitmap at all, just text",
        std::string("BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f\xff\xff\xff\x7f\x01\0\x18\0",
                    30),
    };
    for (const std::string& input : inputs) {
        for (int target = 0; target < 2; ++target) {
            CMemoryStream bmp, out;
            bmp.Write(input.data(), static_cast<uint32_t>(input.size()));
            bmp.Seek(0, 0, nullptr);
            const int result = target == 0 ? ConvertBmpToJpeg(&out, &bmp) : ConvertBmpToPng(&out, &bmp, true);
            EXPECT_LT(result, 0) << input.size();
            EXPECT_EQ(out.GetSize(), 0u) << input.size();
        }
    }
    CMemoryStream any;
    EXPECT_EQ(ConvertBmpToJpeg(nullptr, &any), -1);
    EXPECT_EQ(ConvertBmpToJpeg(&any, nullptr), -1);
    EXPECT_EQ(ConvertBmpToPng(nullptr, &any, false), -1);
}

TEST(BitmapWriters, ABitmapHandleAndAPackedDibBecomeBmpFiles)
{
    CClientDC screen(nullptr);
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, 7, 5));
    ASSERT_TRUE(bitmap.Get() != nullptr);
    CMemoryStream fromHandle;
    ASSERT_EQ(WriteBitmapAsBmp(&fromHandle, bitmap.Get()), 0);
    fromHandle.Seek(0, 0, nullptr);
    CImageBMP decoded;
    ASSERT_EQ(decoded.Decode(&fromHandle, 0), 0);
    EXPECT_EQ(decoded.GetWidth(), 7);
    EXPECT_EQ(decoded.GetHeight(), 5);

    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const size_t rows = 2 * 12;
    CGlobalMemory dib(GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + rows));
    ASSERT_TRUE(dib.Get() != nullptr);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(dib.Get()));
    memcpy(bytes, &header, sizeof(header));
    memset(bytes + sizeof(header), 0x40, rows);
    GlobalUnlock(dib.Get());
    CMemoryStream fromDib;
    ASSERT_EQ(WriteDibAsBmp(&fromDib, dib.Get()), 0);
    fromDib.Seek(0, 0, nullptr);
    CImageBMP back;
    ASSERT_EQ(back.Decode(&fromDib, 0), 0);
    EXPECT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.GetPixelColor(1, 1, false) & 0xFFFFFF, 0x404040u);

    CMemoryStream none;
    EXPECT_EQ(WriteBitmapAsBmp(&none, nullptr), -1);
    EXPECT_EQ(WriteBitmapAsBmp(nullptr, bitmap.Get()), -1);
    EXPECT_EQ(WriteDibAsBmp(&none, nullptr), -1);
    EXPECT_EQ(WriteDibAsBmp(nullptr, dib.Get()), -1);
}

TEST(ImageData, AFrameContainerDecodesIntoAnImageObject)
{
    CMemoryStream resource;
    ASSERT_TRUE(LoadModuleBinaryResource(GetModuleHandleW(nullptr), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                         kDefaultBackgroundPicture, &resource));
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    data->Write(resource.GetBuffer(), resource.GetSize());
    data->Seek(0, 0, nullptr);
    IImage* image = nullptr;
    ASSERT_EQ(SaveImageDataToPath(data.Get(), &image, 0), 0);
    CKnownPtr<IImage> owned(image);
    int size[2] = {};
    EXPECT_EQ(owned->GetSize(size), 1);
    EXPECT_EQ(size[0], 64);
    EXPECT_EQ(size[1], 48);

    EXPECT_EQ(SaveImageDataToPath(nullptr, &image, 0), -1);
    EXPECT_EQ(SaveImageDataToPath(data.Get(), nullptr, 0), -1);
    CKnownPtr<CImageDataMemory> junk(new CImageDataMemory);
    junk->Write("QOZM", 4);
    junk->Seek(0, 0, nullptr);
    image = nullptr;
    EXPECT_LT(SaveImageDataToPath(junk.Get(), &image, 0), 0);
    EXPECT_EQ(image, nullptr);
}

} // namespace
