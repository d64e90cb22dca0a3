#include "base/core/Platform.h"

#include "operations/transfer/ClipboardTransfer.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "base/core/Result.h"
#include "base/shell/ClipboardScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "mainwindow/transfer/DataObject.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "operations/storage/PasteFromClipboard.h"

#include <cstring>
#include <memory>

namespace {

ClipboardDataSetter g_setter = nullptr;

HANDLE PlaceClipboardData(UINT format, HANDLE data)
{
    return g_setter != nullptr ? g_setter(format, data) : ::SetClipboardData(format, data);
}

} // namespace

bool SetClipboardText(HWND owner, const CString& text)
{
    if (text.IsEmpty())
        return false;
    CClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    const size_t bytes = (text.GetLength() + 1) * sizeof(wchar_t);
    CGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
    if (!memory)
        return false;
    void* target = GlobalLock(memory.Get());
    if (target == nullptr)
        return false;
    std::memcpy(target, text.GetText(), bytes);
    GlobalUnlock(memory.Get());
    EmptyClipboard();
    // The clipboard owns the memory only once it took it; a refused block
    // stays with the owner here and is freed.
    if (PlaceClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr)
        return false;
    memory.Detach();
    return true;
}

bool CopyItemUrisToClipboard(CImageController* controller, HWND owner, const CPositionSet& positions)
{
    if (controller == nullptr)
        return false;
    CString text;
    for (int i = 0; i < positions.GetSize(); ++i) {
        CImageItem* item = controller->GetItem(positions.GetAt(i));
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        if (source == nullptr)
            continue;
        CKnownPtr<CStringImpl> uri(new CStringImpl());
        if (source->CopyUriTo(uri.Get()) == 0 || uri->GetValue().IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += L"\r\n";
        text += uri->GetValue();
    }
    if (text.IsEmpty())
        return false;
    return SetClipboardText(owner, text);
}

bool AddItemDescriptor(CItemDescriptorList* list, CImageItem* item)
{
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (list == nullptr || source == nullptr)
        return false;
    auto descriptor = std::make_unique<CItemDescriptor>();
    descriptor->name = source->GetName();
    descriptor->extension = source->GetExtension();
    descriptor->uri = source->GetUri();
    descriptor->flags = source->GetItemFlags();
    ILocation* location = source->GetLocation();
    if (location != nullptr)
        descriptor->location.Attach(location->Clone());
    if (source->GetFileSize() >= 0)
        descriptor->fileSize = source->GetFileSize();
    uint64_t time = 0;
    if (source->GetModifiedTime(&time) != 0)
        descriptor->modifiedTime = time;
    time = 0;
    if (source->GetCreatedTime(&time) != 0)
        descriptor->createdTime = time;
    return list->Add(std::move(descriptor));
}

bool AddItemDescriptors(CImageController* controller, const CPositionSet& positions,
                        CItemDescriptorList* list)
{
    if (controller == nullptr || list == nullptr || positions.GetSize() == 0)
        return false;
    for (int i = 0; i < positions.GetSize(); ++i) {
        if (!AddItemDescriptor(list, controller->GetItem(positions.GetAt(i))))
            return false;
    }
    return true;
}

bool CopyItemsToClipboard(CImageController* controller, const CPositionSet& positions, DWORD effect)
{
    if (positions.GetSize() == 0)
        return false;
    CDataObject* object = nullptr;
    if (!CDataObject::Create(&object))
        return false;
    // The reference made with the object is this function's own.
    CComPtr<IDataObject> reference;
    reference.Attach(object);
    if (!AddItemDescriptors(controller, positions, object->GetItemList()))
        return false;
    object->SetupFormats(true);
    object->SetPreferredDropEffect(effect);
    if (object->GetItemList()->IsAllLocal()) {
        object->SetAsyncMode(FALSE);
        if (FAILED(OleSetClipboard(object)))
            return false;
        // The clipboard renders and keeps every format now, so the files
        // stay pastable after the program has ended.
        OleFlushClipboard();
        return true;
    }
    object->SetAsyncMode(TRUE);
    if (FAILED(OleSetClipboard(object)))
        return false;
    if (controller != nullptr)
        controller->SetClipboardDataObject(object);
    return true;
}

bool DropIntoFolder(const CString& folder, IDataObject* dataObject, DWORD effect)
{
    if (folder.IsEmpty())
        return false;
    CDataObjectHelper helper;
    helper.OnDrop(folder, dataObject, effect);
    return true;
}

int PasteIntoFolder(const CString& folder, DWORD effect)
{
    return PasteFromClipboard(folder, effect);
}

ClipboardDataSetter SetClipboardDataSetter(ClipboardDataSetter setter)
{
    ClipboardDataSetter previous = g_setter;
    g_setter = setter;
    return previous;
}
