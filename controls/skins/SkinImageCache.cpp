#include "base/core/Platform.h"

#include "controls/skins/SkinImageCache.h"

#include "window/gdi/DC.h"
#include "window/platform/MsImageAPI.h"

bool CSkinImageCache::CopyFrom(const CSkinImage& image)
{
    if (&image == this)
        return true;
    Destroy();
    return CSkinImage::CopyFrom(image);
}

void CSkinImageCache::Destroy()
{
    m_cached.Close();
    CSkinImage::Destroy();
}

void CSkinImageCache::UpdateCache()
{
    m_cached.Close();
    if (GetSkinMsImageAPI().GetTable().alphaBlend == nullptr || !HasAlpha())
        return;
    if (!IsPremultiplied()) {
        SetPremultipliedFlag(true);
        Premultiply(true);
    }
    // Premultiply reports a change, which drops the cache: build it after.
    m_cached.Attach(CreateBitmap(false));
}

int CSkinImageCache::DrawAlpha(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                               int sourceWidth, int sourceHeight, int alpha)
{
    if (IsEmpty() || dc == nullptr)
        return -1;
    if (!m_cached)
        UpdateCache();
    if (m_cached && GetSkinMsImageAPI().GetTable().alphaBlend != nullptr) {
        gdi::CTempDC target(dc);
        if (target.GetLayout() != LAYOUT_RTL &&
            AlphaBlendBitmap(dc, m_cached, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                             alpha) == 0)
            return 0;
    }
    return CSkinImage::DrawAlpha(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, alpha);
}
