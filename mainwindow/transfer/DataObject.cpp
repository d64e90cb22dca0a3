#include "base/core/Platform.h"

#include "mainwindow/transfer/DataObject.h"

#include "base/core/HandleOwner.h"
#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "controls/dnd/EnumFormatEtc.h"
#include "controls/dnd/HDropBuffer.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "mainwindow/transfer/DataStream.h"
#include "window/dnd/DropTarget.h"

#include <shlobj.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

CDataObjectServices* g_services = nullptr;

// The longest name a FILEDESCRIPTORW holds before its zero; the last place
// stays zero whatever is copied.
constexpr size_t kMaxOfferedName = 258;

FORMATETC MakeFormat(UINT format, DWORD tymed)
{
    return {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymed};
}

void SplitTimes(uint64_t time, FILETIME& out)
{
    out.dwLowDateTime = static_cast<DWORD>(time);
    out.dwHighDateTime = static_cast<DWORD>(time >> 32);
}

} // namespace

void SetDataObjectServices(CDataObjectServices* services)
{
    g_services = services;
}

CDataObjectServices* GetDataObjectServices()
{
    return g_services;
}

CDataObject::CDataObject() : m_items(new (std::nothrow) CItemDescriptorList)
{
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    m_descriptorW = formats.descriptorW;
    m_descriptorA = formats.descriptorA;
    m_contents = formats.contents;
    m_preferredFormat = ::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    m_performedFormat = ::RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT);
    m_logicalPerformedFormat = ::RegisterClipboardFormatW(L"Logical Performed DropEffect");
}

bool CDataObject::Create(CDataObject** object)
{
    if (object == nullptr)
        return false;
    *object = nullptr;
    CComPtr<CDataObject> created;
    created.Attach(new (std::nothrow) CDataObject());
    if (!created || created->m_items == nullptr)
        return false;
    *object = created.Detach();
    return true;
}

bool CDataObject::SetupFormats(bool withEffectFormat)
{
    m_formatCount = 0;
    if (m_items == nullptr || m_items->IsAllLocal()) {
        m_formats[m_formatCount++] = MakeFormat(CF_HDROP, TYMED_HGLOBAL);
    } else {
        m_formats[m_formatCount++] = MakeFormat(m_contents, TYMED_ISTREAM);
        // The narrow descriptor is registered for the receiving side only:
        // names outside the code page would not survive it.
        m_formats[m_formatCount++] = MakeFormat(m_descriptorW, TYMED_HGLOBAL);
    }
    if (withEffectFormat)
        m_formats[m_formatCount++] = MakeFormat(m_preferredFormat, TYMED_HGLOBAL);
    return true;
}

STDMETHODIMP CDataObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
    } else if (IsEqualIID(iid, IID_IDataObjectAsyncCapability)) {
        *object = static_cast<IDataObjectAsyncCapability*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CDataObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CDataObject::Release()
{
    const LONG count = ::InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HGLOBAL CDataObject::AllocateGlobal(SIZE_T size)
{
    return ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size);
}

const FORMATETC* CDataObject::FindFormat(const FORMATETC* format) const
{
    if (format == nullptr)
        return nullptr;
    for (int i = 0; i < m_formatCount; ++i) {
        const FORMATETC& offered = m_formats[i];
        if (offered.cfFormat == format->cfFormat && offered.dwAspect == format->dwAspect &&
            (offered.tymed & format->tymed) != 0)
            return &offered;
    }
    return nullptr;
}

STDMETHODIMP CDataObject::QueryGetData(FORMATETC* format)
{
    return FindFormat(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP CDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (medium == nullptr)
        return E_INVALIDARG;
    const FORMATETC* offered = FindFormat(format);
    if (offered == nullptr)
        return DV_E_FORMATETC;
    *medium = {};
    HRESULT result = DV_E_FORMATETC;
    if (offered->cfFormat == CF_HDROP)
        result = GetFileList(medium);
    else if (offered->cfFormat == m_descriptorW)
        result = GetGroupDescriptor(medium);
    else if (offered->cfFormat == m_contents)
        result = GetContents(format->lindex, medium);
    else if (offered->cfFormat == m_preferredFormat)
        result = GetPreferredEffect(medium);
    if (SUCCEEDED(result))
        medium->tymed = offered->tymed;
    else
        *medium = {};
    return result;
}

HRESULT CDataObject::GetFileList(STGMEDIUM* medium)
{
    CHDropBuffer buffer;
    for (int i = 0; i < m_items->GetCount(); ++i) {
        if (!buffer.AddFile(m_items->GetAt(i)->uri))
            return E_OUTOFMEMORY;
    }
    if (!buffer.Build())
        return E_OUTOFMEMORY;
    CGlobalMemory block(AllocateGlobal(buffer.GetBlockSize()));
    void* bytes = block ? ::GlobalLock(block) : nullptr;
    if (bytes == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(bytes, buffer.GetBlock(), buffer.GetBlockSize());
    ::GlobalUnlock(block);
    medium->hGlobal = block.Detach();
    return S_OK;
}

CString CDataObject::MakeOfferedName(const CItemDescriptor& item)
{
    CString name = item.name;
    name.MakeValidFileName();
    CString title, extension;
    SplitFileName(name, title, extension);
    const bool byFormat = (item.flags & CItemDescriptor::kFlagNamedByFormat) != 0 &&
                          (item.flags & CItemDescriptor::kFlagKeepsOwnExtension) == 0;
    if (!item.extension.IsEmpty()) {
        if (byFormat && !extension.IsEmpty() && _wcsicmp(extension, item.extension) != 0) {
            CString changed;
            if (ChangeExtension(name, item.extension, changed))
                name = changed;
        } else if (extension.IsEmpty()) {
            name += L'.';
            name += item.extension;
        }
        name.MakeValidFileName();
    }
    if (name.GetLength() > kMaxOfferedName)
        name = CString(name.GetText(), 0, kMaxOfferedName);
    return name;
}

HRESULT CDataObject::GetGroupDescriptor(STGMEDIUM* medium)
{
    const int count = m_items->GetCount();
    // Sized for one descriptor more than the count, as the shell's own
    // blocks are.
    const SIZE_T size = sizeof(FILEGROUPDESCRIPTORW) + sizeof(FILEDESCRIPTORW) * static_cast<SIZE_T>(count);
    CGlobalMemory block(AllocateGlobal(size));
    auto* group = block ? static_cast<FILEGROUPDESCRIPTORW*>(::GlobalLock(block)) : nullptr;
    if (group == nullptr)
        return E_OUTOFMEMORY;
    group->cItems = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        const CItemDescriptor& item = *m_items->GetAt(i);
        FILEDESCRIPTORW& file = group->fgd[i];
        file.dwFlags = 0;
        if (item.fileSize > 0) {
            file.dwFlags |= FD_FILESIZE;
            file.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(item.fileSize) >> 32);
            file.nFileSizeLow = static_cast<DWORD>(item.fileSize);
        }
        if (item.modifiedTime != 0) {
            file.dwFlags |= FD_CREATETIME | FD_WRITESTIME;
            SplitTimes(item.modifiedTime, file.ftCreationTime);
            SplitTimes(item.modifiedTime, file.ftLastWriteTime);
        }
        if (item.createdTime != 0) {
            file.dwFlags |= FD_CREATETIME;
            SplitTimes(item.createdTime, file.ftCreationTime);
        }
        const CString name = MakeOfferedName(item);
        wcsncpy(file.cFileName, name, MAX_PATH - 1);
        file.cFileName[MAX_PATH - 1] = L'\0';
    }
    ::GlobalUnlock(block);
    medium->hGlobal = block.Detach();
    return S_OK;
}

HRESULT CDataObject::GetContents(LONG index, STGMEDIUM* medium)
{
    if (index < 0 || index >= m_items->GetCount())
        return DV_E_LINDEX;
    const CItemDescriptor& item = *m_items->GetAt(index);
    CKnownPtr<ILocation> location(item.location ? item.location->Clone() : nullptr);
    // Without the stream the copy stays with its owner here.
    CDataStream* stream = new (std::nothrow) CDataStream(item.uri, std::move(location));
    if (stream == nullptr)
        return E_OUTOFMEMORY;
    medium->pstm = stream;
    return S_OK;
}

HRESULT CDataObject::GetPreferredEffect(STGMEDIUM* medium)
{
    CGlobalMemory block(AllocateGlobal(sizeof(DWORD)));
    auto* effect = block ? static_cast<DWORD*>(::GlobalLock(block)) : nullptr;
    if (effect == nullptr)
        return E_OUTOFMEMORY;
    *effect = m_preferredEffect;
    ::GlobalUnlock(block);
    medium->hGlobal = block.Detach();
    return S_OK;
}

STDMETHODIMP CDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return DV_E_FORMATETC;
}

STDMETHODIMP CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out != nullptr)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (format == nullptr || medium == nullptr ||
        (format->cfFormat != m_performedFormat && format->cfFormat != m_logicalPerformedFormat))
        return E_NOTIMPL;
    DWORD effect = DROPEFFECT_NONE;
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr &&
        ::GlobalSize(medium->hGlobal) >= sizeof(DWORD)) {
        if (const auto* value = static_cast<const DWORD*>(::GlobalLock(medium->hGlobal)); value != nullptr) {
            effect = *value;
            ::GlobalUnlock(medium->hGlobal);
        }
    }
    HRESULT result = S_OK;
    if (format->cfFormat == m_performedFormat && effect == DROPEFFECT_MOVE)
        result = DeleteMovedSources();
    if (release)
        ::ReleaseStgMedium(medium);
    return result;
}

HRESULT CDataObject::DeleteMovedSources()
{
    // Local files moved by a target are moved by the target itself. Any
    // consumer of the clipboard may claim a move, so sources go only when
    // they were offered as one (a cut, or a drag that ended in a move), and
    // only once.
    const bool offeredAsMove = m_preferredEffect == DROPEFFECT_MOVE || m_movedByDrag != 0;
    if (m_items == nullptr || m_items->IsAllLocal() || !offeredAsMove || m_sourcesDeleted != 0)
        return S_OK;
    m_sourcesDeleted = 1;
    CDataObjectServices* services = GetDataObjectServices();
    if (services == nullptr)
        return E_FAIL;
    std::vector<const CItemDescriptor*> deleted;
    bool failed = false;
    for (int i = 0; i < m_items->GetCount(); ++i) {
        const CItemDescriptor* item = m_items->GetAt(i);
        if (services->DeleteItem(*item) == 0)
            deleted.push_back(item);
        else
            failed = true;
    }
    if (!deleted.empty())
        services->OnItemsDeleted(deleted);
    return failed ? E_FAIL : S_OK;
}

STDMETHODIMP CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    return CEnumFormatEtc::CreateEnumFormatEtc(static_cast<UINT>(m_formatCount), m_formats, enumerator);
}

STDMETHODIMP CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CDataObject::SetAsyncMode(WINBOOL async)
{
    m_async = async;
    return S_OK;
}

STDMETHODIMP CDataObject::GetAsyncMode(WINBOOL* async)
{
    if (async == nullptr)
        return E_FAIL;
    *async = m_async;
    return S_OK;
}

STDMETHODIMP CDataObject::StartOperation(IBindCtx*)
{
    m_inOperation = TRUE;
    if (m_items != nullptr && !m_items->IsAllLocal()) {
        if (CDataObjectServices* services = GetDataObjectServices(); services != nullptr)
            services->AddDataObject();
    }
    return S_OK;
}

STDMETHODIMP CDataObject::InOperation(WINBOOL* inOperation)
{
    if (inOperation == nullptr)
        return E_FAIL;
    *inOperation = m_inOperation;
    return S_OK;
}

STDMETHODIMP CDataObject::EndOperation(HRESULT, IBindCtx*, DWORD)
{
    m_inOperation = FALSE;
    if (m_items != nullptr && !m_items->IsAllLocal()) {
        if (CDataObjectServices* services = GetDataObjectServices(); services != nullptr)
            services->ReleaseDataObject();
    }
    return S_OK;
}
