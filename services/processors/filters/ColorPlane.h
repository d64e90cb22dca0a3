#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CImage;

// An image's colours with alpha as BGRA words in one flat block, row 0 the
// bottom row as in CImage, so neighbourhood loops read by index instead of
// through the pixel access of each depth.
class CColorPlane
{
public:
    CColorPlane() = default;
    CColorPlane(const CColorPlane&) = delete;
    CColorPlane& operator=(const CColorPlane&) = delete;

    // False when the image has no pixels or the block cannot be allocated.
    bool Read(const CImage& image);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t At(int x, int row) const { return m_pixels[static_cast<size_t>(row) * m_width + x]; }
    const uint32_t* GetRow(int row) const { return m_pixels.get() + static_cast<size_t>(row) * m_width; }

    // Writes one colour through the image's depth: 24 and 32 bits by bytes
    // (alpha only when asked), palette images take the nearest entry.
    static void Write(CImage& image, int x, int row, uint32_t color, bool withAlpha);

private:
    std::unique_ptr<uint32_t[]> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
