#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"

#include "image/metadata/Attribute.h"

#include <cstring>

CImageItem::CImageItem(IImageSource* source) : m_source(source) {}

CImageItem::~CImageItem() = default;

bool CImageItem::GetDimension(int which, bool useMetadata, int& value) const
{
    if (m_image) {
        int size[2] = {};
        if (m_image->GetSize(size) && size[which] > 0) {
            value = size[which];
            return true;
        }
    }
    if (useMetadata) {
        IAttributes* attributes = GetAttributes();
        IAttribute* attribute = attributes != nullptr
                                    ? attributes->Find(which == 0 ? kAttributeWidth : kAttributeHeight)
                                    : nullptr;
        if (attribute != nullptr && attribute->GetType() == kAttributeTypeInteger &&
            attribute->GetValueSize() >= sizeof(int32_t)) {
            int32_t stored = 0;
            std::memcpy(&stored, attribute->GetValue(), sizeof(stored));
            if (stored > 0) {
                value = stored;
                return true;
            }
        }
    }
    if (m_source) {
        int known = which == 0 ? m_source->GetWidth() : m_source->GetHeight();
        if (known > 0) {
            value = known;
            return true;
        }
    }
    return false;
}

bool CImageItem::GetImageSize(SIZE& size, bool useMetadata) const
{
    int width = 0, height = 0;
    if (!GetDimension(0, useMetadata, width) || !GetDimension(1, useMetadata, height))
        return false;
    size.cx = width;
    size.cy = height;
    return true;
}

bool CImageItem::GetWidth(int& width, bool useMetadata) const
{
    return GetDimension(0, useMetadata, width);
}

bool CImageItem::GetHeight(int& height, bool useMetadata) const
{
    return GetDimension(1, useMetadata, height);
}

IAttributes* CImageItem::GetAttributes() const
{
    if (m_image && m_image->GetAttributes() != nullptr)
        return m_image->GetAttributes();
    if (m_thumbnail && m_thumbnail->GetAttributes() != nullptr)
        return m_thumbnail->GetAttributes();
    return m_source ? m_source->GetAttributes() : nullptr;
}

bool CImageItem::IsContainer() const
{
    return m_source && (m_source->GetItemFlags() & kFlagContainer) != 0;
}

bool CImageItem::IsContainerFile() const
{
    return m_source && (m_source->GetItemFlags() & kFlagContainerFile) != 0;
}
