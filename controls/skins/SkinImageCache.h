#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "controls/skins/SkinImage.h"

// A skin image that keeps its premultiplied 32-bit DIB section ready, so a
// repeated alpha draw is one AlphaBlend. Any change of the pixels drops the
// section; the next alpha draw builds it again. Window thread only.
class CSkinImageCache : public CSkinImage
{
public:
    CSkinImageCache() = default;
    explicit CSkinImageCache(const CSkinImage& image) { CSkinImage::CopyFrom(image); }
    CSkinImageCache(const CSkinImageCache& other) : CSkinImage() { CSkinImage::CopyFrom(other); }
    CSkinImageCache& operator=(const CSkinImageCache& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    ~CSkinImageCache() override { m_cached.Close(); }

    bool CopyFrom(const CSkinImage& image) override;
    void Destroy() override;
    int DrawAlpha(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, int alpha) override;
    void OnChanged() override { m_cached.Close(); }

    using CSkinImage::DrawAlpha;

    // Builds the section when the image has alpha and AlphaBlend exists.
    void UpdateCache();
    HBITMAP GetCachedBitmap() const { return m_cached.Get(); }

private:
    CGdiObject<HBITMAP> m_cached;
};
