#include "base/core/Platform.h"

#include "services/basic/BasicServiceAccess.h"

#include "app/settings/AppContext.h"
#include "image/color/ColorTransform.h"
#include "window/core/SystemInfo.h"

#include <icm.h>

int CBasicServiceAccess::GetOsVersion()
{
    return GetProcessSystemInfo().GetOsVersion();
}

int CBasicServiceAccess::GetShowHidden()
{
    return GetAppContext()->GetShowHidden();
}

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
