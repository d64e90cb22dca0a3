#include "base/core/Platform.h"

#include "services/processors/ProcessorBackgroundColor.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceBackgroundColor.h"
#include "services/processors/options/BackgroundColorOption.h"

#include <new>

IProcessorService* CProcessorBackgroundColor::NewService()
{
    return new (std::nothrow) CProcessorServiceBackgroundColor(this, CBackgroundColorOption());
}

int CProcessorBackgroundColor::ApplyOption(CImage* image, const CBackgroundColorOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    const uint32_t color = option.GetColor();
    const uint32_t alpha = color >> 24;
    if (alpha == 255) {
        image->RemoveTransparency(color);
        return 1;
    }
    if (alpha == 0)
        return 1;
    // A half-transparent colour stays half transparent: the picture is laid
    // over a canvas of it rather than flattened.
    CImage canvas;
    if (!canvas.Create(static_cast<uint32_t>(image->GetWidth()), static_cast<uint32_t>(image->GetHeight()),
                       32) ||
        !canvas.FillRect(0, 0, image->GetWidth(), image->GetHeight(), color) ||
        !canvas.BlendImage(*image, 0, 0, 255))
        return 0;
    return image->TakeOver(canvas, false) ? 1 : 0;
}
