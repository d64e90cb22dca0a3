#include "base/core/Platform.h"

#include "plugins/Paint/service/LayerData.h"

#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/layered/FrameContainerReader.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"

#include <memory>
#include <new>

namespace paint {

bool ReadLayers(IImageData* data, CImageArray& layers)
{
    if (data == nullptr)
        return false;
    Stream* stream = data;
    if (!stream->Seek(0, 0, nullptr))
        return false;
    CFrameContainerReader container;
    if (!container.Open(stream) || container.GetFrameCount() < 1)
        return false;
    CImageDataHelper reader(stream);
    if (container.GetFrameCount() == 1)
        return reader.DecodeFramesFrom(&container, 0, &layers) >= 0 && !layers.IsEmpty();
    // Of several frames the first is the composite, which the document
    // skips: an empty image keeps its place and it is never decoded.
    std::unique_ptr<CImage> composite(new (std::nothrow) CImage());
    if (!composite || !layers.Add(composite.get()))
        return false;
    composite.release(); // the array owns it now
    return reader.DecodeFramesFrom(&container, 0, &layers, 1) >= 0 && layers.GetSize() > 1;
}

} // namespace paint
