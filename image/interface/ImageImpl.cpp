#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/interface/ImageImpl.h"

#include "image/raster/Image.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"

#include <new>

int RotateImage(CImage* image, int angle)
{
    if (image == nullptr)
        return 0;
    image->SetCancelled(false);
    switch (angle) {
    case 90:
        return image->RotateRight() ? 1 : 0;
    case 180:
        return image->Rotate180() ? 1 : 0;
    case 270:
        return image->RotateLeft() ? 1 : 0;
    default:
        return 1;
    }
}

int FlipImage(CImage* image, int horizontal)
{
    if (image == nullptr)
        return 0;
    image->SetCancelled(false);
    const bool flipped = horizontal != 0 ? image->Mirror() : image->FlipVertical();
    return flipped ? 1 : 0;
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
    return RotateImage(m_image.get(), angle);
}

int CImageImpl::Flip(int horizontal)
{
    return FlipImage(m_image.get(), horizontal);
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
    m_attributes.Set(attributes);
}

IAttributes* CImageImpl::DetachAttributes()
{
    return m_attributes.Detach();
}

IAttribute* CImageImpl::GetAttribute(int id)
{
    return m_attributes.Find(m_image.get(), id);
}

void CImageImpl::SetImage(CImage* image)
{
    // Keeping the image already held must not delete it first.
    if (image == m_image.get())
        return;
    m_image.reset(image);
}
