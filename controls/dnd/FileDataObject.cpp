#include "base/core/Platform.h"

#include "controls/dnd/FileDataObject.h"

#include "base/core/HandleOwner.h"
#include "controls/dnd/EnumFormatEtc.h"
#include "controls/dnd/HDropBuffer.h"

#include <shlobj.h>

#include <cstring>
#include <new>

bool CFileDataObject::CreateFileDataObject(CFileDataObject** object)
{
    if (object == nullptr)
        return false;
    *object = new (std::nothrow) CFileDataObject;
    return *object != nullptr;
}

CFileDataObject::CFileDataObject()
{
    m_preferredFormat = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    m_performedFormat = RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT);
    m_logicalPerformedFormat = RegisterClipboardFormatW(L"Logical Performed DropEffect");
}

bool CFileDataObject::SetFormats(bool withPreferredEffect)
{
    const UINT count = withPreferredEffect ? 2 : 1;
    m_formats.reset(new (std::nothrow) FORMATETC[count]);
    if (!m_formats) {
        m_formatCount = 0;
        return false;
    }
    const UINT formats[2] = {CF_HDROP, m_preferredFormat};
    for (UINT i = 0; i < count; ++i)
        m_formats[i] =
            FORMATETC{static_cast<CLIPFORMAT>(formats[i]), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    m_formatCount = count;
    return true;
}

STDMETHODIMP CFileDataObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CFileDataObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CFileDataObject::Release()
{
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

const FORMATETC* CFileDataObject::FindFormat(const FORMATETC* format) const
{
    if (format == nullptr)
        return nullptr;
    for (UINT i = 0; i < m_formatCount; ++i) {
        const FORMATETC& entry = m_formats[i];
        if (entry.cfFormat == format->cfFormat && entry.dwAspect == format->dwAspect &&
            (entry.tymed & format->tymed) != 0)
            return &entry;
    }
    return nullptr;
}

HGLOBAL CFileDataObject::AllocateGlobal(SIZE_T size)
{
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size);
}

namespace {

bool CopyIntoGlobal(HGLOBAL block, const void* bytes, size_t size)
{
    void* target = GlobalLock(block);
    if (target == nullptr)
        return false;
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
    return true;
}

} // namespace

STDMETHODIMP CFileDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (medium == nullptr)
        return E_INVALIDARG;
    const FORMATETC* entry = FindFormat(format);
    if (entry == nullptr)
        return DV_E_FORMATETC;
    *medium = STGMEDIUM{};
    CGlobalMemory block;
    if (entry->cfFormat == CF_HDROP) {
        CHDropBuffer buffer;
        for (int i = 0; i < m_files.GetSize(); ++i) {
            if (!buffer.AddFile(m_files[i]))
                return E_OUTOFMEMORY;
        }
        if (!buffer.Build())
            return E_OUTOFMEMORY;
        block.Attach(AllocateGlobal(buffer.GetBlockSize()));
        if (block && !CopyIntoGlobal(block.Get(), buffer.GetBlock(), buffer.GetBlockSize()))
            block.Attach(nullptr);
    } else {
        block.Attach(AllocateGlobal(sizeof(DWORD)));
        if (block && !CopyIntoGlobal(block.Get(), &m_preferredEffect, sizeof(DWORD)))
            block.Attach(nullptr);
    }
    // An empty medium with a success code would be read as data by the caller.
    if (!block)
        return E_OUTOFMEMORY;
    medium->tymed = entry->tymed;
    medium->hGlobal = block.Detach();
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP CFileDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return DV_E_FORMATETC;
}

STDMETHODIMP CFileDataObject::QueryGetData(FORMATETC* format)
{
    return FindFormat(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP CFileDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out != nullptr)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CFileDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (format == nullptr || medium == nullptr)
        return E_NOTIMPL;
    if (format->cfFormat != m_performedFormat && format->cfFormat != m_logicalPerformedFormat)
        return E_NOTIMPL;
    // The result of the drop is told to us but not kept.
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr) {
        if (GlobalLock(medium->hGlobal) != nullptr)
            GlobalUnlock(medium->hGlobal);
    }
    if (release)
        ReleaseStgMedium(medium);
    return S_OK;
}

STDMETHODIMP CFileDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    return CEnumFormatEtc::CreateEnumFormatEtc(m_formatCount, m_formats.get(), enumerator);
}

STDMETHODIMP CFileDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CFileDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CFileDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HGLOBAL DuplicateGlobal(HGLOBAL block)
{
    if (block == nullptr)
        return nullptr;
    const SIZE_T size = GlobalSize(block);
    const void* source = GlobalLock(block);
    if (source == nullptr)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_FIXED, size);
    if (copy != nullptr)
        std::memcpy(copy, source, size);
    GlobalUnlock(block);
    return copy;
}
