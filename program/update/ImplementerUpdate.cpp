#include "base/core/Platform.h"

#include "program/update/ImplementerUpdate.h"

#include "base/archive/Unzip.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/net/HttpRequest.h"
#include "base/net/Url.h"
#include "base/streams/FileStream.h"
#include "base/text/StringUtilities.h"
#include "program/update/UpdateOffer.h"

#include <climits>

const wchar_t CImplementerUpdate::kLabel[] = L"Downloading package from official address";

namespace {

const DWORD kRequestFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION; // 0x84400000

// A "pvx" temporary file of the temporary folder, deleted when it goes.
class CDownloadTempFile
{
public:
    CDownloadTempFile() = default;
    ~CDownloadTempFile()
    {
        if (!m_path.IsEmpty())
            ForceDeleteFile(m_path);
    }
    CDownloadTempFile(const CDownloadTempFile&) = delete;
    CDownloadTempFile& operator=(const CDownloadTempFile&) = delete;

    bool Create()
    {
        CString folder;
        if (!GetTempFolder(folder))
            return false;
        wchar_t path[MAX_PATH + 1] = {};
        if (::GetTempFileNameW(folder, L"pvx", 0, path) == 0)
            return false;
        m_path = path;
        return true;
    }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// The text after the last separator of an entry name.
CString GetBareName(const CString& name)
{
    const wchar_t* text = name;
    const wchar_t* last = text;
    for (const wchar_t* at = text; *at != L'\0'; ++at)
        if (*at == L'/' || *at == L'\\')
            last = at + 1;
    return CString(last);
}

CString InFolder(const CString& folder, const CString& name)
{
    CString path = folder;
    path += name;
    return path;
}

bool IsFolderEntry(const CString& name)
{
    const size_t length = name.GetLength();
    return length > 0 && (name[length - 1] == L'/' || name[length - 1] == L'\\');
}

// Percent-sized numbers for the bar, whatever the byte counts.
void ScaleForBar(int64_t total, int64_t done, int& barTotal, int& barDone)
{
    while (total > INT_MAX) {
        total /= 1024;
        done /= 1024;
    }
    barTotal = static_cast<int>(total);
    barDone = static_cast<int>(done < 0 ? 0 : done > total ? total : done);
}

} // namespace

CImplementerUpdate::CImplementerUpdate()
{
    SetCancelCallback(&CImplementerUpdate::OnCancel, this);
}

int CImplementerUpdate::OnCancel(void* context)
{
    auto* self = static_cast<CImplementerUpdate*>(context);
    std::lock_guard<std::mutex> guard(self->m_requestLock);
    if (self->m_request != nullptr)
        self->m_request->Cancel();
    return 0;
}

void CImplementerUpdate::SetRequest(CHttpRequest* request)
{
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_request = request;
}

CImplementerUpdate::~CImplementerUpdate()
{
    Cancel();
    Join();
}

DWORD CImplementerUpdate::GetRequestFlags(const wchar_t* address)
{
    CUrl url;
    const bool secure =
        address != nullptr && url.CrackUrl(address, 0) && url.GetSchemeNumber() == INTERNET_SCHEME_HTTPS;
    return kRequestFlags | (secure ? INTERNET_FLAG_SECURE : 0);
}

bool CImplementerUpdate::IsInsideFolder(const CString& folder, const CString& path)
{
    // A name the system would shorten (trailing dots or blanks) names
    // another file than the one checked.
    const CString bare = GetBareName(path);
    const size_t bareLength = bare.GetLength();
    if (!IsPlainFileName(bare) || bare[bareLength - 1] == L'.' || bare[bareLength - 1] == L' ')
        return false;
    wchar_t full[MAX_PATH * 2] = {};
    wchar_t* name = nullptr;
    const DWORD length = ::GetFullPathNameW(path, MAX_PATH * 2, full, &name);
    if (length == 0 || length >= MAX_PATH * 2 || name == nullptr)
        return false;
    const size_t folderLength = folder.GetLength();
    return folderLength > 0 && static_cast<size_t>(name - full) == folderLength &&
           _wcsnicmp(full, folder, folderLength) == 0 && wcscmp(name, bare) == 0;
}

bool CImplementerUpdate::CreateDownloadFolder()
{
    if (!m_folder.IsEmpty())
        return true;
    return CreateUniqueFolder(m_folder);
}

void CImplementerUpdate::RemoveDownloadFolder()
{
    if (m_folder.IsEmpty())
        return;
    // Unpacked flat: the folder holds files only.
    DeleteFiles(m_folder, L"*");
    RemoveFolder(m_folder);
    m_folder = CString();
}

std::unique_ptr<CStream> CImplementerUpdate::CreateOutputFile(const CString& path)
{
    auto file = std::make_unique<CFileStream>();
    if (!file->Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return nullptr;
    return file;
}

void CImplementerUpdate::PostBytes(int64_t done, const wchar_t* first)
{
    CString second;
    second.Format(L"%ls -> %ls", FormatByteSizeShort(static_cast<uint64_t>(m_totalBytes)).GetText(),
                  FormatByteSizeShort(static_cast<uint64_t>(done < 0 ? 0 : done)).GetText());
    int barTotal = 0;
    int barDone = 0;
    ScaleForBar(m_totalBytes, done, barTotal, barDone);
    PostProgress(barTotal, barDone, first, second);
}

int CImplementerUpdate::Execute()
{
    const int count = static_cast<int>(m_components.size());
    SetItemCount(count);
    SetCurrentIndex(0);
    m_totalBytes = 0;
    m_doneBytes = 0;
    for (const CUpdateComponent& component : m_components)
        m_totalBytes += component.fileSize > 0 ? component.fileSize : 0;
    int result = CreateDownloadFolder() ? 0 : -1;
    for (int i = 0; i < count && result == 0; ++i) {
        CUpdateComponent& component = m_components[static_cast<size_t>(i)];
        CString first;
        first.Format(L"%ls %d / %d\n%ls", kLabel, i + 1, count, component.name.GetText());
        PostBytes(m_doneBytes, first);
        result = -1;
        if (!component.secondary.IsEmpty())
            result = DownloadComponent(static_cast<size_t>(i), component.secondary);
        if (result != 0 && result != -3 && !IsCancelled())
            result = DownloadComponent(static_cast<size_t>(i), component.primary);
        if (result == 0 && IsCancelled())
            result = -3;
        if (result != 0)
            break;
        m_doneBytes += m_currentBytes;
        PostBytes(m_doneBytes, nullptr);
        SetCurrentIndex(i + 1);
    }
    if (result != 0) {
        CountFailure();
        // Nothing of a broken or cancelled download stays to be mistaken for
        // a whole one.
        RemoveDownloadFolder();
    }
    return result;
}

int CImplementerUpdate::DownloadComponent(size_t index, const CString& address)
{
    CUpdateComponent& component = m_components[index];
    m_currentBytes = 0;
    CDownloadTempFile temporary;
    if (!temporary.Create())
        return -1;
    int result = 0;
    {
        std::unique_ptr<CStream> file = CreateOutputFile(temporary.Path());
        if (!file)
            return -1;
        result = HttpGet(address, component, file.get());
        if (result == 0 && !file->Flush())
            result = -1;
        if (!file->Close() && result == 0)
            result = -1;
    }
    if (result != 0)
        return result;
    if (m_folder.IsEmpty() || !CreateDirectoryTree(m_folder))
        return -1;
    return Unpack(temporary.Path());
}

int CImplementerUpdate::HttpGet(const CString& address, CUpdateComponent& component, Stream* stream)
{
    if (!IsSecureWebLink(address))
        return -1;
    const CString wire = m_wireRoute ? m_wireRoute(address) : address;
    CUrl url;
    if (!IsWebLink(wire) || !url.CrackUrl(wire, 0))
        return -1;
    CString path = url.GetUrlPath();
    path += url.GetExtraInfo();
    CHttpRequest request;
    if (!request.Open(url.GetHostName(), url.GetPort(), L"GET", path, nullptr, GetRequestFlags(wire), 0, 0,
                      kReceiveTimeout))
        return -2;
    SetRequest(&request);
    int result = 0;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (IsCancelled())
        result = -3;
    else if (!request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1) ||
             !request.QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size) ||
             status != 200)
        result = IsCancelled() ? -3 : -8;
    else
        result = ReadBody(request, component, stream);
    SetRequest(nullptr);
    request.Close();
    return result;
}

int CImplementerUpdate::ReadBody(CHttpRequest& request, CUpdateComponent& component, Stream* stream)
{
    DWORD announced = 0;
    DWORD size = sizeof(announced);
    const bool hasLength =
        request.QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &announced, &size) != FALSE;
    // The bar ends at 100 percent whatever size the index gave.
    if (hasLength && static_cast<int64_t>(announced) != component.fileSize) {
        m_totalBytes += static_cast<int64_t>(announced) - (component.fileSize > 0 ? component.fileSize : 0);
        component.fileSize = static_cast<int>(announced > INT_MAX ? INT_MAX : announced);
    }
    uint8_t buffer[kReadPiece];
    int shownPercent = -1;
    for (;;) {
        if (IsCancelled())
            return -3;
        DWORD read = 0;
        if (!request.ReadData(buffer, kReadPiece, &read))
            return IsCancelled() ? -3 : -1;
        if (read == 0)
            break;
        if (stream->Write(buffer, read) != read)
            return -1;
        m_currentBytes += read;
        int barTotal = 0;
        int barDone = 0;
        ScaleForBar(m_totalBytes, m_doneBytes + m_currentBytes, barTotal, barDone);
        const int percent = barTotal > 0 ? MulDiv(barDone, 100, barTotal) : 0;
        if (percent != shownPercent) {
            shownPercent = percent;
            PostBytes(m_doneBytes + m_currentBytes, nullptr);
        }
    }
    // A connection that ended early is no package.
    if (hasLength && m_currentBytes < static_cast<int64_t>(announced))
        return -1;
    return 0;
}

int CImplementerUpdate::Unpack(const CString& archive)
{
    CUnzip unzip;
    int result = unzip.Open(archive);
    if (result != 0)
        return result;
    // Every name is checked before anything is written: one that could
    // reach outside the folder (".", "..", a drive or a data stream) refuses
    // the whole archive.
    const int count = unzip.GetEntryCount();
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        CString name;
        result = unzip.GetCurrentEntryInfo(&name, nullptr, nullptr);
        if (result != 0)
            return result;
        if (!CUnzip::IsSafeEntryName(name))
            return -1;
        if (!IsFolderEntry(name) && !IsInsideFolder(m_folder, InFolder(m_folder, GetBareName(name))))
            return -1;
        if (i + 1 < count && unzip.GoToNextEntry() != 0)
            return -1;
    }
    // Back to the first entry.
    result = unzip.Open(archive);
    if (result != 0)
        return result;
    for (int i = 0; i < count; ++i) {
        if (IsCancelled())
            return -3;
        CString name;
        FILETIME time = {};
        result = unzip.GetCurrentEntryInfo(&name, &time, nullptr);
        if (result != 0)
            return result;
        if (!IsFolderEntry(name)) {
            const CString bare = GetBareName(name);
            if (bare.IsEmpty())
                return -1;
            const CString target = InFolder(m_folder, bare);
            {
                std::unique_ptr<CStream> file = CreateOutputFile(target);
                if (!file)
                    return -2;
                result = unzip.ExtractCurrent(nullptr, file.get());
                if (result == 0 && !file->Flush())
                    result = -1;
                if (!file->Close() && result == 0)
                    result = -1;
            }
            if (result != 0) {
                ForceDeleteFile(target);
                return result == kResultUnsafeName ? -1 : result;
            }
            if (time.dwLowDateTime != 0 || time.dwHighDateTime != 0) {
                CKernelHandle written(::CreateFileW(target, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr));
                if (written)
                    ::SetFileTime(written, nullptr, nullptr, &time);
            }
        }
        if (i + 1 < count && unzip.GoToNextEntry() != 0)
            return -1;
    }
    return 0;
}
