#include "base/core/Platform.h"

#include "mainwindow/transfer/DataObjectHelper.h"

#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "mainwindow/transfer/DropMedium.h"
#include "mainwindow/transfer/DropTask.h"
#include "mainwindow/transfer/DropTaskMgr.h"
#include "window/dnd/DropTarget.h"

#include <shldisp.h>
#include <shlobj.h>

#include <memory>

CDataObjectHelper::CDataObjectHelper()
{
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    m_descriptorW = formats.descriptorW;
    m_descriptorA = formats.descriptorA;
    m_contents = formats.contents;
    m_preferredFormat = ::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
}

DWORD CDataObjectHelper::GetPreferredDropEffect(IDataObject* dataObject) const
{
    if (dataObject == nullptr)
        return DROPEFFECT_COPY;
    FORMATETC request = {static_cast<CLIPFORMAT>(m_preferredFormat), nullptr, DVASPECT_CONTENT, -1,
                         TYMED_HGLOBAL};
    if (dataObject->QueryGetData(&request) != S_OK)
        return DROPEFFECT_COPY;
    CDropMedium medium;
    if (!medium.Get(dataObject, m_preferredFormat, TYMED_HGLOBAL) || (*medium).tymed != TYMED_HGLOBAL ||
        ::GlobalSize((*medium).hGlobal) < sizeof(DWORD))
        return DROPEFFECT_COPY;
    DWORD effect = DROPEFFECT_COPY;
    if (const auto* value = static_cast<const DWORD*>(::GlobalLock((*medium).hGlobal)); value != nullptr) {
        effect = *value;
        ::GlobalUnlock((*medium).hGlobal);
    }
    return effect;
}

bool CDataObjectHelper::MakeRelativeName(const wchar_t* name, CString& relative)
{
    relative = L"";
    if (name == nullptr)
        return false;
    const wchar_t* part = name;
    for (const wchar_t* p = name;; ++p) {
        if (*p != L'\\' && *p != L'/' && *p != L'\0')
            continue;
        CString piece(part, 0, static_cast<size_t>(p - part));
        // Empty and "." parts (a leading root, doubled separators) go; a
        // way up or a drive or stream part makes the whole name suspect.
        if (piece == L"..")
            return false;
        for (size_t i = 0; i < piece.GetLength(); ++i) {
            if (piece[i] == L':')
                return false;
        }
        if (!piece.IsEmpty() && !(piece == L".")) {
            piece.MakeValidFileName();
            // "CON", "nul.txt", "COM1.jpg" open a device in any folder.
            if (IsDeviceName(piece.GetText(), piece.GetLength()))
                return false;
            if (!relative.IsEmpty())
                relative += L'\\';
            relative += piece;
        }
        if (*p == L'\0')
            break;
        part = p + 1;
    }
    return !relative.IsEmpty();
}

int CDataObjectHelper::GetConflictAction() const
{
    if (m_conflictAction >= 0)
        return m_conflictAction;
    CDataObjectServices* services = GetDataObjectServices();
    return services != nullptr ? services->GetConflictAction() : kDropConflictFreeName;
}

bool CDataObjectHelper::OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect, HWND owner)
{
    if (folder.IsEmpty() || dataObject == nullptr)
        return false;
    SFileDropFormats formats = {m_descriptorW, m_descriptorA, m_contents};
    const UINT format = GetDropFileFormat(formats, dataObject);
    if (format == 0)
        return false;

    // A source that transfers asynchronously keeps its data until it is told
    // the transfer ended, so the drop may go on after this returns.
    CComPtr<IDataObjectAsyncCapability> async;
    if (!m_alwaysInBackground &&
        SUCCEEDED(dataObject->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid())) && async) {
        WINBOOL asyncMode = FALSE;
        if (FAILED(async->GetAsyncMode(&asyncMode)) || !asyncMode)
            async.Reset();
    }
    const bool move = effect == DROPEFFECT_MOVE;
    auto task = std::make_unique<CDropTask>(owner, folder, move, GetConflictAction());
    if (!task->Prepare(dataObject, format, async.Get()))
        return false;

    const bool background = async || m_alwaysInBackground;
    if (DropTaskStarter starter = GetDropTaskStarter(); starter != nullptr) {
        if (!background)
            return starter(task, false);
        if (!starter(task, true))
            return false;
        return !async || SUCCEEDED(async->StartOperation(nullptr));
    }
    CDropTaskMgr* manager = GetDropTaskMgr();
    if ((async || m_alwaysInBackground) && manager != nullptr) {
        if (!manager->StartTask(std::move(task)))
            return false;
        return !async || SUCCEEDED(async->StartOperation(nullptr));
    }
    // At once, here; an asynchronous source taken here still hears of the
    // start and the end.
    if (async)
        async->StartOperation(nullptr);
    task->Run(dataObject);
    task->Finish();
    return task->GetResult() == kResultOk;
}
