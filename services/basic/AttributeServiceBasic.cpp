#include "base/core/Platform.h"

#include "services/basic/AttributeServiceBasic.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWMF.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataHelper.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/metadata/ImageAttributes.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/DecodeFlags.h"
#include "services/basic/BasicServiceAccess.h"

#include <cwchar>
#include <memory>
#include <new>

namespace {

enum Reader : int
{
    kReaderNone,
    kReaderJpeg,
    kReaderBmp,
    kReaderPng,
    kReaderGif,
    kReaderIcon,
    kReaderPcx,
    kReaderPsd,
    kReaderWmf,
    kReaderTga,
    kReaderVqd,
};

struct ReaderRow
{
    const wchar_t* extension;
    int reader;
};

// "webp" and "dib" are not read here.
constexpr ReaderRow kReaders[] = {
    {L"jpg", kReaderJpeg}, {L"jpeg", kReaderJpeg}, {L"jpe", kReaderJpeg}, {L"jfif", kReaderJpeg},
    {L"bmp", kReaderBmp},  {L"png", kReaderPng},   {L"gif", kReaderGif},  {L"ico", kReaderIcon},
    {L"cur", kReaderIcon}, {L"pcx", kReaderPcx},   {L"psd", kReaderPsd},  {L"wmf", kReaderWmf},
    {L"emf", kReaderWmf},  {L"tga", kReaderTga},   {L"vqd", kReaderVqd},
};

int FindReader(const wchar_t* extension)
{
    if (extension == nullptr)
        return kReaderNone;
    for (const ReaderRow& row : kReaders) {
        if (_wcsicmp(row.extension, extension) == 0)
            return row.reader;
    }
    return kReaderNone;
}

CImage* CreateReader(int reader)
{
    switch (reader) {
    case kReaderBmp:
        return new (std::nothrow) CImageBMP;
    case kReaderPng:
        return new (std::nothrow) CImagePNG;
    case kReaderGif:
        return new (std::nothrow) CImageGIF;
    case kReaderIcon:
        return new (std::nothrow) CImageIcon;
    case kReaderPcx:
        return new (std::nothrow) CImagePCX;
    case kReaderPsd:
        return new (std::nothrow) CImagePSD;
    case kReaderWmf:
        return new (std::nothrow) CImageWMF;
    case kReaderTga:
        return new (std::nothrow) CImageTGA;
    default:
        return nullptr;
    }
}

void SetImageSize(IImageUpdate* update, int width, int height)
{
    const uint64_t packed =
        static_cast<uint32_t>(width) | (static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32);
    update->SetImageSize(&packed);
    update->SetMask(update->GetMask() | kUpdateImageSize);
}

// A header-only read leaves the size in the declared fields.
void SetCodecSize(IImageUpdate* update, const CImage& image)
{
    const int width = image.GetDeclaredWidth() > 0 ? image.GetDeclaredWidth() : image.GetWidth();
    int height = image.GetDeclaredHeight() > 0 ? image.GetDeclaredHeight() : image.GetHeight();
    if (height < 0)
        height = -height;
    SetImageSize(update, width, height);
}

} // namespace

CAttributeServiceBasic::CAttributeServiceBasic(IAttributeProvider* provider, CBasicServiceAccess* access)
    : CAttributeServiceBase(provider),
      m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{}

bool CAttributeServiceBasic::IsSupportedExtension(const wchar_t* extension)
{
    return FindReader(extension) != kReaderNone;
}

bool CAttributeServiceBasic::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    return m_access->LookupPassword(keyText, password) == 1;
}

bool CAttributeServiceBasic::AskPassword(const wchar_t* keyText, CString& password)
{
    IDataServiceController* controller = GetController();
    if (controller != nullptr && controller->IsSilent() == 1)
        return false;
    return m_access->AskPassword(controller != nullptr ? controller->GetOwnerWindow() : nullptr, keyText,
                                 password) == 1;
}

int CAttributeServiceBasic::OnExecute(CAttributeServiceParam& param)
{
    if (param.uri == nullptr || *param.uri == 0 || param.extension == nullptr || *param.extension == 0 ||
        param.attributes == nullptr)
        return kResultFail;
    IImageData* opened = nullptr;
    const int result = m_access->OpenFileData(param.uri, param.update, this, &opened);
    if (result < 0)
        return result;
    CKnownPtr<IImageData> data(opened);
    return ReadAttributes(data.Get(), param.extension, param.update, param.attributes);
}

int CAttributeServiceBasic::ReadAttributes(Stream* stream, const wchar_t* extension, IImageUpdate* update,
                                           IAttributes** attributes)
{
    const int reader = FindReader(extension);
    if (reader == kReaderNone)
        return kResultFail;

    if (reader == kReaderJpeg) {
        const uint32_t start = stream->GetPosition();
        CJpegSegments segments;
        segments.Read(stream, CJpegSegments::kReadExif);
        if (segments.HasExif())
            return CreateExifAttributes(segments.GetExifInfo(), attributes) < 0 || *attributes == nullptr
                       ? kResultUnavailable
                       : kResultOk;
        if (update == nullptr)
            return kResultFail;
        if (!stream->Seek(start, 0, nullptr))
            return kResultFail;
        CImageJPG jpg;
        const int result = jpg.Read(stream, kDecodeHeaderOnly, 0, 0);
        if (result < 0)
            return result;
        SetCodecSize(update, jpg);
        return kResultOk;
    }

    if (update == nullptr)
        return kResultFail;
    if (reader == kReaderVqd) {
        CImageDataHelper helper(stream);
        VqdFrameHeader header;
        if (!helper.ReadFirstFrameHeader(&header))
            return kResultUnavailable;
        SetImageSize(update, header.width, header.height < 0 ? -header.height : header.height);
        return kResultOk;
    }
    std::unique_ptr<CImage> codec(CreateReader(reader));
    if (!codec)
        return kResultOutOfMemory;
    const int result = codec->Decode(stream, kDecodeHeaderOnly);
    if (result < 0)
        return result;
    SetCodecSize(update, *codec);
    return kResultOk;
}
