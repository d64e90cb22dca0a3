// Copy and move of 10,000 files of 100 KB and of ten files of 200 MB
// between two folders of one drive through the move operation and the Basic
// storage, beside a plain CopyFileW (MoveFileExW for moves) loop over the
// same files in the same run; and 10,000 permanent deletes through the
// delete operation beside a DeleteFileW loop. Files per second and MB per
// second are reported as counters; the operations' goal is at least 80 % of
// their loop. The operations run directly on the benchmark's thread, so that
// only the per-item work is measured, and again on their worker under the
// modal progress dialog, as the program runs them (those need a display).
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "browser/controller/ImageController.h"
#include "operations/implementers/ImplementerDelete.h"
#include "operations/implementers/ImplementerMove.h"
#include "operations/options/MoveOption.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "services/basic/StorageProviderBasic.h"
#include "support/FakeStorageServices.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

constexpr int kSmallFiles = 10000;
constexpr uint32_t kSmallBytes = 100 * 1024;
constexpr int kBigFiles = 10;
constexpr uint32_t kBigBytes = 200u * 1024 * 1024;

// Every storage request goes to the Basic storage of the local disk.
class CDiskManager : public test::CFakeStorageManager
{
public:
    CDiskManager() : m_basic(new CStorageProviderBasic(nullptr)) {}
    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID*) override
    {
        return m_basic.Get();
    }

private:
    CKnownPtr<CStorageProviderBasic> m_basic;
};

CString Join(const CString& folder, const wchar_t* name)
{
    CString path(folder);
    path += name;
    return path;
}

// A set of files of one size under the temporary folder: they lie in
// "from", the runs copy or move them to "to", which is emptied (or, after a
// move, moved back) outside the timing.
class CFileSet
{
public:
    CFileSet(const wchar_t* tag, int count, uint32_t size) : m_count(count), m_size(size)
    {
        wchar_t temp[MAX_PATH + 1];
        ::GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[96];
        swprintf(name, 96, L"pixavon-operations-bench-%lu-%ls\\", ::GetCurrentProcessId(), tag);
        m_root = temp;
        m_root += name;
        m_from = Join(m_root, L"from\\");
        m_to = Join(m_root, L"to\\");
        ::CreateDirectoryW(m_root, nullptr);
        ::CreateDirectoryW(m_from, nullptr);
        ::CreateDirectoryW(m_to, nullptr);
        for (int i = 0; i < count; ++i) {
            wchar_t file[32];
            swprintf(file, 32, L"img%05d.jpg", i);
            m_names.emplace_back(file);
        }
        m_ready = WriteAll();
    }
    ~CFileSet()
    {
        for (const CString& name : m_names) {
            ::DeleteFileW(Join(m_from, name));
            ::DeleteFileW(Join(m_to, name));
        }
        ::RemoveDirectoryW(m_from);
        ::RemoveDirectoryW(m_to);
        ::RemoveDirectoryW(m_root);
    }
    CFileSet(const CFileSet&) = delete;
    CFileSet& operator=(const CFileSet&) = delete;

    bool IsReady() const { return m_ready; }
    int GetCount() const { return m_count; }
    uint64_t GetTotalBytes() const { return uint64_t(m_count) * m_size; }
    const CString& From() const { return m_from; }
    const CString& To() const { return m_to; }
    const std::vector<CString>& Names() const { return m_names; }

    // Brings every file back into "from" (after a move), writes any that a
    // delete took, and empties "to".
    bool Reset()
    {
        for (const CString& name : m_names) {
            const CString target = Join(m_to, name);
            if (::GetFileAttributesW(Join(m_from, name)) == INVALID_FILE_ATTRIBUTES &&
                ::GetFileAttributesW(target) != INVALID_FILE_ATTRIBUTES)
                ::MoveFileExW(target, Join(m_from, name), MOVEFILE_REPLACE_EXISTING);
            else
                ::DeleteFileW(target);
        }
        return WriteAll();
    }

    // Items of the controller for the files in "from".
    void FillController(CImageController& controller) const
    {
        for (const CString& name : m_names)
            test::AddTestItem(controller, Join(m_from, name), name);
    }

private:
    bool WriteAll()
    {
        std::vector<uint8_t> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
        for (const CString& name : m_names) {
            const CString path = Join(m_from, name);
            if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
                continue;
            HANDLE file =
                ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            uint32_t left = m_size;
            bool ok = true;
            while (ok && left > 0) {
                const DWORD piece = left < block.size() ? left : static_cast<DWORD>(block.size());
                DWORD written = 0;
                ok = ::WriteFile(file, block.data(), piece, &written, nullptr) && written == piece;
                left -= piece;
            }
            ::CloseHandle(file);
            if (!ok)
                return false;
        }
        return true;
    }

    int m_count;
    uint32_t m_size;
    CString m_root;
    CString m_from;
    CString m_to;
    std::vector<CString> m_names;
    bool m_ready = false;
};

CFileSet& SmallFiles()
{
    static CFileSet files(L"small", kSmallFiles, kSmallBytes);
    return files;
}

CFileSet& BigFiles()
{
    static CFileSet files(L"big", kBigFiles, kBigBytes);
    return files;
}

void SetRates(benchmark::State& state, const CFileSet& files)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["files/s"] = benchmark::Counter(runs * files.GetCount(), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(runs * static_cast<double>(files.GetTotalBytes()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

// The plain system calls over the files: CopyFileW or MoveFileExW, as a
// copy or move in the file manager would use them.
void TransferByLoop(benchmark::State& state, CFileSet& files, bool copy)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.IsReady() || !files.Reset()) {
            state.SkipWithError("the files could not be written");
            return;
        }
        state.ResumeTiming();
        for (const CString& name : files.Names()) {
            const CString source = Join(files.From(), name);
            const CString target = Join(files.To(), name);
            const BOOL done = copy ? ::CopyFileW(source, target, FALSE)
                                   : ::MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING);
            if (!done) {
                state.SkipWithError("a system call failed");
                return;
            }
        }
    }
    SetRates(state, files);
}

// The move operation over a controller whose items are the files, on the
// benchmark's thread or under the progress dialog.
void TransferByOperation(benchmark::State& state, CFileSet& files, bool copy, bool underDialog = false)
{
    CDiskManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.IsReady() || !files.Reset()) {
            state.SkipWithError("the files could not be written");
            return;
        }
        auto controller = std::make_unique<CImageController>();
        files.FillController(*controller);
        CMoveOption option;
        option.SetTargetFolder(files.To());
        option.SetCopy(copy);
        option.SetConflictAction(kConflictActionReplace);
        CImplementerMove operation(controller.get(), option, &manager);
        CDialogImplementerProgress dialog(nullptr, CDialogImplementerProgress::kFlagWithoutParent);
        dialog.SetCaption(copy ? L"Copy" : L"Move");
        dialog.SetImplementer(&operation);
        state.ResumeTiming();
        int result;
        if (underDialog)
            result = dialog.DoModal() == IDOK ? dialog.GetResult() : kResultUnavailable;
        else
            result = operation.RunDirect();
        state.PauseTiming();
        if (result == kResultUnavailable && underDialog) {
            state.SkipWithError("the progress dialog could not be shown (no display?)");
            return;
        }
        if (result != kResultOk || operation.GetFailedCount() != 0)
            state.SkipWithError("the operation failed");
        state.ResumeTiming();
    }
    SetRates(state, files);
}

void BM_CopySmallFilesLoop(benchmark::State& state)
{
    TransferByLoop(state, SmallFiles(), true);
}
void BM_CopySmallFilesOperation(benchmark::State& state)
{
    TransferByOperation(state, SmallFiles(), true);
}
void BM_MoveSmallFilesLoop(benchmark::State& state)
{
    TransferByLoop(state, SmallFiles(), false);
}
void BM_MoveSmallFilesOperation(benchmark::State& state)
{
    TransferByOperation(state, SmallFiles(), false);
}
void BM_CopySmallFilesUnderDialog(benchmark::State& state)
{
    TransferByOperation(state, SmallFiles(), true, true);
}
void BM_MoveSmallFilesUnderDialog(benchmark::State& state)
{
    TransferByOperation(state, SmallFiles(), false, true);
}
void BM_CopyBigFilesLoop(benchmark::State& state)
{
    TransferByLoop(state, BigFiles(), true);
}
void BM_CopyBigFilesOperation(benchmark::State& state)
{
    TransferByOperation(state, BigFiles(), true);
}
void BM_MoveBigFilesLoop(benchmark::State& state)
{
    TransferByLoop(state, BigFiles(), false);
}
void BM_MoveBigFilesOperation(benchmark::State& state)
{
    TransferByOperation(state, BigFiles(), false);
}
void BM_CopyBigFilesUnderDialog(benchmark::State& state)
{
    TransferByOperation(state, BigFiles(), true, true);
}
void BM_MoveBigFilesUnderDialog(benchmark::State& state)
{
    TransferByOperation(state, BigFiles(), false, true);
}

void BM_DeleteSmallFilesLoop(benchmark::State& state)
{
    CFileSet& files = SmallFiles();
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.IsReady() || !files.Reset()) {
            state.SkipWithError("the files could not be written");
            return;
        }
        state.ResumeTiming();
        for (const CString& name : files.Names()) {
            if (!::DeleteFileW(Join(files.From(), name))) {
                state.SkipWithError("a delete failed");
                return;
            }
        }
    }
    SetRates(state, files);
}

void BM_DeleteSmallFilesOperation(benchmark::State& state)
{
    CFileSet& files = SmallFiles();
    CDiskManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.IsReady() || !files.Reset()) {
            state.SkipWithError("the files could not be written");
            return;
        }
        auto controller = std::make_unique<CImageController>();
        files.FillController(*controller);
        CImplementerDelete operation(controller.get(), CItemSelection(), true, &manager);
        state.ResumeTiming();
        const int result = operation.RunDirect();
        state.PauseTiming();
        if (result != kResultOk || operation.GetFailedCount() != 0)
            state.SkipWithError("the operation failed");
        state.ResumeTiming();
    }
    SetRates(state, files);
}

// Each pair runs the loop first, so both meet the same warm folders; one
// run each, the file counts being large already.
#define PIXAVON_FILE_BENCH(name) BENCHMARK(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
PIXAVON_FILE_BENCH(BM_CopySmallFilesLoop);
PIXAVON_FILE_BENCH(BM_CopySmallFilesOperation);
PIXAVON_FILE_BENCH(BM_CopySmallFilesUnderDialog);
PIXAVON_FILE_BENCH(BM_MoveSmallFilesLoop);
PIXAVON_FILE_BENCH(BM_MoveSmallFilesOperation);
PIXAVON_FILE_BENCH(BM_MoveSmallFilesUnderDialog);
PIXAVON_FILE_BENCH(BM_DeleteSmallFilesLoop);
PIXAVON_FILE_BENCH(BM_DeleteSmallFilesOperation);
PIXAVON_FILE_BENCH(BM_CopyBigFilesLoop);
PIXAVON_FILE_BENCH(BM_CopyBigFilesOperation);
PIXAVON_FILE_BENCH(BM_CopyBigFilesUnderDialog);
PIXAVON_FILE_BENCH(BM_MoveBigFilesLoop);
PIXAVON_FILE_BENCH(BM_MoveBigFilesOperation);
PIXAVON_FILE_BENCH(BM_MoveBigFilesUnderDialog);

} // namespace
