#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "browser/listview/ImageListTransfer.h"

#include <functional>

class CDataObject;

// The list view's drag and drop through the program's data object and drop
// task. Whether the storage behind an address takes new items is answered
// by the function the frame hands in; without one every drop is refused.
// Window thread only, with OLE initialised.
class CImageListTransfer : public IImageListTransfer
{
public:
    using StorageFlags = std::function<int(const wchar_t* address, DWORD* effect)>;

    explicit CImageListTransfer(StorageFlags storageFlags = {});
    ~CImageListTransfer();

    CImageListTransfer(const CImageListTransfer&) = delete;
    CImageListTransfer& operator=(const CImageListTransfer&) = delete;

    // The items as the program's data object offering no preferred effect:
    // in a drag the target's keys decide.
    bool CreateDragData(CImageController* controller, const CPositionSet& positions,
                        CComPtr<IDataObject>& data) override;
    // A drag of the last object made that ended in a move lets the object
    // remove its virtual sources once the target reports the move done.
    void OnDragEnded(IDataObject* data, DWORD effect) override;
    int GetCreateStorageFlags(const wchar_t* address, DWORD* effect) override;
    bool DropInto(const wchar_t* address, IDataObject* data, DWORD effect) override;

private:
    StorageFlags m_storageFlags;
    // The object of the drag in progress, until it ends.
    CComPtr<CDataObject> m_dragged;
};
