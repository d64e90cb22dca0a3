#include "base/core/Platform.h"

#include "operations/batch/BatchImageFiles.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageFormat.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWebP.h"
#include "image/raster/DecodeFlags.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "operations/batch/LimitedFileStream.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/processors/ProcessorServiceArray.h"

#include <new>

namespace {

std::unique_ptr<CImage> MakeDecoder(int format)
{
    switch (format) {
    case kImageFormatBmp:
        return std::unique_ptr<CImage>(new (std::nothrow) CImageBMP);
    case kImageFormatJpeg:
        return std::unique_ptr<CImage>(new (std::nothrow) CImageJPG);
    case kImageFormatGif:
        return std::unique_ptr<CImage>(new (std::nothrow) CImageGIF);
    case kImageFormatIco:
    case kImageFormatCur:
        return std::unique_ptr<CImage>(new (std::nothrow) CImageIcon);
    case kImageFormatPng:
        return std::unique_ptr<CImage>(new (std::nothrow) CImagePNG);
    case kImageFormatPcx:
        return std::unique_ptr<CImage>(new (std::nothrow) CImagePCX);
    case kImageFormatPsd:
        return std::unique_ptr<CImage>(new (std::nothrow) CImagePSD);
    case kImageFormatWebp:
        return std::unique_ptr<CImage>(new (std::nothrow) CImageWebP);
    default:
        return nullptr;
    }
}

bool SameText(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && b != nullptr && _wcsicmp(a, b) == 0;
}

// Encodes a copy of image through the codec class T.
template <typename T, typename Write> int EncodeWith(const CImage& image, Write write)
{
    std::unique_ptr<T> codec(new (std::nothrow) T);
    if (!codec || !codec->Copy(image, true, false))
        return kResultOutOfMemory;
    return write(*codec);
}

int EncodeToStream(const CImage& image, Stream* stream, const wchar_t* format, int quality)
{
    if (quality < 1 || quality > 100)
        quality = 90;
    if (SameText(format, L"png"))
        return EncodeWith<CImagePNG>(image, [&](CImagePNG& codec) { return codec.Encode(stream); });
    if (SameText(format, L"jpg") || SameText(format, L"jpeg"))
        return EncodeWith<CImageJPG>(image, [&](CImageJPG& codec) { return codec.Encode(stream, quality); });
    if (SameText(format, L"bmp"))
        return EncodeWith<CImageBMP>(image, [&](CImageBMP& codec) { return codec.Encode(stream, false); });
    if (SameText(format, L"gif"))
        return EncodeWith<CImageGIF>(image, [&](CImageGIF& codec) { return codec.Encode(stream); });
    if (SameText(format, L"tga"))
        return EncodeWith<CImageTGA>(image, [&](CImageTGA& codec) { return codec.Encode(stream); });
    if (SameText(format, L"webp"))
        return EncodeWith<CImageWebP>(
            image, [&](CImageWebP& codec) { return codec.Encode(stream, static_cast<float>(quality)); });
    return kResultNoEncodeProvider;
}

// Bytes a batch may write into one new file before the "disk" is full; tests
// lower it.
uint64_t g_writeLimit = UINT64_MAX;

} // namespace

uint64_t SetBatchWriteLimit(uint64_t bytes)
{
    const uint64_t previous = g_writeLimit;
    g_writeLimit = bytes;
    return previous;
}

int DecodeImageStream(Stream* stream, const wchar_t* name, bool headerOnly, std::unique_ptr<CImage>& image)
{
    if (stream == nullptr || !stream->Seek(0, 0, nullptr))
        return kResultUnreadable;
    int format = -1;
    std::unique_ptr<CImage> decoder;
    if (DetectImageFormat(stream, &format)) {
        decoder = MakeDecoder(format);
    } else if (name != nullptr) {
        CString extension;
        GetPathExtension(name, extension);
        if (SameText(extension, L"tga"))
            decoder.reset(new (std::nothrow) CImageTGA);
    }
    if (!decoder)
        return kResultNoDecodeProvider;
    if (!stream->Seek(0, 0, nullptr))
        return kResultUnreadable;
    const int result = decoder->Decode(stream, headerOnly ? kDecodeHeaderOnly : 0);
    if (result < 0)
        return result;
    if (!headerOnly && !decoder->IsValid())
        return kResultUnreadable;
    image = std::move(decoder);
    return kResultOk;
}

int DecodeImageFile(const wchar_t* path, bool headerOnly, std::unique_ptr<CImage>& image)
{
    CFileStream stream;
    if (path == nullptr ||
        !stream.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultCannotOpen;
    return DecodeImageStream(&stream, path, headerOnly, image);
}

int TransformImage(const CTransformationSetting& setting, CProcessorServiceArray& chain, CImage& image)
{
    if (setting.HasTransformation()) {
        const int result = setting.Apply(image);
        if (result < 0)
            return result;
    }
    if (chain.GetCount() == 0)
        return kResultOk;
    CKnownPtr<IImageData> data(new (std::nothrow) CImageDataMemory());
    if (!data)
        return kResultOutOfMemory;
    {
        CImageDataHelper helper(static_cast<Stream*>(data.Get()));
        if (!helper.EncodeImage(&image) || !data->Seek(0, 0, nullptr))
            return kResultOutOfMemory;
    }
    for (int i = 0; i < chain.GetCount(); ++i) {
        IProcessorService* service = chain.GetAt(i);
        if (service == nullptr || !data->Seek(0, 0, nullptr) || service->Apply(data.Get()) != 1)
            return kResultFail;
    }
    CImage result;
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    if (!data->Seek(0, 0, nullptr) || helper.DecodeImage(&result, 0) < 0 || !result.IsValid())
        return kResultUnreadable;
    image.SwapBlocks(result);
    return kResultOk;
}

bool IsBatchOutputFormat(const wchar_t* format)
{
    static const wchar_t* const kFormats[] = {L"png", L"jpg", L"jpeg", L"bmp", L"gif", L"tga", L"webp"};
    for (const wchar_t* known : kFormats) {
        if (SameText(format, known))
            return true;
    }
    return false;
}

int EncodeImageFile(const CImage& image, const wchar_t* path, const wchar_t* format, int quality,
                    bool replace)
{
    if (path == nullptr || !IsBatchOutputFormat(format))
        return kResultNoEncodeProvider;
    if (!replace && PathExists(path))
        return kResultUnknownValue;
    CString folder;
    GetPathFolder(path, folder);
    wchar_t temporary[MAX_PATH] = {};
    if (GetTempFileNameW(folder, L"cnv", 0, temporary) == 0)
        return kResultCannotOpen;
    int result = kResultOk;
    {
        CLimitedFileStream stream(g_writeLimit);
        if (!stream.Open(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
            result = kResultCannotOpen;
        else
            result = EncodeToStream(image, &stream, format, quality);
        if (result >= 0 && (stream.HasFailed() || !stream.Flush()))
            result = kResultFileSystem;
    }
    if (result >= 0) {
        const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
        if (!MoveFileExW(temporary, path, flags))
            result = PathExists(path) && !replace ? kResultUnknownValue : kResultFileSystem;
    }
    if (result < 0) {
        DeleteFileW(temporary);
        return result;
    }
    return kResultOk;
}

bool MakeFreeFilePath(const wchar_t* folder, const wchar_t* title, const wchar_t* extension, CString& path)
{
    CString candidate;
    MakePath(folder, title, extension, candidate);
    for (int number = 2; PathExists(candidate); ++number) {
        if (number > 9999)
            return false;
        CString numbered;
        numbered.Format(L"%s (%d)", title, number);
        MakePath(folder, numbered, extension, candidate);
    }
    path = candidate;
    return true;
}

bool IsImageFileExtension(const wchar_t* extension)
{
    static const wchar_t* const kExtensions[] = {L"jpg", L"jpeg", L"jpe",  L"png", L"bmp", L"dib",
                                                 L"gif", L"tga",  L"webp", L"pcx", L"psd", L"ico",
                                                 L"cur", L"tif",  L"tiff", L"vqd"};
    for (const wchar_t* known : kExtensions) {
        if (SameText(extension, known))
            return true;
    }
    return false;
}
