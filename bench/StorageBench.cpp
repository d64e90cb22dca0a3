#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "image/data/ImageDataMemory.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/model/WorkerInterfaces.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <vector>

namespace {

constexpr int kFiles = 1000;
constexpr uint32_t kFileBytes = 1024;

// A fresh folder under the temporary folder, emptied of the numbered files
// between runs and removed at the end.
class CBenchFolder
{
public:
    CBenchFolder()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-storage-bench-%lu\\", GetCurrentProcessId());
        m_path = temp;
        m_path += name;
        CreateDirectoryW(m_path, nullptr);
    }
    ~CBenchFolder()
    {
        Clear();
        RemoveDirectoryW(m_path);
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

    const CString& Path() const { return m_path; }
    static void FileName(int index, wchar_t (&name)[32]) { swprintf(name, 32, L"img%05d.jpg", index); }
    void Clear() const
    {
        for (int i = 0; i < kFiles; ++i) {
            wchar_t name[32];
            FileName(i, name);
            CString path(m_path);
            path += name;
            DeleteFileW(path);
        }
    }

private:
    CString m_path;
};

std::vector<uint8_t> Payload()
{
    std::vector<uint8_t> bytes(kFileBytes);
    for (uint32_t i = 0; i < kFileBytes; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}

// 1,000 small files written by the Basic storage worker's create, one worker
// per file as the file operations use it.
void BM_StorageCreate(benchmark::State& state)
{
    CBenchFolder folder;
    CKnownPtr<CStorageProviderBasic> provider(new CStorageProviderBasic(nullptr));
    std::vector<uint8_t> payload = Payload();
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    data->Write(payload.data(), kFileBytes);
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            wchar_t name[32];
            CBenchFolder::FileName(i, name);
            data->Seek(0, 0, nullptr);
            void* part = nullptr;
            provider->CreateService(&IID_ICreateStorageService, &part);
            CKnownPtr<ICreateStorageService> worker(static_cast<ICreateStorageService*>(part));
            CCreateStorageParam param;
            param.targetFolder = folder.Path();
            param.data = data.Get();
            param.fileName = name;
            param.conflictMode = kConflictLeave;
            if (worker->CreateItem(&param) != kResultOk)
                state.SkipWithError("create failed");
        }
        state.PauseTiming();
        folder.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_StorageCreate)->Unit(benchmark::kMillisecond);

// The same files written by a bare CreateFileW / WriteFile / CloseHandle loop.
void BM_PlainCreateFileLoop(benchmark::State& state)
{
    CBenchFolder folder;
    std::vector<uint8_t> payload = Payload();
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            wchar_t name[32];
            CBenchFolder::FileName(i, name);
            CString path(folder.Path());
            path += name;
            HANDLE file =
                CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            if (file == INVALID_HANDLE_VALUE ||
                !WriteFile(file, payload.data(), kFileBytes, &written, nullptr))
                state.SkipWithError("write failed");
            CloseHandle(file);
        }
        state.PauseTiming();
        folder.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_PlainCreateFileLoop)->Unit(benchmark::kMillisecond);

} // namespace
