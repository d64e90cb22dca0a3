#include "base/core/Platform.h"

#include "appcore/histories/StorageFolderHistory.h"

#include "base/shell/ShellFiles.h"

int CStorageFolderHistory::GetMaxCount() const
{
    return kMaxCount;
}

bool CStorageFolderHistory::GetDisplayText(const wchar_t* path, CString& text)
{
    if (path == nullptr)
        return false;
    // The length given to the shell counts the terminator.
    return CompactPath(path, text, kDisplayLength + 1);
}
