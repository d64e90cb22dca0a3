#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Reusable per-column and per-row tables for the blends and the stretch of
// CMemDC. A caller that renders many frames keeps one and passes it to every
// call, so no frame allocates; the tables only grow.
class CPixelTables
{
public:
    // Room for the column and row tables in bytes; false when memory runs out.
    bool Reserve(size_t columnBytes, size_t rowBytes);
    void* GetColumns() const { return m_columns.get(); }
    void* GetRows() const { return m_rows.get(); }

private:
    static bool Grow(std::unique_ptr<unsigned char[]>& table, size_t& capacity, size_t bytes);

    std::unique_ptr<unsigned char[]> m_columns;
    std::unique_ptr<unsigned char[]> m_rows;
    size_t m_columnCapacity = 0;
    size_t m_rowCapacity = 0;
};

// A 24-bit top-down DIB section selected into its own memory DC: GDI draws
// into it and the pixel operations below read and write its rows directly
// (3 bytes per pixel, blue, green, red; rows padded to 4 bytes).
//
// Every operation answers 0 (or null) on failure and leaves the surface empty
// or as it was; nothing throws. Surfaces follow decoded picture sizes, so all
// byte counts are computed in 64 bits and a surface of more than INT_MAX bytes
// is refused. In the blends and the stretch this surface is the destination;
// every area must lie inside its surface, or the call answers 0 and writes
// nothing. One thread at a time; the slide-show renderer uses its surfaces on
// its own thread. Owns its DC, its bitmap and its header.
class CMemDC
{
public:
    CMemDC() = default;
    virtual ~CMemDC() { Destroy(); }
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    int Create(int width, int height, bool colorManaged = false);
    // The DC is compatible with reference (the screen when null).
    int CreateCompatible(HDC reference, int width, int height, bool colorManaged = false);
    int CreateCopy(const CMemDC& source);
    // The part of rect inside source; 0 and this surface kept when none is.
    int CreateFromRect(const CMemDC& source, const RECT& rect);
    int Destroy();
    // Takes other's surface, leaving other empty.
    int TakeOver(CMemDC& other);
    // A packed DIB (header with its negative height, then the rows) in movable
    // global memory that the caller owns; null when empty or out of memory.
    HGLOBAL CopyToGlobal() const;

    bool IsValid() const { return m_bitmap.Get() != nullptr; }
    HDC GetDC() const { return m_dc.Get(); }
    operator HDC() const { return m_dc.Get(); }
    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return -m_header.biHeight; }
    int GetStride() const { return m_stride; }
    const BITMAPINFOHEADER& GetHeader() const { return m_header; }
    bool IsColorManaged() const { return m_colorManaged; }
    // Bytes per row of a 24-bit surface of that width; 64 bits so that no
    // width wraps.
    static int64_t StrideFor(int width) { return (24 * static_cast<int64_t>(width) + 31) / 32 * 4; }

    BYTE* GetRowPtr(int row) const { return m_bits + static_cast<ptrdiff_t>(row) * m_stride; }
    BYTE* GetPixelPtr(int x, int y) const { return GetRowPtr(y) + static_cast<ptrdiff_t>(x) * 3; }
    // Blue in bits 0-7, green 8-15, red 16-23, 255 in bits 24-31.
    uint32_t GetPixel(int x, int y) const
    {
        const BYTE* p = GetPixelPtr(x, y);
        return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
    }
    void SetPixel(int x, int y, uint32_t value)
    {
        BYTE* p = GetPixelPtr(x, y);
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
    }

    int BitBltFrom(const RECT& destination, const CMemDC& source, POINT sourcePoint);
    // Exchanges the two areas (three SRCINVERT blits).
    int SwapRects(const RECT& area, CMemDC& other, POINT otherPoint);

    int Flip(bool vertical);
    // Nearest pixel; the size already held answers 1 unchanged.
    int Resize(int width, int height);
    // 0, 90, 180 or 270 degrees clockwise; other angles answer 0.
    int Rotate(int angle);

    // Each pixel of areaA (in a) mixed with its counterpart in b at pointB into
    // this surface at destination: weight 255 copies a, 0 copies b, otherwise
    // (a * w + b * (255 - w)) >> 8 per channel.
    int BlendUniform(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT pointB, POINT destination,
                     int weight);
    // A wipe from b to a. With both direction components non-zero the weight
    // grows with the elliptical distance 255 * sqrt((vx/ex)^2 + (vy/ey)^2)
    // from the corner the direction names (invert turns it around); otherwise
    // linearly along the one axis the direction names, min(v * 255 / e, 255).
    // v is the column (row) plus the offset, never below 0; an extent of 0 or
    // less gives the axis its full weight.
    int BlendGradient(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                      POINT destination, POINT direction, SIZE extent, bool invert,
                      CPixelTables* tables = nullptr);
    // Nearest-neighbour copy of sourceArea of a into destinationArea.
    int StretchNearest(const CMemDC& a, const RECT& destinationArea, const RECT& sourceArea,
                       CPixelTables* tables = nullptr);

protected:
    bool Contains(const RECT& area) const;

private:
    // Builds header and bitmap of that size in a DC compatible with reference.
    int Build(HDC reference, int width, int height, bool colorManaged);
    int BlendLinear(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                    POINT destination, POINT direction, SIZE extent, CPixelTables& tables);
    int BlendElliptical(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                        POINT destination, POINT direction, SIZE extent, bool invert, CPixelTables& tables);

    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    BYTE* m_bits = nullptr;
    BITMAPINFOHEADER m_header{};
    int m_stride = 0;
    bool m_colorManaged = false;
};
