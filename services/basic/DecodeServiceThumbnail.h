#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

#include <cstdint>

class CBasicServiceAccess;
class CImage;

// Quick reduced images of JPEG files: the thumbnail embedded in the EXIF
// block when a small one (at most 160 by 160) is asked for, otherwise the
// codec's reduced-scale decoding at no less than 96 pixels a side. Both are
// turned upright by the file's EXIF orientation when the service says so.
// WebP files give their first frame by libwebp's scaled decoding, fitted in
// the same box. A picture that no reduced decode can make cheap (a
// multi-scan JPEG whose coefficients pass kReducedMemoryLimit) answers -10,
// so the caller never falls back to a decode of its full size.
//
// One worker serves one request on its caller's thread; the controller's
// cancel callback may run on another thread and reaches the running codec.
class CDecodeServiceThumbnail final : public CDecodeServiceBase
{
public:
    // Largest request the embedded thumbnail serves.
    static constexpr int kEmbeddedThumbnailLimit = 160;
    // Smallest side the reduced decoding is asked for.
    static constexpr int kMinimumReducedSide = 96;
    // Working memory of a reduced JPEG decode: the coefficients of a
    // multi-scan picture of about 40 megapixels of grey or 27 of colour with
    // halved chroma are kept whatever the scale.
    static constexpr uint64_t kReducedMemoryLimit = uint64_t(80) << 20;

    CDecodeServiceThumbnail(IDecodeProvider* provider, CBasicServiceAccess* access);

protected:
    ~CDecodeServiceThumbnail() override = default;
    int OnDecode(CDecodeServiceParam& param) override;

private:
    int DecodeWebP(CDecodeServiceParam& param, int width, int height);
    // Wraps the picture (and the attributes, which may be null) into the
    // answer; takes both.
    int Deliver(CDecodeServiceParam& param, CImage* picture, IAttributes* attributes);

    CBasicServiceAccess* m_access;
};
