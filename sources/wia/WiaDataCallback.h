#pragma once

#include "base/core/Platform.h"

#include "base/streams/FileStream.h"
#include "base/text/String.h"
#include "sources/wia/WiaManagerCallback.h"

#include <atomic>

// Writes one image that a WIA device delivers band by band into a file. A
// COM object counted the COM way: one reference at creation, deleted by the
// last Release. Bands are written at the offsets the device gives, not
// appended: drivers of file formats send the header again at offset 0 when
// the transfer ends, with the sizes filled in, and appending it would leave
// a file with a stale header and a copy of it at its end.
//
// Used on the thread that runs the transfer; only the count may change on
// another thread.
class CWiaDataCallback final : public IWiaDataCallback
{
public:
    // owner: asked whether to stop on every band (not owned, may be null).
    explicit CWiaDataCallback(CWiaManagerCallback* owner) : m_owner(owner) {}

    CWiaDataCallback(const CWiaDataCallback&) = delete;
    CWiaDataCallback& operator=(const CWiaDataCallback&) = delete;

    // Opens the output file for writing, unshared, and keeps its path and
    // display name; false when it cannot be opened or one is open. creation:
    // CREATE_NEW where an existing file must not be replaced, CREATE_ALWAYS
    // for an empty temporary file made for it.
    bool Open(const wchar_t* path, const wchar_t* name, DWORD creation = CREATE_NEW);
    // Closes the output file; true when it was open and closed cleanly.
    bool Close();

    const CString& GetPath() const { return m_path; }
    const CString& GetName() const { return m_name; }
    // The format the device reported in its data header; all zero when it
    // reported none.
    const GUID& GetReceivedFormat() const { return m_format; }
    // Whether a band could not be written or the owner cancelled: the file
    // is incomplete whatever the transfer answers.
    bool IsIncomplete() const { return m_writeFailed || m_cancelled; }
    // The bytes from offset 0 to the end of the furthest band written.
    uint64_t GetWrittenSize() const { return m_end; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE BandedDataCallback(LONG message, LONG status, LONG percent, LONG offset,
                                                 LONG length, LONG reserved, LONG reservedLength,
                                                 BYTE* buffer) override;

private:
    ~CWiaDataCallback() = default;

    HRESULT WriteBand(LONG offset, LONG length, const BYTE* buffer);

    std::atomic<ULONG> m_references{1};
    CWiaManagerCallback* m_owner;
    CString m_path;
    CString m_name;
    CFileStream m_file;
    GUID m_format{};
    uint64_t m_end = 0;
    bool m_writeFailed = false;
    bool m_cancelled = false;
};
