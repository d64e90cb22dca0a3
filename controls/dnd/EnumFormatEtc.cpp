#include "base/core/Platform.h"

#include "controls/dnd/EnumFormatEtc.h"

#include "base/core/ComPtr.h"

#include <cstring>
#include <new>

namespace {

// A copy whose target device is a new block of the task allocator, as the
// receiver frees it.
bool CopyFormat(FORMATETC& target, const FORMATETC& source)
{
    target = source;
    if (source.ptd == nullptr)
        return true;
    target.ptd = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(source.ptd->tdSize));
    if (target.ptd == nullptr)
        return false;
    std::memcpy(target.ptd, source.ptd, source.ptd->tdSize);
    return true;
}

} // namespace

HRESULT CEnumFormatEtc::CreateEnumFormatEtc(UINT count, const FORMATETC* entries, IEnumFORMATETC** enumerator)
{
    if (count == 0 || entries == nullptr || enumerator == nullptr)
        return E_INVALIDARG;
    *enumerator = nullptr;
    CComPtr<CEnumFormatEtc> object(new (std::nothrow) CEnumFormatEtc);
    if (!object || !object->CopyEntries(count, entries))
        return E_OUTOFMEMORY;
    *enumerator = object.Detach();
    return S_OK;
}

bool CEnumFormatEtc::CopyEntries(UINT count, const FORMATETC* entries)
{
    m_entries.reset(new (std::nothrow) FORMATETC[count]);
    if (!m_entries)
        return false;
    std::memset(m_entries.get(), 0, sizeof(FORMATETC) * count);
    m_count = count;
    for (UINT i = 0; i < count; ++i) {
        if (!CopyFormat(m_entries[i], entries[i]))
            return false;
    }
    return true;
}

CEnumFormatEtc::~CEnumFormatEtc()
{
    for (ULONG i = 0; m_entries && i < m_count; ++i)
        CoTaskMemFree(m_entries[i].ptd);
}

STDMETHODIMP CEnumFormatEtc::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumFORMATETC)) {
        *object = static_cast<IEnumFORMATETC*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEnumFormatEtc::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CEnumFormatEtc::Release()
{
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CEnumFormatEtc::Next(ULONG count, FORMATETC* entries, ULONG* fetched)
{
    if (count == 0 || entries == nullptr)
        return E_INVALIDARG;
    ULONG copied = 0;
    // Skip may have moved the position past the end.
    while (copied < count && m_position < m_count) {
        if (!CopyFormat(entries[copied], m_entries[m_position]))
            break;
        ++copied;
        ++m_position;
    }
    if (fetched != nullptr)
        *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumFormatEtc::Skip(ULONG count)
{
    m_position += count;
    return m_position > m_count ? S_FALSE : S_OK;
}

STDMETHODIMP CEnumFormatEtc::Reset()
{
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CEnumFormatEtc::Clone(IEnumFORMATETC** enumerator)
{
    if (enumerator == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = CreateEnumFormatEtc(m_count, m_entries.get(), enumerator);
    if (SUCCEEDED(hr))
        static_cast<CEnumFormatEtc*>(*enumerator)->m_position = m_position;
    return hr;
}
