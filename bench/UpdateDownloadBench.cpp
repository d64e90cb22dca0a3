#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/core/HandleOwner.h"
#include "base/net/InternetHandle.h"
#include "base/streams/FileStream.h"
#include "program/update/ImplementerUpdate.h"

#include "support/BenchSupport.h"
#include "support/StoredZip.h"

#include <benchmark/benchmark.h>

#include <wininet.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Wine's WinINet takes proxies from these variables; none may stand
// between the operation and the loopback server.
void ClearProxyEnvironment()
{
    for (const wchar_t* name : {L"http_proxy", L"https_proxy", L"HTTP_PROXY", L"HTTPS_PROXY", L"all_proxy",
                                L"ALL_PROXY", L"no_proxy", L"NO_PROXY"}) {
        ::SetEnvironmentVariableW(name, nullptr);
        const std::wstring assignment = std::wstring(name) + L"=";
        _wputenv(assignment.c_str());
    }
}

// A loopback server that answers every request with the same body and
// closes the connection. Bounded: every socket call times out, and the
// thread ends when the object goes.
class CBodyServer
{
public:
    explicit CBodyServer(std::string body) : m_body(std::move(body))
    {
        ClearProxyEnvironment();
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (m_listener == INVALID_SOCKET ||
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) +
                 "\r\nConnection: close\r\n\r\n";
        m_thread = std::thread([this] { Serve(); });
    }
    ~CBodyServer()
    {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        WSACleanup();
    }
    CBodyServer(const CBodyServer&) = delete;
    CBodyServer& operator=(const CBodyServer&) = delete;

    unsigned Port() const { return m_port; }
    std::wstring Address() const { return L"http://127.0.0.1:" + std::to_wstring(m_port) + L"/package.zip"; }

private:
    void Serve()
    {
        while (!m_stop.load()) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(m_listener, &readable);
            timeval wait{0, 50 * 1000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
                continue;
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                continue;
            DWORD timeout = 5000;
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
                       sizeof(timeout));
            setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
                       sizeof(timeout));
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                const int got = recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(got));
            }
            if (Send(client, m_head) && Send(client, m_body)) {
            }
            shutdown(client, SD_SEND);
            closesocket(client);
        }
    }
    bool Send(SOCKET client, const std::string& bytes)
    {
        size_t at = 0;
        while (at < bytes.size() && !m_stop.load()) {
            const int piece = bytes.size() - at > 65536 ? 65536 : static_cast<int>(bytes.size() - at);
            const int sent = send(client, bytes.data() + at, piece, 0);
            if (sent <= 0)
                return false;
            at += static_cast<size_t>(sent);
        }
        return at == bytes.size();
    }

    std::string m_body;
    std::string m_head;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A package of five stored entries of pseudo-random bytes, megabytes in all.
std::string MakePackage(int megabytes)
{
    std::vector<test::CStoredZipEntry> entries;
    const size_t each = static_cast<size_t>(megabytes) * 1024 * 1024 / 5;
    uint32_t seed = 12345;
    for (int i = 0; i < 5; ++i) {
        test::Bytes data(each);
        for (uint8_t& byte : data) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(seed >> 16);
        }
        entries.push_back({"Part" + std::to_string(i) + ".dll", std::move(data)});
    }
    const test::Bytes zip = test::MakeStoredZip(entries);
    return std::string(zip.begin(), zip.end());
}

// The plain loop: GET through WinINet and 4096-byte reads written into a
// file. False when any call fails.
bool PlainDownload(const CBodyServer& server, const CString& path)
{
    CInternetHandle session(::InternetOpenW(L"bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    CInternetHandle connection(session ? ::InternetConnectW(session, L"127.0.0.1",
                                                            static_cast<INTERNET_PORT>(server.Port()),
                                                            nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)
                                       : nullptr);
    CInternetHandle request(
        connection ? ::HttpOpenRequestW(connection, L"GET", L"/package.zip", nullptr, nullptr, nullptr,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)
                   : nullptr);
    if (!request || !::HttpSendRequestW(request, nullptr, 0, nullptr, 0))
        return false;
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!::InternetReadFile(request, buffer, sizeof(buffer), &read))
            return false;
        if (read == 0)
            return true;
        DWORD written = 0;
        if (!::WriteFile(file, buffer, read, &written, nullptr) || written != read)
            return false;
    }
}

// CUnzip alone: every entry of the archive into a file of its own.
bool UnzipAll(const CString& archive, const bench::CBenchFolder& folder)
{
    CUnzip unzip;
    if (unzip.Open(archive) != 0)
        return false;
    const int count = unzip.GetEntryCount();
    for (int i = 0; i < count; ++i) {
        CString name;
        if (unzip.GetCurrentEntryInfo(&name, nullptr, nullptr) != 0)
            return false;
        CFileStream file;
        if (!file.Open(folder / name, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
            unzip.ExtractCurrent(nullptr, &file) != 0)
            return false;
        if (i + 1 < count && unzip.GoToNextEntry() != 0)
            return false;
    }
    return true;
}

// The update operation: download into a "pvx" file, unpack flat into a
// fresh folder, temporaries deleted; the folder is removed after each run.
void BM_UpdateDownloadAndUnpack(benchmark::State& state)
{
    const std::string package = MakePackage(static_cast<int>(state.range(0)));
    CBodyServer server(package);
    CUpdateComponent component;
    component.id = L"Package";
    component.name = L"Package";
    // The operation fetches https only; the bench's plain server stands in
    // for the service through the wire route.
    const std::wstring plain = server.Address();
    component.primary = (L"https" + plain.substr(4)).c_str();
    component.fileSize = static_cast<int>(package.size());
    for (auto _ : state) {
        CImplementerUpdate update;
        update.SetWireRoute([&plain](const CString&) { return CString(plain.c_str()); });
        update.SetComponents({component});
        if (update.RunDirect() != 0)
            state.SkipWithError("the download failed");
        state.PauseTiming();
        update.RemoveDownloadFolder();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_UpdateDownloadAndUnpack)
    ->Arg(16)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The same bytes through a bare WinINet read loop into a file.
void BM_PlainWinInetReadLoop(benchmark::State& state)
{
    const std::string package = MakePackage(static_cast<int>(state.range(0)));
    CBodyServer server(package);
    bench::CBenchFolder folder;
    for (auto _ : state) {
        if (!PlainDownload(server, folder / L"package.zip"))
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_PlainWinInetReadLoop)
    ->Arg(16)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The bare loop followed by CUnzip alone: what the operation adds beyond
// them is its checks and the clean-up.
void BM_PlainWinInetReadLoopThenUnzip(benchmark::State& state)
{
    const std::string package = MakePackage(static_cast<int>(state.range(0)));
    CBodyServer server(package);
    bench::CBenchFolder folder;
    for (auto _ : state) {
        if (!PlainDownload(server, folder / L"package.zip") || !UnzipAll(folder / L"package.zip", folder))
            state.SkipWithError("the download or the unzip failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_PlainWinInetReadLoopThenUnzip)
    ->Arg(16)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
