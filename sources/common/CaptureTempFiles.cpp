#include "base/core/Platform.h"

#include "sources/common/CaptureTempFiles.h"

#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"

namespace {

constexpr wchar_t kOwnFolderName[] = L"PixavonCaptures";

} // namespace

bool GetCaptureTempFolder(CString& folder)
{
    CString temp;
    if (!GetTempFolder(temp) || temp.IsEmpty())
        return false;
    AddTrailingSlash(temp);
    temp += kOwnFolderName;
    temp += L'\\';
    folder = temp;
    return true;
}

bool EnsureCaptureTempFolder(CString& folder)
{
    CString path;
    if (!GetCaptureTempFolder(path))
        return false;
    CString bare = path;
    RemoveTrailingSlash(bare);
    if (!FolderExists(bare) && !CreateDirectoryTree(bare) && !FolderExists(bare))
        return false;
    folder = path;
    return true;
}

bool CreateCaptureTempFile(const wchar_t* prefix, CString& path)
{
    CString folder;
    if (!EnsureCaptureTempFolder(folder))
        return false;
    return GetTempFileNameIn(folder, prefix != nullptr ? prefix : L"", path);
}

void DeleteCaptureTempFiles(const wchar_t* prefix)
{
    CString folder;
    if (prefix == nullptr || !GetCaptureTempFolder(folder))
        return;
    // The system names temporary files after the first three characters of
    // the prefix only ("acquire" gives "acq1A2B.tmp").
    CString pattern = CString(prefix).Mid(0, 3);
    pattern += L"*.tmp";
    CString bare = folder;
    RemoveTrailingSlash(bare);
    if (FolderExists(bare))
        DeleteFiles(folder, pattern);
}
