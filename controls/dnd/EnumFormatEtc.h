#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

#include <memory>

// The IEnumFORMATETC that the program's data objects hand out, over its own
// copy of the entries (target devices copied too). Starts with one reference
// and deletes itself at 0.
class CEnumFormatEtc : public IEnumFORMATETC
{
public:
    // E_INVALIDARG for no entries or no out pointer; E_OUTOFMEMORY (null
    // stored) when the copy cannot be made.
    static HRESULT CreateEnumFormatEtc(UINT count, const FORMATETC* entries, IEnumFORMATETC** enumerator);

    CEnumFormatEtc(const CEnumFormatEtc&) = delete;
    CEnumFormatEtc& operator=(const CEnumFormatEtc&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Next(ULONG count, FORMATETC* entries, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumFORMATETC** enumerator) override;

private:
    CEnumFormatEtc() = default;
    virtual ~CEnumFormatEtc();
    bool CopyEntries(UINT count, const FORMATETC* entries);

    LONG m_references = 1;
    ULONG m_position = 0;
    ULONG m_count = 0;
    std::unique_ptr<FORMATETC[]> m_entries;
};
