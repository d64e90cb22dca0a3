#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

class CBasicServiceAccess;
class CImage;

// The Basic service's decoder: picks the codec by the request's extension,
// decodes, and for JPEG files applies the EXIF resolution and orientation,
// keeps the EXIF block and builds the attribute set; on request it converts
// JPEG and PNG pictures through their embedded colour profile. Data that the
// codec cannot read as its format is answered -25, with the format its bytes
// really have recorded in the update record.
//
// One worker serves one request on its caller's thread; the controller's
// cancel callback may run on another thread and reaches the running codec.
class CDecodeServiceBasic final : public CDecodeServiceBase
{
public:
    CDecodeServiceBasic(IDecodeProvider* provider, CBasicServiceAccess* access);

    // The extensions this worker decodes (lower case, without the dot).
    static bool IsSupportedExtension(const wchar_t* extension);

protected:
    ~CDecodeServiceBasic() override = default;
    int OnDecode(CDecodeServiceParam& param) override;

private:
    int DecodeWithCodec(CDecodeServiceParam& param, const wchar_t* extension, IImage** image);
    int DecodeJpeg(CDecodeServiceParam& param, IImage** image);
    int DecodePng(CDecodeServiceParam& param, IImage** image);
    int DecodeVqd(CDecodeServiceParam& param, IImage** image);
    // Runs the codec on the request's data with the cancel callback set.
    int RunCodec(CImage& codec, CDecodeServiceParam& param, uint32_t flags);

    CBasicServiceAccess* m_access;
};
