#include "base/core/Platform.h"

#include "browser/items/ItemSourceAccessors.h"

#include "browser/items/ImageItem.h"
#include "services/model/ItemInterfaces.h"

namespace {

IImageSource* SourceOf(const CImageItem* item)
{
    return item != nullptr ? item->GetSource() : nullptr;
}

} // namespace

int64_t GetItemFileSize(const CImageItem* item)
{
    IImageSource* source = SourceOf(item);
    return source != nullptr ? source->GetFileSize() : -1;
}

bool GetItemModifiedTime(const CImageItem* item, uint64_t& time)
{
    IImageSource* source = SourceOf(item);
    uint64_t value = 0;
    if (source == nullptr || !source->GetModifiedTime(&value))
        return false;
    time = value;
    return true;
}

bool GetItemCreationTime(const CImageItem* item, uint64_t& time)
{
    IImageSource* source = SourceOf(item);
    uint64_t value = 0;
    if (source != nullptr && source->GetCreatedTime(&value) && value != 0) {
        time = value;
        return true;
    }
    return GetItemModifiedTime(item, time);
}

uint64_t GetItemPixelCount(const CImageItem* item)
{
    SIZE size = {};
    if (item == nullptr || !item->GetImageSize(size, true) || size.cx <= 0 || size.cy <= 0)
        return 0;
    return static_cast<uint64_t>(size.cx) * static_cast<uint64_t>(size.cy);
}

const wchar_t* GetItemDisplayName(IImageSource* source)
{
    if (source == nullptr)
        return nullptr;
    const wchar_t* decrypted = source->GetDecryptedName();
    return decrypted != nullptr && *decrypted != L'\0' ? decrypted : source->GetName();
}
