#include "base/core/Platform.h"

#include "operations/transfer/ImageListTransfer.h"

#include "operations/transfer/ClipboardTransfer.h"
#include "mainwindow/transfer/DataObject.h"

#include <utility>

CImageListTransfer::CImageListTransfer(StorageFlags storageFlags) : m_storageFlags(std::move(storageFlags)) {}

CImageListTransfer::~CImageListTransfer() = default;

bool CImageListTransfer::CreateDragData(CImageController* controller, const CPositionSet& positions,
                                        CComPtr<IDataObject>& data)
{
    data.Reset();
    if (controller == nullptr || positions.GetSize() == 0)
        return false;
    CDataObject* raw = nullptr;
    if (!CDataObject::Create(&raw))
        return false;
    CComPtr<CDataObject> object;
    object.Attach(raw);
    if (!AddItemDescriptors(controller, positions, object->GetItemList()) || !object->SetupFormats(false))
        return false;
    m_dragged = object;
    data.Attach(object.Detach());
    return true;
}

void CImageListTransfer::OnDragEnded(IDataObject* data, DWORD effect)
{
    if (m_dragged.Get() != nullptr && static_cast<IDataObject*>(m_dragged.Get()) == data &&
        effect == DROPEFFECT_MOVE)
        m_dragged->SetMovedByDrag();
    m_dragged.Reset();
}

int CImageListTransfer::GetCreateStorageFlags(const wchar_t* address, DWORD* effect)
{
    if (!m_storageFlags || address == nullptr || *address == 0 || effect == nullptr)
        return 0;
    return m_storageFlags(address, effect);
}

bool CImageListTransfer::DropInto(const wchar_t* address, IDataObject* data, DWORD effect)
{
    if (address == nullptr || data == nullptr)
        return false;
    return DropIntoFolder(CString(address), data, effect);
}
