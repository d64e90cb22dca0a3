#pragma once

#include "base/core/Platform.h"

#include <wininet.h>

// What a CHttpRequest reports to its owner. The order of the operations is
// fixed: callers built separately reach them through the table, so new ones
// go at the end and none is moved.
class IHttpRequestObserver
{
public:
    // The server or proxy answered 407. The observer may set credentials on
    // the request handle (InternetSetOptionW with INTERNET_OPTION_PROXY_USERNAME
    // and _PASSWORD) and answer true to have the request sent again. Runs on
    // the thread that called SendRequest or EndRequest.
    virtual bool OnProxyAuthenticationRequired(HINTERNET request, DWORD_PTR context) = 0;
    // One WinINet status notification (INTERNET_STATUS_*) with its
    // information, which is valid only during the call. Runs on the thread
    // that makes the WinINet call: the send worker during a send, the owner's
    // thread otherwise. It must not call back into the request object other
    // than CHttpRequest::Cancel, and must not wait for the owner's thread.
    virtual void OnStatus(DWORD status, void* information, DWORD informationLength, DWORD_PTR context) = 0;

protected:
    // Not virtual, so the table holds exactly the two operations above.
    ~IHttpRequestObserver() = default;
};
