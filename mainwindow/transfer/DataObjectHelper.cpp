#include "base/core/Platform.h"

#include "mainwindow/transfer/DataObjectHelper.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "window/dnd/DropTarget.h"

#include <shellapi.h>
#include <shldisp.h>
#include <shlobj.h>

#include <memory>
#include <vector>

namespace {

CString JoinPath(const CString& folder, const wchar_t* name)
{
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L'\\';
    path += name;
    return path;
}

const wchar_t* FileNameOf(const wchar_t* path)
{
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    }
    return name;
}

CString FullPath(const wchar_t* path)
{
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameW(path, MAX_PATH * 4, buffer, nullptr);
    return length != 0 && length < MAX_PATH * 4 ? CString(buffer) : CString();
}

// Whether path, made absolute, lies below folder.
bool IsInside(const CString& folder, const CString& path)
{
    CString base = FullPath(folder);
    const CString full = FullPath(path);
    if (base.IsEmpty() || full.IsEmpty())
        return false;
    if (base[base.GetLength() - 1] != L'\\')
        base += L'\\';
    return full.GetLength() > base.GetLength() && _wcsnicmp(full, base, base.GetLength()) == 0;
}

// Releases a medium GetData filled.
class CMedium
{
public:
    CMedium() = default;
    ~CMedium()
    {
        if (m_filled)
            ::ReleaseStgMedium(&m_medium);
    }
    CMedium(const CMedium&) = delete;
    CMedium& operator=(const CMedium&) = delete;

    bool Get(IDataObject* dataObject, UINT format, DWORD tymed, LONG index = -1)
    {
        FORMATETC request = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, index, tymed};
        m_filled = SUCCEEDED(dataObject->GetData(&request, &m_medium));
        return m_filled;
    }
    STGMEDIUM& operator*() { return m_medium; }

private:
    STGMEDIUM m_medium = {};
    bool m_filled = false;
};

bool WriteAll(HANDLE file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    return ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

bool WriteStream(IStream* stream, HANDLE file)
{
    std::vector<BYTE> buffer(64 * 1024);
    for (;;) {
        ULONG read = 0;
        const HRESULT result = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read);
        if (FAILED(result))
            return false;
        if (read > buffer.size())
            return false;
        if (read != 0 && !WriteAll(file, buffer.data(), read))
            return false;
        if (result == S_FALSE || read == 0)
            return true;
    }
}

bool WriteMedium(STGMEDIUM& medium, HANDLE file)
{
    if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr)
        return WriteStream(medium.pstm, file);
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        const void* bytes = ::GlobalLock(medium.hGlobal);
        const bool written = bytes != nullptr && WriteAll(file, bytes, static_cast<DWORD>(size));
        ::GlobalUnlock(medium.hGlobal);
        return written;
    }
    return false;
}

struct DescribedFile
{
    CString name;
    DWORD flags;
    DWORD attributes;
};

// The descriptor's entries, from the wide block or the narrow one.
bool ReadDescriptors(IDataObject* dataObject, UINT wide, UINT narrow, std::vector<DescribedFile>& files)
{
    CMedium medium;
    const bool isWide = medium.Get(dataObject, wide, TYMED_HGLOBAL);
    if (!isWide && !medium.Get(dataObject, narrow, TYMED_HGLOBAL))
        return false;
    const SIZE_T size = ::GlobalSize((*medium).hGlobal);
    const BYTE* block = static_cast<const BYTE*>(::GlobalLock((*medium).hGlobal));
    if (block == nullptr)
        return false;
    // The count comes from the other program: only whole entries inside the
    // block are read.
    const SIZE_T entrySize = isWide ? sizeof(FILEDESCRIPTORW) : sizeof(FILEDESCRIPTORA);
    const UINT count = size >= sizeof(UINT) ? *reinterpret_cast<const UINT*>(block) : 0;
    for (UINT i = 0; i < count && sizeof(UINT) + (i + 1) * entrySize <= size; ++i) {
        const BYTE* entry = block + sizeof(UINT) + i * entrySize;
        DescribedFile file;
        if (isWide) {
            const auto* described = reinterpret_cast<const FILEDESCRIPTORW*>(entry);
            file.name = CString(described->cFileName, 0, wcsnlen(described->cFileName, MAX_PATH));
            file.flags = described->dwFlags;
            file.attributes = described->dwFileAttributes;
        } else {
            const auto* described = reinterpret_cast<const FILEDESCRIPTORA*>(entry);
            char name[MAX_PATH + 1] = {};
            memcpy(name, described->cFileName, MAX_PATH);
            file.name = CString(name);
            file.flags = described->dwFlags;
            file.attributes = described->dwFileAttributes;
        }
        files.push_back(std::move(file));
    }
    ::GlobalUnlock((*medium).hGlobal);
    return true;
}

} // namespace

CDataObjectHelper::CDataObjectHelper()
{
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    m_descriptorW = formats.descriptorW;
    m_descriptorA = formats.descriptorA;
    m_contents = formats.contents;
    m_preferredFormat = ::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
}

DWORD CDataObjectHelper::GetPreferredDropEffect(IDataObject* dataObject) const
{
    if (dataObject == nullptr)
        return DROPEFFECT_COPY;
    FORMATETC request = {static_cast<CLIPFORMAT>(m_preferredFormat), nullptr, DVASPECT_CONTENT, -1,
                         TYMED_HGLOBAL};
    if (dataObject->QueryGetData(&request) != S_OK)
        return DROPEFFECT_COPY;
    CMedium medium;
    if (!medium.Get(dataObject, m_preferredFormat, TYMED_HGLOBAL) || (*medium).tymed != TYMED_HGLOBAL ||
        ::GlobalSize((*medium).hGlobal) < sizeof(DWORD))
        return DROPEFFECT_COPY;
    DWORD effect = DROPEFFECT_COPY;
    if (const auto* value = static_cast<const DWORD*>(::GlobalLock((*medium).hGlobal)); value != nullptr) {
        effect = *value;
        ::GlobalUnlock((*medium).hGlobal);
    }
    return effect;
}

bool CDataObjectHelper::MakeRelativeName(const wchar_t* name, CString& relative)
{
    relative = L"";
    if (name == nullptr)
        return false;
    const wchar_t* part = name;
    for (const wchar_t* p = name;; ++p) {
        if (*p != L'\\' && *p != L'/' && *p != L'\0')
            continue;
        CString piece(part, 0, static_cast<size_t>(p - part));
        // Empty and "." parts (a leading root, doubled separators) go; a
        // way up or a drive or stream part makes the whole name suspect.
        if (piece == L"..")
            return false;
        for (size_t i = 0; i < piece.GetLength(); ++i) {
            if (piece[i] == L':')
                return false;
        }
        if (!piece.IsEmpty() && !(piece == L".")) {
            piece.MakeValidFileName();
            if (!relative.IsEmpty())
                relative += L'\\';
            relative += piece;
        }
        if (*p == L'\0')
            break;
        part = p + 1;
    }
    return !relative.IsEmpty();
}

bool CDataObjectHelper::OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect, HWND)
{
    if (folder.IsEmpty() || dataObject == nullptr)
        return false;
    SFileDropFormats formats = {m_descriptorW, m_descriptorA, m_contents};
    const UINT format = GetDropFileFormat(formats, dataObject);
    if (format == 0)
        return false;

    // No drop task runs transfers on a thread of its own yet: the drop runs
    // here, and an asynchronous source is told of it so it keeps its data
    // alive for the time.
    CComPtr<IDataObjectAsyncCapability> async;
    if (SUCCEEDED(dataObject->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid())) && async) {
        WINBOOL asyncMode = FALSE;
        if (FAILED(async->GetAsyncMode(&asyncMode)) || !asyncMode)
            async.Reset();
    }
    if (async)
        async->StartOperation(nullptr);
    const bool move = effect == DROPEFFECT_MOVE;
    const bool done =
        format == CF_HDROP ? DropFileList(folder, dataObject, move) : DropVirtualFiles(folder, dataObject);
    if (async)
        async->EndOperation(done ? S_OK : E_FAIL, nullptr, move ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
    return done;
}

bool CDataObjectHelper::DropFileList(const CString& folder, IDataObject* dataObject, bool move)
{
    CMedium medium;
    if (!medium.Get(dataObject, CF_HDROP, TYMED_HGLOBAL))
        return false;
    HDROP drop = static_cast<HDROP>((*medium).hGlobal);
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0)
        return false;
    bool all = true;
    for (UINT i = 0; i < count; ++i) {
        wchar_t source[MAX_PATH * 4] = {};
        if (::DragQueryFileW(drop, i, source, MAX_PATH * 4) == 0) {
            all = false;
            continue;
        }
        const CString target = JoinPath(folder, FileNameOf(source));
        if (!IsInside(folder, target)) {
            all = false;
            continue;
        }
        const BOOL done =
            move ? ::MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED) : ::CopyFileW(source, target, TRUE);
        if (!done)
            all = false;
    }
    return all;
}

bool CDataObjectHelper::DropVirtualFiles(const CString& folder, IDataObject* dataObject)
{
    std::vector<DescribedFile> files;
    if (!ReadDescriptors(dataObject, m_descriptorW, m_descriptorA, files) || files.empty())
        return false;
    bool all = true;
    for (size_t i = 0; i < files.size(); ++i) {
        CString relative;
        if (!MakeRelativeName(files[i].name, relative)) {
            all = false;
            continue;
        }
        const CString target = JoinPath(folder, relative);
        if (!IsInside(folder, target)) {
            all = false;
            continue;
        }
        // Folders inside the transfer come as entries of their own; files
        // may still name folders that no entry made.
        const bool isFolder =
            (files[i].flags & FD_ATTRIBUTES) != 0 && (files[i].attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder) {
            if (::SHCreateDirectoryExW(nullptr, FullPath(target), nullptr) != ERROR_SUCCESS &&
                ::GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES)
                all = false;
            continue;
        }
        CString parent = FullPath(target);
        const wchar_t* leaf = FileNameOf(parent);
        parent = CString(parent.GetText(), 0, static_cast<size_t>(leaf - parent.GetText()));
        ::SHCreateDirectoryExW(nullptr, parent, nullptr);

        CMedium contents;
        if (!contents.Get(dataObject, m_contents, TYMED_ISTREAM | TYMED_HGLOBAL, static_cast<LONG>(i))) {
            all = false;
            continue;
        }
        CKernelHandle file(
            ::CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            all = false;
            continue;
        }
        if (!WriteMedium(*contents, file)) {
            file.Close();
            ::DeleteFileW(target);
            all = false;
        }
    }
    return all;
}
