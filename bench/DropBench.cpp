// A drop of 1,000 small files into a folder: as the shell's file list beside
// a CopyFileW loop over the same files, and as virtual files (a file group
// descriptor with one stream each) beside WriteFile of the same bytes. What
// the drop adds: the names checked against the folder, a free name looked
// for, the streams read in 64 KB steps and the performed effect written back.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "mainwindow/transfer/DropTask.h"
#include "support/FakeDropSource.h"
#include "window/dnd/DropTarget.h"

#include <benchmark/benchmark.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr int kFiles = 1000;
constexpr size_t kFileBytes = 4096;

std::wstring FileName(int i)
{
    return L"picture " + std::to_wstring(i) + L".jpg";
}

std::string FileBytes(int i)
{
    std::string bytes(kFileBytes, '\0');
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<char>((k * 31 + static_cast<size_t>(i)) & 0xFF);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    CKernelHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// A folder under the system's temporary folder with the 1,000 source files
// in "source" and a fresh target folder for each round; all of it goes at
// the end.
class CDropFolders
{
public:
    CDropFolders()
    {
        wchar_t temp[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH + 1, temp);
        m_root = std::wstring(temp) + L"pixavon-dropbench-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_root.c_str(), nullptr);
        m_source = m_root + L"\\source";
        ::CreateDirectoryW(m_source.c_str(), nullptr);
        for (int i = 0; i < kFiles; ++i) {
            m_paths.push_back(m_source + L"\\" + FileName(i));
            m_bytes.push_back(FileBytes(i));
            WriteBytes(m_paths.back(), m_bytes.back());
        }
    }
    ~CDropFolders()
    {
        // SHFileOperationW wants a list ended by two terminators.
        std::wstring from = m_root;
        from.push_back(L'\0');
        SHFILEOPSTRUCTW operation = {};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from.c_str();
        operation.fFlags = FOF_NO_UI;
        ::SHFileOperationW(&operation);
    }
    CDropFolders(const CDropFolders&) = delete;
    CDropFolders& operator=(const CDropFolders&) = delete;

    std::wstring NewTarget()
    {
        const std::wstring target = m_root + L"\\target" + std::to_wstring(m_rounds++);
        ::CreateDirectoryW(target.c_str(), nullptr);
        return target;
    }
    const std::vector<std::wstring>& Paths() const { return m_paths; }
    const std::vector<std::string>& Bytes() const { return m_bytes; }

private:
    std::wstring m_root;
    std::wstring m_source;
    std::vector<std::wstring> m_paths;
    std::vector<std::string> m_bytes;
    int m_rounds = 0;
};

CDropFolders& Folders()
{
    static CDropFolders folders;
    return folders;
}

// Times body once per round, each round into a fresh target folder that is
// made outside the timing.
template <typename Body> void EachRound(benchmark::State& state, Body body)
{
    CDropFolders& folders = Folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::wstring target = folders.NewTarget();
        state.ResumeTiming();
        body(target);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// Runs one drop task at once, as a drop from a source without the
// asynchronous side does.
void Drop(test::CFakeDropSource* source, UINT format, const std::wstring& target, benchmark::State& state)
{
    CDropTask task(nullptr, CString(target.c_str()), false, kDropConflictFreeName);
    if (!task.Prepare(source, format, nullptr)) {
        state.SkipWithError("the source offers no files");
        return;
    }
    task.Run(source);
    task.Finish();
    if (task.GetResult() != kResultOk || task.GetWritten().size() != static_cast<size_t>(kFiles))
        state.SkipWithError("not every file arrived");
}

void BM_DropFileList(benchmark::State& state)
{
    CComPtr<test::CFakeDropSource> source = test::CFakeDropSource::Create();
    source->SetFileList(Folders().Paths());
    EachRound(state, [&](const std::wstring& target) { Drop(source.Get(), CF_HDROP, target, state); });
}
BENCHMARK(BM_DropFileList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyFileLoop(benchmark::State& state)
{
    const std::vector<std::wstring>& paths = Folders().Paths();
    EachRound(state, [&](const std::wstring& target) {
        for (int i = 0; i < kFiles; ++i) {
            const std::wstring to = target + L"\\" + FileName(i);
            if (!::CopyFileW(paths[static_cast<size_t>(i)].c_str(), to.c_str(), TRUE))
                state.SkipWithError("CopyFileW failed");
        }
    });
}
BENCHMARK(BM_CopyFileLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DropVirtualFiles(benchmark::State& state)
{
    CDropFolders& folders = Folders();
    std::vector<test::CFakeDropSource::SFile> files;
    for (int i = 0; i < kFiles; ++i)
        files.push_back({FileName(i), folders.Bytes()[static_cast<size_t>(i)]});
    CComPtr<test::CFakeDropSource> source = test::CFakeDropSource::Create();
    source->SetVirtualFiles(std::move(files), true);
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    EachRound(state,
              [&](const std::wstring& target) { Drop(source.Get(), formats.contents, target, state); });
}
BENCHMARK(BM_DropVirtualFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteFileLoop(benchmark::State& state)
{
    const std::vector<std::string>& bytes = Folders().Bytes();
    EachRound(state, [&](const std::wstring& target) {
        for (int i = 0; i < kFiles; ++i) {
            if (!WriteBytes(target + L"\\" + FileName(i), bytes[static_cast<size_t>(i)]))
                state.SkipWithError("WriteFile failed");
        }
    });
}
BENCHMARK(BM_WriteFileLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
