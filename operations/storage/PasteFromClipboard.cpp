#include "base/core/Platform.h"

#include "operations/storage/PasteFromClipboard.h"

#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "mainwindow/transfer/DataObjectHelper.h"

#include <ole2.h>

int PasteFromClipboard(const CString& folder, DWORD effect)
{
    if (folder.IsEmpty())
        return kResultFail;
    IDataObject* raw = nullptr;
    if (FAILED(OleGetClipboard(&raw)) || raw == nullptr)
        return kResultFail;
    CComPtr<IDataObject> dataObject;
    dataObject.Attach(raw);
    CDataObjectHelper helper;
    helper.SetAlwaysInBackground(true);
    return helper.OnDrop(folder, dataObject.Get(), effect) ? kResultOk : kResultFail;
}
