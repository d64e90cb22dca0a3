#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/core/ComPtr.h"

#include <ole2.h>

class CImageController;

// How browsed items leave the list view by dragging and how dropped data
// enters a storage. The program's data object and the drop task live above
// the browser, so the frame or the application fills this in. Window thread
// only.
class IImageListTransfer
{
public:
    // A data object holding the items at the positions, ready to be
    // dragged; false when it cannot be made or filled.
    virtual bool CreateDragData(CImageController* controller, const CPositionSet& positions,
                                CComPtr<IDataObject>& data) = 0;
    // The drag of data ended with the effect the target answered; a move
    // is what allows the object to remove its sources later.
    virtual void OnDragEnded(IDataObject* data, DWORD effect) = 0;
    // The capability of the storage behind an address to create items, 0
    // when it cannot; the storage's preferred drop effect goes to *effect.
    virtual int GetCreateStorageFlags(const wchar_t* address, DWORD* effect) = 0;
    // Copies or moves the data's items into the storage at the address.
    virtual bool DropInto(const wchar_t* address, IDataObject* data, DWORD effect) = 0;

protected:
    ~IImageListTransfer() = default;
};
