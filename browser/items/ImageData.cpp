#include "base/core/Platform.h"

#include "browser/items/ImageData.h"

CImageData::~CImageData() = default;

void CImageData::AttachImage(IImage* image)
{
    // The previous image was handed elsewhere: forget it without a release.
    (void)m_image.Detach();
    m_image.Attach(image);
}

IAttributes* CImageData::DetachAttributes()
{
    return m_image ? m_image->DetachAttributes() : nullptr;
}
