#pragma once

#include "base/core/Platform.h"

#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace test {

// How long any single socket call of the server may block.
constexpr DWORD kServerSocketTimeout = 2000;
// How long Stop waits for the server thread; every wait inside it is
// bounded well below this.
constexpr DWORD kServerJoinTimeout = 10000;

// One accepted connection as the handler sees it: the request as received
// (request line and headers, plus a body announced by Content-Length) and the
// socket to answer on. The server closes the socket when the handler returns.
class CHttpExchange
{
public:
    CHttpExchange(SOCKET socket, HANDLE stopEvent) : m_socket(socket), m_stopEvent(stopEvent) {}

    const std::string& Request() const { return m_request; }
    const std::string& Body() const { return m_body; }

    // The target of the request line ("/path?query").
    std::string Path() const
    {
        const size_t first = m_request.find(' ');
        if (first == std::string::npos)
            return {};
        const size_t second = m_request.find(' ', first + 1);
        return m_request.substr(first + 1,
                                second == std::string::npos ? std::string::npos : second - first - 1);
    }
    std::string Method() const { return m_request.substr(0, m_request.find(' ')); }

    // False once the client has gone, a send timed out, or the server stops.
    bool Send(const void* bytes, size_t count)
    {
        const char* at = static_cast<const char*>(bytes);
        while (count > 0) {
            if (Stopping())
                return false;
            const int piece = count > 65536 ? 65536 : static_cast<int>(count);
            const int sent = send(m_socket, at, piece, 0);
            if (sent <= 0)
                return false;
            at += sent;
            count -= static_cast<size_t>(sent);
        }
        return true;
    }
    bool Send(const std::string& text) { return Send(text.data(), text.size()); }
    // recv on the connection: bytes read, 0 when the client closed it, or
    // below 0 on a failure or time-out (WSAGetLastError tells which).
    int Receive(void* buffer, int size) { return recv(m_socket, static_cast<char*>(buffer), size, 0); }

    bool Stopping() const { return WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0; }
    // Waits until the server stops or milliseconds pass; true when stopping.
    bool WaitForStop(DWORD milliseconds) const
    {
        return WaitForSingleObject(m_stopEvent, milliseconds) == WAIT_OBJECT_0;
    }

    // Reads the request head and any Content-Length body; false when the
    // client sent nothing usable in time.
    bool ReadRequest()
    {
        char buffer[4096];
        size_t headEnd = std::string::npos;
        while ((headEnd = m_request.find("\r\n\r\n")) == std::string::npos) {
            if (m_request.size() > 65536 || Stopping())
                return false;
            const int got = recv(m_socket, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            m_request.append(buffer, static_cast<size_t>(got));
        }
        m_body = m_request.substr(headEnd + 4);
        m_request.resize(headEnd + 4);
        const size_t length = ContentLength();
        while (m_body.size() < length && m_body.size() < (1u << 20)) {
            const int got = recv(m_socket, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            m_body.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

private:
    size_t ContentLength() const
    {
        std::string lower = m_request;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const size_t at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos)
            return 0;
        return static_cast<size_t>(strtoul(lower.c_str() + at + 17, nullptr, 10));
    }

    SOCKET m_socket;
    HANDLE m_stopEvent;
    std::string m_request;
    std::string m_body;
};

// A small HTTP server on 127.0.0.1 and an ephemeral port, one thread, one
// connection at a time, each answered by the test's handler and then closed.
// Every socket call is bounded by kServerSocketTimeout and Stop joins the
// thread with a bounded wait, so a misbehaving client cannot hang a test.
class CTestHttpServer
{
public:
    using Handler = std::function<void(CHttpExchange&)>;

    explicit CTestHttpServer(Handler handler) : m_state(std::make_shared<State>())
    {
        m_state->handler = std::move(handler);
    }
    ~CTestHttpServer() { Stop(); }

    CTestHttpServer(const CTestHttpServer&) = delete;
    CTestHttpServer& operator=(const CTestHttpServer&) = delete;

    bool Start()
    {
        WSADATA data{};
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return false;
        m_wsa = true;
        State& state = *m_state;
        state.stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        state.requestEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        state.handlerEndEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        state.listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (state.stopEvent == nullptr || state.requestEvent == nullptr || state.handlerEndEvent == nullptr ||
            state.listener == INVALID_SOCKET)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(state.listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(state.listener, 8) != 0)
            return false;
        int size = sizeof(address);
        if (getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        auto* shared = new std::shared_ptr<State>(m_state);
        m_thread = CreateThread(nullptr, 0, ThreadProc, shared, 0, nullptr);
        if (m_thread == nullptr) {
            delete shared;
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (m_state->stopEvent != nullptr)
            SetEvent(m_state->stopEvent);
        if (m_thread != nullptr) {
            if (WaitForSingleObject(m_thread, kServerJoinTimeout) != WAIT_OBJECT_0)
                ADD_FAILURE() << "the test server thread did not end";
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
        if (m_wsa) {
            WSACleanup();
            m_wsa = false;
        }
    }

    uint16_t Port() const { return m_port; }
    int Connections() const { return m_state->connections.load(); }
    int Requests() const { return m_state->requests.load(); }
    // Waits until a request has arrived; true when one did in time.
    bool WaitForRequest(DWORD milliseconds) const
    {
        return WaitForSingleObject(m_state->requestEvent, milliseconds) == WAIT_OBJECT_0;
    }
    // Set once the first request has been read, before the handler runs.
    HANDLE RequestEvent() const { return m_state->requestEvent; }
    // Waits until a handler has returned and its connection was closed.
    bool WaitForHandlerEnd(DWORD milliseconds) const
    {
        return WaitForSingleObject(m_state->handlerEndEvent, milliseconds) == WAIT_OBJECT_0;
    }

private:
    // Shared with the thread, so that a thread that outlives Stop after a
    // failed join still finds it.
    struct State
    {
        Handler handler;
        SOCKET listener = INVALID_SOCKET;
        HANDLE stopEvent = nullptr;
        HANDLE requestEvent = nullptr;
        HANDLE handlerEndEvent = nullptr;
        std::atomic<int> connections{0};
        std::atomic<int> requests{0};

        ~State()
        {
            if (listener != INVALID_SOCKET)
                closesocket(listener);
            if (stopEvent != nullptr)
                CloseHandle(stopEvent);
            if (requestEvent != nullptr)
                CloseHandle(requestEvent);
            if (handlerEndEvent != nullptr)
                CloseHandle(handlerEndEvent);
        }
    };

    static DWORD WINAPI ThreadProc(void* parameter)
    {
        std::unique_ptr<std::shared_ptr<State>> holder(static_cast<std::shared_ptr<State>*>(parameter));
        State& state = **holder;
        while (WaitForSingleObject(state.stopEvent, 0) != WAIT_OBJECT_0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(state.listener, &readable);
            timeval wait{0, 50 * 1000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
                continue;
            SOCKET client = accept(state.listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                continue;
            ++state.connections;
            DWORD timeout = kServerSocketTimeout;
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
                       sizeof(timeout));
            setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
                       sizeof(timeout));
            CHttpExchange exchange(client, state.stopEvent);
            if (exchange.ReadRequest()) {
                ++state.requests;
                SetEvent(state.requestEvent);
                state.handler(exchange);
            }
            shutdown(client, SD_SEND);
            closesocket(client);
            SetEvent(state.handlerEndEvent);
        }
        return 0;
    }

    std::shared_ptr<State> m_state;
    HANDLE m_thread = nullptr;
    uint16_t m_port = 0;
    bool m_wsa = false;
};

// A complete answer that closes the connection after the body.
inline std::string HttpResponse(int status, const char* reason, const std::string& body,
                                const std::string& extraHeaders = {})
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
           "\r\n" + body;
}

// A loopback port that nothing listens on: bound, read and closed again.
inline uint16_t UnusedLoopbackPort()
{
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 0;
    uint16_t port = 0;
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (probe != INVALID_SOCKET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        closesocket(probe);
    }
    WSACleanup();
    return port;
}

// Wine's WinINet takes proxy settings from these variables when a session
// is opened with the system's configuration; a proxy from the machine
// running the tests must not stand between them and the loopback server.
inline void ClearProxyEnvironment()
{
    static const wchar_t* const kNames[] = {L"http_proxy", L"https_proxy", L"HTTP_PROXY", L"HTTPS_PROXY",
                                            L"all_proxy",  L"ALL_PROXY",   L"no_proxy",   L"NO_PROXY"};
    for (const wchar_t* name : kNames) {
        SetEnvironmentVariableW(name, nullptr);
        std::wstring assignment = std::wstring(name) + L"=";
        _wputenv(assignment.c_str());
    }
}

} // namespace test
