#include "base/core/Platform.h"

#include "mainwindow/transfer/DataObject.h"

#include <new>

CDataObject* CDataObject::Create()
{
    return new (std::nothrow) CDataObject();
}

bool CDataObject::PrepareFormats()
{
    CStringArray& files = GetFiles();
    for (int i = 0; i < m_descriptors.GetCount(); ++i) {
        const CItemDescriptor* descriptor = m_descriptors.GetAt(i);
        const DWORD attributes = GetFileAttributesW(descriptor->uri);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files.Add(descriptor->uri);
    }
    return SetFormats(true);
}

STDMETHODIMP CDataObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IDataObjectAsyncCapability)) {
        *object = static_cast<IDataObjectAsyncCapability*>(this);
        AddRef();
        return S_OK;
    }
    return CFileDataObject::QueryInterface(iid, object);
}

STDMETHODIMP CDataObject::SetAsyncMode(WINBOOL async)
{
    m_async = async != FALSE;
    return S_OK;
}

STDMETHODIMP CDataObject::GetAsyncMode(WINBOOL* async)
{
    if (async == nullptr)
        return E_INVALIDARG;
    *async = m_async ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CDataObject::StartOperation(IBindCtx*)
{
    m_inOperation = true;
    return S_OK;
}

STDMETHODIMP CDataObject::InOperation(WINBOOL* inOperation)
{
    if (inOperation == nullptr)
        return E_INVALIDARG;
    *inOperation = m_inOperation ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CDataObject::EndOperation(HRESULT, IBindCtx*, DWORD)
{
    m_inOperation = false;
    return S_OK;
}
