#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "program/update/AppUpdater.h"
#include "base/core/HandleOwner.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A loopback socket that listens but never accepts: the system completes the
// connection and takes the request, and no answer ever comes, so the
// updater's request blocks in its send.
class CSilentListener
{
public:
    CSilentListener()
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (m_socket != INVALID_SOCKET &&
            bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(m_socket, 64) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~CSilentListener()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        WSACleanup();
    }
    unsigned Port() const { return m_port; }

private:
    SOCKET m_socket = INVALID_SOCKET;
    unsigned m_port = 0;
};

// Skips the cycle's first two waits so a check starts at once.
class CQuickSeams : public CAppUpdaterSeams
{
public:
    explicit CQuickSeams(CAppContext* settings, bool quick) : m_settings(settings), m_quick(quick) {}
    DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) override
    {
        return ::WaitForMultipleObjects(count, handles, FALSE, m_quick && m_waits++ < 2 ? 0 : milliseconds);
    }
    CAppContext* GetSettings() override { return m_settings; }

private:
    CAppContext* m_settings;
    bool m_quick;
    int m_waits = 0;
};

// Signals when the worker's request is under way.
class CSignallingUpdater : public CAppUpdater
{
public:
    CSignallingUpdater(CAppUpdaterSeams* seams, HANDLE started) : CAppUpdater(seams), m_started(started) {}
    void OnRequestStarted(CHttpRequest* request) override
    {
        CAppUpdater::OnRequestStarted(request);
        ::SetEvent(m_started);
    }
    bool Post(int, LPARAM) override { return false; }

private:
    HANDLE m_started;
};

void RunStop(benchmark::State& state, bool blocked)
{
    bench::CBenchFolder folder;
    CSilentListener listener;
    CAppContext settings(folder / L"Pixavon.xml");
    settings.CreateStore(1);
    const std::wstring address = L"http://127.0.0.1:" + std::to_wstring(listener.Port()) + L"/index";
    settings.WriteString(nullptr, kUpdateAddressSetting, address.c_str());
    settings.WriteInt(nullptr, L"ShowBkgndImage", 0);
    CKernelHandle started(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        CQuickSeams seams(&settings, blocked);
        CSignallingUpdater updater(&seams, started);
        updater.Start();
        // Blocked: the request is out and unanswered. Idle: the thread rests
        // in its first wait.
        if (blocked && ::WaitForSingleObject(started, 10000) != WAIT_OBJECT_0)
            state.SkipWithError("the request never started");
        state.ResumeTiming();
        updater.Stop();
    }
}

void BM_StopWhileARequestBlocks(benchmark::State& state)
{
    RunStop(state, true);
}
BENCHMARK(BM_StopWhileARequestBlocks)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StopOfAnIdleUpdater(benchmark::State& state)
{
    RunStop(state, false);
}
BENCHMARK(BM_StopOfAnIdleUpdater)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
