#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"

#include <objidl.h>

class IImageData;
class ILocation;

// The stream behind one virtual file of a data object. Its data is opened
// at the first read, seek or size query, by a worker thread while the
// calling thread keeps dispatching messages (the data may come from a
// plug-in that needs the window thread, or take long). A failed open is
// tried again at the next call. One caller at a time; the reference count
// is not interlocked.
class CDataStream : public IStream
{
public:
    // Takes the location over.
    CDataStream(const wchar_t* path, CKnownPtr<ILocation> location);

    CDataStream(const CDataStream&) = delete;
    CDataStream& operator=(const CDataStream&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* read) override;
    STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* written) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP CopyTo(IStream* stream, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                        ULARGE_INTEGER* written) override;
    STDMETHODIMP Commit(DWORD flags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    STDMETHODIMP Stat(STATSTG* stat, DWORD flags) override;
    STDMETHODIMP Clone(IStream** stream) override;

private:
    virtual ~CDataStream();

    bool EnsureOpen();
    bool Open();
    static DWORD WINAPI OpenThread(void* parameter);

    ULONG m_references = 1;
    int m_ready = 0;
    CKnownPtr<IImageData> m_data;
    CString m_path;
    CKnownPtr<ILocation> m_location;
};
