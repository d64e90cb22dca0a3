#include "base/core/Platform.h"

#include "mainwindow/transfer/DataObjectHelper.h"

#include "base/core/ComPtr.h"
#include "base/core/Result.h"

#include <shellapi.h>
#include <shldisp.h>

namespace {

CString JoinPath(const CString& folder, const wchar_t* name)
{
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L'\\';
    path += name;
    return path;
}

const wchar_t* FileNameOf(const wchar_t* path)
{
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    }
    return name;
}

int CopyFiles(const CString& folder, HDROP drop, bool move)
{
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0)
        return kResultFail;
    int result = kResultOk;
    for (UINT i = 0; i < count; ++i) {
        wchar_t source[MAX_PATH * 4] = {};
        if (DragQueryFileW(drop, i, source, MAX_PATH * 4) == 0) {
            result = kResultFail;
            continue;
        }
        const CString target = JoinPath(folder, FileNameOf(source));
        const BOOL done =
            move ? MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED) : CopyFileW(source, target, TRUE);
        if (!done)
            result = kResultFail;
    }
    return result;
}

} // namespace

int CDataObjectHelper::OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect)
{
    if (folder.IsEmpty() || dataObject == nullptr)
        return kResultFail;
    CComPtr<IDataObjectAsyncCapability> async;
    WINBOOL asyncMode = FALSE;
    if (SUCCEEDED(dataObject->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid())) && async) {
        if (FAILED(async->GetAsyncMode(&asyncMode)))
            asyncMode = FALSE;
        if (asyncMode)
            async->StartOperation(nullptr);
    }
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    int result = kResultFail;
    if (SUCCEEDED(dataObject->GetData(&format, &medium))) {
        result = CopyFiles(folder, static_cast<HDROP>(medium.hGlobal), (effect & DROPEFFECT_MOVE) != 0);
        ReleaseStgMedium(&medium);
    }
    if (async && asyncMode)
        async->EndOperation(result == kResultOk ? S_OK : E_FAIL, nullptr,
                            (effect & DROPEFFECT_MOVE) != 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
    return result;
}
