#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"

#include "base/core/KnownPtr.h"

#include "base/files/Path.h"
#include "browser/items/ImageData.h"
#include "image/metadata/Attribute.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/model/ServiceGuid.h"

#include <cstring>

CImageItem::CImageItem(IImageSource* source) : m_source(source) {}

CImageItem::~CImageItem() = default;

int CImageItem::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IImageItem))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageItem*>(this);
    return 1;
}

bool CImageItem::SetSourceAttributes(IAttributes* attributes)
{
    // Taken over whatever happens: released here when there is no source.
    CKnownPtr<IAttributes> owned(attributes);
    if (!m_source)
        return false;
    m_source->SetAttributes(owned.Detach());
    return true;
}

IAttributes* CImageItem::GetAttributes() const
{
    if (IImage* image = GetImage(); image != nullptr && image->GetAttributes() != nullptr)
        return image->GetAttributes();
    if (IImage* thumbnail = GetThumbnail(); thumbnail != nullptr && thumbnail->GetAttributes() != nullptr)
        return thumbnail->GetAttributes();
    return m_source ? m_source->GetAttributes() : nullptr;
}

bool CImageItem::GetMetadataInt(int id, int& value) const
{
    IAttributes* attributes = GetAttributes();
    IAttribute* attribute = attributes != nullptr ? attributes->Find(id) : nullptr;
    if (attribute == nullptr || attribute->GetType() != kAttributeTypeInteger ||
        attribute->GetValueSize() < sizeof(int32_t) || attribute->GetValue() == nullptr)
        return false;
    int32_t stored = 0;
    std::memcpy(&stored, attribute->GetValue(), sizeof(stored));
    value = stored;
    return true;
}

bool CImageItem::GetImageWidth(int& width) const
{
    if (HasImage()) {
        IImage* image = GetImage();
        int size[2] = {};
        if (image == nullptr || !image->GetSize(size))
            return false;
        width = size[0];
        return true;
    }
    if (GetMetadataInt(kAttributeWidth, width))
        return true;
    const int known = m_source ? m_source->GetWidth() : 0;
    if (known <= 0)
        return false;
    width = known;
    return true;
}

bool CImageItem::GetImageHeight(int& height) const
{
    if (HasImage()) {
        IImage* image = GetImage();
        int size[2] = {};
        if (image == nullptr || !image->GetSize(size))
            return false;
        height = size[1];
        return true;
    }
    if (GetMetadataInt(kAttributeHeight, height))
        return true;
    const int known = m_source ? m_source->GetHeight() : 0;
    if (known <= 0)
        return false;
    height = known;
    return true;
}

bool CImageItem::GetImageSize(SIZE& size, bool useMetadata) const
{
    if (HasImage()) {
        IImage* image = GetImage();
        int values[2] = {};
        if (image == nullptr || !image->GetSize(values))
            return false;
        size.cx = values[0];
        size.cy = values[1];
        return true;
    }
    int width = 0, height = 0;
    if (useMetadata && GetMetadataInt(kAttributeWidth, width) && GetMetadataInt(kAttributeHeight, height)) {
        size.cx = width;
        size.cy = height;
        return true;
    }
    width = m_source ? m_source->GetWidth() : 0;
    height = m_source ? m_source->GetHeight() : 0;
    if (width <= 0 || height <= 0)
        return false;
    size.cx = width;
    size.cy = height;
    return true;
}

bool CImageItem::GetColorInfo(int& bitCount, int& transparent, bool useMetadata) const
{
    if (IImage* image = GetImage(); image != nullptr) {
        bitCount = image->GetBitCount();
        transparent = image->HasTransparency();
        return true;
    }
    int bits = 0;
    if (!useMetadata || !GetMetadataInt(kAttributeBitDepth, bits))
        return false;
    int flag = 0;
    if (!GetMetadataInt(kAttributeTransparent, flag))
        flag = 0;
    bitCount = bits;
    transparent = flag;
    return true;
}

int CImageItem::GetFrameCount() const
{
    return m_source ? m_source->GetFrameCount() : 0;
}

bool CImageItem::HasImage() const
{
    return m_imageState == kLoadStateLoaded && !HasTaskFlag(kTaskFullImage);
}

IImage* CImageItem::GetImage() const
{
    return HasImage() && m_imageData != nullptr ? m_imageData->GetImage() : nullptr;
}

bool CImageItem::HasThumbnail() const
{
    return m_thumbnailState == kLoadStateLoaded && !HasTaskFlag(kTaskThumbnail);
}

IImage* CImageItem::GetThumbnail() const
{
    return HasThumbnail() && m_thumbnailData != nullptr ? m_thumbnailData->GetImage() : nullptr;
}

void CImageItem::SetTaskFlag(uint32_t bits, bool on)
{
    m_taskFlags = on ? (m_taskFlags | bits) : (m_taskFlags & ~bits);
}

bool CImageItem::IsImageBusy() const
{
    return HasTaskFlag(kTaskFullImage | kTaskWriteBack | kTaskCallback8 | kTaskCallback16 | kTaskCallback64);
}

bool CImageItem::IsThumbnailBusy() const
{
    return HasTaskFlag(kTaskThumbnail | kTaskCallback8 | kTaskCallback32);
}

bool CImageItem::IsWriteBackOrCallbackPending() const
{
    return HasTaskFlag(kTaskWriteBack | kTaskCallback8 | kTaskCallback16);
}

bool CImageItem::IsImageOrCallbackLoading() const
{
    return HasTaskFlag(kTaskFullImage | kTaskCallback64);
}

void CImageItem::SetStateFlag(uint32_t bits, bool on)
{
    m_stateFlags = on ? (m_stateFlags | bits) : (m_stateFlags & ~bits);
}

bool CImageItem::HasSourceFlag(int bits) const
{
    return m_source && (m_source->GetItemFlags() & bits) != 0;
}

bool CImageItem::IsImage() const
{
    return HasSourceFlag(kFlagImage);
}

bool CImageItem::IsWriteBackSource() const
{
    return HasSourceFlag(kFlagWriteBack);
}

bool CImageItem::IsContainer() const
{
    return HasSourceFlag(kFlagContainer);
}

bool CImageItem::IsContainerFile() const
{
    return HasSourceFlag(kFlagContainerFile);
}

bool CImageItem::IsFolder() const
{
    return IsContainer() && !IsContainerFile();
}

bool CImageItem::IsMultiFrameFile() const
{
    return IsContainer() && IsContainerFile() && m_source->GetFrameCount() > 1;
}

bool CImageItem::IsEncrypted() const
{
    return HasSourceFlag(kFlagEncrypted);
}

bool CImageItem::OpensAsImage() const
{
    return HasSourceFlag(kFlagOpensAsImage);
}

bool CImageItem::GetThumbnailCachePath(const SIZE& size, CString& path) const
{
    if (!m_source)
        return false;
    const wchar_t* uri = m_source->GetUri();
    if (uri == nullptr || uri[0] == L'\0')
        return false;
    uint64_t modified = 0;
    if (!m_source->GetModifiedTime(&modified))
        modified = 0;
    // The item knows no service manager; the disk cache's rule then falls
    // back to the system's temporary folder, as it does for every caller
    // without one.
    return MakeThumbnailCachePath(nullptr, uri, modified, &size, path);
}

bool CImageItem::HasCachedThumbnail(const SIZE& size) const
{
    CString path;
    return GetThumbnailCachePath(size, path) && FileExists(path);
}
