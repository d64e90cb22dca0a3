#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/interface/ImageImpl.h"

#include "image/raster/Image.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"

#include <new>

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

CImageImpl::~CImageImpl() = default;

int CImageImpl::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImage))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImage*>(this);
    return 1;
}

void CImageImpl::Release()
{
    delete this;
}

int CImageImpl::GetSize(int* size)
{
    if (m_image == nullptr || size == nullptr)
        return 0;
    if (m_image->IsValid()) {
        size[0] = m_image->GetWidth();
        size[1] = m_image->GetHeight();
        return 1;
    }
    // Decoded header-only: the sizes the decoder read. A negative side from
    // a hostile header is no more usable than a zero one.
    size[0] = m_image->GetDeclaredWidth();
    size[1] = m_image->GetDeclaredHeight();
    return size[0] > 0 && size[1] > 0 ? 1 : 0;
}

int CImageImpl::Draw(HDC dc, const RECT* destination, const RECT* source, const uint32_t* background,
                     int flags, int mode, DrawCache* cache)
{
    if (m_image == nullptr || destination == nullptr)
        return 0;
    return m_image->DrawInRect(dc, *destination, source, background, static_cast<uint32_t>(flags), mode,
                               cache)
               ? 1
               : 0;
}

uint32_t CImageImpl::GetMemorySize()
{
    return m_image != nullptr ? m_image->GetDibSize() : 0xFFFFFFFFu;
}

int CImageImpl::Save(IImageData* data)
{
    if (data == nullptr || m_image == nullptr)
        return kResultFail;
    CImageDataHelper helper(static_cast<Stream*>(data));
    return helper.EncodeImage(m_image.get()) ? kResultOk : kResultFail;
}

int CImageImpl::GetXDpi()
{
    return m_image != nullptr ? m_image->GetXDpi() : 0;
}

int CImageImpl::GetYDpi()
{
    return m_image != nullptr ? m_image->GetYDpi() : 0;
}

int CImageImpl::GetBitCount()
{
    return m_image != nullptr ? m_image->GetBitCount() : 0;
}

int CImageImpl::HasTransparency()
{
    return m_image != nullptr && m_image->HasTransparency() ? 1 : 0;
}

int CImageImpl::GetFrameCount()
{
    return m_image != nullptr ? m_image->GetFrameCount() : 0;
}

int CImageImpl::Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarge, void* reserved,
                       IImage** out)
{
    if (m_image == nullptr)
        return 0;
    m_image->SetCancelled(false);
    if (out == nullptr)
        return m_image->Resize(width, height, mode, keepAspect, allowEnlarge) ? 1 : 0;

    std::unique_ptr<CImage> resized(new (std::nothrow) CImage());
    if (!resized || !m_image->Resize(width, height, mode, keepAspect, allowEnlarge, resized.get()))
        return 0;
    CKnownPtr<CImageImpl> result(new (std::nothrow) CImageImpl());
    if (!result)
        return 0;
    result->SetImage(resized.release());
    *out = result.Detach();
    return 1;
}

int CImageImpl::Rotate(int angle)
{
    if (m_image == nullptr)
        return 0;
    m_image->SetCancelled(false);
    switch (angle) {
    case 90:
        return m_image->RotateRight() ? 1 : 0;
    case 180:
        return m_image->Rotate180() ? 1 : 0;
    case 270:
        return m_image->RotateLeft() ? 1 : 0;
    default:
        return 1;
    }
}

int CImageImpl::Flip(int horizontal)
{
    if (m_image == nullptr)
        return 0;
    m_image->SetCancelled(false);
    const bool flipped = horizontal != 0 ? m_image->Mirror() : m_image->FlipVertical();
    return flipped ? 1 : 0;
}

void CImageImpl::Cancel()
{
    if (m_image != nullptr)
        m_image->SetCancelled(true);
}

IAttributes* CImageImpl::GetAttributes()
{
    return m_attributes.Get();
}

void CImageImpl::SetAttributes(IAttributes* attributes)
{
    // Handing back the set already held must not release it under the image.
    if (attributes == m_attributes.Get())
        return;
    m_attributes.Attach(attributes);
}

IAttributes* CImageImpl::DetachAttributes()
{
    return m_attributes.Detach();
}

IAttribute* CImageImpl::GetAttribute(int id)
{
    if (id >= kAttributeHistogramLuminance && id <= kAttributeHistogramRed)
        return MakeHistogramAttribute(m_image.get(), id);
    if (!m_attributes)
        return nullptr;
    const IAttribute* attribute = m_attributes->Find(id);
    return attribute != nullptr ? attribute->Clone() : nullptr;
}

void CImageImpl::SetImage(CImage* image)
{
    // Keeping the image already held must not delete it first.
    if (image == m_image.get())
        return;
    m_image.reset(image);
}
