#include "base/core/Platform.h"

#include "services/basic/DecodeServiceThumbnail.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImageWebP.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/ImageAttributes.h"
#include "image/metadata/JpegSegments.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/JpegOrientation.h"

#include <memory>
#include <new>

namespace {

bool IsJpegExtension(const wchar_t* extension)
{
    return CompareStringOrdinal(extension, -1, L"jpg", -1, TRUE) == CSTR_EQUAL ||
           CompareStringOrdinal(extension, -1, L"jpeg", -1, TRUE) == CSTR_EQUAL;
}

bool IsWebPExtension(const wchar_t* extension)
{
    return CompareStringOrdinal(extension, -1, L"webp", -1, TRUE) == CSTR_EQUAL;
}

void RecordDeclaredSize(IImageUpdate* update, const CImage& picture)
{
    if (update == nullptr || picture.GetDeclaredWidth() <= 0 || picture.GetDeclaredHeight() <= 0)
        return;
    const uint64_t size = uint64_t(uint32_t(picture.GetDeclaredWidth())) |
                          uint64_t(uint32_t(picture.GetDeclaredHeight())) << 32;
    update->SetImageSize(&size);
    update->SetMask(update->GetMask() | kUpdateImageSize);
}

} // namespace

CDecodeServiceThumbnail::CDecodeServiceThumbnail(IDecodeProvider* provider, CBasicServiceAccess* access)
    : CDecodeServiceBase(provider), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{}

int CDecodeServiceThumbnail::OnDecode(CDecodeServiceParam& param)
{
    if (param.data == nullptr || param.image == nullptr || param.extension == nullptr)
        return kResultFail;
    const int width = param.wantedWidth > kMinimumReducedSide ? param.wantedWidth : kMinimumReducedSide;
    const int height = param.wantedHeight > kMinimumReducedSide ? param.wantedHeight : kMinimumReducedSide;
    if (IsWebPExtension(param.extension))
        return DecodeWebP(param, width, height);
    if (!IsJpegExtension(param.extension))
        return kResultNotSupported;

    Stream* stream = param.data;
    const uint32_t start = stream->GetPosition();
    const bool upright = m_access->GetSettings().autoOrientation == 1;
    int orientation = 1;
    CKnownPtr<IAttributes> attributes;
    std::unique_ptr<CImageJPG> picture;

    CJpegSegments segments;
    segments.Read(stream, CJpegSegments::kReadExif);
    stream->Seek(start, 0, nullptr);
    if (segments.HasExif()) {
        const ExifInfo* info = segments.GetExifInfo();
        CreateExifAttributes(info, attributes.Out());
        if (info->orientation >= 1)
            orientation = info->orientation;
        if (param.wantedWidth <= kEmbeddedThumbnailLimit && param.wantedHeight <= kEmbeddedThumbnailLimit &&
            info->thumbnail != nullptr && info->thumbnailSize > 0) {
            // The embedded thumbnail lies inside the parsed block, which the
            // segments own for as long as this function runs.
            CMemoryStream embedded;
            std::unique_ptr<CImageJPG> small(new (std::nothrow) CImageJPG);
            if (!small)
                return kResultOutOfMemory;
            if (embedded.Write(info->thumbnail, static_cast<uint32_t>(info->thumbnailSize)) ==
                    static_cast<uint32_t>(info->thumbnailSize) &&
                embedded.Seek(0, 0, nullptr) && small->Read(&embedded, 0, 0, 0) >= 0)
                picture = std::move(small);
        }
    }

    if (!picture) {
        // No usable embedded thumbnail: the codec's reduced decoding, never
        // below the smallest side a thumbnail is shown at.
        std::unique_ptr<CImageJPG> reduced(new (std::nothrow) CImageJPG);
        if (!reduced)
            return kResultOutOfMemory;
        reduced->SetMemoryLimit(kReducedMemoryLimit);
        TieCancelToImage(reduced.get());
        const int result = reduced->Read(stream, 0, width, height);
        UntieCancel();
        RecordDeclaredSize(param.update, *reduced);
        // Out of the reduced decode's memory: a multi-scan file whose
        // coefficients alone pass the cap, which no scale makes smaller. A
        // full decode would need more still, so the picture is too large for
        // a thumbnail.
        if (result == kResultOutOfMemory)
            return kResultTooLarge;
        if (result < 0)
            return result;
        picture = std::move(reduced);
    }
    if (upright)
        TurnUpright(*picture, orientation);
    return Deliver(param, picture.release(), attributes.Detach());
}

int CDecodeServiceThumbnail::DecodeWebP(CDecodeServiceParam& param, int width, int height)
{
    std::unique_ptr<CImageWebP> reduced(new (std::nothrow) CImageWebP);
    if (!reduced)
        return kResultOutOfMemory;
    TieCancelToImage(reduced.get());
    const int result = reduced->DecodeReduced(param.data, width, height);
    UntieCancel();
    RecordDeclaredSize(param.update, *reduced);
    if (result < 0)
        return result;
    return Deliver(param, reduced.release(), nullptr);
}

int CDecodeServiceThumbnail::Deliver(CDecodeServiceParam& param, CImage* picture, IAttributes* attributes)
{
    std::unique_ptr<CImage> owned(picture);
    CKnownPtr<IAttributes> ownedAttributes(attributes);
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
    if (!wrapper)
        return kResultOutOfMemory;
    wrapper->SetImage(owned.release());
    wrapper->SetAttributes(ownedAttributes.Detach());
    *param.image = wrapper.Detach();
    return kResultOk;
}
