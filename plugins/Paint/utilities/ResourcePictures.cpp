#include "base/core/Platform.h"

#include "plugins/Paint/utilities/ResourcePictures.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "image/codecs/ImageFormat.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/editor/ImageService.h"

#include <new>
#include <utility>

namespace paint {

bool DecodeResourcePicture(UINT id, CImage& image, CImageService* imageService)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || imageService == nullptr)
        return false;
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data || !application->LoadBinaryResource(id, data.Get()) || !data->Seek(0, SEEK_SET, nullptr))
        return false;
    CString extension;
    if (!GetImageExtension(data.Get(), &extension) || !data->Seek(0, SEEK_SET, nullptr))
        return false;
    CImage picture;
    if (imageService->DecodeImageData(data.Get(), extension.GetText(), picture) < 0 || !picture.IsValid())
        return false;
    return image.TakeOver(picture, true);
}

bool RenderResourcePicture(UINT id, CImageService* imageService, CGdiObject<HBITMAP>& bitmap, SIZE& size)
{
    CImage picture;
    if (!DecodeResourcePicture(id, picture, imageService))
        return false;
    const SIZE pictureSize = picture.GetSize();
    const int width = pictureSize.cx;
    const int height = pictureSize.cy < 0 ? -pictureSize.cy : pictureSize.cy;
    if (width <= 0 || height <= 0)
        return false;

    CGdiObject<HBITMAP> canvas;
    CMemoryDC dc;
    {
        const CClientDC screen(nullptr);
        if (!screen)
            return false;
        canvas.Attach(::CreateCompatibleBitmap(screen, width, height));
        dc.Attach(::CreateCompatibleDC(screen));
    }
    if (!canvas || !dc)
        return false;
    bool drawn = false;
    {
        const CSelectedObject selected(dc.Get(), canvas.Get());
        if (!selected.IsSelected())
            return false;
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        // The image library's colours have blue in the low byte.
        const uint32_t background = (static_cast<uint32_t>(GetRValue(window)) << 16) |
                                    (static_cast<uint32_t>(GetGValue(window)) << 8) | GetBValue(window);
        drawn = picture.Draw(dc.Get(), 0, 0, width, height, nullptr, &background);
    }
    if (!drawn)
        return false;
    bitmap = std::move(canvas);
    size = SIZE{width, height};
    return true;
}

HICON LoadPluginIcon(UINT id)
{
    // Size 0 with a shared load is the icon's own first size.
    return kit::LoadLibraryIcon(id, 0);
}

} // namespace paint
