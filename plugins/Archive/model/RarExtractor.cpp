#include "base/core/Platform.h"

#include "plugins/Archive/model/RarExtractor.h"

#include "base/core/Result.h"
#include "base/streams/Stream.h"
#include "image/data/ImageData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace archive {

namespace {

// The library's marker for an entry whose unpacked size was not stored
// (an archive written from a pipe): such an entry is checked by what it
// produces only.
constexpr uint64_t kUnknownEntrySize = 0x7fffffff7fffffffull;

const SRarLibrary kUnrarLibrary = {&RAROpenArchiveEx, &RARReadHeaderEx, &RARProcessFileW, &RARSetPassword,
                                   &RARCloseArchive};

// Drops what a failed try wrote, so the next try or the caller starts clean.
void CutBack(Stream* output, uint32_t start)
{
    if (output->Seek(start, 0, nullptr))
        output->SetEndOfStream();
}

std::string ToAnsi(const CString& text)
{
    if (text.IsEmpty())
        return std::string();
    const int length = static_cast<int>(text.GetLength());
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.GetText(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.GetText(), length, result.data(), size, nullptr, nullptr);
    return result;
}

// The library keeps "\" or "/" as the archive has them; a caller may hold
// either, so both match, as letters do in any case.
bool SameEntryName(const wchar_t* stored, const CString& wanted)
{
    const size_t length = wcslen(stored);
    if (length != wanted.GetLength())
        return false;
    std::wstring a(stored, length);
    std::wstring b(wanted.GetText(), length);
    std::replace(a.begin(), a.end(), L'/', L'\\');
    std::replace(b.begin(), b.end(), L'/', L'\\');
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(length), b.c_str(), static_cast<int>(length),
                                  TRUE) == CSTR_EQUAL;
}

// The entry's modification time in UTC: the library's precise time when it
// has one, else the DOS time, which is local; 0 when neither is valid.
FILETIME EntryTime(const RARHeaderDataEx& header)
{
    FILETIME time{};
    if (header.MtimeLow != 0 || header.MtimeHigh != 0) {
        time.dwLowDateTime = header.MtimeLow;
        time.dwHighDateTime = header.MtimeHigh;
        return time;
    }
    FILETIME local{};
    if (header.FileTime != 0 &&
        ::DosDateTimeToFileTime(HIWORD(header.FileTime), LOWORD(header.FileTime), &local) &&
        ::LocalFileTimeToFileTime(&local, &time))
        return time;
    return FILETIME{};
}

uint64_t EntrySize(const RARHeaderDataEx& header)
{
    return (uint64_t(header.UnpSizeHigh) << 32) | header.UnpSize;
}

} // namespace

const SRarLibrary& GetUnrarLibrary()
{
    return kUnrarLibrary;
}

// ---------------------------------------------------------------------------
// CRarCryptFileIO

CRarCryptFileIO::CRarCryptFileIO(IImageData* data) noexcept : m_data(data) {}

CRarCryptFileIO::~CRarCryptFileIO() = default;

CRarCryptFile* CRarCryptFileIO::Find(HANDLE file) const noexcept
{
    for (const auto& handle : m_handles) {
        if (handle.get() == file)
            return handle.get();
    }
    return nullptr;
}

HANDLE CRarCryptFileIO::Open(const char* /*nameA*/, const wchar_t* /*nameW*/, unsigned int access,
                             unsigned int /*shareMode*/, unsigned int disposition, unsigned int /*flags*/)
{
    if (!m_data || (access & GENERIC_WRITE) != 0 || disposition == CREATE_NEW || disposition == CREATE_ALWAYS)
        return INVALID_HANDLE_VALUE;
    Stream* stream = m_data.Get();
    std::unique_ptr<CRarCryptFile> handle(new (std::nothrow) CRarCryptFile(stream));
    if (!handle)
        return INVALID_HANDLE_VALUE;
    try {
        m_handles.push_back(std::move(handle));
    } catch (const std::bad_alloc&) {
        return INVALID_HANDLE_VALUE;
    }
    stream->Seek(0, 0, nullptr);
    return m_handles.back().get();
}

bool CRarCryptFileIO::Close(HANDLE file)
{
    const auto found =
        std::find_if(m_handles.begin(), m_handles.end(),
                     [file](const std::unique_ptr<CRarCryptFile>& handle) { return handle.get() == file; });
    if (found == m_handles.end())
        return false;
    m_handles.erase(found);
    return true;
}

bool CRarCryptFileIO::Read(HANDLE file, void* data, unsigned int size, unsigned int* readSize)
{
    const CRarCryptFile* handle = Find(file);
    if (handle == nullptr)
        return false;
    const uint32_t count = size == 0 ? 0 : handle->GetStream()->Read(data, size);
    if (readSize != nullptr)
        *readSize = count;
    // Like ReadFile, the end of the data is no error: the library reads
    // past the last header of an archive without an end record and takes
    // an empty read as the end. A stream that fails before its end is one.
    return count > 0 || size == 0 || handle->GetStream()->IsEOF();
}

bool CRarCryptFileIO::Write(HANDLE, const void*, unsigned int, unsigned int* written)
{
    if (written != nullptr)
        *written = 0;
    return false;
}

bool CRarCryptFileIO::Seek(HANDLE file, long long offset, int method)
{
    const CRarCryptFile* handle = Find(file);
    if (handle == nullptr || (method != FILE_BEGIN && method != FILE_CURRENT && method != FILE_END))
        return false;
    // FILE_BEGIN, FILE_CURRENT and FILE_END are the stream's origins 0, 1, 2.
    return handle->GetStream()->Seek(offset, method, nullptr);
}

long long CRarCryptFileIO::Tell(HANDLE file)
{
    const CRarCryptFile* handle = Find(file);
    return handle != nullptr ? static_cast<long long>(handle->GetStream()->GetPosition()) : -1;
}

bool CRarCryptFileIO::Flush(HANDLE)
{
    return false;
}

bool CRarCryptFileIO::Truncate(HANDLE)
{
    return false;
}

bool CRarCryptFileIO::SetFileTime(HANDLE, const FILETIME*, const FILETIME*, const FILETIME*)
{
    return false;
}

bool CRarCryptFileIO::GetFileTime(HANDLE, FILETIME*, FILETIME*, FILETIME*)
{
    return false;
}

// ---------------------------------------------------------------------------
// CRarExtractor

struct CRarExtractor::SHeaderInfo
{
    uint64_t size = 0;
    bool encrypted = false;
};

CRarExtractor::CRarExtractor() : m_library(&kUnrarLibrary) {}

CRarExtractor::CRarExtractor(const SRarLibrary& library) : m_library(&library) {}

CRarExtractor::~CRarExtractor()
{
    // The library reads through the file-I/O object: close before it goes.
    CloseArchive();
    SecureZeroMemory(m_password.data(), m_password.size());
}

int CRarExtractor::SetSourceData(IImageData* data)
{
    if (data == nullptr)
        return kResultFail;
#ifndef RAR_DLL_FILE_ACCESS
    CKnownPtr<IImageData> unread(data);
    return kResultNotSupported;
#else
    std::unique_ptr<CRarCryptFileIO> fileIO(new (std::nothrow) CRarCryptFileIO(data));
    if (!fileIO) {
        CKnownPtr<IImageData> owner(data);
        return kResultFail;
    }
    CloseArchive();
    m_fileIO = std::move(fileIO);
    return kResultOk;
#endif
}

int CRarExtractor::SetArchivePath(const CString& path, uint32_t flags)
{
    if (path.IsEmpty())
        return kResultFail;
    CloseArchive();
    m_archivePath = path;
    m_openMode = flags;
    return kResultOk;
}

void CRarExtractor::Close()
{
    CloseArchive();
}

void CRarExtractor::SetMaxEntrySize(uint64_t limit)
{
    if (limit == 0 || limit > kLargestMaxEntrySize)
        limit = kLargestMaxEntrySize;
    m_maxEntrySize = limit;
}

int CRarExtractor::OpenArchive(unsigned int mode, const CString* password)
{
    CloseArchive();
    m_hasPassword = password != nullptr;
    m_password = password != nullptr ? ToAnsi(*password) : std::string();

    RAROpenArchiveDataEx data;
    std::memset(&data, 0, sizeof(data));
    data.ArcNameW = const_cast<wchar_t*>(m_archivePath.GetText());
    data.OpenMode = mode;
    // Installed for the archive's whole life: a skip may ask for the next
    // volume too, and RAR 5 archives with encrypted headers ask for their
    // password while they open.
    data.Callback = &CRarExtractor::ProcessDataCallback;
    data.UserData = reinterpret_cast<LPARAM>(this);
#ifdef RAR_DLL_FILE_ACCESS
    data.FileAccess = m_fileIO.get();
#endif
    HANDLE archive = m_library->openArchive(&data);
    if (archive == nullptr || data.OpenResult != ERAR_SUCCESS) {
        if (archive != nullptr)
            m_library->closeArchive(archive);
        return data.OpenResult == ERAR_MISSING_PASSWORD || data.OpenResult == ERAR_BAD_PASSWORD
                   ? kResultPassword
                   : kResultCannotOpen;
    }
    m_archive = archive;
    m_encryptedHeaders = (data.Flags & ROADF_ENCHEADERS) != 0;
    if (m_hasPassword) {
        std::string copy = m_password; // the library's argument is not const
        copy.push_back('\0');
        m_library->setPassword(m_archive, copy.data());
        SecureZeroMemory(copy.data(), copy.size());
    }
    return kResultOk;
}

void CRarExtractor::CloseArchive()
{
    if (m_archive != nullptr)
        m_library->closeArchive(m_archive);
    m_archive = nullptr;
    m_encryptedHeaders = false;
}

int CRarExtractor::MapEndOfHeaders(int code, bool anyHeader) const
{
    switch (code) {
    case ERAR_END_ARCHIVE:
    // The next volume was refused: this volume's entries were all read.
    case ERAR_EOPEN:
        return kResultOk;
    case ERAR_BAD_DATA:
        // RAR 4 headers read with a wrong password fail their checksum.
        return m_encryptedHeaders && !anyHeader ? kResultPassword : kResultTransferFailed;
    case ERAR_MISSING_PASSWORD:
    case ERAR_BAD_PASSWORD:
        return kResultPassword;
    case ERAR_NO_MEMORY:
        return kResultFail;
    default:
        return kResultTransferFailed;
    }
}

int CRarExtractor::EnumerateEntries(const CString& basePath, bool recursive, CArchiveEnumHandler* handler)
{
    auto header = std::make_unique<RARHeaderDataEx>();
    bool anyHeader = false;
    for (;;) {
        std::memset(header.get(), 0, sizeof(RARHeaderDataEx));
        const int code = m_library->readHeader(m_archive, header.get());
        if (code != ERAR_SUCCESS)
            return MapEndOfHeaders(code, anyHeader);
        anyHeader = true;
        if (handler->IsCancelled())
            return kResultCancelled;
        // The library copies the name with wcsncpy, which leaves a name of
        // the buffer's full length unterminated.
        header->FileNameW[std::size(header->FileNameW) - 1] = 0;
        CString name(header->FileNameW);
        if (AcceptEntry(&name, basePath.GetText(), recursive)) {
            const size_t length = name.GetLength();
            // A deeper entry stands for its direct sub-folder, whose name the
            // filter left ending with a separator.
            const bool folder = (header->Flags & RHDF_DIRECTORY) != 0 ||
                                (length > 0 && (name[length - 1] == L'\\' || name[length - 1] == L'/'));
            const FILETIME time = EntryTime(*header);
            if (handler->OnEntry(name, folder, EntrySize(*header), &time, &time) == kArchiveEntryStop)
                return kResultOk;
        }
        const int skipped = m_library->processFile(m_archive, RAR_SKIP, nullptr, nullptr);
        // Skipping an entry that goes on in the next volume asks for that
        // volume, which is refused: this volume has been listed.
        if (skipped == ERAR_EOPEN)
            return kResultOk;
        if (skipped != ERAR_SUCCESS)
            return kResultFail;
    }
}

int CRarExtractor::FindEntry(const CString& name, SHeaderInfo& info, CArchiveExtractHandler* handler)
{
    auto header = std::make_unique<RARHeaderDataEx>();
    bool anyHeader = false;
    for (;;) {
        std::memset(header.get(), 0, sizeof(RARHeaderDataEx));
        const int code = m_library->readHeader(m_archive, header.get());
        if (code != ERAR_SUCCESS) {
            const int result = MapEndOfHeaders(code, anyHeader);
            return result == kResultOk ? kResultNotFound : result;
        }
        anyHeader = true;
        if (handler != nullptr && handler->IsCancelled())
            return kResultCancelled;
        header->FileNameW[std::size(header->FileNameW) - 1] = 0;
        if (SameEntryName(header->FileNameW, name)) {
            info.size = EntrySize(*header);
            info.encrypted = (header->Flags & RHDF_ENCRYPTED) != 0;
            return kResultOk;
        }
        if (m_library->processFile(m_archive, RAR_SKIP, nullptr, nullptr) != ERAR_SUCCESS)
            return kResultFail;
    }
}

int CRarExtractor::ProcessEntry(const SHeaderInfo& info, Stream* output, CArchiveExtractHandler* handler)
{
    const bool sizeKnown = info.size != kUnknownEntrySize;
    // Refused before a byte is unpacked; what the entry produces is checked
    // against the limit too, since a damaged header may understate it.
    if (sizeKnown && info.size > m_maxEntrySize)
        return kResultTransferFailed;
    if (handler != nullptr && handler->IsCancelled())
        return kResultCancelled;
    const uint32_t start = output->GetPosition();
    m_output = output;
    m_handler = handler;
    m_produced = 0;
    m_cancelled = m_tooLarge = m_shortWrite = false;
    // RAR_TEST unpacks and checks the entry, handing the data to the
    // callback and writing nothing to disk.
    const int code = m_library->processFile(m_archive, RAR_TEST, nullptr, nullptr);
    m_output = nullptr;
    m_handler = nullptr;

    int result;
    if (m_cancelled)
        result = kResultCancelled;
    else if (m_tooLarge)
        result = kResultTransferFailed;
    else if (m_shortWrite)
        result = kResultUnavailable;
    else {
        switch (code) {
        case ERAR_SUCCESS:
            result = !sizeKnown || m_produced == info.size ? kResultOk : kResultTransferFailed;
            break;
        case ERAR_BAD_DATA:
            // A RAR 4 entry read with a wrong password only fails its
            // checksum; an entry without a password is damaged.
            result = info.encrypted ? kResultPassword : kResultTransferFailed;
            break;
        case ERAR_MISSING_PASSWORD:
        case ERAR_BAD_PASSWORD:
            result = kResultPassword;
            break;
        default:
            result = kResultUnavailable;
            break;
        }
    }
    if (result != kResultOk)
        CutBack(output, start);
    return result;
}

template <typename Try> int CRarExtractor::WithPasswords(CArchiveExtractHandler* handler, Try&& attempt)
{
    const wchar_t* key = m_archivePath.GetText();
    CString password;
    if (!handler->GetKnownPassword(key, password) && !handler->AskPassword(key, password))
        return kResultPassword;
    for (int tries = 1;; ++tries) {
        bool retry = false;
        const int result = attempt(password, retry);
        if (result != kResultPassword || !retry)
            return result;
        // A third wrong password ends it without asking for a fourth that
        // would never be tried.
        if (tries == kPasswordTries || !handler->AskPassword(key, password))
            return kResultPassword;
    }
}

int CRarExtractor::Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler)
{
    if (handler == nullptr || m_archivePath.IsEmpty())
        return kResultFail;
    const unsigned int mode = m_openMode != 0 ? RAR_OM_EXTRACT : RAR_OM_LIST;
    const int opened = OpenArchive(mode, nullptr);
    if (opened == kResultCannotOpen)
        return kResultCannotOpen;
    if (opened == kResultOk && !m_encryptedHeaders)
        return EnumerateEntries(basePath, recursive, handler);
    // Encrypted headers: RAR 4 opens and then fails its first header, RAR 5
    // needs the password to open at all.
    return WithPasswords(handler, [&](const CString& password, bool& retry) {
        const int reopened = OpenArchive(mode, &password);
        if (reopened != kResultOk) {
            retry = reopened == kResultPassword;
            return retry ? kResultPassword : kResultFail;
        }
        const int result = EnumerateEntries(basePath, recursive, handler);
        retry = result == kResultPassword;
        return result;
    });
}

int CRarExtractor::Extract(const CString& entryPath, Stream* output, CArchiveExtractHandler* handler)
{
    if (entryPath.IsEmpty() || output == nullptr || handler == nullptr || m_archivePath.IsEmpty())
        return kResultFail;
    // Entries are always read in the library's extraction mode: in listing
    // mode a test only skips the entry and reports success with no data.
    const int opened = OpenArchive(RAR_OM_EXTRACT, nullptr);
    if (opened == kResultCannotOpen)
        return kResultCannotOpen;
    SHeaderInfo info;
    if (opened == kResultOk && !m_encryptedHeaders) {
        const int found = FindEntry(entryPath, info, handler);
        if (found != kResultOk)
            return found;
        if (!info.encrypted)
            return ProcessEntry(info, output, handler);
        return WithPasswords(handler, [&](const CString& password, bool& retry) {
            if (OpenArchive(RAR_OM_EXTRACT, &password) != kResultOk)
                return kResultFail;
            const int again = FindEntry(entryPath, info, handler);
            if (again != kResultOk)
                return again;
            const int result = ProcessEntry(info, output, handler);
            retry = result == kResultPassword;
            return result;
        });
    }
    return WithPasswords(handler, [&](const CString& password, bool& retry) {
        const int reopened = OpenArchive(RAR_OM_EXTRACT, &password);
        if (reopened != kResultOk) {
            retry = reopened == kResultPassword;
            return retry ? kResultPassword : kResultFail;
        }
        const int found = FindEntry(entryPath, info, handler);
        if (found != kResultOk) {
            retry = found == kResultPassword;
            return found;
        }
        // The headers opened with this password: a failing copy is final.
        return ProcessEntry(info, output, handler);
    });
}

int CALLBACK CRarExtractor::ProcessDataCallback(UINT message, LPARAM userData, LPARAM first, LPARAM second)
{
    auto* self = reinterpret_cast<CRarExtractor*>(userData);
    if (self == nullptr)
        return -1;
    switch (message) {
    case UCM_CHANGEVOLUME:
    case UCM_CHANGEVOLUMEW:
        // Only single archives are read. A notice that the next volume was
        // found is refused too: it would otherwise be opened, and over a
        // data object the library would reread this same archive as it.
        return -1;
    case UCM_PROCESSDATA: {
        if (self->m_output == nullptr || second < 0)
            return -1;
        if (self->m_handler != nullptr && self->m_handler->IsCancelled()) {
            self->m_cancelled = true;
            return -1;
        }
        const auto size = static_cast<uint32_t>(second);
        if (self->m_produced + size > self->m_maxEntrySize) {
            self->m_tooLarge = true;
            return -1;
        }
        if (size > 0 && self->m_output->Write(reinterpret_cast<const void*>(first), size) != size) {
            self->m_shortWrite = true;
            return -1;
        }
        self->m_produced += size;
        return 0;
    }
    case UCM_NEEDPASSWORD: {
        // Asked while the archive opens (RAR 5 encrypted headers) or before
        // an entry when no password was set: the one being tried, if any.
        auto* buffer = reinterpret_cast<char*>(first);
        if (!self->m_hasPassword || self->m_password.empty() || buffer == nullptr || second <= 0)
            return -1;
        const size_t count = std::min(self->m_password.size(), static_cast<size_t>(second) - 1);
        std::memcpy(buffer, self->m_password.data(), count);
        buffer[count] = 0;
        return 1;
    }
    case UCM_NEEDPASSWORDW:
        // Declined so that the library asks for the ANSI form, the one
        // RARSetPassword is given too.
        return -1;
    default:
        return -1;
    }
}

} // namespace archive
