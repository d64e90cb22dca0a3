#include "base/core/Platform.h"

#include "image/interface/ImageAttributeSet.h"

#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/raster/Image.h"

#include <new>

CImageAttributeSet::CImageAttributeSet() = default;

CImageAttributeSet::~CImageAttributeSet() = default;

void CImageAttributeSet::Set(IAttributes* attributes)
{
    // Handing back the set already held must not release it under the image.
    if (attributes == m_attributes.Get())
        return;
    m_attributes.Attach(attributes);
}

IAttribute* CImageAttributeSet::Find(const CImage* image, int id) const
{
    if (id >= kAttributeHistogramLuminance && id <= kAttributeHistogramRed)
        return MakeHistogramAttribute(image, id);
    if (!m_attributes)
        return nullptr;
    const IAttribute* attribute = m_attributes->Find(id);
    return attribute != nullptr ? attribute->Clone() : nullptr;
}

IAttribute* MakeHistogramAttribute(const CImage* image, int id)
{
    if (image == nullptr || !image->IsValid() || id < kAttributeHistogramLuminance ||
        id > kAttributeHistogramRed) {
        return nullptr;
    }
    // The ids run luminance, blue, green, red, as the channels of Histogram.
    uint32_t counts[256];
    if (!image->Histogram(id - kAttributeHistogramLuminance, counts))
        return nullptr;
    CKnownPtr<CImageAttributeBinary> attribute(new (std::nothrow) CImageAttributeBinary(id));
    if (!attribute)
        return nullptr;
    // x64 Windows is little-endian, so the counts are stored as they are.
    if (!attribute->SetBytes(counts, sizeof counts))
        return nullptr;
    return attribute.Detach();
}
