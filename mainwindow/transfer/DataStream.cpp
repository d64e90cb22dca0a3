#include "base/core/Platform.h"

#include "mainwindow/transfer/DataStream.h"

#include "base/core/HandleOwner.h"
#include "image/data/ImageData.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "services/model/ItemInterfaces.h"

#include <objbase.h>

CDataStream::CDataStream(const wchar_t* path, CKnownPtr<ILocation> location)
    : m_path(path != nullptr ? path : L""), m_location(std::move(location))
{}

CDataStream::~CDataStream() = default;

STDMETHODIMP CDataStream::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream)) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDataStream::AddRef()
{
    return ++m_references;
}

STDMETHODIMP_(ULONG) CDataStream::Release()
{
    const ULONG count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

bool CDataStream::EnsureOpen()
{
    if (m_ready == 0 && !Open())
        return false;
    return static_cast<bool>(m_data);
}

DWORD WINAPI CDataStream::OpenThread(void* parameter)
{
    auto* self = static_cast<CDataStream*>(parameter);
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CDataObjectServices* services = GetDataObjectServices();
    CKnownPtr<IImageData> data;
    const bool opened = services != nullptr &&
                        services->OpenItemData(self->m_path, self->m_location.Get(), data.Out()) == 0 && data;
    if (opened)
        self->m_data = std::move(data);
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return opened ? 1 : 0;
}

bool CDataStream::Open()
{
    CKernelHandle thread(::CreateThread(nullptr, 0, &CDataStream::OpenThread, this, 0, nullptr));
    if (!thread)
        return false;
    // The data may come from a plug-in that talks to the window thread, and
    // the target waits on this call: keep dispatching until the worker ends.
    const HANDLE handle = thread.Get();
    for (;;) {
        const DWORD wait =
            ::MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE,
                                        QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE | QS_TIMER |
                                            QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY);
        if (wait == WAIT_OBJECT_0)
            break;
        if (wait != WAIT_OBJECT_0 + 1)
            return false;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    DWORD code = 0;
    if (!::GetExitCodeThread(thread, &code) || code == 0)
        return false;
    m_ready = 1;
    return true;
}

STDMETHODIMP CDataStream::Read(void* buffer, ULONG count, ULONG* read)
{
    // A caller that reads the count even on failure must see no bytes.
    if (read != nullptr)
        *read = 0;
    if (!EnsureOpen())
        return S_FALSE;
    const uint32_t done = m_data->Read(buffer, count);
    if (read != nullptr)
        *read = done;
    return S_OK;
}

STDMETHODIMP CDataStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    if (!EnsureOpen())
        return S_FALSE;
    int streamOrigin;
    switch (origin) {
    case STREAM_SEEK_SET:
        streamOrigin = 0;
        break;
    case STREAM_SEEK_CUR:
        streamOrigin = 1;
        break;
    case STREAM_SEEK_END:
        streamOrigin = 2;
        break;
    default:
        return S_FALSE;
    }
    // The whole 64-bit move: a target seeking beyond 4 GiB must not land
    // somewhere inside the first 4 GiB instead.
    uint64_t newPosition = 0;
    if (!m_data->Seek(move.QuadPart, streamOrigin, &newPosition))
        return S_FALSE;
    if (position != nullptr)
        position->QuadPart = newPosition;
    return S_OK;
}

STDMETHODIMP CDataStream::Stat(STATSTG* stat, DWORD flags)
{
    if (stat == nullptr || flags != STATFLAG_NONAME)
        return E_INVALIDARG;
    if (!EnsureOpen())
        return S_FALSE;
    *stat = {};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = m_data->GetSize();
    return S_OK;
}

STDMETHODIMP CDataStream::Write(const void*, ULONG, ULONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::SetSize(ULARGE_INTEGER)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::Commit(DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::Revert()
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataStream::Clone(IStream**)
{
    return E_NOTIMPL;
}
