#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

class CBasicServiceAccess;

// Quick reduced images of JPEG files: the thumbnail embedded in the EXIF
// block when a small one (at most 160 by 160) is asked for, otherwise the
// codec's reduced-scale decoding at no less than 96 pixels a side. Both are
// turned upright by the file's EXIF orientation when the service says so.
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

    CDecodeServiceThumbnail(IDecodeProvider* provider, CBasicServiceAccess* access);

protected:
    ~CDecodeServiceThumbnail() override = default;
    int OnDecode(CDecodeServiceParam& param) override;

private:
    CBasicServiceAccess* m_access;
};
