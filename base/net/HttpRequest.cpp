#include "base/core/Platform.h"

#include "base/net/HttpRequest.h"

#include "base/net/HttpRequestObserver.h"
#include "base/streams/Stream.h"
#include "base/system/SystemLibraries.h"
#include "base/text/String.h"

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <new>

namespace {

constexpr DWORD kReadPiece = 4096;
constexpr DWORD kProxyDiscardPiece = 50;
// A 407 page is a few hundred bytes; a proxy that keeps sending is not read
// to its end before the observer is asked.
constexpr DWORD kProxyDiscardLimit = 64 * 1024;
constexpr int kMaxSends = 3;

// Sets each time-out that is not 0, in milliseconds.
void SetTimeouts(HINTERNET handle, DWORD connectTimeout, DWORD sendTimeout, DWORD receiveTimeout)
{
    const struct
    {
        DWORD option;
        DWORD value;
    } timeouts[] = {
        {INTERNET_OPTION_CONNECT_TIMEOUT, connectTimeout},
        {INTERNET_OPTION_SEND_TIMEOUT, sendTimeout},
        {INTERNET_OPTION_RECEIVE_TIMEOUT, receiveTimeout},
    };
    for (const auto& timeout : timeouts) {
        if (timeout.value != 0) {
            DWORD value = timeout.value;
            syslib::InternetSetOptionW(handle, timeout.option, &value, sizeof(value));
        }
    }
}

int AttemptCount(int attempts)
{
    return attempts >= 1 && attempts <= 3 ? attempts : 3;
}

} // namespace

const wchar_t CHttpRequest::kUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Win32)";

// Lives from Open until Close or an abandoned send, and after that as long
// as a send worker that may still raise notifications holds a reference.
// The callback takes the lock shared around each notification; disconnecting
// takes it exclusively, so after Disconnect no observer call is running or
// can start.
struct CHttpRequest::CallbackRelay
{
    volatile LONG refs = 1;
    SRWLOCK lock = SRWLOCK_INIT;
    CHttpRequest* target = nullptr;

    void AddRef() { InterlockedIncrement(&refs); }
    void Release()
    {
        if (InterlockedDecrement(&refs) == 0)
            delete this;
    }
    void Disconnect()
    {
        AcquireSRWLockExclusive(&lock);
        target = nullptr;
        ReleaseSRWLockExclusive(&lock);
    }
};

// Everything the send worker reads, owned jointly by the sender and the
// worker; whichever lets go last frees it. The worker never touches the
// CHttpRequest, so the sender may return while the worker is still inside
// WinINet.
struct CHttpRequest::SendRecord
{
    volatile LONG refs = 1;
    // Set by the sender before it closes the handles; the worker then tries
    // no further attempt with a handle value that may already be reused.
    volatile LONG abandoned = 0;
    HINTERNET request = nullptr;
    CString headers;
    bool hasHeaders = false;
    std::unique_ptr<BYTE[]> data;
    DWORD dataLength = 0;
    bool extended = false;
    int attempts = 3;
    CComPtr<CallbackRelay> relay;
    DWORD error = 0;

    void AddRef() { InterlockedIncrement(&refs); }
    void Release()
    {
        if (InterlockedDecrement(&refs) == 0)
            delete this;
    }
};

CHttpRequest::CHttpRequest() : m_cancelEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CHttpRequest::~CHttpRequest()
{
    Close();
}

bool CHttpRequest::Open(const wchar_t* serverName, INTERNET_PORT port, const wchar_t* verb,
                        const wchar_t* objectName, const wchar_t* referrer, DWORD requestFlags,
                        DWORD connectTimeout, DWORD sendTimeout, DWORD receiveTimeout)
{
    Close();
    InterlockedExchange(&m_cancelled, 0);
    if (m_cancelEvent)
        ResetEvent(m_cancelEvent);
    m_bodyBytesRead = 0;

    m_session.Attach(syslib::InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!m_session)
        return false;
    SetTimeouts(m_session, connectTimeout, sendTimeout, receiveTimeout);
    if (syslib::InternetSetStatusCallbackW(m_session, StatusCallback) == INTERNET_INVALID_STATUS_CALLBACK)
        return false;

    m_relay.Attach(new (std::nothrow) CallbackRelay);
    if (!m_relay) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    m_relay->target = this;
    const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(m_relay.Get());

    m_connection.Attach(syslib::InternetConnectW(m_session, serverName, port, nullptr, nullptr,
                                                 INTERNET_SERVICE_HTTP, 0, context));
    if (!m_connection)
        return false;
    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    m_request.Attach(syslib::HttpOpenRequestW(m_connection, verb, objectName, nullptr, referrer, acceptTypes,
                                              requestFlags, context));
    if (!m_request)
        return false;
    // Windows hands the session's time-outs down to the request; Wine does
    // not, and without them a call on a server that never answers stays
    // blocked (closing the handles does not end it there either).
    SetTimeouts(m_request, connectTimeout, sendTimeout, receiveTimeout);
    return true;
}

bool CHttpRequest::SendRequest(const wchar_t* headers, DWORD headersLength, const void* data,
                               DWORD dataLength, DWORD timeout, int attempts)
{
    for (int send = 1;; ++send) {
        if (!SendWithRecord(false, headers, headersLength, data, dataLength, timeout, attempts))
            return false;
        if (send == kMaxSends || !ProxyResendWanted())
            return true;
    }
}

bool CHttpRequest::BeginRequest(DWORD timeout, int attempts)
{
    return SendWithRecord(true, nullptr, 0, nullptr, 0, timeout, attempts);
}

bool CHttpRequest::EndRequest(bool* resend)
{
    if (resend != nullptr)
        *resend = false;
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!syslib::HttpEndRequestW(m_request, nullptr, 0, 0))
        return false;
    m_bodyBytesRead = 0;
    if (!ProxyResendWanted())
        return true;
    if (resend != nullptr)
        *resend = true;
    return false;
}

bool CHttpRequest::SendWithRecord(bool extended, const wchar_t* headers, DWORD headersLength,
                                  const void* data, DWORD dataLength, DWORD timeout, int attempts)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const CComPtr<SendRecord> record(new (std::nothrow) SendRecord);
    if (!record) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    record->request = m_request.Get();
    record->extended = extended;
    record->attempts = AttemptCount(attempts);
    if (headers != nullptr) {
        const size_t length = headersLength == static_cast<DWORD>(-1) ? wcslen(headers) : headersLength;
        record->headers.Assign(headers, length);
        record->hasHeaders = record->headers.GetLength() == length;
        if (!record->hasHeaders && length != 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
    }
    if (data != nullptr && dataLength != 0) {
        record->data.reset(new (std::nothrow) BYTE[dataLength]);
        if (!record->data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        memcpy(record->data.get(), data, dataLength);
        record->dataLength = dataLength;
    }
    record->relay = m_relay;
    return SendThroughWorker(record.Get(), timeout);
}

bool CHttpRequest::SendThroughWorker(SendRecord* record, DWORD timeout)
{
    if (IsCancelled()) {
        Abandon();
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return false;
    }
    // The worker's own reference, handed over only once the thread runs.
    CComPtr<SendRecord> forWorker(record);
    forWorker->AddRef();
    const CKernelHandle thread(CreateThread(nullptr, 0, SendThread, forWorker.Get(), 0, nullptr));
    if (!thread) {
        const DWORD error = GetLastError();
        forWorker.Reset();
        SetLastError(error);
        return false;
    }
    forWorker.Detach();

    HANDLE waits[2] = {thread, m_cancelEvent};
    const DWORD count = m_cancelEvent ? 2 : 1;
    const DWORD waited = WaitForMultipleObjects(count, waits, FALSE, timeout);
    if (waited == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        if (!GetExitCodeThread(thread, &exitCode))
            exitCode = 0;
        const DWORD error = record->error;
        if (exitCode == 1) {
            m_bodyBytesRead = 0;
            return true;
        }
        SetLastError(error != 0 ? error : ERROR_INTERNET_INTERNAL_ERROR);
        return false;
    }

    // Timed out or cancelled. Closing the handles makes a blocked call
    // return on Windows; Wine may keep it blocked until the session's
    // receive time-out, so the wait for the worker is bounded and the worker
    // is left to finish on its own with its record.
    InterlockedExchange(&record->abandoned, 1);
    Abandon();
    WaitForSingleObject(thread, kAbandonGrace);
    SetLastError(IsCancelled() ? ERROR_INTERNET_OPERATION_CANCELLED : ERROR_INTERNET_TIMEOUT);
    return false;
}

DWORD WINAPI CHttpRequest::SendThread(void* parameter)
{
    // Adopts the reference the sender took for this worker.
    const CComPtr<SendRecord> record(static_cast<SendRecord*>(parameter));
    BOOL ok = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < record->attempts && !ok; ++attempt) {
        if (InterlockedCompareExchange(&record->abandoned, 0, 0) != 0) {
            error = ERROR_INTERNET_OPERATION_CANCELLED;
            break;
        }
        if (record->extended) {
            INTERNET_BUFFERSW buffers{};
            buffers.dwStructSize = sizeof(buffers);
            ok = syslib::HttpSendRequestExW(record->request, &buffers, nullptr, 0, 0);
        } else {
            const wchar_t* headers = record->hasHeaders ? record->headers.GetText() : nullptr;
            const DWORD headersLength =
                record->hasHeaders ? static_cast<DWORD>(record->headers.GetLength()) : 0;
            ok = syslib::HttpSendRequestW(record->request, headers, headersLength, record->data.get(),
                                          record->dataLength);
        }
        if (!ok)
            error = GetLastError();
    }
    record->error = ok ? 0 : error;
    return ok ? 1 : 0;
}

bool CHttpRequest::ProxyResendWanted()
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!syslib::HttpQueryInfoW(m_request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                                nullptr) ||
        status != HTTP_STATUS_PROXY_AUTH_REQ)
        return false;
    char piece[kProxyDiscardPiece];
    DWORD discarded = 0;
    while (discarded < kProxyDiscardLimit && !IsCancelled()) {
        DWORD read = 0;
        if (!syslib::InternetReadFile(m_request, piece, sizeof(piece), &read) || read == 0)
            break;
        discarded += read;
    }
    if (m_observer == nullptr)
        return false;
    return m_observer->OnProxyAuthenticationRequired(m_request, m_observerContext);
}

bool CHttpRequest::AddRequestHeaders(const wchar_t* headers, DWORD length, DWORD modifiers)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return syslib::HttpAddRequestHeadersW(m_request, headers, length, modifiers) != FALSE;
}

BOOL CHttpRequest::QueryInfo(DWORD infoLevel, void* buffer, DWORD* bufferLength)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return syslib::HttpQueryInfoW(m_request, infoLevel, buffer, bufferLength, nullptr);
}

BOOL CHttpRequest::QueryDataAvailable(DWORD* count)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return syslib::InternetQueryDataAvailable(m_request, count, 0, 0);
}

BOOL CHttpRequest::ReadData(void* buffer, DWORD size, DWORD* bytesRead)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const BOOL ok = syslib::InternetReadFile(m_request, buffer, size, bytesRead);
    if (ok && bytesRead != nullptr)
        m_bodyBytesRead += *bytesRead;
    return ok;
}

BOOL CHttpRequest::WriteData(const void* buffer, DWORD size, DWORD* bytesWritten)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return syslib::InternetWriteFile(m_request, buffer, size, bytesWritten);
}

bool CHttpRequest::ReadToStream(Stream* stream, uint32_t maxBytes)
{
    if (!m_request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (stream == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    uint8_t piece[kReadPiece];
    uint64_t copied = 0;
    for (;;) {
        if (IsCancelled()) {
            SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
            return false;
        }
        DWORD read = 0;
        if (!syslib::InternetReadFile(m_request, piece, sizeof(piece), &read))
            return false;
        if (read == 0)
            break;
        m_bodyBytesRead += read;
        copied += read;
        if (copied > maxBytes) {
            SetLastError(ERROR_FILE_TOO_LARGE);
            return false;
        }
        if (stream->Write(piece, read) != read) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
    }
    if (!IsBodyComplete()) {
        SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
        return false;
    }
    return true;
}

bool CHttpRequest::IsBodyComplete()
{
    // WinINet reports the end of the data when the server closes the
    // connection early, just as at the real end; only the announced length
    // tells the two apart. Without one (chunked or close-delimited bodies)
    // the end is taken as it comes.
    wchar_t text[32] = {};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (!syslib::HttpQueryInfoW(m_request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr))
        return true;
    wchar_t* end = nullptr;
    const unsigned long long announced = wcstoull(text, &end, 10);
    if (end == text)
        return true;
    return m_bodyBytesRead >= announced;
}

void CHttpRequest::SetObserver(IHttpRequestObserver* observer, DWORD_PTR context)
{
    if (m_relay)
        AcquireSRWLockExclusive(&m_relay->lock);
    m_observer = observer;
    m_observerContext = context;
    if (m_relay)
        ReleaseSRWLockExclusive(&m_relay->lock);
}

bool CHttpRequest::Close()
{
    const bool open = m_request || m_connection || m_session;
    m_request.Close();
    m_connection.Close();
    if (m_session) {
        syslib::InternetSetStatusCallbackW(m_session, nullptr);
        m_session.Close();
    }
    ReleaseRelay();
    return open;
}

void CHttpRequest::Abandon()
{
    // Each handle carries its own copy of the callback (connection and
    // request take the session's when they are made), so all three lose it
    // before any is closed: a blocked call that returns later, or the
    // handle-closing notification that WinINet sends when the worker lets
    // go of the request, then calls nobody.
    for (HINTERNET handle : {m_request.Get(), m_connection.Get(), m_session.Get()}) {
        if (handle != nullptr)
            syslib::InternetSetStatusCallbackW(handle, nullptr);
    }
    ReleaseRelay();
    Close();
}

void CHttpRequest::ReleaseRelay()
{
    if (!m_relay)
        return;
    m_relay->Disconnect();
    m_relay.Reset();
}

void CHttpRequest::Cancel()
{
    InterlockedExchange(&m_cancelled, 1);
    if (m_cancelEvent)
        SetEvent(m_cancelEvent);
}

bool CHttpRequest::IsCancelled() const
{
    return InterlockedCompareExchange(const_cast<volatile LONG*>(&m_cancelled), 0, 0) != 0;
}

void CALLBACK CHttpRequest::StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status,
                                           void* information, DWORD informationLength)
{
    CallbackRelay* relay = reinterpret_cast<CallbackRelay*>(context);
    if (relay == nullptr)
        return;
    AcquireSRWLockShared(&relay->lock);
    CHttpRequest* request = relay->target;
    if (request != nullptr && request->m_observer != nullptr)
        request->m_observer->OnStatus(status, information, informationLength, request->m_observerContext);
    ReleaseSRWLockShared(&relay->lock);
}
