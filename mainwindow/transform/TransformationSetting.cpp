#include "base/core/Platform.h"

#include "mainwindow/transform/TransformationSetting.h"

#include "base/core/Result.h"
#include "image/raster/Image.h"
#include "image/raster/ImageLimits.h"

namespace {

// Bicubic, except where the image library picks its automatic kernel.
constexpr int kResizeMode = 5;

// The depth the resample produces: 24- and 32-bit images keep theirs, palette
// images become 24 bits or 32 with a transparent index; 32 is assumed for
// them, which is the larger of the two.
uint32_t ResizeResultBits(const CImage& image)
{
    return image.GetBitCount() >= 24 ? static_cast<uint32_t>(image.GetBitCount()) : 32u;
}

} // namespace

CTransformationSetting::CTransformationSetting(const CTransformationSetting& other)
{
    *this = other;
}

CTransformationSetting& CTransformationSetting::operator=(const CTransformationSetting& other)
{
    if (this == &other)
        return *this;
    m_resizeByPixels = other.m_resizeByPixels;
    m_percent = other.m_percent;
    m_width = other.m_width;
    m_height = other.m_height;
    m_enlarge = other.m_enlarge;
    m_keepAspect = other.m_keepAspect;
    m_rotation = other.m_rotation;
    m_flipVertical = other.m_flipVertical;
    m_flipHorizontal = other.m_flipHorizontal;
    m_bitDepth = other.m_bitDepth;
    processors = other.processors;
    return *this;
}

bool CTransformationSetting::HasTransformation() const
{
    return m_rotation != 0 || m_flipVertical != 0 || m_flipHorizontal != 0 || m_resizeByPixels != 0 ||
           m_bitDepth != 0 || m_percent != 100;
}

int CTransformationSetting::ComputePercentTarget(int percent, int width, int height, uint32_t bits,
                                                 SIZE& target)
{
    if (percent < 1 || width < 1 || height < 1)
        return kResultUnknownValue;
    // percent × side overflowed 32 bits from about 21475 % on a 100 000-pixel
    // side, and the wrapped product gave a garbage, even negative, target.
    const uint64_t targetWidth = static_cast<uint64_t>(percent) * static_cast<uint64_t>(width) / 100;
    const uint64_t targetHeight = static_cast<uint64_t>(percent) * static_cast<uint64_t>(height) / 100;
    // A side that rounds down to nothing is left to the resize, which keeps
    // the aspect from the other side; both at nothing is refused there.
    if (targetWidth == 0 && targetHeight == 0)
        return kResultUnknownValue;
    if (!IsCreatableImageSize(targetWidth == 0 ? 1 : targetWidth, targetHeight == 0 ? 1 : targetHeight, bits))
        return kResultTooLarge;
    target.cx = static_cast<LONG>(targetWidth);
    target.cy = static_cast<LONG>(targetHeight);
    return kResultOk;
}

int CTransformationSetting::ApplyResize(CImage& image) const
{
    if (m_resizeByPixels != 0) {
        if (m_width < 0 || m_height < 0)
            return kResultUnknownValue;
        return image.Resize(m_width, m_height, kResizeMode, m_keepAspect != 0, m_enlarge != 0) ? kResultOk
                                                                                               : kResultFail;
    }
    SIZE target{};
    const int result =
        ComputePercentTarget(m_percent, image.GetWidth(), image.GetHeight(), ResizeResultBits(image), target);
    if (result != kResultOk)
        return result;
    return image.Resize(target.cx, target.cy, kResizeMode, true, true) ? kResultOk : kResultFail;
}

int CTransformationSetting::ApplyBitDepth(CImage& image) const
{
    const int current = image.GetBitCount();
    if (m_bitDepth == current)
        return kResultOk;
    bool done = false;
    if (m_bitDepth < current) {
        int colors = 0;
        if (m_bitDepth == 1)
            colors = 2;
        else if (m_bitDepth == 4)
            colors = 16;
        else if (m_bitDepth == 8)
            colors = 256;
        done = image.ReduceColors(static_cast<uint32_t>(m_bitDepth), false, static_cast<uint32_t>(colors));
    } else {
        done = image.IncreaseBitCount(static_cast<uint32_t>(m_bitDepth));
    }
    return done ? kResultOk : kResultFail;
}

int CTransformationSetting::Apply(CImage& image) const
{
    if (!image.IsValid())
        return kResultUnknownValue;
    if (m_resizeByPixels != 0 || (m_percent > 0 && m_percent != 100)) {
        const int result = ApplyResize(image);
        if (result != kResultOk)
            return result;
    }

    bool done = true;
    if (m_rotation == 90)
        done = image.RotateRight();
    else if (m_rotation == 180)
        done = image.Rotate180();
    else if (m_rotation == 270)
        done = image.RotateLeft();
    if (!done)
        return kResultFail;

    // The stored meanings (see the header): "vertical" mirrors, "horizontal"
    // turns the rows upside down.
    if (m_flipVertical != 0 && !image.Mirror())
        return kResultFail;
    if (m_flipHorizontal != 0 && !image.FlipVertical())
        return kResultFail;

    if (m_bitDepth != 0)
        return ApplyBitDepth(image);
    return kResultOk;
}
