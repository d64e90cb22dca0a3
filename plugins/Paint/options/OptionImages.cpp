#include "base/core/Platform.h"

#include "plugins/Paint/options/OptionImages.h"

#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/options/FittedImage.h"
#include "window/drawing/IconConversions.h"

#include <memory>
#include <new>

namespace paint {

bool COptionImages::AddIcon(UINT iconId)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return false;
    // Size 0 x 0 without LR_DEFAULTSIZE: the icon's own size. The handle is
    // shared with the module and never destroyed.
    const HICON icon = LoadIconImage(application->GetInstance(), iconId, 0, 0);
    if (icon == nullptr)
        return false;
    std::unique_ptr<CImage> image(new (std::nothrow) CImage);
    if (image == nullptr || !image->CreateFromIcon(icon))
        return false;
    return Add(image.release());
}

bool COptionImages::Add(CImage* image)
{
    std::unique_ptr<CImage> owned(image);
    if (owned == nullptr || !m_images.Add(owned.get()))
        return false;
    owned.release();
    return true;
}

void COptionImages::Draw(HDC dc, int index, const RECT& rect) const
{
    const CImage* image = m_images.GetAt(index);
    if (image != nullptr)
        DrawImageFitted(dc, rect, *image);
}

} // namespace paint
