#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchEncrypt.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "browser/filters/Filter.h"

#include <vector>

namespace {

// Deeper trees are not walked: a loop the reparse test cannot see must end.
constexpr int kMaxDepth = 32;

bool IsLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The type list with every open-filter entry ("Pictures (*.png;*.jpg)")
// replaced by the patterns in its parentheses, so the filter sees only
// extensions and patterns.
CString PatternsOf(const CString& types)
{
    CString result;
    CString entry;
    int depth = 0;
    auto flush = [&]() {
        if (!entry.IsEmpty()) {
            if (!result.IsEmpty())
                result.AppendChar(L';');
            result += entry;
        }
        entry = CString();
    };
    bool sawParenthesis = false;
    CString outside;
    for (const wchar_t* p = types.GetText(); *p != L'\0'; ++p) {
        if (*p == L'(') {
            if (depth++ == 0) {
                // A description is no type: what came before it goes.
                outside = CString();
                sawParenthesis = true;
            }
        } else if (*p == L')') {
            if (depth > 0 && --depth == 0)
                flush();
        } else if (depth > 0) {
            if (*p == L';')
                flush();
            else
                entry.AppendChar(*p);
        } else if (*p == L';') {
            if (!sawParenthesis) {
                entry = outside;
                flush();
            }
            outside = CString();
            sawParenthesis = false;
        } else {
            outside.AppendChar(*p);
        }
    }
    if (!sawParenthesis) {
        entry = outside;
        flush();
    }
    return result;
}

} // namespace

int CImplementerBatchEncrypt::Walk(const CString& folder, int depth, bool counting)
{
    CString pattern;
    MakePath(folder, L"*", pattern);
    std::vector<CString> folders;
    std::vector<CString> files;
    {
        WIN32_FIND_DATAW data{};
        CFindHandle find(FindFirstFileW(pattern, &data));
        if (!find)
            return kResultOk;
        do {
            if (IsCancelled())
                return kResultCancelled;
            const CString name = data.cFileName;
            if (name == L"." || name == L".." || IsLink(data.dwFileAttributes))
                continue;
            CString path;
            MakePath(folder, name, path);
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                folders.push_back(path);
                continue;
            }
            CString extension;
            GetPathExtension(name, extension);
            if (m_option.types.IsEmpty() || m_filter.MatchesType(extension))
                files.push_back(path);
        } while (FindNextFileW(find, &data));
    }
    if (m_option.includeSubfolders && depth < kMaxDepth) {
        for (const CString& sub : folders) {
            if (IsCancelled())
                return kResultCancelled;
            if (Walk(sub, depth + 1, counting) == kResultCancelled)
                return kResultCancelled;
        }
    }
    for (const CString& path : files) {
        if (IsCancelled())
            return kResultCancelled;
        if (counting) {
            ++m_total;
            continue;
        }
        const int result = ProcessFile(path);
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result == kResultSkipped && m_option.fastDecision)
            break;
    }
    return kResultOk;
}

int CImplementerBatchEncrypt::ProcessFile(const CString& path)
{
    CString line;
    line.Format(L"%s %d / %d", m_option.encrypt ? L"Batch Encrypt" : L"Batch Decrypt", m_index + 1,
                m_total > m_index ? m_total : m_index + 1);
    PostProgress(m_total > m_index ? m_total : m_index + 1, m_index, line, path);
    ++m_index;
    // Without counting first the total is what has been seen so far.
    if (m_index > m_total)
        m_total = m_index;
    SetItemCount(m_total);
    uint64_t progress = 0;
    const int result = m_option.encrypt ? m_cipher->EncryptFileInPlace(path, &progress)
                                        : m_cipher->DecryptFileInPlace(path, &progress);
    if (result == kResultSkipped) {
        ++m_skipped;
    } else if (result == kResultCancelled) {
        return result;
    } else if (result < 0) {
        CountFailure();
        AddError(path, result);
    } else {
        ++m_succeeded;
    }
    return result;
}

int CImplementerBatchEncrypt::Execute()
{
    m_total = 0;
    m_index = 0;
    m_skipped = 0;
    m_succeeded = 0;
    if (m_option.folder.IsEmpty() || !FolderExists(m_option.folder))
        return kResultNotFound;
    if (m_option.password.IsEmpty())
        return kResultMissingArgument;
    CFilter filter;
    filter.SetTypes(PatternsOf(m_option.types));
    CompileFilter(filter, m_filter);
    CCryptoStreamHelper cipher;
    if (!cipher.Initialize(m_option.password,
                           m_option.identifier.IsEmpty() ? nullptr : m_option.identifier.GetText()))
        return kResultFail;
    m_cipher = &cipher;
    int result = kResultOk;
    if (m_option.countFirst) {
        result = Walk(m_option.folder, 0, true);
        SetItemCount(m_total);
    }
    if (result == kResultOk)
        result = Walk(m_option.folder, 0, false);
    m_cipher = nullptr;
    if (result == kResultCancelled)
        return kResultCancelled;
    SetProgress(m_total, m_total, nullptr);
    return kResultOk;
}
