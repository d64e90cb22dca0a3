// The batch jobs run directly on the benchmark's thread, as their one
// worker runs them, each beside the plain work it comes down to:
// - convert: camera-style 12-megapixel JPEG photos (made once outside the
//   source tree and kept) to JPEGs fitting 1600 x 1600 at quality 90 through
//   CImplementerBatchConvert, beside the same decode, resize and encode with
//   the JPEG codec called directly in a loop; images per second. The number
//   of photos is PIXAVON_BATCH_BENCH_PHOTOS (default 100: a thousand take
//   many minutes under Wine);
// - encrypt and decrypt: a folder of 16 files of 8 MB through
//   CImplementerBatchEncrypt, beside the base library's in-place file cipher
//   called on the same files; MB per second (goal: 50 or more);
// - rename: 1,000 files through CImplementerBatchRename, beside a MoveFileW
//   loop making the same names; files per second.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/FileStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageJPG.h"
#include "operations/batch/ImplementerBatchConvert.h"
#include "operations/batch/ImplementerBatchEncrypt.h"
#include "operations/batch/ImplementerBatchRename.h"
#include "operations/options/MoveOption.h"
#include "support/CameraPhotos.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kFitSide = 1600;
constexpr int kQuality = 90;
constexpr int kCryptoFiles = 16;
constexpr uint32_t kCryptoBytes = 8u * 1024 * 1024;
constexpr int kRenameFiles = 1000;
constexpr wchar_t kPassword[] = L"bench password";

int PhotoCount()
{
    wchar_t buffer[16];
    const DWORD length = GetEnvironmentVariableW(L"PIXAVON_BATCH_BENCH_PHOTOS", buffer, 16);
    const int count = length > 0 && length < 16 ? _wtoi(buffer) : 0;
    return count > 0 ? count : 100;
}

bench::CPhotoFolder& Photos12Mp()
{
    static bench::CPhotoFolder folder(PhotoCount(), kPhotoWidth, kPhotoHeight);
    return folder;
}

// A folder of the benchmark's own under the temporary folder, emptied of
// files before each use.
CString WorkFolder(const wchar_t* tag)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    wchar_t name[96];
    swprintf(name, 96, L"pixavon-batch-bench-%lu-%ls\\", GetCurrentProcessId(), tag);
    CString folder(temp);
    folder += name;
    CreateDirectoryW(folder, nullptr);
    return folder;
}

CString Join(const CString& folder, const std::wstring& name)
{
    CString path(folder);
    path += name.c_str();
    return path;
}

std::vector<std::wstring> FileNames(const CString& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW(Join(folder, L"*"), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

void EmptyFolder(const CString& folder)
{
    for (const std::wstring& name : FileNames(folder))
        DeleteFileW(Join(folder, name));
}

void RemoveFolder(const CString& folder)
{
    EmptyFolder(folder);
    RemoveDirectoryW(folder);
}

CItemReference Item(int index, const std::wstring& path)
{
    CItemReference item;
    item.index = index;
    item.uri = path.c_str();
    const size_t slash = path.find_last_of(L'\\');
    item.name = path.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str();
    return item;
}

// The items hold owners: a job takes a fresh list.
std::vector<CItemReference> Items(const std::vector<std::wstring>& paths)
{
    std::vector<CItemReference> items;
    for (size_t i = 0; i < paths.size(); ++i)
        items.push_back(Item(static_cast<int>(i), paths[i]));
    return items;
}

// --- convert ---

void BM_BatchConvert12MpPhotos(benchmark::State& state)
{
    const bench::CPhotoFolder& photos = Photos12Mp();
    const CString output = WorkFolder(L"convert");
    CBatchConvertOption option;
    option.format = L"jpg";
    option.quality = kQuality;
    option.targetFolder = output;
    option.conflictAction = kConflictActionReplace;
    option.transformation.SetResizeByPixels(1);
    option.transformation.SetWidth(kFitSide);
    option.transformation.SetHeight(kFitSide);
    option.transformation.SetKeepAspect(1);
    option.transformation.SetEnlarge(0);
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(output);
        CImplementerBatchConvert convert;
        convert.SetOption(option);
        convert.SetItems(Items(photos.Paths()));
        state.ResumeTiming();
        if (convert.RunDirect() != kResultOk || convert.GetFailedCount() != 0) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    RemoveFolder(output);
    state.counters["images/s"] = benchmark::Counter(static_cast<double>(photos.Paths().size()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// What the conversion comes down to: decode, fit, encode, file by file.
void BM_CodecConvertLoop12MpPhotos(benchmark::State& state)
{
    const bench::CPhotoFolder& photos = Photos12Mp();
    const CString output = WorkFolder(L"reference");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(output);
        state.ResumeTiming();
        for (const std::wstring& path : photos.Paths()) {
            CImageJPG jpeg;
            CFileStream source;
            if (!source.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL) ||
                jpeg.Decode(&source, 0) < 0 || !jpeg.Resize(kFitSide, kFitSide, 5, true, false)) {
                state.SkipWithError("the decode failed");
                break;
            }
            const size_t slash = path.find_last_of(L'\\');
            CFileStream target;
            if (!target.Open(Join(output, path.substr(slash + 1)), GENERIC_WRITE, 0, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL) ||
                jpeg.Encode(&target, kQuality) < 0) {
                state.SkipWithError("the encode failed");
                break;
            }
        }
    }
    RemoveFolder(output);
    state.counters["images/s"] = benchmark::Counter(static_cast<double>(photos.Paths().size()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// --- encrypt and decrypt ---

// The files to encipher, made once in the process, and whether they are
// enciphered now; each benchmark brings them into the state it starts from
// outside its timing.
class CCryptoFolder
{
public:
    CCryptoFolder() : m_folder(WorkFolder(L"crypto"))
    {
        EmptyFolder(m_folder);
        std::vector<uint8_t> bytes(kCryptoBytes);
        uint32_t seed = 2463534242u;
        for (int i = 0; i < kCryptoFiles; ++i) {
            for (uint8_t& byte : bytes) {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                byte = static_cast<uint8_t>(seed);
            }
            wchar_t name[32];
            swprintf(name, 32, L"photo%02d.jpg", i);
            CFileStream file;
            if (!file.Open(Join(m_folder, name), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
                file.Write(bytes.data(), kCryptoBytes) != kCryptoBytes)
                std::abort();
            m_paths.push_back(Join(m_folder, name));
        }
    }
    ~CCryptoFolder() { RemoveFolder(m_folder); }

    const CString& Folder() const { return m_folder; }
    const std::vector<CString>& Paths() const { return m_paths; }
    static double Megabytes() { return static_cast<double>(kCryptoFiles) * kCryptoBytes / (1024.0 * 1024.0); }

    // Every file in the state asked for, through the base library's cipher.
    bool Bring(bool encrypted)
    {
        if (m_encrypted == encrypted)
            return true;
        CCryptoStreamHelper cipher;
        if (!cipher.Initialize(kPassword, nullptr))
            return false;
        for (const CString& path : m_paths) {
            const int result = encrypted ? cipher.EncryptFileInPlace(path, nullptr)
                                         : cipher.DecryptFileInPlace(path, nullptr);
            if (result != kResultOk)
                return false;
        }
        m_encrypted = encrypted;
        return true;
    }
    void Set(bool encrypted) { m_encrypted = encrypted; }

private:
    CString m_folder;
    std::vector<CString> m_paths;
    bool m_encrypted = false;
};

CCryptoFolder& CryptoFolder()
{
    static CCryptoFolder folder;
    return folder;
}

void BatchCrypto(benchmark::State& state, bool encrypt)
{
    CCryptoFolder& folder = CryptoFolder();
    CBatchEncryptOption option;
    option.encrypt = encrypt;
    option.folder = folder.Folder();
    option.password = kPassword;
    for (auto _ : state) {
        state.PauseTiming();
        if (!folder.Bring(!encrypt)) {
            state.SkipWithError("the files could not be prepared");
            break;
        }
        CImplementerBatchEncrypt job;
        job.SetOption(option);
        state.ResumeTiming();
        const int result = job.RunDirect();
        folder.Set(encrypt);
        if (result != kResultOk || job.GetSucceededCount() != kCryptoFiles) {
            state.SkipWithError("the job failed");
            break;
        }
    }
    state.counters["MB/s"] =
        benchmark::Counter(CCryptoFolder::Megabytes(), benchmark::Counter::kIsIterationInvariantRate);
}

void DirectCrypto(benchmark::State& state, bool encrypt)
{
    CCryptoFolder& folder = CryptoFolder();
    for (auto _ : state) {
        state.PauseTiming();
        if (!folder.Bring(!encrypt)) {
            state.SkipWithError("the files could not be prepared");
            break;
        }
        state.ResumeTiming();
        // As the job does: one key set-up, then each file in place.
        CCryptoStreamHelper cipher;
        bool done = cipher.Initialize(kPassword, nullptr);
        for (const CString& path : folder.Paths()) {
            if (!done)
                break;
            done = (encrypt ? cipher.EncryptFileInPlace(path, nullptr)
                            : cipher.DecryptFileInPlace(path, nullptr)) == kResultOk;
        }
        folder.Set(encrypt);
        if (!done) {
            state.SkipWithError("the cipher failed");
            break;
        }
    }
    state.counters["MB/s"] =
        benchmark::Counter(CCryptoFolder::Megabytes(), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BatchEncrypt(benchmark::State& state)
{
    BatchCrypto(state, true);
}
void BM_DirectEncryptInPlace(benchmark::State& state)
{
    DirectCrypto(state, true);
}
void BM_BatchDecrypt(benchmark::State& state)
{
    BatchCrypto(state, false);
}
void BM_DirectDecryptInPlace(benchmark::State& state)
{
    DirectCrypto(state, false);
}

// --- rename ---

// 1,000 small files under their first names; each run renames them and the
// names are given back outside the timing.
class CRenameFolder
{
public:
    CRenameFolder() : m_folder(WorkFolder(L"rename"))
    {
        EmptyFolder(m_folder);
        for (int i = 0; i < kRenameFiles; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"DSC%05d.jpg", i);
            m_old.push_back(Join(m_folder, name).GetText());
            swprintf(name, 32, L"IMAGE_%04d.jpg", i + 1);
            m_new.push_back(Join(m_folder, name).GetText());
            CFileStream file;
            const char bytes[] = "small file";
            if (!file.Open(m_old.back().c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL) ||
                file.Write(bytes, sizeof(bytes)) != sizeof(bytes))
                std::abort();
        }
    }
    ~CRenameFolder() { RemoveFolder(m_folder); }

    const std::vector<std::wstring>& OldPaths() const { return m_old; }
    const std::vector<std::wstring>& NewPaths() const { return m_new; }
    bool GiveBack()
    {
        for (size_t i = 0; i < m_new.size(); ++i) {
            if (!MoveFileW(m_new[i].c_str(), m_old[i].c_str()))
                return false;
        }
        return true;
    }

private:
    CString m_folder;
    std::vector<std::wstring> m_old;
    std::vector<std::wstring> m_new;
};

CRenameFolder& RenameFolder()
{
    static CRenameFolder folder;
    return folder;
}

void BM_BatchRename1000(benchmark::State& state)
{
    CRenameFolder& folder = RenameFolder();
    CBatchRenameOption option;
    option.renaming.m_changeName = true;
    option.renaming.m_changeExtension = false;
    option.renaming.m_referenceOldName = false;
    if (!option.renaming.m_nameTemplate.SetPattern(L"IMAGE_<####>")) {
        state.SkipWithError("the template was refused");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CImplementerBatchRename rename;
        rename.SetOption(option);
        rename.SetItems(Items(folder.OldPaths()));
        state.ResumeTiming();
        const int result = rename.RunDirect();
        state.PauseTiming();
        const bool back = folder.GiveBack();
        state.ResumeTiming();
        if (result != kResultOk || rename.GetFailedCount() != 0 || !back) {
            state.SkipWithError("the renames failed");
            break;
        }
    }
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(kRenameFiles), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MoveFileLoop1000(benchmark::State& state)
{
    CRenameFolder& folder = RenameFolder();
    for (auto _ : state) {
        bool done = true;
        for (size_t i = 0; i < folder.OldPaths().size() && done; ++i)
            done = MoveFileW(folder.OldPaths()[i].c_str(), folder.NewPaths()[i].c_str()) != FALSE;
        state.PauseTiming();
        const bool back = folder.GiveBack();
        state.ResumeTiming();
        if (!done || !back) {
            state.SkipWithError("the moves failed");
            break;
        }
    }
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(kRenameFiles), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_BatchConvert12MpPhotos)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CodecConvertLoop12MpPhotos)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchEncrypt)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectEncryptInPlace)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchDecrypt)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectDecryptInPlace)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchRename1000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveFileLoop1000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
