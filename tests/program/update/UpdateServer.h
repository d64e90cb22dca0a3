#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// What the update server answers for one path.
struct CUpdateRoute
{
    int status = 200;
    std::string body;
    // The Content-Length sent; -1 for the body's own size. A larger one
    // makes a body that ends early.
    long long announced = -1;
    // Sends the body in pieces of this many bytes with a short pause after
    // each (0: at once).
    size_t trickle = 0;
    // Called on the server's thread once this many body bytes went out.
    size_t hookAfter = 0;
    std::function<void()> hook;
};

// The local server of the update download tests: routes by path, records
// the paths asked for, and answers 404 for anything else.
class CUpdateServer
{
public:
    CUpdateServer() : m_server([this](CHttpExchange& exchange) { Answer(exchange); })
    {
        ClearProxyEnvironment();
        EXPECT_TRUE(m_server.Start());
        m_base = "http://127.0.0.1:" + std::to_string(m_server.Port());
    }

    void Route(const std::string& path, CUpdateRoute route)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = std::move(route);
    }
    void Route(const std::string& path, const std::string& body, int status = 200)
    {
        CUpdateRoute route;
        route.status = status;
        route.body = body;
        Route(path, route);
    }

    // The address of path as the update documents name it (https); requests
    // reach the server through PlainWire.
    CString Address(const std::string& path) const
    {
        const std::string text = Base() + path;
        return CString(std::wstring(text.begin(), text.end()).c_str());
    }
    std::string Base() const { return "https" + m_base.substr(4); }
    // The plain address the server really listens on.
    std::string PlainBase() const { return m_base; }

    std::vector<std::string> Paths()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    void Answer(CHttpExchange& exchange)
    {
        CUpdateRoute route;
        route.status = 404;
        route.body = "missing";
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paths.push_back(exchange.Path());
            auto found = m_routes.find(exchange.Path());
            if (found != m_routes.end())
                route = found->second;
        }
        const long long announced =
            route.announced >= 0 ? route.announced : static_cast<long long>(route.body.size());
        const std::string head =
            "HTTP/1.1 " + std::to_string(route.status) + (route.status == 200 ? " OK" : " Failed") +
            "\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
        if (!exchange.Send(head))
            return;
        const size_t piece = route.trickle != 0 ? route.trickle : route.body.size();
        bool hooked = false;
        for (size_t at = 0; at < route.body.size(); at += piece) {
            const size_t count = route.body.size() - at < piece ? route.body.size() - at : piece;
            if (!exchange.Send(route.body.data() + at, count))
                return;
            if (route.hook && !hooked && at + count >= route.hookAfter) {
                hooked = true;
                route.hook();
            }
            // A slow body: the pause ends early only when the server stops.
            if (route.trickle != 0 && exchange.WaitForStop(5))
                return;
        }
    }

    CTestHttpServer m_server;
    std::string m_base;
    std::mutex m_mutex;
    std::map<std::string, CUpdateRoute> m_routes;
    std::vector<std::string> m_paths;
};

} // namespace test
