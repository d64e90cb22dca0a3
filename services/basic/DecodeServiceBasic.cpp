#include "base/core/Platform.h"

#include "services/basic/DecodeServiceBasic.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageFormat.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWMF.h"
#include "image/codecs/ImageWebP.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/MultiLayerImageImpl.h"
#include "image/metadata/ImageAttributes.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/ImageArray.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/JpegOrientation.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

enum class Codec
{
    None,
    Jpeg,
    Bmp,
    Png,
    Gif,
    Icon,
    Pcx,
    Psd,
    Wmf,
    Tga,
    Vqd,
    Webp,
};

struct ExtensionRow
{
    const wchar_t* extension;
    Codec codec;
};

constexpr ExtensionRow kExtensions[] = {
    {L"jpg", Codec::Jpeg},  {L"jpeg", Codec::Jpeg}, {L"jpe", Codec::Jpeg}, {L"jfif", Codec::Jpeg},
    {L"bmp", Codec::Bmp},   {L"dib", Codec::Bmp},   {L"png", Codec::Png},  {L"gif", Codec::Gif},
    {L"ico", Codec::Icon},  {L"cur", Codec::Icon},  {L"pcx", Codec::Pcx},  {L"psd", Codec::Psd},
    {L"wmf", Codec::Wmf},   {L"emf", Codec::Wmf},   {L"tga", Codec::Tga},  {L"vqd", Codec::Vqd},
    {L"webp", Codec::Webp},
};

// Extensions longer than this are in no table.
constexpr size_t kMaxExtension = 15;

// The extension in lower case; false when it is too long to be one of ours.
bool LowerExtension(const wchar_t* extension, wchar_t (&lower)[kMaxExtension + 1])
{
    size_t n = 0;
    for (; extension[n] != 0; ++n) {
        if (n == kMaxExtension)
            return false;
        const wchar_t c = extension[n];
        lower[n] = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    lower[n] = 0;
    return true;
}

Codec FindCodec(const wchar_t* extension)
{
    wchar_t lower[kMaxExtension + 1];
    if (extension == nullptr || !LowerExtension(extension, lower))
        return Codec::None;
    for (const ExtensionRow& row : kExtensions) {
        if (wcscmp(row.extension, lower) == 0)
            return row.codec;
    }
    return Codec::None;
}

CImage* CreateCodec(Codec codec)
{
    switch (codec) {
    case Codec::Jpeg:
        return new (std::nothrow) CImageJPG;
    case Codec::Bmp:
        return new (std::nothrow) CImageBMP;
    case Codec::Png:
        return new (std::nothrow) CImagePNG;
    case Codec::Gif:
        return new (std::nothrow) CImageGIF;
    case Codec::Icon:
        return new (std::nothrow) CImageIcon;
    case Codec::Pcx:
        return new (std::nothrow) CImagePCX;
    case Codec::Psd:
        return new (std::nothrow) CImagePSD;
    case Codec::Wmf:
        return new (std::nothrow) CImageWMF;
    case Codec::Tga:
        return new (std::nothrow) CImageTGA;
    case Codec::Webp:
        return new (std::nothrow) CImageWebP;
    default:
        return nullptr;
    }
}

// The image inside a new IImage; -20 when that cannot be made (the image
// is deleted then).
int WrapImage(std::unique_ptr<CImage> image, IAttributes* attributes, IImage** out)
{
    CKnownPtr<IAttributes> ownedAttributes(attributes);
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
    if (!wrapper)
        return kResultOutOfMemory;
    wrapper->SetImage(image.release());
    wrapper->SetAttributes(ownedAttributes.Detach());
    *out = wrapper.Detach();
    return kResultOk;
}

int CancelHelper(void* context)
{
    if (context == nullptr)
        return kResultFail;
    static_cast<CImageDataHelper*>(context)->Cancel();
    return kResultOk;
}

int ToDpi(float resolution, float inchesPerUnit)
{
    const double dpi = double(resolution) / double(inchesPerUnit);
    if (!(dpi > 0) || dpi > 1e6)
        return 0;
    return static_cast<int>(std::lround(dpi));
}

} // namespace

CDecodeServiceBasic::CDecodeServiceBasic(IDecodeProvider* provider, CBasicServiceAccess* access)
    : CDecodeServiceBase(provider), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{}

bool CDecodeServiceBasic::IsSupportedExtension(const wchar_t* extension)
{
    return FindCodec(extension) != Codec::None;
}

int CDecodeServiceBasic::OnDecode(CDecodeServiceParam& param)
{
    if (param.data == nullptr || param.image == nullptr || param.extension == nullptr)
        return kResultFail;
    IDecodeServiceController* controller = GetController();
    if (controller != nullptr && controller->IsCancelled() == 1)
        return kResultCancelled;

    Stream* stream = param.data;
    const uint32_t start = stream->GetPosition();
    IImage* image = nullptr;
    int result = kResultNotSupported;
    switch (FindCodec(param.extension)) {
    case Codec::None:
        return kResultNotSupported;
    case Codec::Jpeg:
        result = DecodeJpeg(param, &image);
        break;
    case Codec::Png:
        result = DecodePng(param, &image);
        break;
    case Codec::Vqd:
        result = DecodeVqd(param, &image);
        break;
    default:
        result = DecodeWithCodec(param, param.extension, &image);
        break;
    }

    if (result == kResultUnreadable && param.update != nullptr) {
        // The name lied about the format: say what the bytes are, so the
        // caller can try that format's decoder.
        int format = 0;
        if (stream->Seek(start, 0, nullptr) && DetectImageFormat(stream, &format)) {
            const wchar_t* detected = GetImageFormatExtension(format);
            if (detected != nullptr) {
                param.update->SetFormat(detected);
                param.update->SetMask(param.update->GetMask() | kUpdateFormat);
            }
        }
    }
    if (result < 0)
        return result;
    *param.image = image;
    return kResultOk;
}

int CDecodeServiceBasic::RunCodec(CImage& codec, CDecodeServiceParam& param, uint32_t flags)
{
    TieCancelToImage(&codec);
    const int result = codec.Decode(param.data, flags);
    UntieCancel();
    return result;
}

int CDecodeServiceBasic::DecodeWithCodec(CDecodeServiceParam& param, const wchar_t* extension, IImage** image)
{
    const Codec kind = FindCodec(extension);
    std::unique_ptr<CImage> codec(CreateCodec(kind));
    if (!codec)
        return kResultOutOfMemory;
    const uint32_t flags = (param.flags & kDecodeFlagInfoOnly) != 0 ? kDecodeHeaderOnly : 0;
    int result;
    if (kind == Codec::Bmp) {
        TieCancelToImage(codec.get());
        result = static_cast<CImageBMP*>(codec.get())
                     ->Read(param.data, flags, m_access->GetSettings().transparentBitmap == 1);
        UntieCancel();
    } else {
        result = RunCodec(*codec, param, flags);
    }
    if (result < 0)
        return result;
    if ((kind == Codec::Gif || kind == Codec::Icon) && param.update != nullptr) {
        param.update->SetFrameCount(codec->GetFrameCount());
        param.update->SetMask(param.update->GetMask() | kUpdateFrameCount);
    }
    return WrapImage(std::move(codec), nullptr, image);
}

int CDecodeServiceBasic::DecodePng(CDecodeServiceParam& param, IImage** image)
{
    std::unique_ptr<CImagePNG> png(new (std::nothrow) CImagePNG);
    if (!png)
        return kResultOutOfMemory;
    const bool manage = (param.flags & kDecodeFlagColorManagement) != 0;
    uint32_t flags = (param.flags & kDecodeFlagInfoOnly) != 0 ? kDecodeHeaderOnly : 0;
    if (manage)
        flags |= kDecodeKeepIcc;
    const int result = RunCodec(*png, param, flags);
    if (result < 0)
        return result;
    if (manage && png->GetIccProfile() != nullptr) {
        CMemoryStream* profile = png->GetIccProfile();
        if (png->IsValid())
            m_access->ApplyColorProfile(*png, profile->GetBuffer(), profile->GetSize());
        png->ReleaseIccProfile();
    }
    return WrapImage(std::move(png), nullptr, image);
}

int CDecodeServiceBasic::DecodeJpeg(CDecodeServiceParam& param, IImage** image)
{
    Stream* stream = param.data;
    const uint32_t start = stream->GetPosition();
    std::unique_ptr<CImageJPG> jpg(new (std::nothrow) CImageJPG);
    if (!jpg)
        return kResultOutOfMemory;
    const uint32_t flags = (param.flags & kDecodeFlagInfoOnly) != 0 ? kDecodeHeaderOnly : 0;
    TieCancelToImage(jpg.get());
    const int result = jpg->Read(stream, flags, param.wantedWidth, param.wantedHeight);
    UntieCancel();
    if (result < 0)
        return result;

    const bool manage = (param.flags & kDecodeFlagColorManagement) != 0;
    CJpegSegments segments;
    CKnownPtr<IAttributes> attributes;
    if (stream->Seek(start, 0, nullptr)) {
        segments.Read(stream, CJpegSegments::kReadExif | (manage ? CJpegSegments::kReadIccProfile : 0));
        stream->Seek(start, 0, nullptr);
    }
    const ExifInfo* info = segments.GetExifInfo();
    if (segments.HasExif()) {
        if (info->xResolution != 0 && info->resolutionUnit != 0)
            jpg->SetXDpi(ToDpi(info->xResolution, info->resolutionUnit));
        if (info->yResolution != 0 && info->resolutionUnit != 0)
            jpg->SetYDpi(ToDpi(info->yResolution, info->resolutionUnit));
        const bool turned = m_access->GetSettings().autoOrientation == 1 && info->orientation > 1 &&
                            TurnUpright(*jpg, info->orientation);
        // The block goes with the picture so that the encoder can write it
        // back; it must then describe the picture as it now stands.
        const CJpegSegments::Segment* app1 = segments.FindSegment(0xE1);
        if (app1 != nullptr && app1->size >= 2 && jpg->SetExtraBlock(app1->data) && info->orientation >= 1) {
            const uint32_t size = jpg->GetExtraBlockSize();
            SetExifOrientation(jpg->GetExtraBlock() + 2, size - 2, turned ? 1 : info->orientation);
        }
        CreateExifAttributes(info, attributes.Out());
    }
    if (manage && segments.GetIccProfile() != nullptr && jpg->IsValid()) {
        CMemoryStream* profile = segments.GetIccProfile();
        m_access->ApplyColorProfile(*jpg, profile->GetBuffer(), profile->GetSize());
    }
    return WrapImage(std::move(jpg), attributes.Detach(), image);
}

int CDecodeServiceBasic::DecodeVqd(CDecodeServiceParam& param, IImage** image)
{
    CVQDImageDataHelper helper(param.data);
    CImageArray frames;
    IDecodeServiceController* controller = GetController();
    if (controller != nullptr)
        controller->SetCancelCallback(&CancelHelper, &helper);
    const int result =
        helper.DecodeFrames(&frames, (param.flags & kDecodeFlagInfoOnly) != 0 ? kDecodeHeaderOnly : 0);
    if (controller != nullptr)
        controller->SetCancelCallback(nullptr, nullptr);
    if (result < 0)
        return result;
    if (frames.GetSize() == 1)
        return WrapImage(std::unique_ptr<CImage>(frames.DetachAt(0)), nullptr, image);

    CKnownPtr<CMultiLayerImageImpl> layers(new (std::nothrow) CMultiLayerImageImpl);
    if (!layers)
        return kResultOutOfMemory;
    while (frames.GetSize() > 0) {
        std::unique_ptr<CImage> frame(frames.DetachAt(0));
        if (!layers->AddLayer(frame.get()))
            return kResultOutOfMemory;
        frame.release();
    }
    layers->SetCurrentLayer(0);
    *image = layers.Detach();
    return kResultOk;
}
