#pragma once

#include "base/core/Platform.h"

#include "mainwindow/transfer/ItemDescriptor.h"

#include <ole2.h>
#include <shldisp.h>

#include <memory>

// The program's OLE data object for browsed items. Items that are all files
// or folders on disk go out as the shell's file list; any other item makes
// the whole list virtual files (a file group descriptor and one stream per
// file, read when the target asks). It carries the preferred drop effect
// and, for virtual files offered as a move, deletes the sources once the
// target reports the move done. It also answers the asynchronous-operation
// capability (IAsyncOperation), so a target may copy on a thread of its own
// while the program keeps the object alive.
//
// Threading: made on the main thread; OLE calls it there (and, in
// asynchronous mode, on the target's thread); the reference count is
// interlocked.
class CDataObject : public IDataObject, public IDataObjectAsyncCapability
{
public:
    // A new object with one reference in *object; false when memory is
    // short.
    static bool Create(CDataObject** object);

    CDataObject(const CDataObject&) = delete;
    CDataObject& operator=(const CDataObject&) = delete;

    // The caller fills it before offering the object.
    CItemDescriptorList* GetItemList() { return m_items.get(); }
    // Builds the offered formats from the list; call after filling it.
    bool SetupFormats(bool withEffectFormat);
    // 1 copy, 2 move (cut).
    void SetPreferredDropEffect(DWORD effect) { m_preferredEffect = effect; }
    // The drag source tells the object that the drag ended in a move, which
    // with a cut is the only offer under which a target may have sources
    // deleted.
    void SetMovedByDrag() { m_movedByDrag = 1; }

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

    STDMETHODIMP SetAsyncMode(WINBOOL async) override;
    STDMETHODIMP GetAsyncMode(WINBOOL* async) override;
    STDMETHODIMP StartOperation(IBindCtx* reserved) override;
    STDMETHODIMP InOperation(WINBOOL* inOperation) override;
    STDMETHODIMP EndOperation(HRESULT result, IBindCtx* reserved, DWORD effects) override;

    // The file name a virtual file is offered under: the item's name with
    // the characters a file name cannot hold replaced by "_", its extension
    // settled by the item's flags, at most 258 characters.
    static CString MakeOfferedName(const CItemDescriptor& item);

protected:
    CDataObject();
    virtual ~CDataObject() = default;

    // The global blocks handed out as media; a seam for running out of
    // memory.
    virtual HGLOBAL AllocateGlobal(SIZE_T size);

private:
    const FORMATETC* FindFormat(const FORMATETC* format) const;
    HRESULT GetFileList(STGMEDIUM* medium);
    HRESULT GetGroupDescriptor(STGMEDIUM* medium);
    HRESULT GetContents(LONG index, STGMEDIUM* medium);
    HRESULT GetPreferredEffect(STGMEDIUM* medium);
    HRESULT DeleteMovedSources();

    LONG m_references = 1;
    FORMATETC m_formats[3] = {};
    int m_formatCount = 0;
    UINT m_descriptorW = 0;
    UINT m_descriptorA = 0;
    UINT m_contents = 0;
    UINT m_preferredFormat = 0;
    UINT m_performedFormat = 0;
    UINT m_logicalPerformedFormat = 0;
    WINBOOL m_async = FALSE;
    WINBOOL m_inOperation = FALSE;
    DWORD m_preferredEffect = DROPEFFECT_COPY;
    int m_movedByDrag = 0;
    int m_sourcesDeleted = 0;
    std::unique_ptr<CItemDescriptorList> m_items;
};
