#include "base/core/Platform.h"

#include "services/processors/filters/GaussianBlurFilter.h"

#include "image/raster/Image.h"

#include <cstring>
#include <algorithm>
#include <cmath>
#include <new>

namespace {

struct BlurKernel
{
    std::vector<float> weights;
    // weights[k] * v at [k * 256 + v].
    std::vector<float> products;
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

// One line of count pixels, bytes apart, each byte position on its own.
void BlurLine(const BlurKernel& kernel, const uint8_t* in, uint8_t* out, int count, int bytes)
{
    const int length = kernel.length;
    const int middle = kernel.middle;
    const float* w = kernel.weights.data();
    for (int channel = 0; channel < bytes; ++channel) {
        const uint8_t* source = in + channel;
        uint8_t* target = out + channel;
        if (length > count) {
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
                target[p * bytes] = Round(value, scale);
            }
            continue;
        }
        for (int p = 0; p < middle; ++p) {
            float value = 0.0f;
            float scale = 0.0f;
            for (int j = middle - p; j < length; ++j) {
                value += static_cast<float>(source[(p + j - middle) * bytes]) * w[j];
                scale += w[j];
            }
            target[p * bytes] = Round(value, scale);
        }
        for (int p = middle; p < count - middle; ++p) {
            const uint8_t* window = source + (p - middle) * bytes;
            float value = 0.0f;
            for (int j = 0; j < length; ++j)
                value += kernel.products[static_cast<size_t>(j) * 256 + window[j * bytes]];
            target[p * bytes] = Round(value, 1.0f);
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

// The columns' pass, worked a whole row of results at a time: result row p
// adds up the same kernel entries in the same order as a column blurred on
// its own would, so the values are the same, while every read runs along a
// row instead of jumping a row's length for each pixel. The cancel flag is
// read before each result row.
bool BlurColumns(const BlurKernel& kernel, const CImage& in, CImage& out, const CImage& flagSource)
{
    const int count = in.GetHeight();
    const size_t rowBytes = static_cast<size_t>(in.GetWidth()) * in.GetBytesPerPixel();
    const int length = kernel.length;
    const int middle = kernel.middle;
    const float* w = kernel.weights.data();
    std::vector<float> values(rowBytes);
    for (int p = 0; p < count; ++p) {
        if (flagSource.IsCancelled())
            return false;
        BYTE* target = out.GetRow(p);
        std::fill(values.begin(), values.end(), 0.0f);
        if (length <= count && p >= middle && p < count - middle) {
            for (int j = 0; j < length; ++j) {
                const BYTE* source = in.GetRow(p + j - middle);
                const float* products = kernel.products.data() + static_cast<size_t>(j) * 256;
                for (size_t i = 0; i < rowBytes; ++i)
                    values[i] += products[source[i]];
            }
            for (size_t i = 0; i < rowBytes; ++i)
                target[i] = Round(values[i], 1.0f);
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
            const BYTE* source = in.GetRow(p + k - middle);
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
    const int bytes = work.GetBytesPerPixel();
    const uint32_t bits = static_cast<uint32_t>(work.GetBitCount());

    BlurKernel kernel;
    try {
        kernel.weights = BuildKernel(radiusValue, std::max(width, height));
        if (kernel.weights.empty())
            return false;
        kernel.length = static_cast<int>(kernel.weights.size());
        kernel.middle = kernel.length / 2;
        kernel.products.resize(static_cast<size_t>(kernel.length) * 256);
        for (int k = 0; k < kernel.length; ++k) {
            for (int v = 0; v < 256; ++v)
                kernel.products[static_cast<size_t>(k) * 256 + v] =
                    kernel.weights[static_cast<size_t>(k)] * static_cast<float>(v);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    CImage across;
    across.CopyInfo(work);
    if (!across.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits))
        return false;
    for (int row = 0; row < height; ++row) {
        if (!StartRow(flagSource, row))
            return false;
        BlurLine(kernel, work.GetRow(row), across.GetRow(row), width, bytes);
    }

    CImage result;
    result.CopyInfo(work);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits))
        return false;
    if (work.HasPalette())
        result.SetPalette(work.GetPalette(), work.GetPaletteCount());
    try {
        if (!BlurColumns(kernel, across, result, flagSource))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return work.TakeOver(result, false);
}
