#include "base/core/Platform.h"

#include "services/processors/ProcessorBorder.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceBorder.h"
#include "services/processors/options/BorderOption.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

IProcessorService* CProcessorBorder::NewService()
{
    return new (std::nothrow) CProcessorServiceBorder(this, CBorderOption());
}

int CProcessorBorder::ApplyOption(CImage* image, const CBorderOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    const RECT& margins = option.GetMargins();
    const int64_t width = image->GetWidth();
    const int64_t height = image->GetHeight();
    // In 64 bits: a margin of INT_MIN negated, or a band added to a wide
    // picture, must not wrap into a small or reversed rectangle.
    int64_t cutLeft = 0, cutTop = 0, cutRight = width, cutBottom = height;
    int64_t bandLeft = margins.left, bandTop = margins.top, bandRight = margins.right,
            bandBottom = margins.bottom;
    if (margins.left < 0) {
        cutLeft = std::min<int64_t>(-static_cast<int64_t>(margins.left), width - 1);
        bandLeft = 0;
    }
    if (margins.top < 0) {
        cutTop = std::min<int64_t>(-static_cast<int64_t>(margins.top), height - 1);
        bandTop = 0;
    }
    if (margins.right < 0) {
        cutRight = std::max<int64_t>(width + margins.right, cutLeft + 1);
        bandRight = 0;
    }
    if (margins.bottom < 0) {
        cutBottom = std::max<int64_t>(height + margins.bottom, cutTop + 1);
        bandBottom = 0;
    }
    const bool cut = cutRight - cutLeft != width || cutBottom - cutTop != height;
    const bool bands = bandLeft >= 1 || bandTop >= 1 || bandRight >= 1 || bandBottom >= 1;
    if (!cut && !bands)
        return 1;
    if (bands && (cutRight - cutLeft + bandLeft + bandRight > INT_MAX ||
                  cutBottom - cutTop + bandTop + bandBottom > INT_MAX))
        return 0;
    // Both steps go into a work image, so a refused expansion leaves the
    // picture uncut.
    CImage work;
    CImage* source = image;
    if (cut) {
        if (!image->Crop(static_cast<int>(cutLeft), static_cast<int>(cutTop), static_cast<int>(cutRight),
                         static_cast<int>(cutBottom), &work))
            return 0;
        source = &work;
    }
    if (bands) {
        CImage expanded;
        if (!source->Expand(static_cast<int>(bandLeft), static_cast<int>(bandTop),
                            static_cast<int>(bandRight), static_cast<int>(bandBottom), option.GetColor(),
                            &expanded))
            return 0;
        return image->TakeOver(expanded, true) ? 1 : 0;
    }
    return image->TakeOver(work, true) ? 1 : 0;
}
