#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ResampleKernels.h"
#include "image/data/SharedBuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include <emmintrin.h>

namespace {

enum class Method
{
    Nearest,
    Bicubic,
    Bilinear,
    Area,
    Box,
};

// Floating-point weights that sum to 1 can land just below it; without this
// a flat colour would come out one level darker after truncation.
constexpr float kRoundingTolerance = 1.0f / 1024;

template <typename T> std::unique_ptr<T[]> AllocateArray(size_t count)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

inline uint32_t ToByte(float value)
{
    value += kRoundingTolerance;
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<uint32_t>(value);
}

Method ChooseMethod(int mode, int64_t sourceWidth, int64_t sourceHeight, int64_t width, int64_t height,
                    int bits)
{
    const bool palette = bits < 24;
    if (mode == 1)
        return Method::Nearest;
    if (mode == 4 && sourceWidth >= 3 * width && sourceHeight >= 3 * height)
        return Method::Box;
    if (mode == 5 && !((width < sourceWidth && height < sourceHeight && !palette) || bits == 32))
        return Method::Bicubic;
    if (mode == 2)
        return Method::Bicubic;
    if (sourceWidth >= 4 * width && sourceHeight >= 4 * height)
        return Method::Box;
    if (width < sourceWidth && height < sourceHeight && !palette)
        return Method::Area;
    return Method::Bilinear;
}

// Results of the resamplers that go through colour values: palette sources
// widen to 24 bits, or 32 when they have a transparent index, unless asked to
// keep their depth. 24- and 32-bit sources always keep theirs.
int ResultBitCount(const CImage& source, uint32_t flags)
{
    const int bits = source.GetBitCount();
    if (bits >= 24 || (flags & CImage::kResampleKeepBitCount) != 0)
        return bits;
    return source.HasTransparency() ? 32 : 24;
}

ResampleTarget WholeTarget(CImage& result)
{
    ResampleTarget target;
    target.width = result.GetWidth();
    target.height = result.GetHeight();
    target.windowWidth = target.width;
    target.windowHeight = target.height;
    target.bitCount = result.GetBitCount();
    target.bits = result.GetBits();
    target.stride = static_cast<ptrdiff_t>(result.GetStride());
    return target;
}

ResampleSource WholeSource(const CImage& source)
{
    ResampleSource whole;
    whole.image = &source;
    whole.width = source.GetWidth();
    whole.height = source.GetHeight();
    return whole;
}

// ---- Nearest neighbour -----------------------------------------------------

template <int kBytes> bool CopyNearest(const CImage& source, CImage& result, const int* columns)
{
    const int64_t sourceHeight = source.GetHeight();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        const BYTE* from = source.GetRow(static_cast<int>(i * sourceHeight / height));
        BYTE* to = result.GetRow(i);
        for (int j = 0; j < width; ++j, to += kBytes)
            std::memcpy(to, from + static_cast<size_t>(columns[j]) * kBytes, kBytes);
    }
    return true;
}

bool ResampleNearest(const CImage& source, CImage& result)
{
    const int64_t sourceWidth = source.GetWidth();
    const int64_t sourceHeight = source.GetHeight();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    // floor(j * (W / w)) in exact integer arithmetic, so no column drifts by
    // one on large images.
    std::unique_ptr<int[]> columns = AllocateArray<int>(static_cast<size_t>(width));
    if (!columns)
        return false;
    for (int j = 0; j < width; ++j)
        columns[j] = static_cast<int>(j * sourceWidth / width);

    if (source.GetBitCount() == 24)
        return CopyNearest<3>(source, result, columns.get());
    if (source.GetBitCount() == 32)
        return CopyNearest<4>(source, result, columns.get());

    const bool withAlpha = source.HasTransparency();
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        const int row = static_cast<int>(i * sourceHeight / height);
        for (int j = 0; j < width; ++j)
            result.SetPixelColorChecked(j, i, source.GetPixelColorChecked(columns[j], row, withAlpha),
                                        withAlpha);
    }
    return true;
}

// ---- Bicubic B-spline ------------------------------------------------------

struct CubicStep
{
    int index[4]; // clamped source columns (rows)
    float weight[4];
};

CubicStep CubicPosition(int j, float scale, int sourceSize)
{
    const float position = static_cast<float>(j) * scale - 0.5f;
    const float whole = std::floor(position);
    const float fraction = position - whole;
    const int base = static_cast<int>(whole);
    CubicStep step;
    for (int k = 0; k < 4; ++k) {
        step.index[k] = std::clamp(base - 1 + k, 0, sourceSize - 1);
        // B(f + 1), B(f), B(f - 1), B(f - 2); the kernel is even, so this is
        // also B(-1 - f) ... B(2 - f) down the rows.
        step.weight[k] = InterpolationKernel(3, fraction + 1.0f - static_cast<float>(k));
    }
    return step;
}

// Bicubic is separable: every result pixel is the row weights applied to the
// column-filtered values of four source rows, and those values depend only on
// the source row and the result column. Each source row is filtered across
// once into one of four slots (a row's four taps are consecutive rows, so
// row & 3 never collides within one result row) and reused by every result
// row that needs it. The arithmetic is the 4 x 4 form's, in the same order
// and precision, so the bytes are the same.
struct BicubicScratch
{
    __m128* weights = nullptr;  // per result column, its four weights each in four lanes
    float* sourceRow = nullptr; // one source row as floats, plus one spare
    float* slots[4] = {};       // filtered rows: width * bytes floats, plus one spare
    int slotRow[4] = {-1, -1, -1, -1};
};

bool ReserveBicubic(CSharedBufferHolder& holder, int sourceWidth, int width, int bytes,
                    BicubicScratch& scratch)
{
    // Spare floats let a three-channel pixel move as four lanes.
    const uint64_t sourceFloats = static_cast<uint64_t>(sourceWidth) * bytes + 4;
    const uint64_t rowFloats = static_cast<uint64_t>(width) * bytes + 4;
    const uint64_t weightFloats = static_cast<uint64_t>(width) * 16;
    const uint64_t size = (weightFloats + sourceFloats + 4 * rowFloats) * sizeof(float) + 16;
    if (size > UINT32_MAX)
        return false;
    uint8_t* data = holder.EnsureSize(static_cast<uint32_t>(size));
    if (!data)
        return false;
    float* at = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(data) + 15) & ~uintptr_t{15});
    scratch.weights = reinterpret_cast<__m128*>(at);
    at += weightFloats;
    scratch.sourceRow = at;
    at += sourceFloats;
    for (float*& slot : scratch.slots) {
        slot = at;
        at += rowFloats;
    }
    return true;
}

template <int kBytes>
void FilterAcross(const BYTE* line, int sourceWidth, const CubicStep* columns, const __m128* weights,
                  int width, float* source, float* out)
{
    const int count = sourceWidth * kBytes;
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        _mm_storeu_ps(source + x, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
        _mm_storeu_ps(source + x + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
        _mm_storeu_ps(source + x + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
        _mm_storeu_ps(source + x + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
    }
    for (; x < count; ++x)
        source[x] = static_cast<float>(line[x]);
    source[count] = 0.0f;
    for (int j = 0; j < width; ++j, out += kBytes, weights += 4) {
        const CubicStep& column = columns[j];
        // Lanes past kBytes belong to the next pixel and are overwritten by it.
        __m128 across = _mm_setzero_ps();
        for (int k = 0; k < 4; ++k) {
            const __m128 pixel = _mm_loadu_ps(source + static_cast<size_t>(column.index[k]) * kBytes);
            across = _mm_add_ps(across, _mm_mul_ps(weights[k], pixel));
        }
        _mm_storeu_ps(out, across);
    }
}

// ToByte on four lanes: max and min leave what the comparisons there pass.
inline __m128i ToBytes(__m128 value)
{
    value = _mm_add_ps(value, _mm_set1_ps(kRoundingTolerance));
    value = _mm_min_ps(_mm_max_ps(value, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    return _mm_cvttps_epi32(value);
}

template <int kBytes>
bool BicubicRows(const CImage& source, CImage& result, const CubicStep* columns, float scaleY,
                 CSharedBufferHolder* holder)
{
    const int sourceWidth = source.GetWidth();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    CSharedBufferHolder own;
    BicubicScratch scratch;
    if (!ReserveBicubic(holder ? *holder : own, sourceWidth, width, kBytes, scratch))
        return false;
    for (int j = 0; j < width; ++j) {
        for (int k = 0; k < 4; ++k)
            scratch.weights[4 * j + k] = _mm_set1_ps(columns[j].weight[k]);
    }
    const int values = width * kBytes;
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        const CubicStep row = CubicPosition(i, scaleY, source.GetHeight());
        const float* lines[4];
        for (int l = 0; l < 4; ++l) {
            const int slot = row.index[l] & 3;
            if (scratch.slotRow[slot] != row.index[l]) {
                FilterAcross<kBytes>(source.GetRow(row.index[l]), sourceWidth, columns, scratch.weights,
                                     width, scratch.sourceRow, scratch.slots[slot]);
                scratch.slotRow[slot] = row.index[l];
            }
            lines[l] = scratch.slots[slot];
        }
        BYTE* to = result.GetRow(i);
        int v = 0;
        for (; v + 4 <= values; v += 4) {
            __m128 sum = _mm_setzero_ps();
            for (int l = 0; l < 4; ++l)
                sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(row.weight[l]), _mm_loadu_ps(lines[l] + v)));
            const __m128i words = _mm_packs_epi32(ToBytes(sum), _mm_setzero_si128());
            const uint32_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
            std::memcpy(to + v, &bytes, 4);
        }
        for (; v < values; ++v) {
            float sum = 0.0f;
            for (int l = 0; l < 4; ++l)
                sum += row.weight[l] * lines[l][v];
            to[v] = static_cast<BYTE>(ToByte(sum));
        }
    }
    return true;
}

bool ResampleBicubic(const CImage& source, CImage& result, CSharedBufferHolder* holder)
{
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    const float scaleX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    std::unique_ptr<CubicStep[]> columns = AllocateArray<CubicStep>(static_cast<size_t>(width));
    if (!columns)
        return false;
    for (int j = 0; j < width; ++j)
        columns[j] = CubicPosition(j, scaleX, sourceWidth);

    const int bits = source.GetBitCount();
    if (bits == 24)
        return BicubicRows<3>(source, result, columns.get(), scaleY, holder);
    if (bits == 32)
        return BicubicRows<4>(source, result, columns.get(), scaleY, holder);

    const bool withAlpha = source.HasTransparency();
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        const CubicStep row = CubicPosition(i, scaleY, sourceHeight);
        for (int j = 0; j < width; ++j) {
            const CubicStep& column = columns[j];
            float sums[4] = {0, 0, 0, 0};
            for (int l = 0; l < 4; ++l) {
                for (int k = 0; k < 4; ++k) {
                    const uint32_t color =
                        source.GetPixelColorChecked(column.index[k], row.index[l], withAlpha);
                    const float weight = column.weight[k] * row.weight[l];
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += weight * static_cast<float>((color >> (8 * channel)) & 0xFF);
                }
            }
            const uint32_t color =
                ToByte(sums[0]) | (ToByte(sums[1]) << 8) | (ToByte(sums[2]) << 16) | (ToByte(sums[3]) << 24);
            result.SetPixelColorChecked(j, i, color, withAlpha);
        }
    }
    return true;
}

// ---- Colour-value variants for palette sources -----------------------------

bool ResampleBilinearColors(const CImage& source, CImage& result)
{
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    const float scaleX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    const bool withAlpha = source.HasTransparency();
    constexpr int kClamp = 5;
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        const float y = static_cast<float>(i) * scaleY;
        const int y0 = static_cast<int>(y);
        const float fy = y - static_cast<float>(y0);
        for (int j = 0; j < width; ++j) {
            const float x = static_cast<float>(j) * scaleX;
            const int x0 = static_cast<int>(x);
            const float fx = x - static_cast<float>(x0);
            const float fxy = fx * fy;
            const float weights[4] = {1.0f - fx - fy + fxy, fx - fxy, fy - fxy, fxy};
            uint32_t taps[4];
            taps[0] = source.GetPixelColorWithOverflow(x0, y0, kClamp);
            taps[1] = source.GetPixelColorWithOverflow(x0 + 1, y0, kClamp);
            taps[2] = source.GetPixelColorWithOverflow(x0, y0 + 1, kClamp);
            taps[3] = source.GetPixelColorWithOverflow(x0 + 1, y0 + 1, kClamp);
            float sums[4] = {0, 0, 0, 0};
            for (int t = 0; t < 4; ++t) {
                for (int channel = 0; channel < 4; ++channel)
                    sums[channel] += weights[t] * static_cast<float>((taps[t] >> (8 * channel)) & 0xFF);
            }
            uint32_t color = ToByte(sums[0]) | (ToByte(sums[1]) << 8) | (ToByte(sums[2]) << 16);
            if (withAlpha)
                color |= ToByte(sums[3]) << 24;
            result.SetPixelColorChecked(j, i, color, withAlpha);
        }
    }
    return true;
}

bool ResampleBoxColors(const CImage& source, CImage& result)
{
    const int64_t sourceWidth = source.GetWidth();
    const int64_t sourceHeight = source.GetHeight();
    const int width = result.GetWidth();
    const int height = result.GetHeight();
    if (width > sourceWidth || height > sourceHeight)
        return false;
    // Source column x belongs to result column floor(x * w / W), row y to
    // result row floor(y * h / H).
    std::unique_ptr<int[]> columnOf = AllocateArray<int>(static_cast<size_t>(sourceWidth));
    std::unique_ptr<uint64_t[]> sums = AllocateArray<uint64_t>(static_cast<size_t>(width) * 5);
    if (!columnOf || !sums)
        return false;
    for (int64_t x = 0; x < sourceWidth; ++x)
        columnOf[x] = static_cast<int>(x * width / sourceWidth);

    const bool withAlpha = source.HasTransparency();
    int64_t y = 0;
    for (int i = 0; i < height; ++i) {
        if (source.IsCancelled())
            return false;
        std::fill(sums.get(), sums.get() + static_cast<size_t>(width) * 5, 0);
        for (; y < sourceHeight && y * height / sourceHeight == i; ++y) {
            for (int64_t x = 0; x < sourceWidth; ++x) {
                const uint32_t color =
                    source.GetPixelColorChecked(static_cast<int>(x), static_cast<int>(y), withAlpha);
                uint64_t* sum = sums.get() + static_cast<size_t>(columnOf[x]) * 5;
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += (color >> (8 * channel)) & 0xFF;
                ++sum[4];
            }
        }
        for (int j = 0; j < width; ++j) {
            const uint64_t* sum = sums.get() + static_cast<size_t>(j) * 5;
            uint32_t color = 0;
            for (int channel = 0; channel < 4; ++channel)
                color |= static_cast<uint32_t>(sum[channel] / sum[4]) << (8 * channel);
            result.SetPixelColorChecked(j, i, color, withAlpha);
        }
    }
    return true;
}

// A side computed for a fitted box: truncated, never 0 (a very thin image
// fitted into a box would otherwise get no rows at all) and never beyond int.
int FittedSide(double value)
{
    if (!(value >= 1.0))
        return 1;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

bool CImage::Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarging,
                    CImage* destination, CSharedBufferHolder* scratch)
{
    if (!m_dib || width < 0 || height < 0 || (width == 0 && height == 0))
        return false;
    if ((width == 0 || height == 0) && !keepAspect)
        return false;
    const int sourceWidth = m_header.biWidth;
    const int sourceHeight = m_header.biHeight;
    if ((width == sourceWidth && height == sourceHeight) ||
        (width >= sourceWidth && height >= sourceHeight && !allowEnlarging)) {
        return destination != nullptr ? destination->Copy(*this, true, true) : true;
    }
    if (!keepAspect)
        return Resample(width, height, mode, 0, destination, scratch);

    const double w = width;
    const double h = height;
    const double sw = sourceWidth;
    const double sh = sourceHeight;
    if (width == 0 || (height != 0 && sw < (w / h) * sh))
        width = FittedSide(h / sh * sw);
    else
        height = FittedSide(w / sw * sh);
    return Resample(width, height, mode, 0, destination, scratch);
}

bool CImage::Resample(int width, int height, int mode, uint32_t flags, CImage* destination,
                      CSharedBufferHolder* scratch)
{
    if (!m_dib || width < 1 || height < 1)
        return false;
    const int sourceWidth = m_header.biWidth;
    const int sourceHeight = m_header.biHeight;
    if (width == sourceWidth && height == sourceHeight)
        return destination != nullptr ? destination->Copy(*this, true, true) : true;

    const int bits = m_header.biBitCount;
    const Method method = ChooseMethod(mode, sourceWidth, sourceHeight, width, height, bits);
    const int resultBits = ResultBitCount(*this, flags);
    // A destination that already has the result's geometry is written in
    // place, so a caller resizing frame after frame allocates nothing. It
    // takes the fields a handed-over result would bring.
    const bool inPlace = destination != nullptr && destination != this && destination->m_dib &&
                         destination->m_header.biWidth == width && destination->m_header.biHeight == height &&
                         destination->m_header.biBitCount == resultBits;
    CImage created;
    CImage& result = inPlace ? *destination : created;
    if (inPlace) {
        const uint32_t stride = result.m_stride;
        result.CopyFields(*this);
        result.m_stride = stride;
        result.m_header.biXPelsPerMeter = m_header.biXPelsPerMeter;
        result.m_header.biYPelsPerMeter = m_header.biYPelsPerMeter;
        std::memcpy(result.m_dib, &result.m_header, sizeof(result.m_header));
        const int paletteCount = static_cast<int>(result.GetPaletteCount());
        if (paletteCount == 0)
            result.m_transparentIndex = -1;
        else if (result.m_transparentIndex >= paletteCount)
            result.m_transparentIndex = paletteCount / 2;
        result.InvalidateCache();
        // A fresh result has zeroed row padding, which files written from it
        // carry; the resamplers write only the pixels.
        const size_t used = (static_cast<size_t>(width) * static_cast<size_t>(resultBits) + 7) / 8;
        if (used < result.m_stride) {
            for (int row = 0; row < height; ++row)
                std::memset(result.GetRow(row) + used, 0, result.m_stride - used);
        }
    } else if (!CreateResult(result, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                             static_cast<uint32_t>(resultBits))) {
        return false;
    }
    result.SetPalette(GetPalette(), GetPaletteCount());

    const bool palette = bits < 24;
    bool done = false;
    switch (method) {
    case Method::Nearest:
        done = ResampleNearest(*this, result);
        break;
    case Method::Bicubic:
        done = ResampleBicubic(*this, result, scratch);
        break;
    case Method::Bilinear:
        done = palette ? ResampleBilinearColors(*this, result)
                       : ScaleBilinear(WholeSource(*this), WholeTarget(result), scratch, true);
        break;
    case Method::Area:
        done = ScaleAreaAverage(WholeSource(*this), WholeTarget(result), scratch, true);
        break;
    case Method::Box:
        done = palette ? ResampleBoxColors(*this, result)
                       : ScaleBoxAverage(WholeSource(*this), WholeTarget(result), scratch, true);
        break;
    }
    if (!done)
        return false;
    if (inPlace)
        return result.SetExtraBlock(m_extra);
    return Finish(result, destination);
}

bool CImage::ResampleInterpolated(int width, int height, int interpolation, int overflow, uint32_t flags,
                                  CImage* destination)
{
    if (!m_dib || width < 1 || height < 1)
        return false;
    const int sourceWidth = m_header.biWidth;
    const int sourceHeight = m_header.biHeight;
    if (width == sourceWidth && height == sourceHeight)
        return destination != nullptr ? destination->Copy(*this, true, true) : true;

    const int bits = m_header.biBitCount;
    CImage result;
    if (!CreateResult(result, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      static_cast<uint32_t>(bits))) {
        return false;
    }
    result.SetPalette(GetPalette(), GetPaletteCount());

    const float scaleX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    const bool point =
        (width >= sourceWidth && height >= sourceHeight) || (flags & kResamplePointSample) != 0;
    const bool palette = bits < 24;
    const int bytes = bits / 8;
    for (int i = 0; i < height; ++i) {
        if (IsCancelled())
            return false;
        const float y = (static_cast<float>(i) + 0.5f) * scaleY - 0.5f;
        BYTE* to = result.GetRow(i);
        for (int j = 0; j < width; ++j) {
            const float x = (static_cast<float>(j) + 0.5f) * scaleX - 0.5f;
            const uint32_t color =
                point ? GetPixelColorInterpolated(x, y, interpolation, overflow)
                      : GetAreaColorInterpolated(x, y, scaleX, scaleY, interpolation, overflow);
            if (palette) {
                result.SetPixelColorChecked(j, i, color, true);
                continue;
            }
            BYTE* pixel = to + static_cast<size_t>(j) * bytes;
            for (int channel = 0; channel < bytes; ++channel)
                pixel[channel] = static_cast<BYTE>(color >> (8 * channel));
        }
    }
    return Finish(result, destination);
}
