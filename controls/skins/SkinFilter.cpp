#include "base/core/Platform.h"

#include "controls/skins/SkinFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kFourPi = 12.566370614359172;

const wchar_t* const kNames[CSkinImage::Filter::kKindCount] = {
    L"Box",      L"Linear",  L"Bilinear",  L"Hermite",  L"Sinc",    L"Catmull-Rom", L"B-Spline",
    L"Blackman", L"Lanczos", L"Quadratic", L"Gaussian", L"Hamming", L"Bicubic"};
const double kDefaultWidths[CSkinImage::Filter::kKindCount] = {0.5, 1, 1, 1, 1, 2, 2, 0.5, 3, 1, 3, 0.5, 2};

double Sinc(double t)
{
    return t == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
}

double SqrtTwoPi()
{
    static const double value = std::sqrt(kTwoPi);
    return value;
}

} // namespace

CSkinImage::Filter::Filter(int kind, const double* params, int count)
{
    SetKind(kind);
    ResetWidth();
    if (params != nullptr && count > 0)
        std::memcpy(m_params, params, sizeof(double) * static_cast<size_t>(std::min(count, kParamCount)));
    if (kind != kBicubic)
        return;
    double b = 1.0 / 3.0;
    double c = 1.0 / 3.0;
    if (params != nullptr && count >= 2) {
        b = params[0];
        c = params[1];
    } else {
        m_params[0] = b;
        m_params[1] = c;
    }
    m_params[2] = (6 - 2 * b) / 6;
    m_params[3] = (12 * b - 18 + 6 * c) / 6;
    m_params[4] = (12 - 9 * b - 6 * c) / 6;
    m_params[5] = (24 * c + 8 * b) / 6;
    m_params[6] = (-12 * b - 48 * c) / 6;
    m_params[7] = (30 * c + 6 * b) / 6;
    m_params[8] = (-b - 6 * c) / 6;
}

double CSkinImage::Filter::DefaultWidth(int kind)
{
    return kind >= 0 && kind < kKindCount ? kDefaultWidths[kind] : 1.0;
}

void CSkinImage::Filter::ResetWidth()
{
    SetWidth(DefaultWidth(GetKind()));
}

bool CSkinImage::Filter::UsesWidth() const
{
    switch (m_kind) {
    case kLinear:
    case kHermite:
    case kSinc:
    case kCatmullRom:
    case kBSpline:
    case kQuadratic:
    case kBicubic:
        return false;
    default:
        return true;
    }
}

double CSkinImage::Filter::GetParam(int index) const
{
    return index >= 0 && index < kParamCount ? m_params[index] : 0.0;
}

void CSkinImage::Filter::SetParam(int index, double value)
{
    if (index >= 0 && index < kParamCount)
        m_params[index] = value;
}

const wchar_t* CSkinImage::Filter::GetName() const
{
    return m_kind >= 0 && m_kind < kKindCount ? kNames[m_kind] : L"";
}

double CSkinImage::Filter::Evaluate(double x) const
{
    const double ax = std::fabs(x);
    const double w = m_width;
    const double* p = m_params;
    switch (m_kind) {
    case kBox:
        return ax <= w ? 1.0 : 0.0;
    case kLinear:
        if (x < -1)
            return 0;
        if (x < 0)
            return 1 + x;
        if (x < 1)
            return 1 - x;
        return 0;
    case kBilinear:
        return ax < w ? w - ax : 0.0;
    case kHermite:
        if (x < -1)
            return 0;
        if (x < 0)
            return (-2 * x - 3) * x * x + 1;
        if (x < 1)
            return (2 * x - 3) * x * x + 1;
        return 0;
    case kSinc:
        return Sinc(x);
    case kCatmullRom:
        if (x < -2)
            return 0;
        if (x < -1)
            return (((x + 5) * x + 8) * x + 4) * 0.5;
        if (x < 0)
            return (x * x * (-5 - 3 * x) + 2) * 0.5;
        if (x < 1)
            return (x * x * (3 * x - 5) + 2) * 0.5;
        if (x < 2)
            return (((5 - x) * x - 8) * x + 4) * 0.5;
        return 0;
    case kBSpline:
        if (ax < 1)
            return (x * x * (3 * ax - 6) + 4) / 6;
        if (ax < 2)
            return (2 - ax) * (2 - ax) * (2 - ax) / 6;
        return 0;
    case kBlackman: {
        if (ax > w)
            return 0;
        const double t = x / (2 * w);
        return 0.42 + 0.5 * std::cos(kTwoPi * t) + 0.08 * std::cos(kFourPi * t);
    }
    case kLanczos:
        return ax >= w ? 0.0 : Sinc(ax) * Sinc(ax / w);
    case kQuadratic:
        if (x < -1.5)
            return 0;
        if (x < -0.5)
            return 0.5 * (x + 1.5) * (x + 1.5);
        if (x < 0.5)
            return 0.75 - x * x;
        if (x < 1.5)
            return 0.5 * (x - 1.5) * (x - 1.5);
        return 0;
    case kGaussian:
        return ax > w ? 0.0 : std::exp(-x * x / 2) / SqrtTwoPi();
    case kHamming:
        return ax > w ? 0.0 : (0.54 + 0.46 * std::cos(kTwoPi * x)) * Sinc(x);
    case kBicubic:
        if (ax < 1)
            return (p[4] * ax + p[3]) * x * x + p[2];
        if (ax < 2)
            return ((p[8] * ax + p[7]) * ax + p[6]) * ax + p[5];
        return 0;
    default:
        return 0;
    }
}

namespace {
int g_failAllocations = 0;
} // namespace

void CResampleWeights::FailNextAllocations(int count)
{
    g_failAllocations = count;
}

CResampleWeights::CResampleWeights(const CSkinImage::Filter& filter, unsigned destinationCount,
                                   unsigned sourceCount)
{
    if (destinationCount == 0 || sourceCount == 0)
        return;
    const double scale = static_cast<double>(destinationCount) / static_cast<double>(sourceCount);
    double support = filter.GetWidth();
    double factor = 1.0;
    if (scale < 1) {
        support /= scale;
        factor = scale;
    }
    // A span never covers more than the whole source, so a wide kernel's
    // window is capped there; the spans come out the same.
    const double wanted = 2 * std::ceil(support) + 1;
    m_window = wanted > static_cast<double>(sourceCount) || !(wanted >= 1) ? static_cast<int>(sourceCount)
                                                                           : static_cast<int>(wanted);
    if (g_failAllocations > 0) {
        --g_failAllocations;
        return;
    }
    const size_t cells = size_t(destinationCount) * size_t(m_window);
    m_weights.reset(new (std::nothrow) double[cells]);
    m_first.reset(new (std::nothrow) int[destinationCount]);
    m_last.reset(new (std::nothrow) int[destinationCount]);
    if (!m_weights || !m_first || !m_last) {
        m_weights.reset();
        return;
    }
    m_count = destinationCount;
    const int sourceLast = static_cast<int>(sourceCount) - 1;
    for (unsigned j = 0; j < destinationCount; ++j) {
        const double centre = j / scale + (0.5 / scale - 0.5);
        int first = static_cast<int>(std::floor(centre - support));
        int last = static_cast<int>(std::ceil(centre + support));
        first = std::max(first, 0);
        last = std::min(last, sourceLast);
        if (last - first + 1 > m_window) {
            if (first < static_cast<int>(sourceCount))
                ++first;
            else
                --last;
        }
        double* weights = m_weights.get() + size_t(j) * size_t(m_window);
        double sum = 0;
        for (int m = first; m <= last; ++m) {
            const double weight = filter.Evaluate((centre - m) * factor) * factor;
            weights[m - first] = weight;
            sum += weight;
        }
        if (sum > 0 && sum != 1.0) {
            for (int m = first; m <= last; ++m)
                weights[m - first] /= sum;
            while (last > first && weights[last - first] == 0)
                --last;
        }
        m_first[j] = first;
        m_last[j] = last;
    }
}

namespace {

// How one line's pixels split into channels.
enum class PixelKind
{
    Bytes,      // 1, 3 or 4 independent bytes
    AlphaBytes, // 4 bytes, colours weighted by alpha
    Packed565,
    Packed555,
    Unsupported
};

PixelKind KindOf(const BITMAPINFOHEADER* header, bool alphaWeighted)
{
    switch (header->biBitCount) {
    case 8:
    case 24:
        return PixelKind::Bytes;
    case 32:
        return alphaWeighted && GetDIBMask(header, 3) != 0 ? PixelKind::AlphaBytes : PixelKind::Bytes;
    case 16:
        return IsDIB565(header) ? PixelKind::Packed565 : PixelKind::Packed555;
    default:
        return PixelKind::Unsupported;
    }
}

int Clamp(double value, int maximum)
{
    const int rounded = static_cast<int>(value + 0.5);
    return rounded < 0 ? 0 : (rounded > maximum ? maximum : rounded);
}

// The sums of one output pixel. Kind and byte count are template arguments,
// so the inner loops carry no per-pixel switch.
template <PixelKind kKind, int kBytes> struct SAccumulator
{
    double sums[4] = {};
    double plain[3] = {};

    void Add(const BYTE* in, double wt)
    {
        if constexpr (kKind == PixelKind::Bytes) {
            for (int c = 0; c < kBytes; ++c)
                sums[c] += in[c] * wt;
        } else if constexpr (kKind == PixelKind::AlphaBytes) {
            const double weightedAlpha = in[3] * wt;
            for (int c = 0; c < 3; ++c) {
                sums[c] += in[c] * weightedAlpha;
                plain[c] += in[c] * wt;
            }
            sums[3] += weightedAlpha;
        } else {
            const unsigned v = in[0] | (unsigned(in[1]) << 8);
            constexpr bool wide = kKind == PixelKind::Packed565;
            sums[0] += (v & 0x1F) * wt;
            sums[1] += ((v >> 5) & (wide ? 0x3F : 0x1F)) * wt;
            sums[2] += ((v >> (wide ? 11 : 10)) & 0x1F) * wt;
        }
    }

    void Write(BYTE* out) const
    {
        if constexpr (kKind == PixelKind::Bytes) {
            for (int c = 0; c < kBytes; ++c)
                out[c] = static_cast<BYTE>(Clamp(sums[c], 255));
        } else if constexpr (kKind == PixelKind::AlphaBytes) {
            // Dividing by the summed alpha returns straight colours; where
            // everything is transparent the colours are plainly averaged.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<BYTE>(Clamp(sums[3] > 0 ? sums[c] / sums[3] : plain[c], 255));
            out[3] = static_cast<BYTE>(Clamp(sums[3], 255));
        } else {
            constexpr bool wide = kKind == PixelKind::Packed565;
            const unsigned v = unsigned(Clamp(sums[0], 31)) |
                               (unsigned(Clamp(sums[1], wide ? 63 : 31)) << 5) |
                               (unsigned(Clamp(sums[2], 31)) << (wide ? 11 : 10));
            out[0] = static_cast<BYTE>(v);
            out[1] = static_cast<BYTE>(v >> 8);
        }
    }
};

// One row resampled along itself.
template <PixelKind kKind, int kBytes>
void ResampleRow(const BYTE* source, BYTE* destination, unsigned destinationCount,
                 const CResampleWeights& table)
{
    for (unsigned j = 0; j < destinationCount; ++j) {
        const double* weights = table.GetWeights(j);
        const int first = table.GetFirst(j);
        const int last = table.GetLast(j);
        SAccumulator<kKind, kBytes> sum;
        for (int m = first; m <= last; ++m)
            sum.Add(source + ptrdiff_t(m) * kBytes, weights[m - first]);
        sum.Write(destination + ptrdiff_t(j) * kBytes);
    }
}

// Whole rows weighted into each destination row, so the vertical pass walks
// memory along the rows instead of down the columns.
template <PixelKind kKind, int kBytes>
bool ResampleRowsDown(const BITMAPINFOHEADER* source, BITMAPINFOHEADER* destination, int columns,
                      unsigned destinationCount, const CResampleWeights& table)
{
    const int64_t sourceStride = GetRowStride(source->biWidth, source->biBitCount);
    const int64_t destinationStride = GetRowStride(destination->biWidth, destination->biBitCount);
    std::unique_ptr<SAccumulator<kKind, kBytes>[]> sums(new (std::nothrow)
                                                            SAccumulator<kKind, kBytes>[columns]);
    if (!sums)
        return false;
    for (unsigned j = 0; j < destinationCount; ++j) {
        const double* weights = table.GetWeights(j);
        const int first = table.GetFirst(j);
        const int last = table.GetLast(j);
        for (int c = 0; c < columns; ++c)
            sums[c] = SAccumulator<kKind, kBytes>();
        for (int m = first; m <= last; ++m) {
            const BYTE* row = GetRowPointer(source, m, sourceStride);
            const double wt = weights[m - first];
            for (int c = 0; c < columns; ++c)
                sums[c].Add(row + ptrdiff_t(c) * kBytes, wt);
        }
        BYTE* out = GetRowPointer(destination, int(j), destinationStride);
        for (int c = 0; c < columns; ++c)
            sums[c].Write(out + ptrdiff_t(c) * kBytes);
    }
    return true;
}

// Calls body with the kind and byte count as template arguments.
template <typename Body> void WithPixelKind(PixelKind kind, int bytes, Body body)
{
    switch (kind) {
    case PixelKind::Bytes:
        if (bytes == 1)
            body.template operator()<PixelKind::Bytes, 1>();
        else if (bytes == 3)
            body.template operator()<PixelKind::Bytes, 3>();
        else
            body.template operator()<PixelKind::Bytes, 4>();
        break;
    case PixelKind::AlphaBytes:
        body.template operator()<PixelKind::AlphaBytes, 4>();
        break;
    case PixelKind::Packed565:
        body.template operator()<PixelKind::Packed565, 2>();
        break;
    case PixelKind::Packed555:
        body.template operator()<PixelKind::Packed555, 2>();
        break;
    case PixelKind::Unsupported:
        break;
    }
}

void CopyRows(const BITMAPINFOHEADER* source, BITMAPINFOHEADER* destination, int rowCount)
{
    const int64_t stride = GetRowStride(destination->biWidth, destination->biBitCount);
    std::memcpy(GetBits(destination), GetBits(source), static_cast<size_t>(stride * rowCount));
}

} // namespace

bool ResampleRows(const BITMAPINFOHEADER* source, int sourceWidth, BITMAPINFOHEADER* destination,
                  int destinationWidth, int rowCount, const CSkinImage::Filter& filter, bool alphaWeighted)
{
    if (destinationWidth == sourceWidth) {
        CopyRows(source, destination, rowCount);
        return true;
    }
    CResampleWeights table(filter, unsigned(destinationWidth), unsigned(sourceWidth));
    if (!table.IsValid())
        return false;
    const PixelKind kind = KindOf(source, alphaWeighted);
    if (kind == PixelKind::Unsupported)
        return true;
    const int bytes = source->biBitCount / 8;
    const int64_t sourceStride = GetRowStride(source->biWidth, source->biBitCount);
    const int64_t destinationStride = GetRowStride(destination->biWidth, destination->biBitCount);
    WithPixelKind(kind, bytes, [&]<PixelKind kKind, int kBytes>() {
        for (int row = 0; row < rowCount; ++row)
            ResampleRow<kKind, kBytes>(GetRowPointer(source, row, sourceStride),
                                       GetRowPointer(destination, row, destinationStride),
                                       unsigned(destinationWidth), table);
    });
    return true;
}

bool ResampleColumns(const BITMAPINFOHEADER* source, int sourceHeight, BITMAPINFOHEADER* destination,
                     int columnCount, int destinationHeight, const CSkinImage::Filter& filter,
                     bool alphaWeighted)
{
    if (destinationHeight == sourceHeight) {
        CopyRows(source, destination, sourceHeight);
        return true;
    }
    CResampleWeights table(filter, unsigned(destinationHeight), unsigned(sourceHeight));
    if (!table.IsValid())
        return false;
    const PixelKind kind = KindOf(source, alphaWeighted);
    if (kind == PixelKind::Unsupported)
        return true;
    const int bytes = source->biBitCount / 8;
    bool made = true;
    WithPixelKind(kind, bytes, [&]<PixelKind kKind, int kBytes>() {
        made = ResampleRowsDown<kKind, kBytes>(source, destination, columnCount, unsigned(destinationHeight),
                                               table);
    });
    return made;
}

CDIBPtr ResampleDIB(const BITMAPINFOHEADER* source, int width, int height, const CSkinImage::Filter& filter,
                    bool alphaWeighted)
{
    if (source == nullptr)
        return nullptr;
    const int bits = source->biBitCount;
    const int sourceWidth = source->biWidth;
    const int sourceHeight = std::abs(source->biHeight);
    auto allocate = [&](int w, int h) {
        return AllocDIB(w, h, bits, GetDIBMask(source, 0), GetDIBMask(source, 1), GetDIBMask(source, 2),
                        GetDIBMask(source, 3), GetDIBFlags(source));
    };
    CDIBPtr destination = allocate(width, height);
    if (!destination)
        return nullptr;
    // The order whose intermediate image is the smaller one.
    if (int64_t(sourceHeight) * width > int64_t(sourceWidth) * height) {
        CDIBPtr middle = allocate(sourceWidth, height);
        if (!middle ||
            !ResampleColumns(source, sourceHeight, middle.get(), sourceWidth, height, filter,
                             alphaWeighted) ||
            !ResampleRows(middle.get(), sourceWidth, destination.get(), width, height, filter, alphaWeighted))
            return nullptr;
    } else {
        CDIBPtr middle = allocate(width, sourceHeight);
        if (!middle ||
            !ResampleRows(source, sourceWidth, middle.get(), width, sourceHeight, filter, alphaWeighted) ||
            !ResampleColumns(middle.get(), sourceHeight, destination.get(), width, height, filter,
                             alphaWeighted))
            return nullptr;
    }
    return destination;
}

bool CSkinImage::Resize(int width, int height, const Filter& filter)
{
    if (IsEmpty() || width < 1 || height < 1 || GetBitsPerPixel() < 16)
        return false;
    const CSize size = GetSize();
    if (size.cx == width && size.cy == height)
        return true;
    if (IsPremultiplied()) {
        Premultiply(false);
        SetPremultipliedFlag(false);
    }
    CDIBPtr resized = ResampleDIB(m_dib.get(), width, height, filter, true);
    if (!resized)
        return false;
    Destroy();
    TakeBlock(std::move(resized));
    return true;
}

bool CSkinImage::ResizeBox(int width, int height)
{
    return Resize(width, height, Filter(Filter::kBox));
}
