// A 100 MB scan that a scripted device delivers band by band through
// CWiaManager into a file: the peak memory it adds over the working set it
// started from (the bands are written as they come, so it stays near two
// transfer buffers whatever the image's size), beside the time.
#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "sources/wia/WiaDataCallback.h"
#include "sources/wia/WiaManager.h"

#include "sources/wia/FakeWiaDevices.h"
#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kScanBytes = 100u * 1024u * 1024u;
constexpr uint32_t kHeaderBytes = 54;

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

// The device's side: bands as large as the buffer WIA was asked for, the
// BMP header sent stale first and again, right, at offset 0 at the end.
HRESULT SendScan(IWiaDataCallback* callback, ULONG bufferSize)
{
    WIA_DATA_CALLBACK_HEADER header{static_cast<LONG>(sizeof(header)), WiaImgFmt_BMP,
                                    static_cast<LONG>(kScanBytes), 0};
    HRESULT hr = callback->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, sizeof(header), 0, sizeof(header),
                                              reinterpret_cast<BYTE*>(&header));
    if (hr != S_OK)
        return hr;
    std::vector<BYTE> band(bufferSize);
    for (uint32_t offset = 0; offset < kScanBytes; offset += bufferSize) {
        const uint32_t length = std::min<uint32_t>(bufferSize, kScanBytes - offset);
        memset(band.data(), static_cast<int>(offset >> 17), length);
        hr = callback->BandedDataCallback(
            IT_MSG_DATA, 0, static_cast<LONG>(uint64_t(offset) * 100 / kScanBytes), static_cast<LONG>(offset),
            static_cast<LONG>(length), 0, static_cast<LONG>(length), band.data());
        if (hr != S_OK)
            return hr;
    }
    memset(band.data(), 'B', kHeaderBytes);
    return callback->BandedDataCallback(IT_MSG_DATA, 0, 100, 0, kHeaderBytes, 0, kHeaderBytes, band.data());
}

class CScanOwner final : public CWiaManagerCallback
{
public:
    explicit CScanOwner(const CString& path) : m_path(path) {}

    int CreateDataCallback(IWiaDataCallback** out) override
    {
        CComPtr<CWiaDataCallback> callback(new CWiaDataCallback(this));
        if (!callback->Open(m_path, L"scan.bmp"))
            return -1;
        *out = callback.Detach();
        return 0;
    }
    int OnTransferComplete(IWiaDataCallback* callback, int result) override
    {
        auto* data = static_cast<CWiaDataCallback*>(callback);
        data->Close();
        written = result == 0 ? data->GetWrittenSize() : 0;
        DeleteFileW(m_path);
        return 0;
    }
    int GetFormat(GUID* format) override
    {
        *format = WiaImgFmt_BMP;
        return 1;
    }
    int IsCancelled() override { return 0; }

    uint64_t written = 0;

private:
    CString m_path;
};

void BM_WiaBandedScan100MB(benchmark::State& state)
{
    bench::CBenchFolder folder;
    CComPtr<test::CFakeDeviceManager> devices(new test::CFakeDeviceManager);
    test::CFakeDeviceManagerScope scope(devices.Get());
    test::CFakeItem& root = *devices->AddDevice(L"{scanner}", test::FakeValue::Text(L"Scanner")).root.Get();
    CComPtr<test::CFakeItem> item(new test::CFakeItem);
    item->storage.Attach(new test::CFakePropertyStorage);
    item->transfer.Attach(new test::CFakeTransfer);
    item->transfer->script = [&item](IWiaDataCallback* callback) {
        return SendScan(callback, item->transfer->requests.back().ulBufferSize);
    };
    root.chosen = {item};

    CScanOwner owner(folder / L"scan.bmp");
    CWiaManager manager;
    if (!manager.Create(&owner, test::CreateFakeDeviceManager) ||
        manager.OpenDevice(nullptr, L"{scanner}") != 0)
        std::abort();
    const PROCESS_MEMORY_COUNTERS before = MemoryCounters();
    for (auto _ : state) {
        if (manager.AcquireImages(nullptr) != 0 || owner.written != kScanBytes) {
            state.SkipWithError("the scan did not arrive whole");
            break;
        }
    }
    const PROCESS_MEMORY_COUNTERS after = MemoryCounters();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["scan_MB"] = double(kScanBytes) / kMiB;
    state.counters["peak_over_start_MB"] = double(after.PeakWorkingSetSize - before.WorkingSetSize) / kMiB;
    state.counters["peak_private_over_start_MB"] =
        double(after.PeakPagefileUsage) / kMiB - double(before.PagefileUsage) / kMiB;
    state.SetBytesProcessed(int64_t(state.iterations()) * kScanBytes);
}
BENCHMARK(BM_WiaBandedScan100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
