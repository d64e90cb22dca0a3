#include "base/core/Platform.h"

#include "plugins/Paint/selection/SelectionSurface.h"

#include "image/raster/Image.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "services/processors/filters/OpacityMaskFilter.h"
#include "services/processors/filters/SplitRGBAFilter.h"

#include <algorithm>

namespace paint {

namespace {

constexpr uint32_t kSelected = 0xFF000000u;

// Kinds of FromImage.
enum : int
{
    kFromAlpha = 0,
    kFromWeightedGrey = 1,
    kFromWeightedRed = 2,
    kFromWeightedGreen = 3,
    kFromWeightedBlue = 4,
    kFromGrey = 5,
    kFromRed = 6,
    kFromGreen = 7,
    kFromBlue = 8,
};

// Channel numbers of the channel-split filter.
enum : int
{
    kChannelBlue = 0,
    kChannelGreen = 1,
    kChannelRed = 2,
    kChannelAlpha = 3,
};

// True when the storage row holds a pixel whose alpha is not 0; first and
// last get the outermost such columns.
bool RowExtent(const BYTE* row, int width, int& first, int& last)
{
    int x = 0;
    while (x < width && row[4 * x + 3] == 0)
        ++x;
    if (x == width)
        return false;
    first = x;
    x = width - 1;
    while (row[4 * x + 3] == 0)
        --x;
    last = x;
    return true;
}

// The luminance of every pixel, weighted by its alpha when asked, as an
// 8-bit grey image. The picture is made true colour first, so a palette
// image's transparent colour becomes alpha 0 (and, weighted, strength 0),
// and each pixel's grey is its own colour's: the 8-bit grey conversion of a
// 32-bit picture would hand transparent pixels a shared stand-in grey.
bool ExtractGrey(CImage& work, bool weighted, CImage& grey)
{
    if (!work.EnsureNoPalette())
        return false;
    // A 32-bit picture stays 32-bit, its colours turned grey in place; a
    // 24-bit one becomes an 8-bit grey ramp.
    if (!work.ConvertToGray(32))
        return false;
    CSplitRGBAFilter split;
    return split.Run(&work, kChannelBlue, true, weighted, &grey);
}

} // namespace

bool CSelectionSurface::Combine(const CSurface& other, int mode)
{
    int composite;
    switch (mode) {
    case kCombineReplace:
    case kCombineAdd:
        composite = kCompositeSourceOver;
        break;
    case kCombineSubtract:
        composite = kCompositeDestinationOut;
        break;
    case kCombineIntersect:
        composite = kCompositeDestinationIn;
        break;
    default:
        return false;
    }
    if (!Is32Bit() || !other.Is32Bit())
        return false;

    const RECT common{0, 0, std::min(GetWidth(), other.GetWidth()), std::min(GetHeight(), other.GetHeight())};
    if (mode == kCombineReplace && !Clear())
        return false;
    if (mode == kCombineIntersect) {
        // Where the other mask has no pixels nothing of it is selected, so
        // nothing of this mask stays there either (the masks are normally
        // of one size and this strip is then empty).
        const RECT right{common.right, 0, GetWidth(), GetHeight()};
        const RECT below{0, common.bottom, common.right, GetHeight()};
        if (!IsRectEmpty(&right))
            CBGRAImage::Fill(right, 0);
        if (!IsRectEmpty(&below))
            CBGRAImage::Fill(below, 0);
    }
    return CompositeRect(common, other, common, composite);
}

RECT CSelectionSurface::GetOpaqueBounds() const
{
    RECT bounds{0, 0, 0, 0};
    if (!Is32Bit())
        return bounds;
    const int width = GetWidth();
    const int height = GetHeight();
    // Storage rows run bottom-up: the top picture line is the last row.
    int topRow = height - 1;
    int first = 0;
    int last = 0;
    while (topRow >= 0 && !RowExtent(GetRow(topRow), width, first, last))
        --topRow;
    if (topRow < 0)
        return bounds;
    int bottomRow = 0;
    int left = first;
    int right = last;
    while (!RowExtent(GetRow(bottomRow), width, first, last))
        ++bottomRow;
    for (int row = bottomRow; row <= topRow; ++row) {
        if (RowExtent(GetRow(row), width, first, last)) {
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    bounds.left = left;
    bounds.right = right + 1;
    bounds.top = RowOfLine(topRow);
    bounds.bottom = RowOfLine(bottomRow) + 1;
    return bounds;
}

bool CSelectionSurface::FillAll()
{
    return Is32Bit() && CBGRAImage::FillAll(kSelected);
}

bool CSelectionSurface::FillRect(const RECT& rect)
{
    if (!Is32Bit())
        return false;
    // A rectangle outside the mask fills nothing and that is no failure.
    CBGRAImage::Fill(rect, kSelected);
    return true;
}

bool CSelectionSurface::SetFromAlpha(const CImage& grey)
{
    if (!IsValid() || !grey.IsValid())
        return false;
    if (!CBGRAImage::FillAll(kSelected))
        return false;
    // The opacity-mask filter turns a mask that is not yet an 8-bit grey
    // ramp into one in place, so it gets a copy of such a picture.
    CImage copy;
    CImage* values = const_cast<CImage*>(&grey);
    if (grey.GetBitCount() != 8 || !grey.IsGrayPalette(8)) {
        if (!copy.Copy(grey, true, false))
            return false;
        values = &copy;
    }
    return COpacityMaskFilter::Run(this, values, nullptr);
}

bool CSelectionSurface::FromImage(const CImage& image, int kind, CSelectionSurface& result)
{
    if (!image.IsValid())
        return false;
    CImage work;
    if (!work.Copy(image, true, false))
        return false;
    // The channel split reads palette, 24-bit and 32-bit pictures.
    if (!work.HasPalette() && work.GetBitCount() != 24 && work.GetBitCount() != 32 &&
        !work.IncreaseBitCount(24))
        return false;

    CImage grey;
    CSplitRGBAFilter split;
    bool made;
    switch (kind) {
    case kFromWeightedGrey:
        made = ExtractGrey(work, image.HasTransparency(), grey);
        break;
    case kFromGrey:
        made = ExtractGrey(work, false, grey);
        break;
    case kFromWeightedRed:
    case kFromWeightedGreen:
    case kFromWeightedBlue:
    case kFromRed:
    case kFromGreen:
    case kFromBlue: {
        const bool weighted = kind < kFromGrey;
        const int colour = weighted ? kind - kFromWeightedRed : kind - kFromRed;
        const int channel = colour == 0 ? kChannelRed : (colour == 1 ? kChannelGreen : kChannelBlue);
        made = split.Run(&work, channel, true, weighted, &grey);
        break;
    }
    default:
        made = split.Run(&work, kChannelAlpha, true, false, &grey);
        break;
    }
    if (!made || !result.Create(image.GetWidth(), image.GetHeight()))
        return false;
    return result.SetFromAlpha(grey);
}

} // namespace paint
