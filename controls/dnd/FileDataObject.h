#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <ole2.h>

#include <memory>

// A ready IDataObject for a list of file paths: CF_HDROP, optionally with
// "Preferred DropEffect". Starts with one reference and deletes itself at 0.
//
// Threading: OLE calls it on the thread that started the drag or set the
// clipboard; only the reference count is interlocked.
class CFileDataObject : public IDataObject
{
public:
    // A new object in *object; false when it cannot be made.
    static bool CreateFileDataObject(CFileDataObject** object);

    CFileDataObject(const CFileDataObject&) = delete;
    CFileDataObject& operator=(const CFileDataObject&) = delete;

    // Offers CF_HDROP, and "Preferred DropEffect" after it when asked. Called
    // once per object.
    bool SetFormats(bool withPreferredEffect);
    CStringArray& GetFiles() { return m_files; }
    void SetPreferredEffect(DWORD effect) { m_preferredEffect = effect; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** enumerator) override;

protected:
    CFileDataObject();
    virtual ~CFileDataObject() = default;

    // The global block handed out as a medium; a seam for running out of
    // memory.
    virtual HGLOBAL AllocateGlobal(SIZE_T size);

private:
    const FORMATETC* FindFormat(const FORMATETC* format) const;

    LONG m_references = 1;
    std::unique_ptr<FORMATETC[]> m_formats;
    UINT m_formatCount = 0;
    UINT m_preferredFormat = 0;
    UINT m_performedFormat = 0;
    UINT m_logicalPerformedFormat = 0;
    DWORD m_preferredEffect = DROPEFFECT_COPY;
    CStringArray m_files;
};

// A new fixed global block holding a copy of block's bytes; null when it
// cannot be made.
HGLOBAL DuplicateGlobal(HGLOBAL block);
