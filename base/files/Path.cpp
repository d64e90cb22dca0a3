#include "base/core/Platform.h"

#include "base/files/Path.h"

#include "base/core/HandleOwner.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <utility>

namespace {

// The longest name the system takes, in the "\\?\" form.
constexpr size_t kLongestPath = 32767;

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == 0;
}

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

// Where the parts of a path begin and end; every part is a range of the
// path's own text, so no part has to fit a buffer.
struct PathParts
{
    const wchar_t* text;
    size_t driveEnd;  // the folder starts here
    size_t nameStart; // the title starts here
    size_t dot;       // the extension's ".", or the length when there is none
    size_t length;
};

PathParts SplitParts(const wchar_t* path)
{
    PathParts parts{path, 0, 0, 0, wcslen(path)};
    if (parts.length >= 2 && path[1] == L':')
        parts.driveEnd = 2;
    parts.nameStart = parts.driveEnd;
    for (size_t i = parts.driveEnd; i < parts.length; ++i) {
        if (IsSeparator(path[i]))
            parts.nameStart = i + 1;
    }
    parts.dot = parts.length;
    for (size_t i = parts.length; i > parts.nameStart; --i) {
        if (path[i - 1] == L'.') {
            parts.dot = i - 1;
            break;
        }
    }
    return parts;
}

CString Range(const PathParts& parts, size_t start, size_t end)
{
    return CString(parts.text + start, 0, end - start);
}

CString ExtensionOf(const PathParts& parts)
{
    return parts.dot < parts.length ? Range(parts, parts.dot + 1, parts.length) : CString();
}

// drive + folder + title + extension with the separators the parts lack.
CString JoinPath(const wchar_t* drive, const wchar_t* folder, const wchar_t* title, const wchar_t* extension)
{
    drive = OrEmpty(drive);
    folder = OrEmpty(folder);
    title = OrEmpty(title);
    extension = OrEmpty(extension);
    CString path;
    path.Append(drive);
    if (drive[0] != 0 && drive[1] == 0)
        path.AppendChar(L':');
    size_t folderLength = wcslen(folder);
    path.Append(folder, folderLength);
    if (folderLength > 0 && !IsSeparator(folder[folderLength - 1]))
        path.AppendChar(L'\\');
    path.Append(title);
    if (extension[0] != 0 && extension[0] != L'.')
        path.AppendChar(L'.');
    path.Append(extension);
    return path;
}

DWORD Attributes(const wchar_t* path)
{
    if (IsEmptyText(path))
        return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(path);
}

bool AttributeData(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    if (IsEmptyText(path))
        return false;
    return ::GetFileAttributesExW(path, GetFileExInfoStandard, &data) != FALSE;
}

// A system folder read through a 520-character buffer. The functions answer
// the size they need (terminator included) when the buffer is too small.
template <typename Query> bool ReadSystemFolder(CString& folder, Query query)
{
    constexpr DWORD kBufferLength = 520;
    wchar_t buffer[kBufferLength];
    DWORD length = query(kBufferLength, buffer);
    if (length == 0 || length >= kBufferLength)
        return false;
    folder.Assign(buffer, length);
    return true;
}

// Whether one level of a folder tree exists. "\\?\C:" names the volume,
// which has no attributes of its own; its root folder is "\\?\C:\".
bool TreeLevelExists(const wchar_t* level)
{
    if (wcsncmp(level, L"\\\\?\\", 4) == 0 && IsDriveRoot(level + 4) && level[6] == 0) {
        wchar_t root[8] = {};
        wmemcpy(root, level, 6);
        root[6] = L'\\';
        return FolderExists(root);
    }
    return FolderExists(level);
}

// The value of one digit that iswdigit accepts, in any script's digits.
int DigitValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    wchar_t folded[4] = {};
    if (::FoldStringW(MAP_FOLDDIGITS, &ch, 1, folded, 4) == 1 && folded[0] >= L'0' && folded[0] <= L'9')
        return folded[0] - L'0';
    return -1;
}

// Lower-cased copies compared code unit by code unit.
bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b)
{
    size_t length = wcslen(a);
    if (length != wcslen(b) || length > UINT32_MAX / 2)
        return false;
    wchar_t* lowerA = static_cast<wchar_t*>(malloc(length * 2 * sizeof(wchar_t)));
    if (!lowerA)
        return false;
    wchar_t* lowerB = lowerA + length;
    wmemcpy(lowerA, a, length);
    wmemcpy(lowerB, b, length);
    ::CharLowerBuffW(lowerA, static_cast<DWORD>(length));
    ::CharLowerBuffW(lowerB, static_cast<DWORD>(length));
    bool same = wmemcmp(lowerA, lowerB, length) == 0;
    free(lowerA);
    return same;
}

// The decimal text of value.
void AppendNumber(CString& text, int64_t value)
{
    wchar_t digits[24];
    size_t start = 24;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[--start] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        digits[--start] = L'-';
    text.Append(digits + start, 24 - start);
}

bool IsNumberDigit(wchar_t ch)
{
    return iswdigit(ch) && DigitValue(ch) >= 0;
}

} // namespace

void GetPathFolder(const wchar_t* path, CString& folder)
{
    if (!path)
        return;
    PathParts parts = SplitParts(path);
    folder = Range(parts, 0, parts.nameStart);
}

void GetPathDrive(const wchar_t* path, CString& drive)
{
    if (!path)
        return;
    PathParts parts = SplitParts(path);
    drive = Range(parts, 0, parts.driveEnd);
}

void GetPathTitle(const wchar_t* path, CString& title)
{
    if (!path)
        return;
    PathParts parts = SplitParts(path);
    title = Range(parts, parts.nameStart, parts.dot);
}

void GetPathExtension(const wchar_t* path, CString& extension)
{
    if (!path)
        return;
    extension = ExtensionOf(SplitParts(path));
}

void GetPathFileName(const wchar_t* path, CString& name)
{
    if (!path)
        return;
    PathParts parts = SplitParts(path);
    name = Range(parts, parts.nameStart, parts.length);
}

bool SplitFileName(const wchar_t* path, CString& title, CString& extension)
{
    if (IsEmptyText(path))
        return false;
    PathParts parts = SplitParts(path);
    CString newTitle = Range(parts, parts.nameStart, parts.dot);
    CString newExtension = ExtensionOf(parts);
    title = std::move(newTitle);
    extension = std::move(newExtension);
    return true;
}

bool SplitPath(const wchar_t* path, CString& folder, CString& title, CString& extension)
{
    if (IsEmptyText(path))
        return false;
    PathParts parts = SplitParts(path);
    CString newFolder = Range(parts, 0, parts.nameStart);
    CString newTitle = Range(parts, parts.nameStart, parts.dot);
    CString newExtension = ExtensionOf(parts);
    folder = std::move(newFolder);
    title = std::move(newTitle);
    extension = std::move(newExtension);
    return true;
}

bool ChangeExtension(const wchar_t* path, const wchar_t* extension, CString& newPath)
{
    if (IsEmptyText(path))
        return false;
    PathParts parts = SplitParts(path);
    CString drive = Range(parts, 0, parts.driveEnd);
    CString folder = Range(parts, parts.driveEnd, parts.nameStart);
    CString title = Range(parts, parts.nameStart, parts.dot);
    newPath = JoinPath(drive, folder, title, extension);
    return true;
}

void MakePath(const wchar_t* folder, const wchar_t* title, const wchar_t* extension, CString& path)
{
    path = JoinPath(nullptr, folder, title, extension);
}

void MakePath(const wchar_t* folder, const wchar_t* fileName, CString& path)
{
    path = JoinPath(nullptr, folder, fileName, nullptr);
}

void AddFileExtension(const wchar_t* path, const wchar_t* extension, CString& newPath)
{
    if (!path)
        return;
    CString result(path);
    result.AppendChar(L'.');
    result.Append(OrEmpty(extension));
    newPath = std::move(result);
}

void AddTrailingSlash(CString& path)
{
    size_t length = path.GetLength();
    if (length > 0 && !IsSeparator(path[length - 1]))
        path.AppendChar(L'\\');
}

void RemoveTrailingSlash(CString& path)
{
    size_t length = path.GetLength();
    if (length > 0 && IsSeparator(path[length - 1]))
        path.Delete(length - 1, 1);
}

bool GetParentFolder(const wchar_t* path, CString& folder)
{
    if (path == nullptr || IsDriveRoot(path))
        return false;
    CString copy(path);
    RemoveTrailingSlash(copy);
    CString parent;
    GetPathFolder(copy, parent);
    RemoveTrailingSlash(parent);
    if (IsDriveRoot(parent))
        parent.AppendChar(L'\\');
    folder = std::move(parent);
    return true;
}

bool IsDriveRoot(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    wchar_t letter = path[0];
    if (!((letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z')) || path[1] != L':')
        return false;
    return path[2] == 0 || (path[2] == L'\\' && path[3] == 0);
}

bool IsDeviceName(const wchar_t* name, size_t length)
{
    if (name == nullptr)
        return false;
    size_t stem = 0;
    while (stem < length && name[stem] != 0 && name[stem] != L'.')
        ++stem;
    while (stem > 0 && name[stem - 1] == L' ')
        --stem;
    // Only ASCII letters fold here: the system compares these names without
    // its locale, so a dotless or dotted i never stands for "I".
    auto same = [name](const wchar_t* device, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            wchar_t c = name[i];
            if (c >= L'a' && c <= L'z')
                c = static_cast<wchar_t>(c - L'a' + L'A');
            if (c != device[i])
                return false;
        }
        return true;
    };
    static const wchar_t* const kDevices[] = {L"CON",    L"PRN",     L"AUX",   L"NUL",
                                              L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* device : kDevices) {
        if (std::wcslen(device) == stem && same(device, stem))
            return true;
    }
    if (stem == 4 && (same(L"COM", 3) || same(L"LPT", 3))) {
        // The system's own test of these names takes the superscripts of
        // its code page as the digits they show, and it reserves COM0 and
        // LPT0 too although no port has that number.
        const wchar_t digit = name[3];
        return (digit >= L'0' && digit <= L'9') || digit == 0x00B9 || digit == 0x00B2 || digit == 0x00B3;
    }
    return false;
}

bool PathExists(const CString& path)
{
    return PathExists(path.GetText());
}

bool PathExists(const wchar_t* path)
{
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const CString& path)
{
    return FileExists(path.GetText());
}

bool FileExists(const wchar_t* path)
{
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const CString& path)
{
    return FolderExists(path.GetText());
}

bool FolderExists(const wchar_t* path)
{
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int IsDirectory(const wchar_t* path)
{
    DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return -1;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
}

bool IsReadOnlyFile(const wchar_t* path)
{
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

int64_t GetFileLength(const wchar_t* fileName)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!AttributeData(fileName, data))
        return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool GetFileCreationTime(const wchar_t* fileName, FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!AttributeData(fileName, data))
        return false;
    time = data.ftCreationTime;
    return true;
}

bool GetFileLastWriteTime(const wchar_t* fileName, FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!AttributeData(fileName, data))
        return false;
    time = data.ftLastWriteTime;
    return true;
}

bool GetModuleFilePath(HMODULE module, CString& path)
{
    // A path that fills the buffer has been cut short (the system then
    // answers the buffer's size); it would name another file.
    constexpr DWORD kBufferLength = 260;
    wchar_t buffer[kBufferLength];
    DWORD length = ::GetModuleFileNameW(module, buffer, kBufferLength);
    if (length == 0 || length >= kBufferLength)
        return false;
    path.Assign(buffer, length);
    return true;
}

bool GetAppFilePath(CString& path)
{
    return GetModuleFilePath(nullptr, path);
}

bool GetAppFolder(CString& folder)
{
    CString path;
    if (!GetAppFilePath(path))
        return false;
    const wchar_t* text = path.GetText();
    const wchar_t* last = wcsrchr(text, L'\\');
    if (!last)
        return false;
    folder.Assign(text, static_cast<size_t>(last - text) + 1);
    return true;
}

bool GetCurrentFolder(CString& folder)
{
    return ReadSystemFolder(folder,
                            [](DWORD size, wchar_t* buffer) { return ::GetCurrentDirectoryW(size, buffer); });
}

bool GetSystemFolder(CString& folder)
{
    return ReadSystemFolder(folder, [](DWORD size, wchar_t* buffer) {
        return static_cast<DWORD>(::GetSystemDirectoryW(buffer, size));
    });
}

bool GetWindowsFolder(CString& folder)
{
    return ReadSystemFolder(folder, [](DWORD size, wchar_t* buffer) {
        return static_cast<DWORD>(::GetWindowsDirectoryW(buffer, size));
    });
}

bool GetTempFolder(CString& folder)
{
    return ReadSystemFolder(folder, [](DWORD size, wchar_t* buffer) { return ::GetTempPathW(size, buffer); });
}

bool CreateDirectoryTree(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    size_t length = wcslen(path);
    if (length > 0 && path[length - 1] == L'\\')
        --length;
    // No name the system accepts is longer; a longer text cannot be created.
    if (length == 0 || length > kLongestPath)
        return false;

    // Every level is a prefix of the path, ended in place by a NUL in a work
    // copy. Their lengths are collected going up to the first level that
    // exists, then the levels are created going down; a loop rather than
    // recursion, so the stack does not grow with the depth.
    size_t separators = 0;
    for (size_t i = 0; i < length; ++i)
        separators += path[i] == L'\\';
    wchar_t* text = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
    size_t* ends = static_cast<size_t*>(malloc((separators + 1) * sizeof(size_t)));
    if (!text || !ends) {
        free(text);
        free(ends);
        return false;
    }
    wmemcpy(text, path, length);
    text[length] = 0;

    size_t levels = 0;
    size_t end = length;
    bool found = false;
    for (;;) {
        wchar_t saved = text[end];
        text[end] = 0;
        found = TreeLevelExists(text);
        text[end] = saved;
        if (found)
            break;
        ends[levels++] = end;
        size_t parentEnd = end;
        while (parentEnd > 0 && text[parentEnd - 1] != L'\\')
            --parentEnd;
        // No "\" at all, or only the first character: no parent to stand on.
        if (parentEnd <= 1)
            break;
        end = parentEnd - 1;
        if (text[end - 1] == L'\\')
            --end;
        if (end == 0)
            break;
    }

    bool ok = found;
    for (size_t i = levels; ok && i > 0; --i) {
        size_t levelEnd = ends[i - 1];
        wchar_t saved = text[levelEnd];
        text[levelEnd] = 0;
        ok = ::CreateDirectoryW(text, nullptr) != FALSE;
        text[levelEnd] = saved;
    }
    free(ends);
    free(text);
    return ok;
}

bool RemoveFolder(const wchar_t* path)
{
    if (IsEmptyText(path))
        return false;
    return ::RemoveDirectoryW(path) != FALSE;
}

bool ForceDeleteFile(const wchar_t* path)
{
    if (IsEmptyText(path))
        return false;
    if (::DeleteFileW(path))
        return true;
    DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    bool cleared = false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        cleared = ::SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY) != FALSE;
    if (::DeleteFileW(path))
        return true;
    // Still there (open elsewhere, say): it keeps its protection.
    if (cleared)
        ::SetFileAttributesW(path, attributes);
    return false;
}

void DeleteFiles(const wchar_t* folder, const wchar_t* pattern)
{
    if (pattern == nullptr)
        return;
    CString search(OrEmpty(folder));
    // Without the separator "C:\x" + "*.tmp" would search C:\ for x*.tmp.
    AddTrailingSlash(search);
    search.Append(pattern);
    // Found names are relative to the folder of the search text, which the
    // pattern itself may extend ("sub\*.tmp").
    CString base;
    GetPathFolder(search, base);

    WIN32_FIND_DATAW data;
    const CFindHandle find(::FindFirstFileW(search, &data));
    if (!find)
        return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        CString file(base);
        file.Append(data.cFileName);
        ForceDeleteFile(file);
    } while (::FindNextFileW(find, &data));
}

namespace {

// Whether two paths name one file, however they are spelt (another case, a
// short name, "." steps): the volume and the file's index decide.
bool IsSameFile(const wchar_t* first, const wchar_t* second)
{
    auto identify = [](const wchar_t* path, BY_HANDLE_FILE_INFORMATION& info) {
        const CKernelHandle file(::CreateFileW(path, 0,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return file && ::GetFileInformationByHandle(file.Get(), &info) != FALSE;
    };
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    if (!identify(first, a) || !identify(second, b))
        return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// A copy of source that replaces target only once it is whole: written
// beside the target under a temporary name, then renamed over it, so a copy
// that breaks off (a full disk, a source that stops reading) leaves the
// target as it was.
bool ReplaceWithCopy(const wchar_t* source, const wchar_t* target)
{
    CString folder;
    GetPathFolder(target, folder);
    wchar_t temporary[MAX_PATH + 1] = {};
    if (folder.IsEmpty() || folder.GetLength() > MAX_PATH - 14 ||
        ::GetTempFileNameW(folder, L"pxv", 0, temporary) == 0)
        return false;
    if (!::CopyFileW(source, temporary, FALSE) ||
        !::MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
        // The copy took the source's attributes, read-only among them.
        ForceDeleteFile(temporary);
        return false;
    }
    return true;
}

} // namespace

bool CopyOrMoveFileTo(const wchar_t* source, const wchar_t* target, bool copy)
{
    if (IsEmptyText(source) || IsEmptyText(target))
        return false;
    DWORD attributes = ::GetFileAttributesW(target);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Nothing there to lose; should a file of the name appear meanwhile,
        // it is not overwritten.
        if (copy)
            return ::CopyFileW(source, target, TRUE) != FALSE;
        return ::MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED) != FALSE;
    }
    // Windows refuses to replace a read-only file; Wine would overwrite it.
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    // Replacing a file with itself would truncate it, and a move would then
    // delete what is left.
    if (IsSameFile(source, target))
        return false;
    if (copy)
        return ReplaceWithCopy(source, target);
    // A rename on one volume replaces the target at once; across volumes the
    // copy stands whole before the source goes.
    if (::MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING))
        return true;
    if (::GetLastError() != ERROR_NOT_SAME_DEVICE)
        return false;
    return ReplaceWithCopy(source, target) && ForceDeleteFile(source);
}

bool CopyOrMoveFile(const wchar_t* source, const wchar_t* target, bool copy, bool overwrite)
{
    if (IsEmptyText(source) || IsEmptyText(target))
        return false;
    if (SameNameIgnoringCase(source, target))
        return true;
    CString chosen(target);
    if (!overwrite && PathExists(target)) {
        if (!MakeUniqueFileName(target, chosen))
            return false;
    }
    return CopyOrMoveFileTo(source, chosen, copy);
}

bool MakeUniqueFileName(const wchar_t* path, CString& uniquePath)
{
    CString folder, title, extension;
    if (!SplitPath(path, folder, title, extension) || folder.IsEmpty() || title.IsEmpty())
        return false;
    CString prefix, suffix;
    int number = 0;
    if (!SplitNumberedTitle(title, prefix, suffix, number)) {
        prefix = title;
        prefix.Append(L" - (");
        suffix = L")";
        number = 0;
    }
    CString found;
    if (!FindFreeNumberedName(folder, prefix, suffix, extension, number, 1000, found) || found.IsEmpty())
        return false;
    uniquePath = std::move(found);
    return true;
}

bool SplitNumberedTitle(const wchar_t* title, CString& prefix, CString& suffix, int& number)
{
    if (IsEmptyText(title))
        return false;
    size_t length = wcslen(title);
    size_t runEnd = length;
    size_t index = length;
    while (index > 0 && !IsNumberDigit(title[index - 1]))
        --index;
    if (index == 0)
        return false;
    runEnd = index;
    while (index > 0 && IsNumberDigit(title[index - 1]))
        --index;
    size_t runStart = index;
    for (size_t i = runEnd; i < length; ++i) {
        if (iswalpha(title[i]))
            return false;
    }
    // A run beyond INT_MAX has no next number to offer.
    int64_t value = 0;
    for (size_t i = runStart; i < runEnd; ++i) {
        value = value * 10 + DigitValue(title[i]);
        if (value > INT_MAX)
            return false;
    }
    if (runStart > 0)
        prefix.Append(title, runStart);
    if (runEnd < length)
        suffix.Append(title + runEnd);
    number = static_cast<int>(value);
    return true;
}

bool FindFreeNumberedName(const wchar_t* folder, const wchar_t* prefix, const wchar_t* suffix,
                          const wchar_t* extension, int firstNumber, int count, CString& path)
{
    for (int i = 0; i < count; ++i) {
        // 64-bit, so first + i + 1 cannot overflow near INT_MAX.
        CString title(OrEmpty(prefix));
        AppendNumber(title, static_cast<int64_t>(firstNumber) + i + 1);
        title.Append(OrEmpty(suffix));
        CString candidate;
        MakePath(folder, title, extension, candidate);
        if (candidate.IsEmpty())
            return false;
        if (!PathExists(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}
