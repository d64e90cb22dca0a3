#include "base/core/Platform.h"

#include "services/processors/ProcessorAddText.h"

#include "image/raster/Image.h"
#include "services/processors/BoxPlacement.h"
#include "services/processors/ProcessorServiceAddText.h"
#include "services/processors/filters/TextFilter.h"
#include "services/processors/options/AddTextOption.h"

#include <new>

namespace {

// The lines' alignment as the text filter's format flags.
UINT AlignFlags(int align)
{
    if (align == CAddTextOption::kAlignCentre)
        return DT_CENTER;
    if (align == CAddTextOption::kAlignRight)
        return DT_RIGHT;
    return DT_LEFT;
}

} // namespace

IProcessorService* CProcessorAddText::NewService()
{
    return new (std::nothrow) CProcessorServiceAddText(this, CAddTextOption());
}

int CProcessorAddText::ApplyOption(CImage* image, const CAddTextOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    const CGdiObject<HFONT> font = option.CreateFont();
    if (!font)
        return 0;
    const UINT flags = AlignFlags(option.GetTextAlign());
    RECT measured{0, 0, 0, 0};
    if (!CTextFilter::Run(nullptr, option.GetText(), &measured, flags | DT_CALCRECT,
                          option.GetBackgroundColor(), option.GetTextColor(), font, option.GetTextAngle()))
        return 0;
    RECT box = PlaceOverlayBox(option, image->GetWidth(), image->GetHeight(),
                               SIZE{measured.right - measured.left, measured.bottom - measured.top});
    // Text placed wholly outside is no error.
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return 1;
    return CTextFilter::Run(image, option.GetText(), &box, flags, option.GetBackgroundColor(),
                            option.GetTextColor(), font, option.GetTextAngle())
               ? 1
               : 0;
}
