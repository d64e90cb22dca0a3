#include "base/core/Platform.h"

#include "services/processors/filters/GaussianBlurFilter.h"

#include "image/raster/Image.h"

#include <cstring>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

struct BlurKernel
{
    std::vector<float> weights;
    int length = 0;
    int middle = 0;
};

uint8_t Round(float value, float scale)
{
    const float result = value / scale + 0.5f;
    if (!(result > 0.0f))
        return 0;
    return result >= 255.0f ? 255 : static_cast<uint8_t>(static_cast<int>(result));
}

// Round(value, 1) for a run of whole-window sums, written so the compiler
// can work many at once: the same bytes, since value / 1 is value.
void RoundSums(const float* values, uint8_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        float result = values[i] + 0.5f;
        result = result > 0.0f ? result : 0.0f;
        result = result < 255.0f ? result : 255.0f;
        out[i] = static_cast<uint8_t>(static_cast<int>(result));
    }
}

// Adds weight times each byte of source into values, as floats, so the
// compiler can work many bytes at once.
void AddWeighted(float* values, const uint8_t* source, size_t count, float weight)
{
    for (size_t i = 0; i < count; ++i)
        values[i] += weight * static_cast<float>(source[i]);
}

// One line of count pixels, bytes apart, each byte position on its own.
// Pixels whose whole window lies on the line are summed for every byte of
// the line together, kernel entry by kernel entry in the same order as a
// pixel summed on its own, so the values are the same; values holds at
// least count * bytes floats.
void BlurLine(const BlurKernel& kernel, const uint8_t* in, uint8_t* out, int count, int bytes, float* values)
{
    const int length = kernel.length;
    const int middle = kernel.middle;
    const float* w = kernel.weights.data();
    if (length > count) {
        for (int channel = 0; channel < bytes; ++channel) {
            const uint8_t* source = in + channel;
            for (int p = 0; p < count; ++p) {
                float value = 0.0f;
                float scale = 0.0f;
                for (int j = 0; j < count; ++j) {
                    const int k = j + middle - p;
                    if (k < 0 || k >= length)
                        continue;
                    scale += w[k];
                    value += static_cast<float>(source[j * bytes]) * w[k];
                }
                out[p * bytes + channel] = Round(value, scale);
            }
        }
        return;
    }

    const size_t begin = static_cast<size_t>(middle) * bytes;
    const size_t end = static_cast<size_t>(count - middle) * bytes;
    std::fill(values + begin, values + end, 0.0f);
    for (int j = 0; j < length; ++j)
        AddWeighted(values + begin, in + static_cast<size_t>(j) * bytes, end - begin, w[j]);
    RoundSums(values + begin, out + begin, end - begin);

    for (int channel = 0; channel < bytes; ++channel) {
        const uint8_t* source = in + channel;
        uint8_t* target = out + channel;
        for (int p = 0; p < middle; ++p) {
            float value = 0.0f;
            float scale = 0.0f;
            for (int j = middle - p; j < length; ++j) {
                value += static_cast<float>(source[(p + j - middle) * bytes]) * w[j];
                scale += w[j];
            }
            target[p * bytes] = Round(value, scale);
        }
        for (int p = std::max(count - middle, middle); p < count; ++p) {
            float value = 0.0f;
            float scale = 0.0f;
            for (int j = 0; j <= count - p + middle - 1; ++j) {
                value += static_cast<float>(source[(p + j - middle) * bytes]) * w[j];
                scale += w[j];
            }
            target[p * bytes] = Round(value, scale);
        }
    }
}

// The rows blurred across, kept only while the columns' pass still needs
// them: a ring of as many rows as the kernel is long. A whole picture of
// them would be fresh memory on every blur, and faulting its pages in cost
// more than the sums.
class CAcrossRows
{
public:
    CAcrossRows(const BlurKernel& kernel, const CImage& source)
        : m_kernel(kernel), m_source(source), m_width(source.GetWidth()), m_height(source.GetHeight()),
          m_bytes(source.GetBytesPerPixel()), m_rowBytes(static_cast<size_t>(m_width) * m_bytes),
          m_ringRows(std::min(kernel.length, m_height)), m_ring(m_rowBytes * static_cast<size_t>(m_ringRows)),
          m_values(m_rowBytes)
    {}

    // Blurs the rows up to last across, in order, each announced through
    // startRow first; false when it refuses one.
    template <class TStartRow> bool BlurUpTo(int last, TStartRow startRow)
    {
        for (; m_done <= last; ++m_done) {
            if (!startRow(m_done))
                return false;
            BlurLine(m_kernel, m_source.GetRow(m_done), Slot(m_done), m_width, m_bytes, m_values.data());
        }
        return true;
    }

    const uint8_t* Row(int row) { return Slot(row); }
    size_t RowBytes() const { return m_rowBytes; }

private:
    uint8_t* Slot(int row) { return m_ring.data() + static_cast<size_t>(row % m_ringRows) * m_rowBytes; }

    const BlurKernel& m_kernel;
    const CImage& m_source;
    const int m_width;
    const int m_height;
    const int m_bytes;
    const size_t m_rowBytes;
    const int m_ringRows;
    std::vector<uint8_t> m_ring;
    std::vector<float> m_values;
    int m_done = 0;
};

// The columns' pass, worked a whole row of results at a time: result row p
// adds up the same kernel entries in the same order as a column blurred on
// its own would, so the values are the same, while every read runs along a
// row instead of jumping a row's length for each pixel. The rows across are
// blurred as the results first need them; the cancel flag is read before
// each result row.
template <class TStartRow>
bool BlurColumns(const BlurKernel& kernel, CAcrossRows& across, CImage& out, const CImage& flagSource,
                 TStartRow startRow)
{
    const int count = out.GetHeight();
    const size_t rowBytes = across.RowBytes();
    const int length = kernel.length;
    const int middle = kernel.middle;
    const float* w = kernel.weights.data();
    std::vector<float> values(rowBytes);
    for (int p = 0; p < count; ++p) {
        if (!across.BlurUpTo(std::min(count - 1, p + middle), startRow))
            return false;
        if (flagSource.IsCancelled())
            return false;
        BYTE* target = out.GetRow(p);
        std::fill(values.begin(), values.end(), 0.0f);
        if (length <= count && p >= middle && p < count - middle) {
            for (int j = 0; j < length; ++j)
                AddWeighted(values.data(), across.Row(p + j - middle), rowBytes, w[j]);
            RoundSums(values.data(), target, rowBytes);
            continue;
        }
        // Positions whose window the column's ends cut: the kernel entries
        // that fall on the column, rescaled by their sum.
        int first;
        int last;
        if (length > count) {
            first = std::max(0, middle - p);
            last = std::min(length - 1, count - 1 + middle - p);
        } else if (p < middle) {
            first = middle - p;
            last = length - 1;
        } else {
            first = 0;
            last = count - p + middle - 1;
        }
        float scale = 0.0f;
        for (int k = first; k <= last; ++k) {
            const BYTE* source = across.Row(p + k - middle);
            for (size_t i = 0; i < rowBytes; ++i)
                values[i] += static_cast<float>(source[i]) * w[k];
            scale += w[k];
        }
        for (size_t i = 0; i < rowBytes; ++i)
            target[i] = Round(values[i], scale);
    }
    return true;
}

} // namespace

std::vector<float> CGaussianBlurFilter::BuildKernel(float radiusValue, int maxReach)
{
    std::vector<float> weights;
    if (!std::isfinite(radiusValue))
        return weights;
    const float sigma = std::fabs(radiusValue * 0.5f) + 0.25f;
    const float reach = 2.0f * sigma;
    const double twoSigmaSquared = 2.0 * static_cast<double>(sigma) * static_cast<double>(sigma);
    const double halfLength = std::ceil(static_cast<double>(reach - 0.5f));
    const int middle =
        static_cast<int>(std::max(0.0, std::min(halfLength, static_cast<double>(std::max(maxReach, 0)))));
    const int length = 2 * middle + 1;
    weights.resize(static_cast<size_t>(length));

    for (int i = middle + 1; i < length; ++i) {
        const float base = static_cast<float>(i - middle) - 0.5f;
        float sum = 0.0f;
        for (int j = 1; j <= 50; ++j) {
            const float x = base + 0.02f * static_cast<float>(j);
            if (x > reach)
                break;
            sum += static_cast<float>(
                std::exp(-static_cast<double>(x) * static_cast<double>(x) / twoSigmaSquared));
        }
        weights[static_cast<size_t>(i)] = sum / 50.0f;
    }
    for (int i = 0; i < middle; ++i)
        weights[static_cast<size_t>(i)] = weights[static_cast<size_t>(length - 1 - i)];
    float centre = 0.0f;
    for (int j = 0; j <= 50; ++j) {
        const float x = 0.5f + 0.02f * static_cast<float>(j);
        centre +=
            static_cast<float>(std::exp(-static_cast<double>(x) * static_cast<double>(x) / twoSigmaSquared));
    }
    weights[static_cast<size_t>(middle)] = centre / 51.0f;

    float total = 0.0f;
    for (float weight : weights)
        total += weight;
    for (float& weight : weights)
        weight /= total;
    return weights;
}

bool CGaussianBlurFilter::PrepareDepth(CImage& image)
{
    const int bits = image.GetBitCount();
    if (bits == 24 || bits == 32 || (bits == 8 && image.IsGrayPalette()))
        return true;
    return image.IncreaseBitCount(24) && !image.HasPalette();
}

bool CGaussianBlurFilter::Apply(CImage* image)
{
    return Run(image, radius);
}

bool CGaussianBlurFilter::Run(CImage* image, float radiusValue)
{
    if (!HasPixels(image) || !std::isfinite(radiusValue))
        return false;
    if (!PrepareDepth(*image))
        return false;
    return Blur(*image, radiusValue, *image);
}

bool CGaussianBlurFilter::Blur(CImage& work, float radiusValue, const CImage& flagSource) const
{
    if (!HasPixels(&work))
        return false;
    const int width = work.GetWidth();
    const int height = work.GetHeight();
    const uint32_t bits = static_cast<uint32_t>(work.GetBitCount());

    BlurKernel kernel;
    try {
        kernel.weights = BuildKernel(radiusValue, std::max(width, height));
        if (kernel.weights.empty())
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    kernel.length = static_cast<int>(kernel.weights.size());
    kernel.middle = kernel.length / 2;

    CImage result;
    result.CopyInfo(work);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits))
        return false;
    if (work.HasPalette())
        result.SetPalette(work.GetPalette(), work.GetPaletteCount());
    try {
        CAcrossRows across(kernel, work);
        if (!BlurColumns(kernel, across, result, flagSource,
                         [this, &flagSource](int row) { return StartRow(flagSource, row); }))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return work.TakeOver(result, false);
}
