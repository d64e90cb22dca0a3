#include "base/core/Platform.h"

#include "sources/wia/WiaDataCallback.h"

#include <cstring>

bool CWiaDataCallback::Open(const wchar_t* path, const wchar_t* name, DWORD creation)
{
    if (path == nullptr || *path == L'\0' || m_file.IsOpen())
        return false;
    if (!m_file.Open(path, GENERIC_WRITE, 0, creation, FILE_ATTRIBUTE_NORMAL))
        return false;
    m_path = path;
    m_name = name != nullptr ? name : L"";
    m_end = 0;
    m_writeFailed = false;
    m_cancelled = false;
    return true;
}

bool CWiaDataCallback::Close()
{
    if (!m_file.IsOpen())
        return false;
    return m_file.Close();
}

HRESULT CWiaDataCallback::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IWiaDataCallback)) {
        *object = static_cast<IWiaDataCallback*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CWiaDataCallback::AddRef()
{
    return ++m_references;
}

ULONG CWiaDataCallback::Release()
{
    const ULONG count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CWiaDataCallback::BandedDataCallback(LONG message, LONG, LONG, LONG offset, LONG length, LONG, LONG,
                                             BYTE* buffer)
{
    switch (message) {
    case IT_MSG_DATA_HEADER: {
        // The header's fields are read only where the device sent them all:
        // lSize, the format, lBufferSize (offset 20) and lPageCount.
        WIA_DATA_CALLBACK_HEADER header;
        if (buffer == nullptr || length < static_cast<LONG>(sizeof(header)))
            return S_OK;
        memcpy(&header, buffer, sizeof(header));
        if (header.lBufferSize != 0)
            m_format = header.guidFormatID;
        return S_OK;
    }
    case IT_MSG_DATA:
        if (m_owner != nullptr && m_owner->IsCancelled()) {
            m_cancelled = true;
            return S_FALSE;
        }
        return WriteBand(offset, length, buffer);
    default:
        return S_OK;
    }
}

HRESULT CWiaDataCallback::WriteBand(LONG offset, LONG length, const BYTE* buffer)
{
    if (length == 0)
        return S_OK;
    if (offset < 0 || length < 0 || buffer == nullptr || !m_file.IsOpen()) {
        m_writeFailed = true;
        return E_INVALIDARG;
    }
    // A band that a failed write left out would leave a hole of zeros in a
    // file that then looks whole: the transfer stops at the first failure.
    if (!m_file.Seek(offset, 0 /* from the start */, nullptr) ||
        m_file.Write(buffer, static_cast<uint32_t>(length)) != static_cast<uint32_t>(length)) {
        m_writeFailed = true;
        return E_FAIL;
    }
    const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(length);
    if (end > m_end)
        m_end = end;
    return S_OK;
}
