#include "base/core/Platform.h"

#include "services/basic/StorageServiceBasic.h"

#include "appcore/shell/ShellFileOperations.h"
#include "base/core/Result.h"
#include "base/files/File.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/streams/StreamCopy.h"
#include "image/data/ImageData.h"
#include "services/basic/LocationAddress.h"

#include <cwchar>
#include <vector>

namespace {

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

bool SamePathNoCase(const wchar_t* a, const wchar_t* b)
{
    return ::CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

uint64_t FromFileTime(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME ToFileTime(uint64_t time)
{
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(time);
    result.dwHighDateTime = static_cast<DWORD>(time >> 32);
    return result;
}

bool IsForbiddenNameChar(wchar_t c)
{
    return wcschr(L"\\/:*?\"<>|", c) != nullptr;
}

void ReplaceForbiddenChars(CString& text)
{
    CString clean;
    for (size_t i = 0; i < text.GetLength(); ++i)
        clean += IsForbiddenNameChar(text[i]) ? L'_' : text[i];
    text = std::move(clean);
}

void StripTrailingDotsAndBlanks(CString& text)
{
    size_t length = text.GetLength();
    while (length > 0 && (text[length - 1] == L'.' || text[length - 1] == L' '))
        --length;
    if (length < text.GetLength())
        text.Delete(length, 0);
}

// The existing folder that a path or address names, with its trailing "\".
bool ResolveFolder(const wchar_t* address, CString& folder)
{
    CString path;
    bool isFolder = false;
    if (!ParseLocalLocation(address, &isFolder, nullptr, &path) || !isFolder)
        return false;
    AddTrailingSlash(path);
    folder = std::move(path);
    return true;
}

// What the conflict mode makes of a target: the path to write (the target
// itself or a free name beside it), or -4 (leave it), -1 (no free name), -6
// (unknown mode).
// Copies or moves a file to a name nothing holds yet, never replacing what
// may have taken it meanwhile. A name that does not exist costs the file
// system a search of the whole target folder (names are matched without
// regard to case), so the common case, a free name, is tried at once rather
// than after a look; false, with the system's error, when the name is
// taken or the file system refuses.
bool TransferToFreeName(const CString& source, const CString& target, bool copy)
{
    if (copy)
        return ::CopyFileW(source, target, TRUE) != FALSE;
    return ::MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED) != FALSE;
}

// The path with "." and ".." steps taken out, as text only (the file system
// is not asked); empty when it cannot be made.
CString FullPathText(const wchar_t* path)
{
    CString full;
    const DWORD needed = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0)
        return full;
    std::vector<wchar_t> buffer(needed);
    const DWORD written = ::GetFullPathNameW(path, needed, buffer.data(), nullptr);
    if (written != 0 && written < needed)
        full.Assign(buffer.data(), written);
    return full;
}

bool IsNameTaken(DWORD error)
{
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

int ResolveConflict(const CString& target, int mode, CString& chosen)
{
    if (mode == kConflictOverwrite || !PathExists(target)) {
        chosen = target;
        return kResultOk;
    }
    if (mode == kConflictLeave)
        return kResultSkipped;
    if (mode != kConflictFreeName)
        return kResultUnknownValue;
    return MakeUniqueFileName(target, chosen) ? kResultOk : kResultFail;
}

// Writes the data from its position to its end into a file at path, created
// with the disposition, with the creation time when one is given. Nothing is
// left at path when it fails: -9 when the file cannot be created (taken,
// when given, tells whether that was because something of the name exists),
// -1 for a failed write or when there was nothing to write.
int WriteDataFile(const CString& path, IImageData* data, const uint64_t* creationTime, DWORD disposition,
                  bool* taken = nullptr)
{
    CFile file;
    if (!file.Open(path, GENERIC_WRITE, 0, disposition, FILE_ATTRIBUTE_NORMAL)) {
        const DWORD error = ::GetLastError();
        if (taken != nullptr)
            *taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || PathExists(path);
        return kResultCannotOpen;
    }
    if (CopyStreamToFile(data, file) == 0) {
        file.Close();
        ::DeleteFileW(path);
        return kResultFail;
    }
    if (creationTime != nullptr) {
        FILETIME time = ToFileTime(*creationTime);
        file.SetFileTime(&time, nullptr, nullptr);
    }
    file.Close();
    return kResultOk;
}

// Writes the data into a temporary file beside target and only then puts it
// in target's place, so that target keeps its old content when the data
// cannot be written in full. With keepCreationTime the replaced file's
// creation time is carried over. The temporary file is gone afterwards in
// every case.
int ReplaceWithData(const CString& target, IImageData* data, const uint64_t* creationTime,
                    bool keepCreationTime, int replaceFailure)
{
    CString folder, temporary;
    GetPathFolder(target, folder);
    if (!GetTempFileNameIn(folder, L"img", temporary))
        return kResultFail;
    uint64_t oldCreation = 0;
    FILETIME time;
    if (creationTime == nullptr && keepCreationTime && GetFileCreationTime(target, time)) {
        oldCreation = FromFileTime(time);
        creationTime = &oldCreation;
    }
    int result = WriteDataFile(temporary, data, creationTime, CREATE_ALWAYS);
    if (result != kResultOk) {
        ::DeleteFileW(temporary);
        return result;
    }
    if (!::MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileW(temporary);
        return replaceFailure;
    }
    return kResultOk;
}

// The file an address names, split into its folder, title and extension;
// false unless it has a folder and a title.
bool LocateFile(const wchar_t* address, CString& path, CString& folder, CString& title, CString& extension)
{
    if (IsEmptyText(address) || !GetLocationPath(address, path))
        return false;
    return SplitPath(path, folder, title, extension) && !folder.IsEmpty() && !title.IsEmpty();
}

bool DiffersNoCase(const CString& a, const CString& b)
{
    return !SamePathNoCase(a, b);
}

// The changes of a created or replaced file: address, name and format when
// they differ from the old path's (empty for a new item), then size and times
// read from the file, and the reload bits.
void FillUpdateFromFile(IImageUpdate* update, const CString& oldPath, const CString& newPath)
{
    uint32_t mask = 0;
    if (!(oldPath == newPath)) {
        update->SetUri(newPath);
        mask |= kUpdateUri;
    }
    CString oldName, newName, oldExtension, newExtension;
    GetPathFileName(oldPath, oldName);
    GetPathFileName(newPath, newName);
    GetPathExtension(oldPath, oldExtension);
    GetPathExtension(newPath, newExtension);
    if (!(oldName == newName)) {
        update->SetName(newName);
        mask |= kUpdateName;
    }
    if (DiffersNoCase(oldExtension, newExtension)) {
        update->SetFormat(newExtension);
        update->SetExtension(newExtension);
        mask |= kUpdateFormat | kUpdateExtension;
    }
    int64_t size = GetFileLength(newPath);
    if (size > 0) {
        update->SetFileSize(size);
        mask |= kUpdateFileSize;
    }
    FILETIME time;
    if (GetFileLastWriteTime(newPath, time)) {
        uint64_t value = FromFileTime(time);
        update->SetModifiedTime(&value);
        mask |= kUpdateModifiedTime;
    }
    if (GetFileCreationTime(newPath, time)) {
        uint64_t value = FromFileTime(time);
        update->SetCreatedTime(&value);
        mask |= kUpdateCreatedTime;
    }
    update->SetMask(mask | kUpdateReloadImage | kUpdateReloadThumbnail);
}

} // namespace

bool CStorageServiceBasic::MakeCleanFileName(const wchar_t* name, CString& title, CString& extension)
{
    if (IsEmptyText(name))
        return false;
    const wchar_t* dot = wcsrchr(name, L'.');
    CString cleanTitle, cleanExtension;
    if (dot != nullptr) {
        cleanTitle.Append(name, static_cast<size_t>(dot - name));
        cleanExtension = dot + 1;
    } else {
        cleanTitle = name;
    }
    ReplaceForbiddenChars(cleanTitle);
    ReplaceForbiddenChars(cleanExtension);
    StripTrailingDotsAndBlanks(cleanExtension);
    // "photo.jpg." or "photo. " would otherwise end in a dot the system drops.
    if (cleanExtension.IsEmpty())
        StripTrailingDotsAndBlanks(cleanTitle);
    if (cleanTitle.IsEmpty())
        return false;
    title = std::move(cleanTitle);
    extension = std::move(cleanExtension);
    return true;
}

int CStorageServiceBasic::CreateItem(CCreateStorageParam* param)
{
    int check = CheckRequest(param);
    if (check != kResultOk)
        return check;
    if (IsEmptyText(param->targetFolder) || IsEmptyText(param->fileName))
        return kResultFail;
    CString folder;
    if (!ResolveFolder(param->targetFolder, folder))
        return kResultFileSystem;
    CString title, extension;
    if (!MakeCleanFileName(param->fileName, title, extension))
        return kResultFileSystem;
    CString target, chosen;
    MakePath(folder, title, extension, target);
    // The name is tried as a new file first, so a free name costs no extra
    // look-up and nothing can appear between the test and the write.
    bool taken = false;
    int result = WriteDataFile(target, param->data, param->creationTime, CREATE_NEW, &taken);
    chosen = target;
    if (result == kResultCannotOpen && taken) {
        if (param->conflictMode == kConflictOverwrite) {
            // The existing file is replaced only once the new content is
            // complete.
            result = ReplaceWithData(target, param->data, param->creationTime, false, kResultCannotOpen);
        } else {
            result = ResolveConflict(target, param->conflictMode, chosen);
            if (result == kResultOk)
                result = WriteDataFile(chosen, param->data, param->creationTime, CREATE_NEW);
        }
    }
    if (result != kResultOk)
        return result;
    if (param->update != nullptr)
        FillUpdateFromFile(param->update, CString(), chosen);
    return kResultOk;
}

int CStorageServiceBasic::DeleteItem(CDeleteStorageParam* param)
{
    int check = CheckRequest(param);
    if (check != kResultOk)
        return check;
    CString path;
    if (IsEmptyText(param->path) || !GetLocationPath(param->path, path))
        return kResultFail;
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return kResultFail;
    const bool permanent = param->permanent != 0;
    bool deleted;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !permanent)
        deleted = DeleteShellFile(path, permanent);
    else
        deleted = ForceDeleteFile(path);
    if (!deleted)
        return kResultFileSystem;
    if (param->update != nullptr)
        param->update->SetMask(kUpdateRemoved);
    return kResultOk;
}

int CStorageServiceBasic::RenameItem(CRenameStorageParam* param)
{
    int check = CheckRequest(param);
    if (check != kResultOk)
        return check;
    CString path;
    CString folder, title, extension;
    if (!LocateFile(param->path, path, folder, title, extension))
        return kResultFail;
    if (IsEmptyText(param->newFileName))
        return kResultFail;
    CString newName(param->newFileName);
    CString newTitle, newExtension;
    if (!newName.IsValidFileName() || !SplitFileName(newName, newTitle, newExtension) || newTitle.IsEmpty())
        return kResultFileSystem;
    CString target, chosen;
    MakePath(folder, newName, target);
    int result = ResolveConflict(target, param->conflictMode, chosen);
    if (result != kResultOk)
        return result;
    // Without replacing: mode 1 only lets a change of letter case through,
    // which the existence test sees as taken.
    if (!::MoveFileExW(path, chosen, MOVEFILE_COPY_ALLOWED))
        return kResultFileSystem;
    if (param->update != nullptr) {
        uint32_t mask = 0;
        if (!(path == chosen)) {
            param->update->SetUri(chosen);
            mask |= kUpdateUri;
        }
        CString oldName, chosenName, chosenExtension;
        GetPathFileName(path, oldName);
        GetPathFileName(chosen, chosenName);
        GetPathExtension(chosen, chosenExtension);
        if (!(oldName == chosenName)) {
            param->update->SetName(chosenName);
            mask |= kUpdateName;
        }
        if (DiffersNoCase(extension, chosenExtension)) {
            param->update->SetFormat(chosenExtension);
            param->update->SetExtension(chosenExtension);
            mask |= kUpdateFormat | kUpdateExtension;
        }
        param->update->SetMask(mask);
    }
    return kResultOk;
}

int CStorageServiceBasic::UpdateItem(CUpdateStorageParam* param)
{
    int check = CheckRequest(param);
    if (check != kResultOk)
        return check;
    CString path;
    CString folder, title, extension;
    if (!LocateFile(param->path, path, folder, title, extension))
        return kResultFail;
    if (param->newFileName != nullptr && !MakeCleanFileName(param->newFileName, title, extension))
        return kResultFileSystem;
    CString target, chosen;
    if (param->newFileName != nullptr)
        MakePath(folder, title, extension, target);
    else
        target = path;
    const bool keepExisting = param->keepExisting != 0;
    int result = ResolveConflict(target, keepExisting ? kConflictFreeName : param->conflictMode, chosen);
    if (result != kResultOk)
        return result;
    result = ReplaceWithData(chosen, param->data, nullptr, true, kResultFileSystem);
    if (result != kResultOk)
        return result;
    if (!keepExisting && DiffersNoCase(chosen, path))
        ForceDeleteFile(path);
    if (param->update != nullptr)
        FillUpdateFromFile(param->update, path, chosen);
    return kResultOk;
}

int CStorageServiceBasic::MoveItem(CMoveStorageParam* param)
{
    int check = CheckRequest(param);
    if (check != kResultOk)
        return check;
    if (IsEmptyText(param->sourcePath) || IsEmptyText(param->targetFolder))
        return kResultFail;
    CString source;
    if (!GetLocationPath(param->sourcePath, source))
        return kResultFail;
    CString targetFolder;
    if (!GetLocationPath(param->targetFolder, targetFolder))
        return kResultFileSystem;
    AddTrailingSlash(targetFolder);
    const DWORD attributes = ::GetFileAttributesW(source);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return kResultNotSupported;
    const bool copy = param->copy != 0;
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

    CString title, extension;
    if (isFolder) {
        // A folder keeps its own name: the shell moves it into the target.
        CString folderPath(source);
        RemoveTrailingSlash(folderPath);
        GetPathFileName(folderPath, title);
        source = std::move(folderPath);
    } else if (param->newFileName != nullptr) {
        if (!MakeCleanFileName(param->newFileName, title, extension))
            return kResultFileSystem;
    } else {
        GetPathTitle(source, title);
        GetPathExtension(source, extension);
    }
    if (title.IsEmpty())
        return kResultFail;
    CString destination, chosen;
    if (isFolder)
        MakePath(targetFolder, title, destination);
    else
        MakePath(targetFolder, title, extension, destination);
    const bool ontoItself = SamePathNoCase(source, destination);
    // However the two are spelt, a file is never given its own name here:
    // the look below finds it and gives it a free one.
    const CString fullSource = FullPathText(source);
    const CString fullDestination = FullPathText(destination);
    const bool sameName =
        fullSource.IsEmpty() || fullDestination.IsEmpty() || SamePathNoCase(fullSource, fullDestination);
    if (!isFolder && !ontoItself && !sameName) {
        if (TransferToFreeName(source, destination, copy)) {
            if (!copy && param->update != nullptr)
                param->update->SetMask(kUpdateRemoved);
            return kResultOk;
        }
        // Anything but a taken name fails the same way below.
        if (!IsNameTaken(::GetLastError()) && ::GetFileAttributesW(source) == INVALID_FILE_ATTRIBUTES)
            return kResultFileSystem;
    }
    int mode = ontoItself ? kConflictFreeName : param->conflictMode;
    int result = ResolveConflict(destination, mode, chosen);
    if (result != kResultOk)
        return result;

    bool done;
    if (isFolder) {
        // Into the resolved folder, where the shell merges with a folder of
        // the same name; a free name is given to the shell as the whole new
        // path.
        done = CopyOrMoveShellFile(source, chosen == destination ? targetFolder : chosen, copy);
    } else {
        done = CopyOrMoveFileTo(source, chosen, copy);
    }
    if (!done)
        return kResultFileSystem;
    if (!copy && param->update != nullptr)
        param->update->SetMask(kUpdateRemoved);
    return kResultOk;
}
