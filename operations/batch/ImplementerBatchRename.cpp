#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchRename.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "services/model/ImageUpdate.h"

#include <cwchar>

namespace {

// Longer patterns and counter runs are refused rather than cut.
constexpr size_t kMaxPatternLength = 200;
constexpr int kMaxCounterWidth = 12;

} // namespace

bool CImplementerBatchRename::ExpandPattern(const wchar_t* pattern, const wchar_t* title, long long counter,
                                            CString& name)
{
    if (pattern == nullptr || *pattern == L'\0' || wcslen(pattern) > kMaxPatternLength)
        return false;
    CString result;
    for (const wchar_t* p = pattern; *p != L'\0';) {
        if (*p == L'#') {
            int width = 0;
            while (*p == L'#') {
                ++width;
                ++p;
            }
            if (width > kMaxCounterWidth)
                return false;
            CString digits;
            digits.Format(L"%0*lld", width, counter);
            result += digits;
        } else if (*p == L'*') {
            result += title != nullptr ? title : L"";
            ++p;
        } else {
            result.AppendChar(*p);
            ++p;
        }
    }
    name = result;
    return true;
}

int CImplementerBatchRename::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    long long counter = m_option.start;
    for (int i = 0; i < total; ++i, counter += m_option.step) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        const int result = RenameItem(item, counter);
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}

int CImplementerBatchRename::RenameItem(const CItemReference& item, long long counter)
{
    const CString source = GetItemPath(item);
    if (source.IsEmpty() || !FileExists(source))
        return kResultCannotOpen;
    CString folder;
    CString title;
    CString extension;
    if (!SplitPath(source, folder, title, extension))
        return kResultCannotOpen;
    CString newTitle;
    if (!ExpandPattern(m_option.pattern, title, counter, newTitle))
        return kResultMissingArgument;
    CString newName = newTitle;
    if (!extension.IsEmpty()) {
        newName.AppendChar(L'.');
        newName += extension;
    }
    // The pattern is the user's text: it must name one file in the same
    // folder, never a path elsewhere or a device.
    if (!CCryptoStreamHelper::IsSafeFileName(newName))
        return kResultUnsafeName;
    CString target;
    MakePath(folder, newName, target);
    if (_wcsicmp(target, source) == 0)
        return kResultSkipped;
    if (!MoveFileExW(source, target, 0))
        return PathExists(target) ? kResultUnknownValue : kResultFileSystem;
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (update) {
        update->SetIndex(item.index);
        update->SetSourceUri(item.uri);
        update->SetUri(target);
        update->SetName(newName);
        update->SetMask(kUpdateUri | kUpdateName);
        AddUpdate(update.Detach());
    }
    return kResultOk;
}
