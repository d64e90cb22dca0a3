#include "base/core/Platform.h"

#include "base/net/HttpRequest.h"
#include "base/net/HttpRequestObserver.h"
#include "base/streams/MemoryStream.h"

#include "support/TestHttpServer.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

using test::CHttpExchange;
using test::CTestHttpServer;
using test::HttpResponse;

constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
// Generous for loopback; a test only waits this long when something is wrong.
constexpr DWORD kSendTimeout = 10000;
// The session's own receive time-out: it ends a WinINet call that Wine keeps
// blocked after its handles were closed.
constexpr DWORD kReceiveTimeout = 3000;
// How long a handler that never answers keeps its connection at most.
constexpr DWORD kSilentHandlerLimit = 8000;
constexpr DWORD_PTR kObserverContext = 0x5A5A;

std::string Body(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string StreamText(CMemoryStream& stream)
{
    return std::string(static_cast<const char*>(stream.GetBuffer()), stream.GetSize());
}

// Keeps the connection without answering until the client goes away, the
// server stops, or kSilentHandlerLimit passes.
void KeepSilent(CHttpExchange& exchange)
{
    const DWORD start = GetTickCount();
    char byte = 0;
    while (!exchange.Stopping() && GetTickCount() - start < kSilentHandlerLimit) {
        const int got = exchange.Receive(&byte, 1);
        if (got == 0 || (got < 0 && WSAGetLastError() != WSAETIMEDOUT))
            return;
    }
}

// Sends a body without a length until the client stops taking it, within a
// bound of its own.
void SendEndlessBody(CHttpExchange& exchange, const char* statusLine)
{
    if (!exchange.Send(std::string(statusLine) + "\r\nConnection: close\r\n\r\n"))
        return;
    const std::vector<uint8_t> piece = test::Pattern(65536);
    for (int i = 0; i < 4096 && exchange.Send(piece.data(), piece.size()); ++i) {
    }
}

// Counts what the request reports and remembers whether anything arrived
// after the test said it should not.
class CRecordingObserver : public IHttpRequestObserver
{
public:
    bool OnProxyAuthenticationRequired(HINTERNET request, DWORD_PTR context) override
    {
        ++proxyCalls;
        EXPECT_EQ(context, kObserverContext);
        EXPECT_NE(request, nullptr);
        return resend;
    }
    void OnStatus(DWORD status, void* information, DWORD informationLength, DWORD_PTR context) override
    {
        if (closed)
            ++lateCalls;
        EXPECT_EQ(context, kObserverContext);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(status);
    }

    std::vector<DWORD> Statuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }
    int CountOf(DWORD status)
    {
        int count = 0;
        for (DWORD s : Statuses())
            count += s == status ? 1 : 0;
        return count;
    }

    bool resend = false;
    std::atomic<int> proxyCalls{0};
    std::atomic<bool> closed{false};
    std::atomic<int> lateCalls{0};

private:
    std::mutex m_mutex;
    std::vector<DWORD> m_statuses;
};

// A memory stream that signals an event once it holds at least threshold
// bytes, so another thread can act in the middle of a copy.
class CSignallingStream : public CMemoryStream
{
public:
    CSignallingStream(uint32_t threshold, HANDLE event) : m_threshold(threshold), m_event(event) {}
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const uint32_t written = CMemoryStream::Write(buffer, count);
        if (GetSize() >= m_threshold)
            SetEvent(m_event);
        return written;
    }

private:
    uint32_t m_threshold;
    HANDLE m_event;
};

// Calls Cancel on another thread once an event is set (or a bound passes).
class CCanceller
{
public:
    CCanceller(CHttpRequest& request, HANDLE trigger) : m_request(request), m_trigger(trigger)
    {
        m_thread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
    }
    ~CCanceller() { Join(); }
    bool Join()
    {
        if (m_thread == nullptr)
            return true;
        const bool ended = WaitForSingleObject(m_thread, 10000) == WAIT_OBJECT_0;
        CloseHandle(m_thread);
        m_thread = nullptr;
        return ended;
    }
    bool Started() const { return m_thread != nullptr; }
    bool Triggered() const { return m_triggered; }

private:
    static DWORD WINAPI ThreadProc(void* parameter)
    {
        CCanceller& self = *static_cast<CCanceller*>(parameter);
        self.m_triggered = WaitForSingleObject(self.m_trigger, 10000) == WAIT_OBJECT_0;
        self.m_request.Cancel();
        return 0;
    }

    CHttpRequest& m_request;
    HANDLE m_trigger;
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_triggered{false};
};

class HttpRequestTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ClearProxyEnvironment(); }

    static bool OpenGet(CHttpRequest& request, uint16_t port, const wchar_t* path,
                        const wchar_t* verb = L"GET")
    {
        return request.Open(L"127.0.0.1", port, verb, path, nullptr, kRequestFlags, 5000, 5000,
                            kReceiveTimeout);
    }

    static DWORD StatusCode(CHttpRequest& request)
    {
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (!request.QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size))
            return 0;
        return status;
    }
};

TEST_F(HttpRequestTest, GetsALargeBodyAndReportsProgress)
{
    const std::vector<uint8_t> body = test::Pattern(3 * 1024 * 1024 + 123);
    CTestHttpServer server([&](CHttpExchange& exchange) {
        if (exchange.Path() == "/big" && exchange.Method() == "GET")
            exchange.Send(HttpResponse(200, "OK", Body(body)));
        else
            exchange.Send(HttpResponse(400, "Bad Request", ""));
    });
    ASSERT_TRUE(server.Start());

    CRecordingObserver observer;
    CHttpRequest request;
    request.SetObserver(&observer, kObserverContext);
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/big"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(StatusCode(request), 200u);

    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    ASSERT_EQ(stream.GetSize(), body.size());
    EXPECT_EQ(memcmp(stream.GetBuffer(), body.data(), body.size()), 0);

    EXPECT_GT(observer.CountOf(INTERNET_STATUS_REQUEST_SENT), 0);
    EXPECT_GT(observer.CountOf(INTERNET_STATUS_RESPONSE_RECEIVED), 0);
    EXPECT_TRUE(request.Close());
    observer.closed = true;
    EXPECT_FALSE(request.Close());
    EXPECT_EQ(observer.lateCalls, 0);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(HttpRequestTest, NotFoundIsAnAnswerNotAFailure)
{
    CTestHttpServer server(
        [](CHttpExchange& exchange) { exchange.Send(HttpResponse(404, "Not Found", "gone")); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/missing"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(StatusCode(request), 404u);
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(StreamText(stream), "gone");
}

TEST_F(HttpRequestTest, FollowsARedirect)
{
    CTestHttpServer server([](CHttpExchange& exchange) {
        if (exchange.Path() == "/old")
            exchange.Send(HttpResponse(302, "Found", "see other", "Location: /new\r\n"));
        else if (exchange.Path() == "/new")
            exchange.Send(HttpResponse(200, "OK", "moved here"));
        else
            exchange.Send(HttpResponse(404, "Not Found", ""));
    });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/old"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(StatusCode(request), 200u);
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(StreamText(stream), "moved here");
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(HttpRequestTest, SendsHeadersAndDataThatTheCallerFreesAtOnce)
{
    std::string seenBody;
    std::string seenHead;
    CTestHttpServer server([&](CHttpExchange& exchange) {
        seenHead = exchange.Request();
        seenBody = exchange.Body();
        exchange.Send(HttpResponse(200, "OK", "echo:" + exchange.Body()));
    });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/post", L"POST"));
    {
        std::wstring headers = L"X-Pixavon-Test: yes\r\nContent-Type: text/plain\r\n";
        std::string data = "hello";
        ASSERT_TRUE(request.SendRequest(headers.c_str(), static_cast<DWORD>(-1), data.data(),
                                        static_cast<DWORD>(data.size()), kSendTimeout, 1));
    }
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(StreamText(stream), "echo:hello");
    server.Stop();
    EXPECT_EQ(seenBody, "hello");
    EXPECT_NE(seenHead.find("POST /post "), std::string::npos);
    EXPECT_NE(seenHead.find("X-Pixavon-Test: yes"), std::string::npos);
    EXPECT_NE(seenHead.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Win32)"), std::string::npos);
}

TEST_F(HttpRequestTest, BeginWriteEndSendsABodyInPieces)
{
    std::string seenBody;
    CTestHttpServer server([&](CHttpExchange& exchange) {
        seenBody = exchange.Body();
        exchange.Send(HttpResponse(201, "Created", "stored"));
    });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/put", L"PUT"));
    const wchar_t length[] = L"Content-Length: 10\r\n";
    ASSERT_TRUE(request.AddRequestHeaders(length, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD));
    ASSERT_TRUE(request.BeginRequest(kSendTimeout, 1));
    DWORD written = 0;
    ASSERT_TRUE(request.WriteData("01234", 5, &written));
    EXPECT_EQ(written, 5u);
    ASSERT_TRUE(request.WriteData("56789", 5, &written));
    bool resend = true;
    ASSERT_TRUE(request.EndRequest(&resend));
    EXPECT_FALSE(resend);
    EXPECT_EQ(StatusCode(request), 201u);
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(StreamText(stream), "stored");
    server.Stop();
    EXPECT_EQ(seenBody, "0123456789");
}

TEST_F(HttpRequestTest, SilentServerTimesOutAndEverythingLaterFails)
{
    CTestHttpServer server(KeepSilent);
    ASSERT_TRUE(server.Start());
    CRecordingObserver observer;
    CHttpRequest request;
    request.SetObserver(&observer, kObserverContext);
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/silent"));

    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, 500, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
    observer.closed = true;
    EXPECT_TRUE(server.WaitForRequest(0));

    EXPECT_EQ(request.GetRequestHandle(), nullptr);
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_FALSE(request.QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &value, &size));
    EXPECT_FALSE(request.QueryDataAvailable(&value));
    char buffer[16];
    EXPECT_FALSE(request.ReadData(buffer, sizeof(buffer), &value));
    EXPECT_FALSE(request.WriteData(buffer, sizeof(buffer), &value));
    EXPECT_FALSE(request.AddRequestHeaders(L"X: y\r\n", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD));
    CMemoryStream stream;
    EXPECT_FALSE(request.ReadToStream(&stream));
    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, 1000, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    bool resend = true;
    EXPECT_FALSE(request.EndRequest(&resend));
    EXPECT_FALSE(resend);
    EXPECT_FALSE(request.Close());

    // Whatever the abandoned worker still does once the server lets go, no
    // notification reaches the observer any more.
    server.Stop();
    EXPECT_EQ(observer.lateCalls, 0);
}

TEST_F(HttpRequestTest, AbandonedWorkerOutlivesItsRequest)
{
    // The send gives up long before the receive time-out ends the blocked
    // call (Wine does not end it when the handles close), so the worker is
    // still inside WinINet when the request object goes away.
    CTestHttpServer server(KeepSilent);
    ASSERT_TRUE(server.Start());
    CRecordingObserver observer;
    {
        CHttpRequest request;
        request.SetObserver(&observer, kObserverContext);
        ASSERT_TRUE(OpenGet(request, server.Port(), L"/silent"));
        std::wstring headers = L"X-Gone: soon\r\n";
        EXPECT_FALSE(request.SendRequest(headers.c_str(), static_cast<DWORD>(-1), "data", 4, 200, 1));
        observer.closed = true;
        headers.assign(headers.size(), L'#');
    }
    // The client side of the connection closes once the worker's call ends.
    EXPECT_TRUE(server.WaitForHandlerEnd(kSilentHandlerLimit + 2000));
    EXPECT_EQ(observer.lateCalls, 0);
}

TEST_F(HttpRequestTest, CancelFromAnotherThreadEndsAWaitingSend)
{
    CTestHttpServer silent(KeepSilent);
    ASSERT_TRUE(silent.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, silent.Port(), L"/silent"));

    // The canceller waits for the server to see the request, so the cancel
    // lands while the worker is blocked in the send.
    CCanceller canceller(request, silent.RequestEvent());
    ASSERT_TRUE(canceller.Started());

    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, 30000, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
    EXPECT_TRUE(canceller.Join());
    EXPECT_TRUE(canceller.Triggered());
    EXPECT_TRUE(request.IsCancelled());
    EXPECT_EQ(request.GetRequestHandle(), nullptr);

    // The next Open starts a request that is not cancelled.
    CTestHttpServer answering(
        [](CHttpExchange& exchange) { exchange.Send(HttpResponse(200, "OK", "fine")); });
    ASSERT_TRUE(answering.Start());
    ASSERT_TRUE(OpenGet(request, answering.Port(), L"/"));
    EXPECT_FALSE(request.IsCancelled());
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(StreamText(stream), "fine");
}

TEST_F(HttpRequestTest, CancelBeforeTheSendFailsItAtOnce)
{
    CTestHttpServer server([](CHttpExchange& exchange) { exchange.Send(HttpResponse(200, "OK", "x")); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    request.Cancel();
    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
    EXPECT_EQ(request.GetRequestHandle(), nullptr);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(HttpRequestTest, CancelFromAnotherThreadStopsReadToStream)
{
    CTestHttpServer server([](CHttpExchange& exchange) { SendEndlessBody(exchange, "HTTP/1.1 200 OK"); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/endless"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));

    HANDLE halfway = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(halfway, nullptr);
    CSignallingStream stream(1024 * 1024, halfway);
    CCanceller canceller(request, halfway);
    EXPECT_FALSE(request.ReadToStream(&stream));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_OPERATION_CANCELLED));
    EXPECT_TRUE(canceller.Join());
    EXPECT_TRUE(canceller.Triggered());
    EXPECT_GE(stream.GetSize(), 1024u * 1024u);
    EXPECT_TRUE(request.Close());
    CloseHandle(halfway);
}

TEST_F(HttpRequestTest, EndlessBodyStopsAtTheBound)
{
    CTestHttpServer server([](CHttpExchange& exchange) { SendEndlessBody(exchange, "HTTP/1.1 200 OK"); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/endless"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    CMemoryStream stream;
    constexpr uint32_t kBound = 2 * 1024 * 1024;
    EXPECT_FALSE(request.ReadToStream(&stream, kBound));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_LE(stream.GetSize(), kBound);
    EXPECT_GT(stream.GetSize(), kBound - 4096);
}

TEST_F(HttpRequestTest, BoundAllowsABodyOfExactlyItsSize)
{
    constexpr uint32_t kBound = 10000;
    struct Case
    {
        size_t size;
        bool copied;
    } cases[] = {{kBound - 1, true}, {kBound, true}, {kBound + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body of " << c.size << " bytes");
        const std::vector<uint8_t> body = test::Pattern(c.size, 7);
        CTestHttpServer server(
            [&](CHttpExchange& exchange) { exchange.Send(HttpResponse(200, "OK", Body(body))); });
        ASSERT_TRUE(server.Start());
        CHttpRequest request;
        ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
        ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
        CMemoryStream stream;
        EXPECT_EQ(request.ReadToStream(&stream, kBound), c.copied);
        if (c.copied) {
            ASSERT_EQ(stream.GetSize(), c.size);
            EXPECT_EQ(memcmp(stream.GetBuffer(), body.data(), c.size), 0);
        }
    }
}

TEST_F(HttpRequestTest, BodyShorterThanItsContentLengthFails)
{
    CTestHttpServer server([](CHttpExchange& exchange) {
        exchange.Send("HTTP/1.1 200 OK\r\nContent-Length: 10000\r\nConnection: close\r\n\r\n" +
                      std::string(4000, 'x'));
    });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/short"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    CMemoryStream stream;
    EXPECT_FALSE(request.ReadToStream(&stream));
    // Wine's WinINet reports the early close as the end of the data; only
    // the announced length shows that the body is cut.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CONNECTION_ABORTED));
    EXPECT_EQ(stream.GetSize(), 4000u);
}

TEST_F(HttpRequestTest, BytesReadWithReadDataCountTowardsTheLength)
{
    CTestHttpServer server(
        [](CHttpExchange& exchange) { exchange.Send(HttpResponse(200, "OK", "0123456789")); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    char head[4];
    DWORD read = 0;
    ASSERT_TRUE(request.ReadData(head, sizeof(head), &read));
    ASSERT_EQ(read, 4u);
    CMemoryStream stream;
    ASSERT_TRUE(request.ReadToStream(&stream));
    EXPECT_EQ(std::string(head, 4) + StreamText(stream), "0123456789");
}

TEST_F(HttpRequestTest, ShortWriteToTheStreamFails)
{
    CTestHttpServer server(
        [](CHttpExchange& exchange) { exchange.Send(HttpResponse(200, "OK", std::string(20000, 'z'))); });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    test::CShortStream stream(5000);
    EXPECT_FALSE(request.ReadToStream(&stream));
    EXPECT_FALSE(request.ReadToStream(nullptr));
}

TEST_F(HttpRequestTest, RefusedConnectionFailsWithTheWinInetError)
{
    const uint16_t port = test::UnusedLoopbackPort();
    ASSERT_NE(port, 0);
    CRecordingObserver observer;
    CHttpRequest request;
    request.SetObserver(&observer, kObserverContext);
    ASSERT_TRUE(OpenGet(request, port, L"/"));
    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
    // A failed send is not a time-out: the handles stay for the caller.
    EXPECT_NE(request.GetRequestHandle(), nullptr);
    EXPECT_TRUE(request.Close());
}

TEST_F(HttpRequestTest, WorkerTriesOneToThreeTimes)
{
    const struct
    {
        int attempts;
        int tries;
    } cases[] = {{0, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 3}};
    // Wine takes a connection closed without an answer as an empty answer,
    // so a refused connection is what fails every attempt; each one
    // announces its connect.
    const uint16_t port = test::UnusedLoopbackPort();
    ASSERT_NE(port, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "attempts " << c.attempts);
        CRecordingObserver observer;
        CHttpRequest request;
        request.SetObserver(&observer, kObserverContext);
        ASSERT_TRUE(OpenGet(request, port, L"/"));
        EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, c.attempts));
        EXPECT_EQ(observer.CountOf(INTERNET_STATUS_CONNECTING_TO_SERVER), c.tries);
    }
}

TEST_F(HttpRequestTest, ProxyAuthenticationWithoutObserverIsNotAFailure)
{
    CTestHttpServer server([](CHttpExchange& exchange) {
        exchange.Send(HttpResponse(407, "Proxy Authentication Required", "who are you"));
    });
    ASSERT_TRUE(server.Start());
    CHttpRequest request;
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    ASSERT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(StatusCode(request), 407u);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(HttpRequestTest, ProxyAuthenticationResendsAtMostTwice)
{
    CTestHttpServer server([](CHttpExchange& exchange) {
        exchange.Send(HttpResponse(407, "Proxy Authentication Required", "who are you"));
    });
    ASSERT_TRUE(server.Start());
    CRecordingObserver observer;
    observer.resend = true;
    CHttpRequest request;
    request.SetObserver(&observer, kObserverContext);
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    EXPECT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(StatusCode(request), 407u);
    EXPECT_EQ(server.Requests(), 3);
    EXPECT_EQ(observer.proxyCalls, 2);
}

TEST_F(HttpRequestTest, ProxyAuthenticationWithAnEndlessBodyStillAsks)
{
    CTestHttpServer server([](CHttpExchange& exchange) {
        SendEndlessBody(exchange, "HTTP/1.1 407 Proxy Authentication Required");
    });
    ASSERT_TRUE(server.Start());
    CRecordingObserver observer;
    CHttpRequest request;
    request.SetObserver(&observer, kObserverContext);
    ASSERT_TRUE(OpenGet(request, server.Port(), L"/"));
    EXPECT_TRUE(request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1));
    EXPECT_EQ(observer.proxyCalls, 1);
    EXPECT_TRUE(request.Close());
}

TEST_F(HttpRequestTest, FailedOpenLeavesItsHandlesForClose)
{
    CHttpRequest request;
    // No server name: the connection step fails after the session opened.
    EXPECT_FALSE(request.Open(L"", 80, L"GET", L"/", nullptr, kRequestFlags, 0, 0, 0));
    EXPECT_EQ(request.GetRequestHandle(), nullptr);
    EXPECT_TRUE(request.Close());
    EXPECT_FALSE(request.Close());
}

TEST_F(HttpRequestTest, NothingWorksBeforeOpen)
{
    CHttpRequest request;
    EXPECT_FALSE(request.SendRequest(nullptr, 0, nullptr, 0, 1000, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(request.BeginRequest(1000, 1));
    bool resend = true;
    EXPECT_FALSE(request.EndRequest(&resend));
    EXPECT_FALSE(resend);
    EXPECT_FALSE(request.EndRequest(nullptr));
    CMemoryStream stream;
    EXPECT_FALSE(request.ReadToStream(&stream));
    EXPECT_FALSE(request.Close());
}

} // namespace
