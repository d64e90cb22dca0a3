#include "base/core/Platform.h"

#include "program/update/WebPicture.h"

#include "base/core/KnownPtr.h"
#include "base/streams/Stream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/interface/ImageImpl.h"

#include <cstring>
#include <memory>
#include <new>

EWebPictureKind SniffWebPicture(const uint8_t* bytes, size_t size)
{
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    if (bytes == nullptr)
        return EWebPictureKind::kNone;
    if (size >= sizeof(kPng) && memcmp(bytes, kPng, sizeof(kPng)) == 0)
        return EWebPictureKind::kPng;
    if (size >= sizeof(kJpeg) && memcmp(bytes, kJpeg, sizeof(kJpeg)) == 0)
        return EWebPictureKind::kJpeg;
    return EWebPictureKind::kNone;
}

IImage* DecodeWebPicture(Stream* stream)
{
    if (stream == nullptr || !stream->Seek(0, FILE_BEGIN, nullptr))
        return nullptr;
    uint8_t head[8] = {};
    const uint32_t read = stream->Read(head, sizeof(head));
    const EWebPictureKind kind = SniffWebPicture(head, read);
    if (kind == EWebPictureKind::kNone || !stream->Seek(0, FILE_BEGIN, nullptr))
        return nullptr;
    std::unique_ptr<CImage> picture;
    if (kind == EWebPictureKind::kPng)
        picture.reset(new (std::nothrow) CImagePNG);
    else
        picture.reset(new (std::nothrow) CImageJPG);
    if (!picture || picture->Decode(stream, 0) != 0)
        return nullptr;
    CKnownPtr<CImageImpl> image(new (std::nothrow) CImageImpl);
    if (!image)
        return nullptr;
    image->SetImage(picture.release());
    return image.Detach();
}
