#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/net/InternetHandle.h"

#include <wininet.h>

#include <cstdint>

class IHttpRequestObserver;
class Stream;

// One HTTP request over WinINet: a session, a connection and a request
// handle. Every call is synchronous for its caller, but the send runs on a
// short-lived worker thread so that a transfer that hangs can be abandoned
// after a time-out or a Cancel.
//
// Lifecycle: Open, then SendRequest (or BeginRequest, WriteData and
// EndRequest), then QueryInfo and ReadData or ReadToStream, then Close (the
// destructor closes too). A send that times out or is cancelled closes all
// three handles at once, so every later call fails until the next Open.
//
// Threads: the object has one owner thread, which creates and destroys it
// and makes every call except Cancel. Cancel may come from any thread while
// the object exists. The observer's OnProxyAuthenticationRequired runs on the
// owner's thread; OnStatus runs on whichever thread makes the WinINet call
// (the send worker or the owner). Once Close, the destructor or an abandoned
// send has returned, the observer is never called again for the handles that
// were closed, even when a worker that WinINet keeps blocked outlives the
// send. The observer must outlive the request or be replaced before it goes.
//
// Failures answer false (or the WinINet result) and leave the error in
// GetLastError: the WinINet error of the call, ERROR_INVALID_HANDLE when
// nothing is open, ERROR_INTERNET_TIMEOUT for a send that took longer than
// its time-out and ERROR_INTERNET_OPERATION_CANCELLED after Cancel.
class CHttpRequest
{
public:
    // "Mozilla/4.0 (compatible; MSIE 6.0; Win32)"
    static const wchar_t kUserAgent[];
    // The largest body ReadToStream copies unless told otherwise.
    static constexpr uint32_t kDefaultMaxBodyBytes = 256u << 20;
    // How long an abandoned send waits for its worker after closing the
    // handles. Windows makes the blocked call return at once; Wine keeps it
    // blocked until the receive time-out given to Open (or the server's
    // close), and the send then returns without it: the worker owns
    // everything it still touches.
    static constexpr DWORD kAbandonGrace = 2000;

    CHttpRequest();
    virtual ~CHttpRequest();

    CHttpRequest(const CHttpRequest&) = delete;
    CHttpRequest& operator=(const CHttpRequest&) = delete;

    // Closes anything open and clears an earlier Cancel, then opens a session
    // with the system's proxy settings, sets each time-out that is not 0 (in
    // milliseconds) on it, installs the status callback, connects to
    // serverName:port and opens a request for verb and objectName that
    // accepts "*/*", setting the time-outs on the request too (Wine does not
    // hand them down). referrer may be null; requestFlags are
    // INTERNET_FLAG_*. A failed step leaves the handles made so far for Close.
    bool Open(const wchar_t* serverName, INTERNET_PORT port, const wchar_t* verb, const wchar_t* objectName,
              const wchar_t* referrer, DWORD requestFlags, DWORD connectTimeout, DWORD sendTimeout,
              DWORD receiveTimeout);

    // Sends the request with HttpSendRequestW on a worker and waits at most
    // timeout milliseconds (INFINITE waits for the worker or a Cancel). The
    // worker tries attempts times when attempts is 1, 2 or 3, else 3 times.
    // headersLength may be -1 for NUL-terminated headers; headers and data
    // are copied, so the caller's buffers are free once the call returns.
    // A 407 answer is read and passed to the observer, which may have the
    // request sent again, three sends in all; the call still answers true
    // when the last answer was 407 (QueryInfo tells).
    bool SendRequest(const wchar_t* headers, DWORD headersLength, const void* data, DWORD dataLength,
                     DWORD timeout, int attempts);
    // Starts a request whose body follows by WriteData (HttpSendRequestExW),
    // through the worker as SendRequest does.
    bool BeginRequest(DWORD timeout, int attempts);
    // Ends a BeginRequest send (HttpEndRequestW). On a 407 answer the
    // observer is asked; when it wants the request sent again, *resend (may
    // be null) is set and the call answers false.
    bool EndRequest(bool* resend);

    bool AddRequestHeaders(const wchar_t* headers, DWORD length, DWORD modifiers);
    // HttpQueryInfoW without an index.
    BOOL QueryInfo(DWORD infoLevel, void* buffer, DWORD* bufferLength);
    BOOL QueryDataAvailable(DWORD* count);
    BOOL ReadData(void* buffer, DWORD size, DWORD* bytesRead);
    BOOL WriteData(const void* buffer, DWORD size, DWORD* bytesWritten);

    // Copies the rest of the response body into stream in pieces of at most
    // 4096 bytes. False when a read fails, a write comes up short, Cancel was
    // called (checked between pieces), the body passes maxBytes (the copy
    // stops there, ERROR_FILE_TOO_LARGE), or the connection ended before the
    // Content-Length the server announced (ERROR_INTERNET_CONNECTION_ABORTED;
    // bytes read with ReadData count towards it). What was written stays in
    // the stream. A single read that the server leaves hanging is bounded by
    // the receive time-out given to Open, not by Cancel. Answers that carry a
    // length but no body (HEAD, 304) are not for ReadToStream.
    bool ReadToStream(Stream* stream, uint32_t maxBytes = kDefaultMaxBodyBytes);

    // Not from inside the observer's own OnStatus.
    void SetObserver(IHttpRequestObserver* observer, DWORD_PTR context);

    // Closes request, connection and session; false when nothing was open.
    bool Close();

    // Any thread. A send that is waiting (or starts later) ends at once as on
    // a time-out, and ReadToStream stops before its next piece. The request
    // stays cancelled until the next Open.
    void Cancel();
    bool IsCancelled() const;

    HINTERNET GetRequestHandle() const noexcept { return m_request; }

private:
    struct CallbackRelay;
    struct SendRecord;

    bool SendThroughWorker(SendRecord* record, DWORD timeout);
    bool SendWithRecord(bool extended, const wchar_t* headers, DWORD headersLength, const void* data,
                        DWORD dataLength, DWORD timeout, int attempts);
    // True when the answer is 407 and the observer wants the request again.
    bool ProxyResendWanted();
    // Stops every later notification for the current handles, then closes
    // them: the path of a send that is given up while its worker may still be
    // inside WinINet.
    void Abandon();
    void ReleaseRelay();
    bool IsBodyComplete();

    static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, void* information,
                                        DWORD informationLength);
    static DWORD WINAPI SendThread(void* parameter);

    CInternetHandle m_session;
    CInternetHandle m_connection;
    CInternetHandle m_request;
    IHttpRequestObserver* m_observer = nullptr;
    DWORD_PTR m_observerContext = 0;
    // The context WinINet hands to the status callback; shared with the send
    // workers so that a late notification finds it alive but disconnected.
    CComPtr<CallbackRelay> m_relay;
    CKernelHandle m_cancelEvent;
    volatile LONG m_cancelled = 0;
    // Body bytes read since the last send, for the Content-Length check.
    uint64_t m_bodyBytesRead = 0;
};
