#include "base/core/Platform.h"

#include "window/drawing/MemDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr int kTile = 64;

// A mix of one pixel; the end weights copy exactly and the rest divides by a
// shift, as the transitions have always drawn.
inline void MixPixel(BYTE* out, const BYTE* a, const BYTE* b, int weight)
{
    if (weight <= 0) {
        out[0] = b[0];
        out[1] = b[1];
        out[2] = b[2];
    } else if (weight >= 255) {
        out[0] = a[0];
        out[1] = a[1];
        out[2] = a[2];
    } else {
        const int rest = 255 - weight;
        out[0] = static_cast<BYTE>((a[0] * weight + b[0] * rest) >> 8);
        out[1] = static_cast<BYTE>((a[1] * weight + b[1] * rest) >> 8);
        out[2] = static_cast<BYTE>((a[2] * weight + b[2] * rest) >> 8);
    }
}

inline bool IsEmptyArea(const RECT& area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

// The area of that size at point, as a rectangle.
inline RECT AreaAt(POINT point, const RECT& size)
{
    return RECT{point.x, point.y, point.x + (size.right - size.left), point.y + (size.bottom - size.top)};
}

} // namespace

bool CPixelTables::Grow(std::unique_ptr<unsigned char[]>& table, size_t& capacity, size_t bytes)
{
    if (bytes <= capacity && table)
        return true;
    std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[bytes == 0 ? 1 : bytes]);
    if (!grown)
        return false;
    table = std::move(grown);
    capacity = bytes;
    return true;
}

bool CPixelTables::Reserve(size_t columnBytes, size_t rowBytes)
{
    return Grow(m_columns, m_columnCapacity, columnBytes) && Grow(m_rows, m_rowCapacity, rowBytes);
}

int CMemDC::Build(HDC reference, int width, int height, bool colorManaged)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int64_t stride = StrideFor(width);
    const int64_t bytes = stride * height;
    // GDI and the packed DIB keep these sizes in 32-bit fields.
    if (bytes > INT_MAX)
        return 0;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bytes);

    CMemoryDC dc(CreateCompatibleDC(reference));
    if (!dc)
        return 0;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&header),
                                                DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr)
        return 0;
    if (colorManaged)
        SetICMMode(dc, ICM_ON);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    if (colorManaged)
        SetICMMode(dc, ICM_OFF);
    if (previous == nullptr || previous == HGDI_ERROR)
        return 0;

    Destroy();
    m_dc = std::move(dc);
    m_bitmap = std::move(bitmap);
    m_previousBitmap = previous;
    m_bits = static_cast<BYTE*>(bits);
    m_header = header;
    m_stride = static_cast<int>(stride);
    m_colorManaged = colorManaged;
    return 1;
}

int CMemDC::Create(int width, int height, bool colorManaged)
{
    return Build(nullptr, width, height, colorManaged);
}

int CMemDC::CreateCompatible(HDC reference, int width, int height, bool colorManaged)
{
    return Build(reference, width, height, colorManaged);
}

int CMemDC::CreateCopy(const CMemDC& source)
{
    if (!source.IsValid() || &source == this)
        return 0;
    CMemDC copy;
    if (!copy.Build(source.GetDC(), source.GetWidth(), source.GetHeight(), false))
        return 0;
    GdiFlush();
    std::memcpy(copy.m_bits, source.m_bits, static_cast<size_t>(source.m_stride) * source.GetHeight());
    return TakeOver(copy);
}

int CMemDC::CreateFromRect(const CMemDC& source, const RECT& rect)
{
    if (!source.IsValid() || &source == this)
        return 0;
    RECT bounds{0, 0, source.GetWidth(), source.GetHeight()};
    RECT part{};
    if (!IntersectRect(&part, &bounds, &rect))
        return 0;
    CMemDC copy;
    if (!copy.Build(source.GetDC(), part.right - part.left, part.bottom - part.top, false))
        return 0;
    if (!BitBlt(copy.GetDC(), 0, 0, part.right - part.left, part.bottom - part.top, source.GetDC(), part.left,
                part.top, SRCCOPY))
        return 0;
    GdiFlush();
    return TakeOver(copy);
}

int CMemDC::Destroy()
{
    // The bitmap leaves the DC before either is deleted.
    if (m_dc && m_previousBitmap != nullptr)
        SelectObject(m_dc, m_previousBitmap);
    m_previousBitmap = nullptr;
    m_dc.Close();
    m_bitmap.Close();
    m_bits = nullptr;
    m_header = BITMAPINFOHEADER{};
    m_stride = 0;
    m_colorManaged = false;
    return 1;
}

int CMemDC::TakeOver(CMemDC& other)
{
    if (&other == this)
        return 1;
    Destroy();
    if (!other.IsValid())
        return 1;
    m_dc = std::move(other.m_dc);
    m_bitmap = std::move(other.m_bitmap);
    m_previousBitmap = other.m_previousBitmap;
    m_bits = other.m_bits;
    m_header = other.m_header;
    m_stride = other.m_stride;
    m_colorManaged = other.m_colorManaged;
    other.m_previousBitmap = nullptr;
    other.m_bits = nullptr;
    other.m_header = BITMAPINFOHEADER{};
    other.m_stride = 0;
    other.m_colorManaged = false;
    return 1;
}

HGLOBAL CMemDC::CopyToGlobal() const
{
    if (!IsValid())
        return nullptr;
    const size_t pixels = static_cast<size_t>(m_stride) * static_cast<size_t>(GetHeight());
    CGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + pixels));
    if (!block)
        return nullptr;
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    if (data == nullptr)
        return nullptr;
    GdiFlush();
    std::memcpy(data, &m_header, sizeof(BITMAPINFOHEADER));
    std::memcpy(data + sizeof(BITMAPINFOHEADER), m_bits, pixels);
    GlobalUnlock(block);
    return block.Detach();
}

bool CMemDC::Contains(const RECT& area) const
{
    return IsValid() && area.left >= 0 && area.top >= 0 && area.right <= GetWidth() &&
           area.bottom <= GetHeight() && area.left <= area.right && area.top <= area.bottom;
}

int CMemDC::BitBltFrom(const RECT& destination, const CMemDC& source, POINT sourcePoint)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    BitBlt(m_dc, destination.left, destination.top, destination.right - destination.left,
           destination.bottom - destination.top, source.GetDC(), sourcePoint.x, sourcePoint.y, SRCCOPY);
    return 1;
}

int CMemDC::SwapRects(const RECT& area, CMemDC& other, POINT otherPoint)
{
    if (!IsValid() || !other.IsValid())
        return 0;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    BitBlt(m_dc, area.left, area.top, width, height, other.GetDC(), otherPoint.x, otherPoint.y, SRCINVERT);
    BitBlt(other.GetDC(), otherPoint.x, otherPoint.y, width, height, m_dc, area.left, area.top, SRCINVERT);
    BitBlt(m_dc, area.left, area.top, width, height, other.GetDC(), otherPoint.x, otherPoint.y, SRCINVERT);
    return 1;
}

int CMemDC::Flip(bool vertical)
{
    CMemDC result;
    if (!IsValid() || !result.CreateCopy(*this))
        return 0;
    GdiFlush();
    const int width = GetWidth();
    const int height = GetHeight();
    for (int y = 0; y < height; ++y) {
        if (vertical) {
            std::memcpy(result.GetRowPtr(y), GetRowPtr(height - 1 - y), static_cast<size_t>(width) * 3);
            continue;
        }
        const BYTE* source = GetRowPtr(y);
        BYTE* target = result.GetPixelPtr(width - 1, y);
        for (int x = 0; x < width; ++x, source += 3, target -= 3) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    result.m_colorManaged = m_colorManaged;
    return TakeOver(result);
}

int CMemDC::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || !IsValid())
        return 0;
    const int sourceWidth = GetWidth();
    const int sourceHeight = GetHeight();
    if (width == sourceWidth && height == sourceHeight)
        return 1;
    CMemDC result;
    if (!result.Build(m_dc, width, height, m_colorManaged))
        return 0;
    GdiFlush();
    const float xRatio = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float yRatio = static_cast<float>(sourceHeight) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The single-precision ratio can land one past the last row or column.
        const int sourceY = std::min(static_cast<int>(yRatio * static_cast<float>(y)), sourceHeight - 1);
        const BYTE* sourceRow = GetRowPtr(sourceY);
        BYTE* target = result.GetRowPtr(y);
        for (int x = 0; x < width; ++x, target += 3) {
            const int sourceX = std::min(static_cast<int>(xRatio * static_cast<float>(x)), sourceWidth - 1);
            const BYTE* source = sourceRow + static_cast<ptrdiff_t>(sourceX) * 3;
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    return TakeOver(result);
}

int CMemDC::Rotate(int angle)
{
    if (angle == 0)
        return 1;
    if ((angle != 90 && angle != 180 && angle != 270) || !IsValid())
        return 0;
    const int width = GetWidth();
    const int height = GetHeight();
    CMemDC result;
    const bool quarter = angle != 180;
    if (!result.Build(m_dc, quarter ? height : width, quarter ? width : height, m_colorManaged))
        return 0;
    GdiFlush();
    if (!quarter) {
        for (int y = 0; y < height; ++y) {
            const BYTE* source = GetRowPtr(y);
            BYTE* target = result.GetPixelPtr(width - 1, height - 1 - y);
            for (int x = 0; x < width; ++x, source += 3, target -= 3) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
            }
        }
        return TakeOver(result);
    }
    // Walked in tiles of the source so that both sides stay in cache; the
    // result does not depend on the tiling.
    const bool clockwise = angle == 90;
    for (int tileY = 0; tileY < height; tileY += kTile) {
        const int endY = std::min(tileY + kTile, height);
        for (int tileX = 0; tileX < width; tileX += kTile) {
            const int endX = std::min(tileX + kTile, width);
            for (int y = tileY; y < endY; ++y) {
                const BYTE* source = GetPixelPtr(tileX, y);
                // Source (x, y) lands at (H - 1 - y, x) clockwise and at
                // (y, W - 1 - x) counter-clockwise.
                for (int x = tileX; x < endX; ++x, source += 3) {
                    BYTE* target = clockwise ? result.GetPixelPtr(height - 1 - y, x)
                                             : result.GetPixelPtr(y, width - 1 - x);
                    target[0] = source[0];
                    target[1] = source[1];
                    target[2] = source[2];
                }
            }
        }
    }
    return TakeOver(result);
}

int CMemDC::BlendUniform(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT pointB, POINT destination,
                         int weight)
{
    if (IsEmptyArea(areaA) || !a.Contains(areaA) || !b.Contains(AreaAt(pointB, areaA)) ||
        !Contains(AreaAt(destination, areaA)))
        return 0;
    GdiFlush();
    const int width = areaA.right - areaA.left;
    const int height = areaA.bottom - areaA.top;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const BYTE* pa = a.GetPixelPtr(areaA.left, areaA.top + y);
        const BYTE* pb = b.GetPixelPtr(pointB.x, pointB.y + y);
        BYTE* out = GetPixelPtr(destination.x, destination.y + y);
        if (weight <= 0) {
            std::memmove(out, pb, rowBytes);
        } else if (weight >= 255) {
            std::memmove(out, pa, rowBytes);
        } else {
            const int rest = 255 - weight;
            for (size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<BYTE>((pa[i] * weight + pb[i] * rest) >> 8);
        }
    }
    return 1;
}

int CMemDC::BlendGradient(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                          POINT destination, POINT direction, SIZE extent, bool invert, CPixelTables* tables)
{
    if (IsEmptyArea(areaA) || !a.Contains(areaA) || !b.Contains(AreaAt(pointB, areaA)) ||
        !Contains(AreaAt(destination, areaA)))
        return 0;
    CPixelTables own;
    CPixelTables& use = tables != nullptr ? *tables : own;
    if (direction.x != 0 && direction.y != 0)
        return BlendElliptical(a, b, areaA, offset, pointB, destination, direction, extent, invert, use);
    return BlendLinear(a, b, areaA, offset, pointB, destination, direction, extent, use);
}

namespace {

// min(v * 255 / extent, 255) with v held at 0 or above; an axis without
// extent is at its end.
BYTE LinearWeight(int64_t v, int extent)
{
    if (extent <= 0)
        return 255;
    if (v <= 0)
        return 0;
    return static_cast<BYTE>(std::min<int64_t>(v * 255 / extent, 255));
}

void FillLinear(BYTE* table, int count, int direction, int offset, int extent)
{
    for (int i = 0; i < count; ++i) {
        const BYTE weight = direction == 0 ? 0 : LinearWeight(static_cast<int64_t>(i) + offset, extent);
        table[direction < 0 ? count - 1 - i : i] = weight;
    }
}

// The squared share of the axis, scaled so that 255 is its full weight:
// v^2 * 255^2 / extent^2. The square of the extent is taken in 64 bits: it
// does not fit in 32 above 46340.
void FillElliptical(float* table, int count, int direction, int offset, int extent, bool invert)
{
    const float extentSquared = static_cast<float>(static_cast<int64_t>(extent) * extent);
    for (int i = 0; i < count; ++i) {
        float value = 0.0f;
        if (direction != 0) {
            if (extent <= 0) {
                // The axis is at its end: distance 255 without invert, 0 with it.
                value = invert ? 0.0f : 65025.0f;
            } else {
                int64_t v =
                    invert ? static_cast<int64_t>(extent) - offset - i : static_cast<int64_t>(i) + offset;
                if (v < 0)
                    v = 0;
                const float fv = static_cast<float>(v);
                value = fv * fv * 65025.0f / extentSquared;
            }
        }
        table[direction < 0 ? count - 1 - i : i] = value;
    }
}

} // namespace

int CMemDC::BlendLinear(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                        POINT destination, POINT direction, SIZE extent, CPixelTables& tables)
{
    const int width = areaA.right - areaA.left;
    const int height = areaA.bottom - areaA.top;
    if (!tables.Reserve(static_cast<size_t>(width), static_cast<size_t>(height)))
        return 0;
    BYTE* columns = static_cast<BYTE*>(tables.GetColumns());
    BYTE* rows = static_cast<BYTE*>(tables.GetRows());
    FillLinear(columns, width, direction.x, offset.x, extent.cx);
    FillLinear(rows, height, direction.y, offset.y, extent.cy);
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        const BYTE* pa = a.GetPixelPtr(areaA.left, areaA.top + y);
        const BYTE* pb = b.GetPixelPtr(pointB.x, pointB.y + y);
        BYTE* out = GetPixelPtr(destination.x, destination.y + y);
        const int rowWeight = rows[y];
        for (int x = 0; x < width; ++x, pa += 3, pb += 3, out += 3)
            MixPixel(out, pa, pb, columns[x] + rowWeight);
    }
    return 1;
}

int CMemDC::BlendElliptical(const CMemDC& a, const CMemDC& b, const RECT& areaA, POINT offset, POINT pointB,
                            POINT destination, POINT direction, SIZE extent, bool invert,
                            CPixelTables& tables)
{
    const int width = areaA.right - areaA.left;
    const int height = areaA.bottom - areaA.top;
    if (!tables.Reserve(static_cast<size_t>(width) * sizeof(float),
                        static_cast<size_t>(height) * sizeof(float)))
        return 0;
    float* columns = static_cast<float*>(tables.GetColumns());
    float* rows = static_cast<float*>(tables.GetRows());
    FillElliptical(columns, width, direction.x, offset.x, extent.cx, invert);
    FillElliptical(rows, height, direction.y, offset.y, extent.cy, invert);
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        const BYTE* pa = a.GetPixelPtr(areaA.left, areaA.top + y);
        const BYTE* pb = b.GetPixelPtr(pointB.x, pointB.y + y);
        BYTE* out = GetPixelPtr(destination.x, destination.y + y);
        const float rowValue = rows[y];
        for (int x = 0; x < width; ++x, pa += 3, pb += 3, out += 3) {
            const float sum = columns[x] + rowValue;
            const double distance = std::sqrt(static_cast<double>(sum));
            // Distances past 255 (and any huge value) saturate before the cast.
            const int length = distance < 256.0 ? static_cast<int>(distance) : 256;
            int weight;
            if (invert)
                weight = length < 256 ? 255 - length : 0;
            else
                weight = length < 256 ? length : 255;
            MixPixel(out, pa, pb, weight);
        }
    }
    return 1;
}

int CMemDC::StretchNearest(const CMemDC& a, const RECT& destinationArea, const RECT& sourceArea,
                           CPixelTables* tables)
{
    if (IsEmptyArea(destinationArea) || IsEmptyArea(sourceArea) || !Contains(destinationArea) ||
        !a.Contains(sourceArea))
        return 0;
    const int width = destinationArea.right - destinationArea.left;
    const int height = destinationArea.bottom - destinationArea.top;
    const int sourceWidth = sourceArea.right - sourceArea.left;
    const int sourceHeight = sourceArea.bottom - sourceArea.top;
    CPixelTables own;
    CPixelTables& use = tables != nullptr ? *tables : own;
    if (!use.Reserve((static_cast<size_t>(width) + 1) * sizeof(int),
                     (static_cast<size_t>(height) + 1) * sizeof(int)))
        return 0;
    int* columns = static_cast<int*>(use.GetColumns());
    int* rows = static_cast<int*>(use.GetRows());
    for (int k = 0; k <= width; ++k) {
        const int64_t column = static_cast<int64_t>(k) * sourceWidth / width;
        columns[k] = (static_cast<int>(std::min<int64_t>(column, sourceWidth - 1)) + sourceArea.left) * 3;
    }
    for (int j = 0; j <= height; ++j) {
        const int64_t row = static_cast<int64_t>(j) * sourceHeight / height;
        rows[j] = static_cast<int>(std::min<int64_t>(row, sourceHeight - 1)) + sourceArea.top;
    }
    GdiFlush();
    for (int j = 0; j < height; ++j) {
        const BYTE* sourceRow = a.GetRowPtr(rows[j]);
        BYTE* out = GetPixelPtr(destinationArea.left, destinationArea.top + j);
        for (int k = 0; k < width; ++k, out += 3) {
            const BYTE* source = sourceRow + columns[k];
            out[0] = source[0];
            out[1] = source[1];
            out[2] = source[2];
        }
    }
    return 1;
}
