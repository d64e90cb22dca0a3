#include "base/core/Platform.h"

#include "mainwindow/transfer/DropTask.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "mainwindow/transfer/DropMedium.h"
#include "window/dnd/DropTarget.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <memory>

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

bool Exists(const wchar_t* path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool WriteAll(HANDLE file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    return ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

// kResultOk, kResultCancelled, or kResultTransferFailed for a stream or file
// that failed.
int WriteStream(IStream* stream, HANDLE file, const std::atomic<bool>& cancelled)
{
    std::vector<BYTE> buffer(64 * 1024);
    for (;;) {
        if (cancelled.load())
            return kResultCancelled;
        ULONG read = 0;
        const HRESULT result = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read);
        if (FAILED(result) || read > buffer.size())
            return kResultTransferFailed;
        if (read != 0 && !WriteAll(file, buffer.data(), read))
            return kResultFileSystem;
        if (result == S_FALSE || read == 0)
            return kResultOk;
    }
}

struct CoTaskMemDeleter
{
    void operator()(wchar_t* text) const { ::CoTaskMemFree(text); }
};

// Whether a stream says it has no data at all: the program's own streams
// answer S_FALSE to every call then, also to a first Read with no bytes,
// which would otherwise pass for an empty file.
bool StreamHasNoData(IStream* stream)
{
    STATSTG stat = {};
    const HRESULT result = stream->Stat(&stat, STATFLAG_NONAME);
    // A stream may name itself whatever the flag said.
    const std::unique_ptr<wchar_t, CoTaskMemDeleter> name(stat.pwcsName);
    return result == S_FALSE;
}

int WriteMedium(STGMEDIUM& medium, HANDLE file, const std::atomic<bool>& cancelled)
{
    if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr) {
        if (StreamHasNoData(medium.pstm))
            return kResultCannotOpen;
        return WriteStream(medium.pstm, file, cancelled);
    }
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        const void* bytes = ::GlobalLock(medium.hGlobal);
        const bool written = bytes != nullptr && WriteAll(file, bytes, static_cast<DWORD>(size));
        ::GlobalUnlock(medium.hGlobal);
        return written ? kResultOk : kResultFileSystem;
    }
    return kResultTransferFailed;
}

} // namespace

CDropTask::CDropTask(HWND owner, const CString& folder, bool move, int conflictAction)
    : m_owner(owner), m_folder(folder), m_move(move), m_conflictAction(conflictAction)
{}

CDropTask::~CDropTask() = default;

bool CDropTask::Prepare(IDataObject* dataObject, UINT format, IDataObjectAsyncCapability* async)
{
    if (dataObject == nullptr || format == 0)
        return false;
    dataObject->AddRef();
    m_dataObject.Attach(dataObject);
    if (async != nullptr) {
        async->AddRef();
        m_async.Attach(async);
    }
    m_entries.clear();
    if (format == CF_HDROP) {
        // The list is taken here, so a file list needs no data object on the
        // worker.
        CDropMedium medium;
        if (!medium.Get(dataObject, CF_HDROP, TYMED_HGLOBAL))
            return false;
        HDROP drop = static_cast<HDROP>((*medium).hGlobal);
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Long paths ("\\?\" ones) are not cut: the list says how long
            // each is.
            const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
            SEntry entry;
            if (length != 0) {
                std::vector<wchar_t> source(static_cast<size_t>(length) + 1, L'\0');
                const UINT copied = ::DragQueryFileW(drop, i, source.data(), length + 1);
                if (copied != 0)
                    entry.name = CString(source.data(), 0, wcsnlen(source.data(), copied));
            }
            m_entries.push_back(std::move(entry));
        }
        return !m_entries.empty();
    }
    m_virtual = true;
    m_contentsFormat = format;
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    CDropMedium medium;
    const bool isWide = medium.Get(dataObject, formats.descriptorW, TYMED_HGLOBAL);
    if (!isWide && !medium.Get(dataObject, formats.descriptorA, TYMED_HGLOBAL))
        return false;
    if ((*medium).tymed != TYMED_HGLOBAL || (*medium).hGlobal == nullptr)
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
        const BYTE* at = block + sizeof(UINT) + i * entrySize;
        SEntry entry;
        if (isWide) {
            const auto* described = reinterpret_cast<const FILEDESCRIPTORW*>(at);
            entry.name = CString(described->cFileName, 0, wcsnlen(described->cFileName, MAX_PATH));
            entry.flags = described->dwFlags;
            entry.attributes = described->dwFileAttributes;
            entry.created = described->ftCreationTime;
            entry.written = described->ftLastWriteTime;
        } else {
            const auto* described = reinterpret_cast<const FILEDESCRIPTORA*>(at);
            char name[MAX_PATH + 1] = {};
            memcpy(name, described->cFileName, MAX_PATH);
            entry.name = CString(name);
            entry.flags = described->dwFlags;
            entry.attributes = described->dwFileAttributes;
            entry.created = described->ftCreationTime;
            entry.written = described->ftLastWriteTime;
        }
        m_entries.push_back(std::move(entry));
    }
    ::GlobalUnlock((*medium).hGlobal);
    return !m_entries.empty();
}

void CDropTask::SetProgressHook(ProgressHook hook, void* context)
{
    m_progressHook = hook;
    m_progressContext = context;
}

void CDropTask::TellProgress(size_t index, const CString& name)
{
    if (m_progressHook != nullptr)
        m_progressHook(m_progressContext, static_cast<int>(m_entries.size()), static_cast<int>(index), name);
}

void CDropTask::Run(IDataObject* dataObject)
{
    if (m_virtual)
        RunVirtualFiles(dataObject);
    else
        RunFileList();
}

CString CDropTask::MakeFreeName(const CString& path)
{
    const wchar_t* text = path.GetText();
    const wchar_t* leaf = FileNameOf(text);
    const wchar_t* dot = wcsrchr(leaf, L'.');
    const size_t stemEnd = dot != nullptr && dot != leaf ? static_cast<size_t>(dot - text) : path.GetLength();
    const CString stem(text, 0, stemEnd);
    const CString extension(text, stemEnd, path.GetLength());
    for (int n = 2; n < 10000; ++n) {
        CString candidate = stem;
        candidate += L" (";
        candidate += CString(n);
        candidate += L")";
        candidate += extension;
        if (!Exists(candidate))
            return candidate;
    }
    return CString();
}

CString CDropTask::ResolveTarget(const CString& wanted, int& result)
{
    result = kResultOk;
    if (!Exists(wanted))
        return wanted;
    if (m_conflictAction == kDropConflictSkip) {
        result = kResultSkipped;
        return CString();
    }
    CString free = MakeFreeName(wanted);
    if (free.IsEmpty())
        result = kResultFileSystem;
    return free;
}

void CDropTask::RunFileList()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const SEntry& entry = m_entries[i];
        if (m_cancelled.load()) {
            Fail(entry.name, kResultCancelled);
            continue;
        }
        TellProgress(i, entry.name);
        if (entry.name.IsEmpty()) {
            Fail(entry.name, kResultTransferFailed);
            continue;
        }
        const wchar_t* leaf = FileNameOf(entry.name);
        const CString wanted = JoinPath(m_folder, leaf);
        if (IsDeviceName(leaf, wcslen(leaf)) || !IsInside(m_folder, wanted)) {
            Fail(entry.name, kResultUnsafeName);
            continue;
        }
        int result = kResultOk;
        const CString target = ResolveTarget(wanted, result);
        if (result != kResultOk) {
            Fail(entry.name, result);
            continue;
        }
        // Neither call replaces a file that appeared meanwhile.
        const BOOL done = m_move ? ::MoveFileExW(entry.name, target, MOVEFILE_COPY_ALLOWED)
                                 : ::CopyFileW(entry.name, target, TRUE);
        if (done)
            m_written.push_back(target);
        else
            Fail(entry.name, kResultFileSystem);
    }
}

void CDropTask::RunVirtualFiles(IDataObject* dataObject)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const SEntry& entry = m_entries[i];
        if (m_cancelled.load()) {
            Fail(entry.name, kResultCancelled);
            continue;
        }
        TellProgress(i, entry.name);
        CString relative;
        if (!CDataObjectHelper::MakeRelativeName(entry.name, relative)) {
            Fail(entry.name, kResultUnsafeName);
            continue;
        }
        const CString wanted = JoinPath(m_folder, relative);
        if (!IsInside(m_folder, wanted)) {
            Fail(entry.name, kResultUnsafeName);
            continue;
        }
        // Folders inside the transfer come as entries of their own; files
        // may still name folders that no entry made.
        const bool isFolder =
            (entry.flags & FD_ATTRIBUTES) != 0 && (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder) {
            if (::SHCreateDirectoryExW(nullptr, FullPath(wanted), nullptr) != ERROR_SUCCESS &&
                !Exists(wanted))
                Fail(entry.name, kResultFileSystem);
            continue;
        }
        CString parent = FullPath(wanted);
        const wchar_t* leaf = FileNameOf(parent);
        parent = CString(parent.GetText(), 0, static_cast<size_t>(leaf - parent.GetText()));
        ::SHCreateDirectoryExW(nullptr, parent, nullptr);

        int result = kResultOk;
        const CString target = ResolveTarget(wanted, result);
        if (result != kResultOk) {
            Fail(entry.name, result);
            continue;
        }
        CDropMedium contents;
        if (dataObject == nullptr || !contents.Get(dataObject, m_contentsFormat,
                                                   TYMED_ISTREAM | TYMED_HGLOBAL, static_cast<LONG>(i))) {
            Fail(entry.name, kResultTransferFailed);
            continue;
        }
        CKernelHandle file(
            ::CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            Fail(entry.name, kResultFileSystem);
            continue;
        }
        result = WriteMedium(*contents, file, m_cancelled);
        if (result == kResultOk) {
            // The time the source gives, set after the bytes so no write
            // moves it.
            if ((entry.flags & FD_CREATETIME) != 0)
                ::SetFileTime(file.Get(), &entry.created, nullptr, nullptr);
            else if ((entry.flags & FD_WRITESTIME) != 0)
                ::SetFileTime(file.Get(), nullptr, nullptr, &entry.written);
        }
        if (result != kResultOk) {
            // A part of a file is no file: it goes.
            file.Close();
            ::DeleteFileW(target);
            Fail(entry.name, result);
            continue;
        }
        m_written.push_back(target);
    }
}

int CDropTask::GetResult() const
{
    return m_failures.empty() ? kResultOk : m_failures.front().result;
}

void CDropTask::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    const DWORD effect = m_move ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    if (m_failures.empty() && m_dataObject)
        WriteBackEffect(m_dataObject.Get(), effect);
    if (m_async) {
        m_async->EndOperation(m_failures.empty() ? S_OK : S_FALSE, nullptr, effect);
        m_async.Reset();
    }
    if (CDataObjectServices* services = GetDataObjectServices())
        services->OnDropFinished(*this);
}

void CDropTask::WriteBackEffect(IDataObject* dataObject, DWORD effect)
{
    // The logical effect first: a source that acts on the performed one
    // (deleting what was moved) has both by then.
    const UINT formats[] = {::RegisterClipboardFormatW(L"Logical Performed DropEffect"),
                            ::RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT)};
    for (const UINT format : formats) {
        CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD)));
        if (!block)
            return;
        void* bytes = ::GlobalLock(block.Get());
        if (bytes == nullptr)
            return;
        memcpy(bytes, &effect, sizeof(DWORD));
        ::GlobalUnlock(block.Get());
        FORMATETC request = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block.Get();
        // The block stays ours (release FALSE) and goes when block does.
        dataObject->SetData(&request, &medium, FALSE);
    }
}

bool ReportDropFailures(const CDropTask& task)
{
    // A long list is cut: the box must fit on the screen.
    constexpr size_t kListed = 10;
    CString list;
    size_t shown = 0;
    size_t more = 0;
    int reason = kResultOk;
    for (const CDropTask::SFailure& failure : task.GetFailures()) {
        if (failure.result == kResultCancelled)
            continue;
        if (reason == kResultOk)
            reason = failure.result;
        if (shown == kListed) {
            ++more;
            continue;
        }
        ++shown;
        list += L"\n";
        list += failure.name.IsEmpty() ? CString(L"?") : failure.name;
        list += L": ";
        list += GetResultMessage(failure.result);
    }
    if (shown == 0)
        return false;
    CString text;
    text.Format(L"Error happened while dropping the data. Reason: %s.", GetResultMessage(reason).GetText());
    CString where;
    where.Format(L"\n\nThese files did not arrive in %s:", task.GetFolder().GetText());
    text += where;
    text += list;
    if (more != 0) {
        CString rest;
        rest.Format(L"\n... and %u more.", static_cast<unsigned>(more));
        text += rest;
    }
    AppMessageBoxEx(task.GetOwner(), text, nullptr, MB_OK | MB_ICONERROR);
    return true;
}
