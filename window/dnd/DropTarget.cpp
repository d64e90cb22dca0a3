#include "base/core/Platform.h"

#include "window/dnd/DropTarget.h"

#include <shlobj.h>

void RegisterFileDropFormats(SFileDropFormats& formats)
{
    formats.descriptorW = RegisterClipboardFormatW(CFSTR_FILEDESCRIPTORW);
    formats.descriptorA = RegisterClipboardFormatW(L"FileGroupDescriptor");
    formats.contents = RegisterClipboardFormatW(CFSTR_FILECONTENTS);
}

CDropTarget::CDropTarget(CDropTargetHandler* handler) : m_handler(handler)
{
    RegisterFileDropFormats(m_formats);
}

STDMETHODIMP CDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CDropTarget::Release()
{
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

namespace {

bool Offers(IDataObject* data, UINT format, DWORD medium)
{
    FORMATETC request{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, medium};
    return data->QueryGetData(&request) == S_OK;
}

} // namespace

UINT GetDropFileFormat(const SFileDropFormats& formats, IDataObject* data)
{
    if (data == nullptr)
        return 0;
    if (Offers(data, CF_HDROP, TYMED_HGLOBAL))
        return CF_HDROP;
    if (!Offers(data, formats.descriptorW, TYMED_HGLOBAL) &&
        !Offers(data, formats.descriptorA, TYMED_HGLOBAL))
        return 0;
    return Offers(data, formats.contents, TYMED_ISTREAM) ? formats.contents : 0;
}

UINT CDropTarget::DecideFormat(IDataObject* data) const
{
    return GetDropFileFormat(m_formats, data);
}

DWORD CDropTarget::ChooseEffect(DWORD keys, POINT point, DWORD allowed)
{
    DWORD suggested = DROPEFFECT_NONE;
    if (!m_handler->QueryDropEffect(point, &suggested, allowed))
        return DROPEFFECT_NONE;
    DWORD wish = DROPEFFECT_NONE;
    if (keys & MK_CONTROL)
        wish = DROPEFFECT_COPY;
    else if (keys & MK_SHIFT)
        wish = DROPEFFECT_MOVE;
    if (wish != DROPEFFECT_NONE && (allowed & wish) != 0)
        return wish;
    // A virtual file has no original here to move away.
    if ((allowed & DROPEFFECT_COPY) != 0 && m_acceptedFormat == m_formats.contents)
        return DROPEFFECT_COPY;
    if ((suggested & allowed) != 0)
        return suggested;
    if (allowed & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_MOVE)
        return DROPEFFECT_MOVE;
    return DROPEFFECT_NONE;
}

STDMETHODIMP CDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    m_acceptedFormat = DecideFormat(data);
    const POINT at{point.x, point.y};
    if (m_acceptedFormat != 0) {
        *effect = ChooseEffect(keys, at, *effect);
        m_handler->OnDragOver(at);
    } else {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

STDMETHODIMP CDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    const POINT at{point.x, point.y};
    if (m_acceptedFormat != 0) {
        *effect = ChooseEffect(keys, at, *effect);
        m_handler->OnDragOver(at);
    } else {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

STDMETHODIMP CDropTarget::DragLeave()
{
    m_handler->OnDragLeave();
    return S_OK;
}

STDMETHODIMP CDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    const POINT at{point.x, point.y};
    m_handler->OnDragOver(at);
    if (m_acceptedFormat == 0) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = ChooseEffect(keys, at, *effect);
    m_handler->OnBeforeDrop();
    m_handler->OnDrop(data, *effect);
    return S_OK;
}

bool RegisterDropTarget(CDropTarget* target, HWND window)
{
    if (FAILED(CoLockObjectExternal(target, TRUE, FALSE)))
        return false;
    if (FAILED(RegisterDragDrop(window, target))) {
        CoLockObjectExternal(target, FALSE, TRUE);
        return false;
    }
    return true;
}

bool RevokeDropTarget(CDropTarget* target, HWND window)
{
    const bool revoked = SUCCEEDED(RevokeDragDrop(window));
    const bool unlocked = SUCCEEDED(CoLockObjectExternal(target, FALSE, TRUE));
    return revoked && unlocked;
}
