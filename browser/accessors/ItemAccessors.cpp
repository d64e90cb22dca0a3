#include "base/core/Platform.h"

#include "browser/accessors/ItemAccessors.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/shell/ShellIcons.h"
#include "base/text/StringUtilities.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/metadata/Attribute.h"
#include "image/metadata/ImageAttribute.h"
#include "image/raster/Image.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ItemInterfaces.h"

#include <cwchar>

namespace {

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

IImageSource* SourceOf(const CImageItem* item)
{
    return item != nullptr ? item->GetSource() : nullptr;
}

IImageSource* SourceAt(CImageController* controller, int index)
{
    return controller != nullptr ? SourceOf(controller->GetItem(index)) : nullptr;
}

bool FormatSize(const SIZE& size, CString& text)
{
    text.Format(L"%d * %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
    return true;
}

bool CopyText(const wchar_t* value, CString& text)
{
    text = value != nullptr ? value : L"";
    return true;
}

void AddNonInteractiveUri(CImageItem* item, IServiceManager* manager, CStringArray& uris)
{
    IImageSource* source = SourceOf(item);
    const wchar_t* uri = source != nullptr ? source->GetUri() : nullptr;
    if (!IsEmptyText(uri) && IsNonInteractiveSourceUri(manager, uri))
        uris.Add(CString(uri));
}

} // namespace

bool GetItemFileSizeText(const CImageItem* item, CString& text)
{
    int64_t size = GetItemFileSize(item);
    if (size < 0)
        return false;
    if (size == 0 && item->IsContainer() && !item->IsContainerFile())
        text = L"";
    else
        text = FormatByteSize(static_cast<uint64_t>(size), false);
    return true;
}

bool GetImageItemSizeText(const CImageItem* item, CString& text)
{
    SIZE size = {};
    return item != nullptr && item->GetImageSize(size, true) && FormatSize(size, text);
}

bool GetItemUri(const CImageItem* item, CString& uri)
{
    IImageSource* source = SourceOf(item);
    return source != nullptr && CopyText(source->GetUri(), uri);
}

bool GetItemDisplayText(const CImageItem* item, CString& text)
{
    const wchar_t* name = GetItemDisplayName(SourceOf(item));
    return name != nullptr && CopyText(name, text);
}

bool GetItemAttributeText(const CImageItem* item, int id, CString& text)
{
    if (item == nullptr)
        return false;
    if (id == kAttributeWidth || id == kAttributeHeight) {
        int value = 0;
        if (!(id == kAttributeWidth ? item->GetImageWidth(value) : item->GetImageHeight(value)))
            return false;
        CKnownPtr<CImageAttributeFormatedInteger> attribute(new CImageAttributeFormatedInteger(id, value));
        return CopyText(attribute->GetText(), text);
    }
    IAttributes* attributes = item->GetAttributes();
    IAttribute* attribute = attributes != nullptr ? attributes->Find(id) : nullptr;
    return attribute != nullptr && CopyText(attribute->GetText(), text);
}

void GetSourceSize(IImageSource* source, SIZE& size)
{
    if (source == nullptr)
        return;
    size.cx = source->GetWidth();
    size.cy = source->GetHeight();
}

int GetImageSizeOrZero(IImage* image, SIZE& size)
{
    int values[2] = {};
    int result = image != nullptr ? image->GetSize(values) : 0;
    if (!result) {
        size.cx = 0;
        size.cy = 0;
        return result;
    }
    size.cx = values[0];
    size.cy = values[1];
    return result;
}

bool GetSourceFileName(IImageSource* source, CString& name)
{
    return source != nullptr && ReplaceFileExtension(source->GetName(), source->GetExtension(), name);
}

bool ReplaceFileExtension(const wchar_t* name, const wchar_t* extension, CString& result)
{
    if (IsEmptyText(name))
        return false;
    CString own;
    GetPathExtension(name, own);
    if (own == (extension != nullptr ? extension : L"")) {
        result = name;
        return true;
    }
    CString title;
    GetPathTitle(name, title);
    title += L".";
    title += extension != nullptr ? extension : L"";
    result = std::move(title);
    return true;
}

bool GetItemFileSizeTextAt(CImageController* controller, int index, CString& text)
{
    return controller != nullptr && GetItemFileSizeText(controller->GetItem(index), text);
}

bool GetItemImageSize(CImageController* controller, int index, SIZE& size, bool useMetadata)
{
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    return item != nullptr && item->GetImageSize(size, useMetadata);
}

bool GetItemSizeText(CImageController* controller, int index, CString& text)
{
    SIZE size = {};
    return GetItemImageSize(controller, index, size, true) && FormatSize(size, text);
}

bool GetItemName(CImageController* controller, int index, CString& uri)
{
    IImageSource* source = SourceAt(controller, index);
    return source != nullptr && CopyText(source->GetUri(), uri);
}

bool GetItemFileName(CImageController* controller, int index, CString& name)
{
    IImageSource* source = SourceAt(controller, index);
    return source != nullptr && CopyText(source->GetName(), name);
}

bool GetItemExtension(CImageController* controller, int index, CString& extension)
{
    IImageSource* source = SourceAt(controller, index);
    return source != nullptr && CopyText(source->GetExtension(), extension);
}

bool GetItemDescription(CImageController* controller, int index, CString& description)
{
    IImageSource* source = SourceAt(controller, index);
    return source != nullptr && CopyText(source->GetDescription(), description);
}

bool GetItemDisplayTextAt(CImageController* controller, int index, CString& text)
{
    return controller != nullptr && GetItemDisplayText(controller->GetItem(index), text);
}

bool GetItemShellInfo(CImageController* controller, int index, CString& uri, CString& name, HICON& icon)
{
    IImageSource* source = SourceAt(controller, index);
    const wchar_t* displayName = GetItemDisplayName(source);
    if (IsEmptyText(displayName))
        return false;
    const wchar_t* address = source->GetUri();
    uri = address != nullptr ? address : L"";
    name = displayName;
    HICON found = PathExists(uri) ? GetShellFileIcon(uri, true, true) : nullptr;
    if (found == nullptr) {
        CString byType(L".");
        byType += source->GetExtension() != nullptr ? source->GetExtension() : L"";
        found = GetShellFileIcon(byType, true, false);
    }
    if (found == nullptr)
        return false;
    icon = found;
    return true;
}

int GetRenameSelectionLength(CImageController* controller, int index, const wchar_t* path)
{
    CString title, extension;
    if (IsEmptyText(path) || !SplitFileName(path, title, extension) || title.IsEmpty() || extension.IsEmpty())
        return -1;
    CString own;
    if (!GetItemExtension(controller, index, own) || own.IsEmpty())
        return -1;
    if (::CompareStringOrdinal(own, -1, extension, -1, TRUE) != CSTR_EQUAL)
        return -1;
    return static_cast<int>(title.GetLength());
}

int SaveItemImage(CImageController* controller, int index, IImageData* data)
{
    IImage* image = controller != nullptr ? controller->GetImage(index) : nullptr;
    if (image == nullptr || data == nullptr)
        return kResultFail;
    return image->Save(data) == kResultOk ? kResultOk : kResultFail;
}

int SaveItemDataToFile(CImageController* controller, int index, CImage& target)
{
    IImage* image = controller != nullptr ? controller->GetImage(index) : nullptr;
    if (image == nullptr)
        return kResultFail;
    return CopyImageToCImage(image, target);
}

int CopyImageToCImage(IImage* image, CImage& target)
{
    if (image == nullptr)
        return kResultFail;
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    if (image->Save(data.Get()) != kResultOk)
        return kResultFail;
    data->Seek(0, 0, nullptr);
    CImageDataHelper helper(data.Get());
    return helper.DecodeImage(&target, 0);
}

bool CollectItemUris(CImageController* controller, IServiceManager* manager, CStringArray& uris)
{
    if (controller == nullptr)
        return true;
    for (int i = 0; i < controller->GetCount(); ++i)
        AddNonInteractiveUri(controller->GetItem(i), manager, uris);
    return true;
}

bool CollectSelectedItemUris(CImageController* controller, IServiceManager* manager,
                             const std::vector<int>& positions, CStringArray& uris)
{
    if (controller == nullptr)
        return true;
    for (int position : positions)
        AddNonInteractiveUri(controller->GetItem(position), manager, uris);
    return true;
}

CControllerLock::~CControllerLock()
{
    if (m_taken && m_controller != nullptr)
        m_controller->Unlock();
}

CSearchMergeHold::~CSearchMergeHold()
{
    if (m_taken && m_controller != nullptr)
        m_controller->ReleaseSearchMerge();
}
