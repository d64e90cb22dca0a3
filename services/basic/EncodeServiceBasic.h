#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

class CBasicServiceAccess;
class CImage;

// The Basic service's encoder: writes the image it receives as a frame
// container in the format an extension names, through the codecs. JPEG
// output of a photograph carries the source's EXIF block unless the request
// says otherwise; "vqd" output copies the container or re-encodes every frame
// as PNG or JPEG.
//
// One worker serves one request on its caller's thread; the controller's
// cancel callback may run on another thread and reaches the running codec.
class CEncodeServiceBasic final : public CEncodeServiceBase
{
public:
    // Photographs below this many pixels never receive the EXIF block.
    static constexpr int64_t kExifMinimumPixels = 160000;

    CEncodeServiceBasic(IEncodeProvider* provider, CBasicServiceAccess* access);

    // The extensions this worker writes (any case, without the dot); "jfif"
    // among them, although the provider does not claim it.
    static bool IsWritableExtension(const wchar_t* extension);

protected:
    ~CEncodeServiceBasic() override = default;
    int OnEncode(CEncodeServiceParam& param) override;

private:
    int EncodeSingleFrame(CEncodeServiceParam& param, int codec);
    int WriteJpeg(CImage& image, CEncodeServiceParam& param);
    int EncodeVqd(CEncodeServiceParam& param);

    CBasicServiceAccess* m_access;
};
