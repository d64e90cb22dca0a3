#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "image/codecs/BitmapFileWriter.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageFormat.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageVQD.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/data/ImageData.h"
#include "image/layered/VqdImageDecoder.h"
#include "window/drawing/MemDC.h"

namespace {

HMODULE g_module = nullptr;

HCURSOR WINAPI SystemCursor(const wchar_t* id)
{
    return ::LoadCursorW(nullptr, id);
}

SystemCursorLoader g_systemCursor = nullptr;

HMODULE PictureModule()
{
    return g_module != nullptr ? g_module : ::GetModuleHandleW(nullptr);
}

constexpr LANGID kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr int kJpegQuality = 90;

// Opaque window colour as CImage draws a background: blue in the low byte.
uint32_t WindowBackground()
{
    const COLORREF color = ::GetSysColor(COLOR_WINDOW);
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

} // namespace

HMODULE SetPictureModule(HMODULE module)
{
    HMODULE previous = g_module;
    g_module = module;
    return previous;
}

SystemCursorLoader SetSystemCursorLoader(SystemCursorLoader loader)
{
    SystemCursorLoader previous = g_systemCursor;
    g_systemCursor = loader;
    return previous;
}

bool LoadResourceImage(UINT id, std::unique_ptr<CImage>& image)
{
    CMemoryStream data;
    if (!LoadModuleBinaryResource(PictureModule(), kNeutral, id, &data))
        return false;
    int format = -1;
    if (!data.Seek(0, 0, nullptr) || !DetectImageFormat(&data, &format) || !data.Seek(0, 0, nullptr))
        return false;
    int result = -1;
    std::unique_ptr<CImage> decoded;
    switch (format) {
    case kImageFormatJpeg:
        decoded = std::make_unique<CImageJPG>();
        result = decoded->Decode(&data, 0);
        break;
    case kImageFormatPng:
        decoded = std::make_unique<CImagePNG>();
        result = decoded->Decode(&data, 0);
        break;
    case kImageFormatVqd: {
        decoded = std::make_unique<CImageVQD>();
        CVQDImageDataHelper helper(&data);
        result = helper.DecodeImage(decoded.get(), 0);
        break;
    }
    default:
        return false;
    }
    if (result < 0 || !decoded->IsValid())
        return false;
    image = std::move(decoded);
    return true;
}

bool LoadDefaultBackgroundImage(std::unique_ptr<CImage>& image)
{
    return LoadResourceImage(kDefaultBackgroundPicture, image);
}

bool LoadAboutImage(CImage& target)
{
    std::unique_ptr<CImage> image;
    if (!LoadResourceImage(kAboutPicture, image))
        return false;
    // Cut first, so a picture too small for the rectangle leaves the target
    // as it was.
    CImage cut;
    if (!image->Crop(kAboutPictureRect, &cut))
        return false;
    return target.TakeOver(cut, true);
}

bool LoadBitmapIntoDC(UINT id, CMemDC& dc)
{
    std::unique_ptr<CImage> image;
    if (!LoadResourceImage(id, image))
        return false;
    if (dc.Create(image->GetWidth(), image->GetHeight()) == 0)
        return false;
    const uint32_t background = WindowBackground();
    return image->Draw(dc.GetDC(), 0, 0, image->GetWidth(), image->GetHeight(), nullptr, &background);
}

HCURSOR LoadHandCursor()
{
    HCURSOR cursor = (g_systemCursor != nullptr ? g_systemCursor : &SystemCursor)(IDC_HAND);
    if (cursor != nullptr)
        return cursor;
    return ::LoadCursorW(PictureModule(), MAKEINTRESOURCEW(kHandCursor));
}

HCURSOR LoadItemCursor()
{
    return ::LoadCursorW(PictureModule(), MAKEINTRESOURCEW(kItemCursor));
}

int ConvertBmpToJpeg(Stream* out, Stream* bmp)
{
    if (out == nullptr || bmp == nullptr)
        return -1;
    CImageBMP bitmap;
    const int read = bitmap.Read(bmp, 0, false);
    if (read < 0)
        return read;
    CImageJPG jpeg;
    if (!jpeg.TakeOver(bitmap, true))
        return -1;
    return jpeg.Encode(out, kJpegQuality);
}

int ConvertBmpToPng(Stream* out, Stream* bmp, bool keepAlpha)
{
    if (out == nullptr || bmp == nullptr)
        return -1;
    CImageBMP bitmap;
    const int read = bitmap.Read(bmp, 0, keepAlpha);
    if (read < 0)
        return read;
    CImagePNG png;
    if (!png.TakeOver(bitmap, true))
        return -1;
    return png.Encode(out);
}

int WriteBitmapAsBmp(Stream* out, HBITMAP bitmap)
{
    if (out == nullptr || bitmap == nullptr)
        return -1;
    CClientDC screen(nullptr);
    CBitmapFileWriter writer;
    if (!screen || !writer.Attach(out))
        return -1;
    return writer.WriteBitmap(screen, bitmap) ? 0 : -1;
}

int WriteDibAsBmp(Stream* out, HGLOBAL dib)
{
    if (out == nullptr || dib == nullptr)
        return -1;
    CBitmapFileWriter writer;
    if (!writer.Attach(out))
        return -1;
    return writer.WriteGlobal(dib) ? 0 : -1;
}

int SaveImageDataToPath(IImageData* data, IImage** image, uint32_t flags)
{
    if (data == nullptr || image == nullptr)
        return -1;
    CVQDImageDataHelper helper(data);
    return CVqdImageDecoder(helper).Decode(image, flags);
}
