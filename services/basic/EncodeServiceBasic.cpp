#include "base/core/Platform.h"

#include "services/basic/EncodeServiceBasic.h"

#include "base/core/Result.h"
#include "base/streams/StreamCopy.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWebP.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/data/ImageData.h"
#include "image/layered/FrameContainerReader.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/ImageArray.h"
#include "services/basic/BasicServiceAccess.h"

#include <cwchar>
#include <memory>
#include <new>

namespace {

enum Writer : int
{
    kWriterNone,
    kWriterBmp,
    kWriterJpeg,
    kWriterPng,
    kWriterGif,
    kWriterIcon,
    kWriterCursor,
    kWriterPcx,
    kWriterTga,
    kWriterVqd,
    kWriterWebp,
};

struct WriterRow
{
    const wchar_t* extension;
    int writer;
};

constexpr WriterRow kWriters[] = {
    {L"bmp", kWriterBmp},    {L"jpg", kWriterJpeg}, {L"jpeg", kWriterJpeg}, {L"jpe", kWriterJpeg},
    {L"jfif", kWriterJpeg},  {L"png", kWriterPng},  {L"gif", kWriterGif},   {L"ico", kWriterIcon},
    {L"cur", kWriterCursor}, {L"pcx", kWriterPcx},  {L"tga", kWriterTga},   {L"vqd", kWriterVqd},
    {L"webp", kWriterWebp},
};

int FindWriter(const wchar_t* extension)
{
    if (extension == nullptr)
        return kWriterNone;
    for (const WriterRow& row : kWriters) {
        if (_wcsicmp(row.extension, extension) == 0)
            return row.writer;
    }
    return kWriterNone;
}

CImage* CreateWriter(int writer)
{
    switch (writer) {
    case kWriterBmp:
        return new (std::nothrow) CImageBMP;
    case kWriterJpeg:
        return new (std::nothrow) CImageJPG;
    case kWriterPng:
        return new (std::nothrow) CImagePNG;
    case kWriterGif:
        return new (std::nothrow) CImageGIF;
    case kWriterIcon:
    case kWriterCursor:
        return new (std::nothrow) CImageIcon;
    case kWriterPcx:
        return new (std::nothrow) CImagePCX;
    case kWriterTga:
        return new (std::nothrow) CImageTGA;
    case kWriterWebp:
        return new (std::nothrow) CImageWebP;
    default:
        return nullptr;
    }
}

int CancelHelper(void* context)
{
    if (context == nullptr)
        return kResultFail;
    static_cast<CImageDataHelper*>(context)->Cancel();
    return kResultOk;
}

// The per-request choice in the options' high word: the setting's value
// plus 1, or 0 for none.
int RequestChoice(uint32_t options)
{
    return static_cast<int>(options >> 16);
}

} // namespace

CEncodeServiceBasic::CEncodeServiceBasic(IEncodeProvider* provider, CBasicServiceAccess* access)
    : CEncodeServiceBase(provider), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{}

bool CEncodeServiceBasic::IsWritableExtension(const wchar_t* extension)
{
    return FindWriter(extension) != kWriterNone;
}

int CEncodeServiceBasic::OnEncode(CEncodeServiceParam& param)
{
    if (param.source == nullptr || param.extension == nullptr || param.destination == nullptr)
        return kResultFail;
    const int writer = FindWriter(param.extension);
    if (writer == kWriterNone)
        return kResultNotSupported;
    if (writer == kWriterVqd)
        return EncodeVqd(param);
    return EncodeSingleFrame(param, writer);
}

int CEncodeServiceBasic::EncodeSingleFrame(CEncodeServiceParam& param, int writer)
{
    Stream* source = param.source;
    CFrameContainerReader reader;
    if (!reader.Open(source) || reader.GetFrameCount() <= 0 || !reader.SeekFrame(0))
        return kResultFail;
    reader.Detach();
    std::unique_ptr<CImage> image(CreateWriter(writer));
    if (!image)
        return kResultOutOfMemory;
    if (!image->ReadRawFrame(source))
        return kResultFail;

    Stream* target = param.destination;
    const uint32_t quality = param.options & kEncodeQualityMask;
    if (writer == kWriterJpeg)
        return WriteJpeg(*image, param);

    int result = kResultFail;
    TieCancelToImage(image.get());
    switch (writer) {
    case kWriterBmp: {
        const int choice = RequestChoice(param.options);
        const bool keepAlpha = choice >= 2 || (choice == 0 && m_access->GetSettings().transparentBitmap == 1);
        result = static_cast<CImageBMP*>(image.get())->Encode(target, keepAlpha, param.backgroundColor);
        break;
    }
    case kWriterPng:
        result = static_cast<CImagePNG*>(image.get())->Encode(target);
        break;
    case kWriterGif:
        result = static_cast<CImageGIF*>(image.get())->Encode(target);
        break;
    case kWriterIcon:
        result = static_cast<CImageIcon*>(image.get())->Encode(target, 1);
        break;
    case kWriterCursor:
        result = static_cast<CImageIcon*>(image.get())->Encode(target, 2);
        break;
    case kWriterPcx:
        result = static_cast<CImagePCX*>(image.get())->Encode(target);
        break;
    case kWriterTga:
        result = static_cast<CImageTGA*>(image.get())->Encode(target);
        break;
    case kWriterWebp:
        result = static_cast<CImageWebP*>(image.get())
                     ->Encode(target, static_cast<float>(quality > 100 ? 100 : quality));
        break;
    default:
        break;
    }
    UntieCancel();
    return result < 0 ? result : kResultOk;
}

int CEncodeServiceBasic::WriteJpeg(CImage& image, CEncodeServiceParam& param)
{
    Stream* target = param.destination;
    const uint32_t start = target->GetPosition();
    TieCancelToImage(&image);
    const int result = static_cast<CImageJPG&>(image).Encode(
        target, static_cast<int>(param.options & kEncodeQualityMask), param.backgroundColor);
    UntieCancel();
    if (result < 0)
        return result;

    const int64_t pixels =
        int64_t(image.GetWidth()) * int64_t(image.GetHeight() < 0 ? -image.GetHeight() : image.GetHeight());
    if (image.GetExtraBlock() == nullptr || (param.metadataFlags & kEncodeOmitExif) != 0 ||
        pixels < kExifMinimumPixels)
        return kResultOk;

    // The codec writes pixels only; the EXIF block goes in by reading the
    // fresh file's segments back and writing it anew with the block first.
    // Any step before the rewrite that fails leaves the plain JPEG standing.
    CJpegSegments segments;
    if (!segments.SetExifSegmentFromBlock(image.GetExtraBlock(), image.GetExtraBlockSize()))
        return kResultOk;
    if (!target->Seek(start, 0, nullptr) || !segments.Read(target, CJpegSegments::kReadCompressedData))
        return kResultOk;
    if (!target->Seek(start, 0, nullptr) || !segments.Write(target))
        return kResultFail;
    return kResultOk;
}

int CEncodeServiceBasic::EncodeVqd(CEncodeServiceParam& param)
{
    const int choice = RequestChoice(param.options);
    const int kind = choice != 0 ? choice - 1 : m_access->GetSettings().vqdFormat;
    if (kind == 0)
        return CopyStream(param.source, param.destination) != 0 ? kResultOk : kResultUnavailable;

    IDataServiceController* controller = GetController();
    CImageArray frames;
    CVQDImageDataHelper reader(param.source);
    if (controller != nullptr)
        controller->SetCancelCallback(&CancelHelper, &reader);
    int result = reader.DecodeFrames(&frames, 0);
    if (controller != nullptr)
        controller->SetCancelCallback(nullptr, nullptr);
    if (result < 0)
        return result;

    CVQDImageDataHelper writer(param.destination, kind, static_cast<int>(param.options & kEncodeQualityMask));
    if (controller != nullptr)
        controller->SetCancelCallback(&CancelHelper, &writer);
    result = writer.EncodeFrames(&frames, 0, 0, 0);
    if (controller != nullptr)
        controller->SetCancelCallback(nullptr, nullptr);
    return result < 0 ? result : kResultOk;
}
