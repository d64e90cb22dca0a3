#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchEncrypt.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "operations/batch/BatchImageFiles.h"

namespace {

// Deeper trees are not walked: a loop of junctions must end.
constexpr int kMaxDepth = 32;

} // namespace

void CImplementerBatchEncrypt::CollectFiles(const CString& folder, int depth, std::vector<CString>& files)
{
    CString pattern;
    MakePath(folder, L"*", pattern);
    WIN32_FIND_DATAW data{};
    CFindHandle find(FindFirstFileW(pattern, &data));
    if (!find)
        return;
    do {
        if (IsCancelled())
            return;
        const CString name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        CString path;
        MakePath(folder, name, path);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (m_option.includeSubfolders && depth < kMaxDepth &&
                (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                CollectFiles(path, depth + 1, files);
            continue;
        }
        CString extension;
        GetPathExtension(name, extension);
        if (IsImageFileExtension(extension))
            files.push_back(path);
    } while (FindNextFileW(find, &data));
}

int CImplementerBatchEncrypt::Execute()
{
    if (m_option.folder.IsEmpty() || !FolderExists(m_option.folder))
        return kResultNotFound;
    if (m_option.password.IsEmpty())
        return kResultMissingArgument;
    std::vector<CString> files;
    CollectFiles(m_option.folder, 0, files);
    if (IsCancelled())
        return kResultCancelled;
    const int total = static_cast<int>(files.size());
    SetItemCount(total);
    CCryptoStreamHelper cipher;
    if (!cipher.Initialize(m_option.password,
                           m_option.identifier.IsEmpty() ? nullptr : m_option.identifier.GetText()))
        return kResultFail;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CString& path = files[static_cast<size_t>(i)];
        CString name;
        GetPathFileName(path, name);
        SetProgress(total, i, name);
        uint64_t progress = 0;
        const int result = m_option.encrypt ? cipher.EncryptFileInPlace(path, &progress)
                                            : cipher.DecryptFileInPlace(path, &progress);
        if (result == kResultSkipped) {
            ++m_skipped;
        } else if (result < 0) {
            CountFailure();
            AddError(name, result);
        } else {
            ++m_succeeded;
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
