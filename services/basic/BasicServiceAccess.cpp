#include "base/core/Platform.h"

#include "services/basic/BasicServiceAccess.h"

#include "image/color/ColorTransform.h"

#include <icm.h>

bool CBasicServiceAccess::ApplyColorProfile(CImage& image, const void* profile, uint32_t size)
{
    CColorTransform transform;
    return transform.CreateFromProfile(profile, size, INTENT_PERCEPTUAL) && transform.Apply(&image);
}

CBasicServiceAccess& CBasicServiceAccess::GetDefault()
{
    static CBasicServiceAccess access;
    return access;
}
