#pragma once

#include "base/core/Platform.h"

#include "controls/dnd/FileDataObject.h"
#include "mainwindow/transfer/ItemDescriptor.h"

#include <shldisp.h>

// The program's OLE data object for browsed items: it carries one
// descriptor per item and offers the shell's file list of the items that are
// existing files with the preferred drop effect (1 copy, 2 cut). It also
// answers the asynchronous-operation capability, so a drop target may copy
// on a thread of its own while the program keeps the object alive.
//
// Threading: made on the main thread; OLE calls it there (and, in
// asynchronous mode, the target's thread); the reference count is
// interlocked.
class CDataObject : public CFileDataObject, public IDataObjectAsyncCapability
{
public:
    // A new object with one reference; null when it cannot be made.
    static CDataObject* Create();

    CItemDescriptorList* GetDescriptorList() { return &m_descriptors; }
    // Builds the formats from the descriptors; call once, after adding them.
    bool PrepareFormats();
    void SetPreferredDropEffect(DWORD effect) { SetPreferredEffect(effect); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return CFileDataObject::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CFileDataObject::Release(); }

    STDMETHODIMP SetAsyncMode(WINBOOL async) override;
    STDMETHODIMP GetAsyncMode(WINBOOL* async) override;
    STDMETHODIMP StartOperation(IBindCtx* reserved) override;
    STDMETHODIMP InOperation(WINBOOL* inOperation) override;
    STDMETHODIMP EndOperation(HRESULT result, IBindCtx* reserved, DWORD effects) override;

protected:
    CDataObject() = default;
    ~CDataObject() override = default;

private:
    CItemDescriptorList m_descriptors;
    bool m_async = false;
    bool m_inOperation = false;
};
