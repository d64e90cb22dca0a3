#include "base/core/Platform.h"

#include "base/archive/Unzip.h"

#include "base/core/Buffer.h"
#include "base/core/ByteOrder.h"
#include "base/streams/FileStream.h"
#include "base/files/Path.h"

#include <minizip/unzip.h>
#include <minizip/iowin32.h> // after unzip.h: it relies on zlib's OF macro

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr unsigned kPieceSize = 4096;
constexpr unsigned long kEncryptedFlag = 0x0001;
// CRC and sizes follow the data; the local header holds zeros.
constexpr unsigned long kDataDescriptorFlag = 0x0008;
// The language-encoding flag: name and comment are UTF-8.
constexpr unsigned long kUtf8NameFlag = 0x0800;
constexpr unsigned kUnicodePathBlock = 0x7075;
constexpr int kStored = 0;
constexpr int kTemporaryNameTries = 100;

unzFile Handle(void* archive)
{
    return static_cast<unzFile>(archive);
}

// A name beside path for the file an entry is extracted into before it
// replaces path: path + ".~<pid>-<n>.tmp".
void MakeTemporaryName(const wchar_t* path, int attempt, CString& temporary)
{
    wchar_t suffix[48];
    swprintf(suffix, 48, L".~%lu-%d.tmp", ::GetCurrentProcessId(), attempt);
    temporary = path;
    temporary += suffix;
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

// The current entry's directory record with its raw name and extra field. The
// record is read twice, first for the lengths: minizip leaves a name that
// fills the buffer unterminated, and both lengths are 16-bit, so exact
// buffers are small.
bool ReadEntryRecord(unzFile archive, unz_file_info64& info, std::vector<char>& name,
                     std::vector<uint8_t>& extra)
{
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename + 1, 0);
    extra.assign(info.size_file_extra + 1, 0);
    unz_file_info64 again;
    if (unzGetCurrentFileInfo64(archive, &again, name.data(), static_cast<uLong>(name.size()), extra.data(),
                                info.size_file_extra, nullptr, 0) != UNZ_OK)
        return false;
    return again.size_filename == info.size_filename && again.size_file_extra == info.size_file_extra;
}

// The UTF-8 name of an Info-ZIP Unicode Path block: version 1, the CRC of
// the header's name (not compared), then the name. Every block length is
// checked against the field, which comes from the archive.
bool FindUnicodePath(const uint8_t* extra, size_t size, const char** text, size_t* count)
{
    size_t at = 0;
    while (size - at >= 4) {
        const unsigned id = Le16(extra + at);
        const size_t blockSize = Le16(extra + at + 2);
        at += 4;
        if (blockSize > size - at)
            return false;
        if (id == kUnicodePathBlock && blockSize > 5 && extra[at] == 1) {
            *text = reinterpret_cast<const char*>(extra + at + 5);
            *count = blockSize - 5;
            return true;
        }
        at += blockSize;
    }
    return false;
}

CString FromAnsi(const char* bytes, size_t count)
{
    CString text;
    if (count == 0 || count > INT_MAX)
        return text;
    const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(count), nullptr, 0);
    if (units <= 0)
        return text;
    std::vector<wchar_t> buffer(static_cast<size_t>(units));
    const int written =
        ::MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(count), buffer.data(), units);
    if (written > 0)
        text.Assign(buffer.data(), static_cast<size_t>(written));
    return text;
}

// The name ends at its first zero byte, as every C-string reader of the
// archive would see it.
CString DecodeEntryName(const unz_file_info64& info, const std::vector<char>& name,
                        const std::vector<uint8_t>& extra)
{
    const size_t count = strnlen(name.data(), info.size_filename);
    CString text;
    const char* unicode = nullptr;
    size_t unicodeCount = 0;
    if (info.flag & kUtf8NameFlag)
        text.SetUtf8(name.data(), count);
    else if (FindUnicodePath(extra.data(), info.size_file_extra, &unicode, &unicodeCount))
        text.SetUtf8(unicode, strnlen(unicode, unicodeCount));
    else
        text = FromAnsi(name.data(), count);
    return text;
}

// Cuts without leaving the first half of a surrogate pair at the end.
void CutName(CString& name, size_t length)
{
    if (name.GetLength() <= length)
        return;
    if (length > 0 && IS_HIGH_SURROGATE(name[length - 1]))
        --length;
    name.Delete(length, 0);
}

// The MS-DOS date and time are local time; FILETIMEs are UTC.
FILETIME DosTimeToUtc(unsigned long dosDateTime)
{
    FILETIME local{};
    FILETIME utc{};
    if (!::DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local))
        return FILETIME{};
    if (local.dwLowDateTime == 0 && local.dwHighDateTime == 0)
        return local;
    if (!::LocalFileTimeToFileTime(&local, &utc))
        return FILETIME{};
    return utc;
}

// A password turned into ANSI bytes on the C heap; wiped before it is freed.
class CAnsiPassword
{
public:
    explicit CAnsiPassword(const wchar_t* password)
    {
        const int size = ::WideCharToMultiByte(CP_ACP, 0, password, -1, nullptr, 0, nullptr, nullptr);
        if (size <= 0 || !m_text.Allocate(static_cast<size_t>(size)))
            return;
        if (::WideCharToMultiByte(CP_ACP, 0, password, -1, m_text.As<char>(), size, nullptr, nullptr) != size)
            m_text.Free();
    }

    const char* Get() const { return m_text.As<char>(); }

private:
    CBuffer m_text{CBuffer::kWipeOnFree};
};

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == 0;
}

bool IsSafeComponent(const wchar_t* component, size_t count)
{
    if (count == 0)
        return false;
    // Covers "." and ".." too; Windows drops trailing dots and spaces, so
    // "a." would name "a".
    const wchar_t last = component[count - 1];
    if (last == L'.' || last == L' ')
        return false;
    return !IsDeviceName(component, count);
}

// The full form of folder with a trailing "\"; the system resolves relative
// forms against the current folder.
bool GetFullFolder(const wchar_t* folder, CString& full)
{
    const DWORD needed = ::GetFullPathNameW(folder, 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD length = ::GetFullPathNameW(folder, needed + 1, buffer.data(), nullptr);
    if (length == 0 || length > needed)
        return false;
    full.Assign(buffer.data(), length);
    AddTrailingSlash(full);
    return true;
}

// The traditional PKWARE stream cipher. The minizip build in use is compiled
// without its decryption (its unzip.c forces NOUNCRYPT), so encrypted entries
// are read raw and deciphered here.
class CZipCrypto
{
public:
    explicit CZipCrypto(const char* password) : m_table(get_crc_table())
    {
        for (const unsigned char* at = reinterpret_cast<const unsigned char*>(password); *at != 0; ++at)
            Update(*at);
    }
    ~CZipCrypto() { SecureZeroMemory(m_keys, sizeof(m_keys)); }
    CZipCrypto(const CZipCrypto&) = delete;
    CZipCrypto& operator=(const CZipCrypto&) = delete;

    void Decrypt(uint8_t* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t key = (m_keys[2] & 0xFFFF) | 2;
            bytes[i] = static_cast<uint8_t>(bytes[i] ^ static_cast<uint8_t>((key * (key ^ 1)) >> 8));
            Update(bytes[i]);
        }
    }

private:
    void Update(uint8_t plain)
    {
        m_keys[0] = static_cast<uint32_t>(m_table[(m_keys[0] ^ plain) & 0xFF]) ^ (m_keys[0] >> 8);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
        m_keys[2] = static_cast<uint32_t>(m_table[(m_keys[2] ^ (m_keys[1] >> 24)) & 0xFF]) ^ (m_keys[2] >> 8);
    }

    const z_crc_t* m_table;
    uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

class CInflater
{
public:
    CInflater() = default;
    ~CInflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    CInflater(const CInflater&) = delete;
    CInflater& operator=(const CInflater&) = delete;

    // Raw deflate data: ZIP entries carry no zlib header.
    bool Init()
    {
        m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
        return m_ready;
    }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// Where an entry's bytes go: each piece counts against the extraction's
// budget and the entry's declared size before it is written, and its CRC is
// kept for the check at the end.
class CEntryOutput
{
public:
    CEntryOutput(Stream* stream, uint64_t* budget, uint64_t declaredSize, int badData)
        : m_stream(stream), m_budget(budget), m_declaredSize(declaredSize), m_badData(badData)
    {}

    int Put(const uint8_t* bytes, uint32_t count)
    {
        if (count > *m_budget)
            return kResultTooLarge;
        if (count > m_declaredSize - m_produced)
            return m_badData;
        *m_budget -= count;
        m_produced += count;
        m_crc = crc32(m_crc, bytes, count);
        return m_stream->Write(bytes, count) == count ? kResultOk : kResultUnavailable;
    }
    bool Matches(const unz_file_info64& info) const
    {
        return m_produced == m_declaredSize && m_crc == info.crc;
    }

private:
    Stream* m_stream;
    uint64_t* m_budget;
    uint64_t m_declaredSize;
    int m_badData;
    uint64_t m_produced = 0;
    uLong m_crc = 0;
};

// The archive file under minizip. minizip reads each directory record a few
// bytes per call and seeks for every record, and each of those is a system
// call; under Wine every one also passes through ntdll. An extraction reads
// the directory and the entries' data by turns, so two buffers, one for
// each, keep most reads off the system. Only reading is offered.
//
// minizip owns the object: the open function makes it and the close function
// (unzClose) frees it with the file it wraps.
class CArchiveReader
{
public:
    // inner is what the reader reads through: the system's file functions
    // when null. It is copied at the open, so it need not outlive the call.
    static void Fill(zlib_filefunc64_def& functions, const zlib_filefunc64_def* inner = nullptr)
    {
        functions = {};
        functions.opaque = const_cast<zlib_filefunc64_def*>(inner);
        functions.zopen64_file = &OpenFile;
        functions.zread_file = &ReadFile;
        functions.zwrite_file = &WriteFile;
        functions.ztell64_file = &TellFile;
        functions.zseek64_file = &SeekFile;
        functions.zclose_file = &CloseFile;
        functions.zerror_file = &ErrorFile;
    }

    CArchiveReader(const CArchiveReader&) = delete;
    CArchiveReader& operator=(const CArchiveReader&) = delete;

private:
    static constexpr uLong kBufferSize = 16384;
    // The system's file functions refuse positions past this one.
    static constexpr ZPOS64_T kLastPosition = static_cast<ZPOS64_T>(INT64_MAX);

    struct Window
    {
        ZPOS64_T start = 0;
        uLong length = 0;
        uint8_t bytes[kBufferSize];
    };

    CArchiveReader(const zlib_filefunc64_def& inner, voidpf file) : m_inner(inner), m_file(file) {}

    static const zlib_filefunc64_def& SystemFiles()
    {
        static const zlib_filefunc64_def files = [] {
            zlib_filefunc64_def functions;
            fill_win32_filefunc64W(&functions);
            return functions;
        }();
        return files;
    }
    const zlib_filefunc64_def& Inner() const { return m_inner; }
    static CArchiveReader* From(voidpf stream) { return static_cast<CArchiveReader*>(stream); }

    static voidpf ZCALLBACK OpenFile(voidpf opaque, const void* name, int mode)
    {
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
            return nullptr;
        const zlib_filefunc64_def& inner =
            opaque != nullptr ? *static_cast<const zlib_filefunc64_def*>(opaque) : SystemFiles();
        voidpf file = inner.zopen64_file(inner.opaque, name, mode);
        if (file == nullptr)
            return nullptr;
        CArchiveReader* reader = new (std::nothrow) CArchiveReader(inner, file);
        if (reader == nullptr)
            inner.zclose_file(inner.opaque, file);
        return reader;
    }
    static uLong ZCALLBACK ReadFile(voidpf, voidpf stream, void* buffer, uLong size)
    {
        return From(stream)->Read(static_cast<uint8_t*>(buffer), size);
    }
    static uLong ZCALLBACK WriteFile(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream) { return From(stream)->m_position; }
    static long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        return From(stream)->Seek(offset, origin) ? 0 : -1;
    }
    static int ZCALLBACK CloseFile(voidpf, voidpf stream)
    {
        std::unique_ptr<CArchiveReader> reader(From(stream));
        const zlib_filefunc64_def& inner = reader->Inner();
        return inner.zclose_file(inner.opaque, reader->m_file);
    }
    static int ZCALLBACK ErrorFile(voidpf, voidpf stream)
    {
        CArchiveReader* reader = From(stream);
        const zlib_filefunc64_def& inner = reader->Inner();
        return reader->m_failed ? 1 : inner.zerror_file(inner.opaque, reader->m_file);
    }

    bool Seek(ZPOS64_T offset, int origin)
    {
        ZPOS64_T from = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
            from = m_position;
        } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
            const zlib_filefunc64_def& inner = Inner();
            if (inner.zseek64_file(inner.opaque, m_file, 0, ZLIB_FILEFUNC_SEEK_END) != 0)
                return false;
            from = inner.ztell64_file(inner.opaque, m_file);
            if (from == static_cast<ZPOS64_T>(-1))
                return false;
        } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
            return false;
        }
        // As the system's SetFilePointerEx takes it, the offset is signed:
        // minizip steps back over fields it has read ahead.
        const int64_t step = static_cast<int64_t>(offset);
        if (from > kLastPosition || (step < 0 && static_cast<ZPOS64_T>(-(step + 1)) >= from) ||
            (step > 0 && static_cast<ZPOS64_T>(step) > kLastPosition - from))
            return false;
        m_position = from + offset;
        return true;
    }

    // What the file holds from m_position on, up to size bytes; short only
    // at the end of the file or on an error.
    uLong Read(uint8_t* buffer, uLong size)
    {
        uLong done = 0;
        while (done < size) {
            Window* window = Holding(m_position);
            if (window == nullptr) {
                if (size - done >= kBufferSize)
                    return done + ReadDirect(buffer + done, size - done);
                window = Refill();
                if (window == nullptr)
                    break;
            }
            const uLong offset = static_cast<uLong>(m_position - window->start);
            const uLong count = std::min<uLong>(size - done, window->length - offset);
            memcpy(buffer + done, window->bytes + offset, count);
            done += count;
            m_position += count;
        }
        return done;
    }

    Window* Holding(ZPOS64_T position)
    {
        for (size_t i = 0; i < 2; ++i) {
            Window& window = m_windows[i];
            if (position >= window.start && position - window.start < window.length) {
                m_lastUsed = i;
                return &window;
            }
        }
        return nullptr;
    }

    // Reads the bytes at m_position into the window used less recently; null
    // at the end of the file or on an error.
    Window* Refill()
    {
        m_lastUsed = 1 - m_lastUsed;
        Window& window = m_windows[m_lastUsed];
        window.start = m_position;
        window.length = ReadAt(window.bytes, kBufferSize);
        return window.length > 0 ? &window : nullptr;
    }

    uLong ReadDirect(uint8_t* buffer, uLong size)
    {
        const uLong read = ReadAt(buffer, size);
        m_position += read;
        return read;
    }

    uLong ReadAt(uint8_t* buffer, uLong size)
    {
        const zlib_filefunc64_def& inner = Inner();
        if (inner.zseek64_file(inner.opaque, m_file, m_position, ZLIB_FILEFUNC_SEEK_SET) != 0) {
            m_failed = true;
            return 0;
        }
        return inner.zread_file(inner.opaque, m_file, buffer, size);
    }

    const zlib_filefunc64_def m_inner;
    voidpf m_file;
    ZPOS64_T m_position = 0;
    Window m_windows[2];
    size_t m_lastUsed = 0;
    bool m_failed = false;
};

// File functions over a lent Stream, which minizip receives as the name to
// open and then hands back as the file. Nothing is written and nothing is
// closed: the stream belongs to whoever lent it.
class CStreamFiles
{
public:
    static const zlib_filefunc64_def& Get()
    {
        static const zlib_filefunc64_def files = [] {
            zlib_filefunc64_def functions{};
            functions.zopen64_file = &OpenFile;
            functions.zread_file = &ReadFile;
            functions.zwrite_file = &WriteFile;
            functions.ztell64_file = &TellFile;
            functions.zseek64_file = &SeekFile;
            functions.zclose_file = &CloseFile;
            functions.zerror_file = &ErrorFile;
            return functions;
        }();
        return files;
    }

private:
    static Stream* From(voidpf file) { return static_cast<Stream*>(file); }

    static voidpf ZCALLBACK OpenFile(voidpf, const void* name, int mode)
    {
        Stream* stream = static_cast<Stream*>(const_cast<void*>(name));
        if (stream == nullptr || (mode & ZLIB_FILEFUNC_MODE_CREATE) != 0)
            return nullptr;
        // A stream that cannot go back to its start cannot be read as an
        // archive, whose directory sits at the end.
        return stream->Seek(0, 0, nullptr) ? stream : nullptr;
    }
    // Streams may answer short before their end; minizip takes any short
    // read for the end of the file or an error.
    static uLong ZCALLBACK ReadFile(voidpf, voidpf file, void* buffer, uLong size)
    {
        return file != nullptr ? ReadUpTo(From(file), buffer, size) : 0;
    }
    static uLong ZCALLBACK WriteFile(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf file)
    {
        return file != nullptr ? From(file)->GetPosition() : 0;
    }
    static long ZCALLBACK SeekFile(voidpf, voidpf file, ZPOS64_T offset, int origin)
    {
        static_assert(ZLIB_FILEFUNC_SEEK_SET == 0 && ZLIB_FILEFUNC_SEEK_CUR == 1 &&
                          ZLIB_FILEFUNC_SEEK_END == 2,
                      "minizip's seek origins are the stream's");
        if (file == nullptr || origin < ZLIB_FILEFUNC_SEEK_SET || origin > ZLIB_FILEFUNC_SEEK_END)
            return -1;
        return From(file)->Seek(static_cast<int64_t>(offset), origin, nullptr) ? 0 : -1;
    }
    static int ZCALLBACK CloseFile(voidpf, voidpf file) { return file != nullptr ? 0 : -1; }
    static int ZCALLBACK ErrorFile(voidpf, voidpf file) { return file != nullptr ? 0 : -1; }
};

// Reads until count bytes or the end of the entry's raw data; -1 on error.
int ReadRaw(unzFile archive, uint8_t* buffer, unsigned count)
{
    unsigned got = 0;
    while (got < count) {
        const int read = unzReadCurrentFile(archive, buffer + got, count - got);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        got += static_cast<unsigned>(read);
    }
    return static_cast<int>(got);
}

// Copies the current entry, opened raw, into the stream. With encryption,
// the 12-byte header's last byte must be the check byte (the CRC's high byte,
// or the time's when sizes and CRC follow the data); a wrong password fails
// there 255 times in 256, and otherwise at the data or its CRC.
int CopyEntry(unzFile archive, const unz_file_info64& info, CZipCrypto* crypto, Stream* stream,
              uint64_t* budget)
{
    constexpr unsigned kHeaderSize = 12;
    const int badData = crypto != nullptr ? kResultPassword : kResultTransferFailed;
    uint8_t input[kPieceSize];
    if (crypto != nullptr) {
        if (ReadRaw(archive, input, kHeaderSize) != static_cast<int>(kHeaderSize))
            return kResultTransferFailed;
        crypto->Decrypt(input, kHeaderSize);
        const uint8_t check = (info.flag & kDataDescriptorFlag) ? static_cast<uint8_t>(info.dosDate >> 8)
                                                                : static_cast<uint8_t>(info.crc >> 24);
        if (input[kHeaderSize - 1] != check)
            return kResultPassword;
    }
    const bool deflated = info.compression_method == Z_DEFLATED;
    CInflater inflater;
    if (deflated && !inflater.Init())
        return kResultUnavailable;
    z_stream& z = inflater.Stream();
    CEntryOutput output(stream, budget, info.uncompressed_size, badData);
    uint8_t produced[kPieceSize];
    bool ended = false;
    while (!ended) {
        const int read = unzReadCurrentFile(archive, input, kPieceSize);
        if (read < 0)
            return kResultTransferFailed;
        if (read == 0)
            break;
        if (crypto != nullptr)
            crypto->Decrypt(input, static_cast<size_t>(read));
        if (!deflated) {
            const int result = output.Put(input, static_cast<uint32_t>(read));
            if (result != kResultOk)
                return result;
            continue;
        }
        z.next_in = input;
        z.avail_in = static_cast<uInt>(read);
        do {
            z.next_out = produced;
            z.avail_out = kPieceSize;
            const int inflated = inflate(&z, Z_NO_FLUSH);
            if (inflated != Z_OK && inflated != Z_STREAM_END && inflated != Z_BUF_ERROR)
                return badData;
            const uint32_t count = kPieceSize - z.avail_out;
            if (count > 0) {
                const int result = output.Put(produced, count);
                if (result != kResultOk)
                    return result;
            }
            // Anything after the end of the deflate data is ignored.
            ended = inflated == Z_STREAM_END;
            if (ended || inflated == Z_BUF_ERROR)
                break;
        } while (z.avail_out == 0);
    }
    // Deflate data that stops before its end marker was cut short.
    if ((deflated && !ended) || !output.Matches(info))
        return badData;
    return kResultOk;
}

} // namespace

CUnzip::~CUnzip()
{
    Close();
}

int CUnzip::Open(const wchar_t* path)
{
    if (IsEmptyText(path))
        return kResultFail;
    Close();
    zlib_filefunc64_def functions;
    CArchiveReader::Fill(functions);
    m_archive = unzOpen2_64(path, &functions);
    m_atEnd = false;
    return m_archive != nullptr ? kResultOk : kResultCannotOpen;
}

int CUnzip::OpenStream(Stream* stream)
{
    if (stream == nullptr)
        return kResultFail;
    Close();
    zlib_filefunc64_def functions;
    // The reader's buffering goes on top: minizip's many small reads of the
    // directory would otherwise each become a call on the stream.
    CArchiveReader::Fill(functions, &CStreamFiles::Get());
    m_archive = unzOpen2_64(stream, &functions);
    m_atEnd = false;
    return m_archive != nullptr ? kResultOk : kResultCannotOpen;
}

int CUnzip::Close()
{
    if (m_archive != nullptr) {
        unzClose(Handle(m_archive));
        m_archive = nullptr;
    }
    return kResultOk;
}

int CUnzip::GetEntryCount()
{
    unz_global_info64 info;
    if (m_archive == nullptr || unzGetGlobalInfo64(Handle(m_archive), &info) != UNZ_OK ||
        info.number_entry > static_cast<ZPOS64_T>(INT_MAX))
        return kResultFail;
    return static_cast<int>(info.number_entry);
}

bool CUnzip::HasCurrentEntry()
{
    unz64_file_pos position;
    return m_archive != nullptr && !m_atEnd && unzGetFilePos64(Handle(m_archive), &position) == UNZ_OK;
}

int CUnzip::GoToFirst()
{
    m_atEnd = false;
    return unzGoToFirstFile(Handle(m_archive));
}

int CUnzip::GoToNext()
{
    if (m_atEnd)
        return UNZ_END_OF_LIST_OF_FILE;
    const int result = unzGoToNextFile(Handle(m_archive));
    // minizip stays on the last entry when the count says there is no next
    // one; it must not be reported or extracted again.
    m_atEnd = result != UNZ_OK;
    return result;
}

int CUnzip::ReadCurrentName(CString& name, bool* encrypted, FILETIME* time)
{
    unz_file_info64 info;
    std::vector<char> rawName;
    std::vector<uint8_t> extra;
    if (!HasCurrentEntry() || !ReadEntryRecord(Handle(m_archive), info, rawName, extra))
        return kResultUnavailable;
    name = DecodeEntryName(info, rawName, extra);
    if (encrypted != nullptr)
        *encrypted = (info.flag & kEncryptedFlag) != 0;
    if (time != nullptr)
        *time = DosTimeToUtc(info.dosDate);
    return kResultOk;
}

int CUnzip::ReadCurrentEntry(CUnzipEntry& entry)
{
    unz_file_info64 info;
    std::vector<char> rawName;
    std::vector<uint8_t> extra;
    if (!HasCurrentEntry() || !ReadEntryRecord(Handle(m_archive), info, rawName, extra))
        return kResultUnavailable;
    entry.name = DecodeEntryName(info, rawName, extra);
    entry.compressedSize = info.compressed_size;
    entry.size = info.uncompressed_size;
    entry.time = DosTimeToUtc(info.dosDate);
    entry.encrypted = (info.flag & kEncryptedFlag) != 0;
    const size_t length = entry.name.GetLength();
    entry.folder = length > 0 && IsSeparator(entry.name[length - 1]);
    unz64_file_pos position;
    if (unzGetFilePos64(Handle(m_archive), &position) != UNZ_OK)
        return kResultUnavailable;
    entry.directoryOffset = position.pos_in_zip_directory;
    entry.directoryIndex = position.num_of_file;
    return kResultOk;
}

int CUnzip::GoToEntry(const CUnzipEntry& entry)
{
    if (m_archive == nullptr)
        return kResultFail;
    unzFile archive = Handle(m_archive);
    unz64_file_pos previous;
    const bool hadCurrent = HasCurrentEntry() && unzGetFilePos64(archive, &previous) == UNZ_OK;
    unz64_file_pos position;
    position.pos_in_zip_directory = entry.directoryOffset;
    position.num_of_file = entry.directoryIndex;
    if (unzGoToFilePos64(archive, &position) == UNZ_OK) {
        m_atEnd = false;
        // minizip reads whatever record stands there; only the exact name
        // makes it the entry that was listed.
        CString name;
        if (ReadCurrentName(name, nullptr, nullptr) == kResultOk && name == entry.name)
            return kResultOk;
    }
    if (hadCurrent && unzGoToFilePos64(archive, &previous) == UNZ_OK)
        m_atEnd = false;
    else
        m_atEnd = true;
    return kResultNotFound;
}

int CUnzip::GetCurrentEntry(CUnzipEntry* entry)
{
    if (m_archive == nullptr || entry == nullptr)
        return kResultFail;
    return ReadCurrentEntry(*entry);
}

int CUnzip::GoToFirstEntry()
{
    if (m_archive == nullptr)
        return kResultFail;
    return GoToFirst() == UNZ_OK ? kResultOk : kResultUnavailable;
}

int CUnzip::ListEntries(std::vector<CUnzipEntry>& entries)
{
    entries.clear();
    if (m_archive == nullptr)
        return kResultFail;
    unz_global_info64 global;
    if (unzGetGlobalInfo64(Handle(m_archive), &global) != UNZ_OK)
        return kResultUnavailable;
    int walk = GoToFirst();
    // As in CheckAllEntries: only an end record that counts no entries makes
    // a missing first record an empty archive.
    if (walk != UNZ_OK)
        return global.number_entry == 0 ? kResultOk : kResultUnavailable;
    int result = kResultOk;
    for (; walk == UNZ_OK; walk = GoToNext()) {
        CUnzipEntry entry;
        result = ReadCurrentEntry(entry);
        if (result != kResultOk)
            break;
        entries.push_back(std::move(entry));
    }
    if (result == kResultOk && walk != UNZ_END_OF_LIST_OF_FILE)
        result = kResultUnavailable;
    GoToFirst();
    return result;
}

int CUnzip::GetCurrentEntryInfo(CString* name, FILETIME* time, bool* encrypted)
{
    if (m_archive == nullptr)
        return kResultFail;
    CString decoded;
    FILETIME entryTime;
    bool entryEncrypted = false;
    const int result = ReadCurrentName(decoded, &entryEncrypted, &entryTime);
    if (result != kResultOk)
        return result;
    CutName(decoded, kMaxReportedNameLength);
    if (name != nullptr)
        *name = std::move(decoded);
    if (time != nullptr)
        *time = entryTime;
    if (encrypted != nullptr)
        *encrypted = entryEncrypted;
    return kResultOk;
}

int CUnzip::GoToNextEntry()
{
    if (m_archive == nullptr)
        return kResultFail;
    return GoToNext() == UNZ_OK ? kResultOk : kResultUnavailable;
}

int CUnzip::ExtractFile(const wchar_t* name, const wchar_t* password, Stream* stream)
{
    if (m_archive == nullptr || IsEmptyText(name))
        return kResultFail;
    unzFile archive = Handle(m_archive);
    unz64_file_pos previous;
    const bool hadCurrent = HasCurrentEntry() && unzGetFilePos64(archive, &previous) == UNZ_OK;
    // Whole names are compared: a name cut to a buffer could match a longer
    // entry that merely starts the same way.
    for (int walk = GoToFirst(); walk == UNZ_OK; walk = GoToNext()) {
        CString entryName;
        if (ReadCurrentName(entryName, nullptr, nullptr) != kResultOk)
            break;
        if (_wcsicmp(entryName, name) == 0)
            return ExtractCurrent(password, stream);
    }
    if (hadCurrent && unzGoToFilePos64(archive, &previous) == UNZ_OK)
        m_atEnd = false;
    else
        m_atEnd = true;
    return kResultNotFound;
}

int CUnzip::ExtractCurrent(const wchar_t* password, Stream* stream)
{
    uint64_t budget = m_expandedSizeLimit;
    return ExtractCurrentCounted(password, stream, &budget);
}

int CUnzip::ExtractCurrentCounted(const wchar_t* password, Stream* stream, uint64_t* budget)
{
    if (m_archive == nullptr || stream == nullptr)
        return kResultFail;
    CString name;
    bool encrypted = false;
    if (ReadCurrentName(name, &encrypted, nullptr) != kResultOk)
        return kResultUnavailable;
    if (!encrypted)
        return ExtractCurrentWithPasswordCounted(stream, nullptr, budget);
    if (IsEmptyText(password))
        return kResultFail;
    CAnsiPassword ansi(password);
    if (ansi.Get() == nullptr)
        return kResultFail;
    return ExtractCurrentWithPasswordCounted(stream, ansi.Get(), budget);
}

int CUnzip::ExtractCurrentWithPassword(Stream* stream, const char* password)
{
    if (m_archive == nullptr || stream == nullptr)
        return kResultFail;
    uint64_t budget = m_expandedSizeLimit;
    return ExtractCurrentWithPasswordCounted(stream, password, &budget);
}

int CUnzip::ExtractCurrentWithPasswordCounted(Stream* stream, const char* password, uint64_t* budget)
{
    unzFile archive = Handle(m_archive);
    unz_file_info64 info;
    if (!HasCurrentEntry() ||
        unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return kResultUnavailable;
    // minizip also lets bzip2 entries through, which this build cannot
    // expand.
    if (info.compression_method != kStored && info.compression_method != Z_DEFLATED)
        return kResultUnavailable;
    const bool encrypted = (info.flag & kEncryptedFlag) != 0;
    if (encrypted && password == nullptr)
        return kResultFail;
    // Raw: minizip hands out the entry's bytes as stored, and deciphering,
    // inflating and the checks happen in CopyEntry.
    if (unzOpenCurrentFile3(archive, nullptr, nullptr, 1, nullptr) != UNZ_OK) {
        unzCloseCurrentFile(archive);
        return kResultUnavailable;
    }
    int result;
    if (encrypted) {
        CZipCrypto crypto(password);
        result = CopyEntry(archive, info, &crypto, stream, budget);
    } else {
        result = CopyEntry(archive, info, nullptr, stream, budget);
    }
    unzCloseCurrentFile(archive);
    return result;
}

int CUnzip::MakeTargetPath(const CString& base, CString& path, bool* isFolder, bool* encrypted)
{
    CString name;
    const int result = ReadCurrentName(name, encrypted, nullptr);
    if (result != kResultOk)
        return result;
    if (!IsSafeEntryName(name))
        return kResultUnsafeName;
    CString relative(name);
    relative.Replace(L"/", L"\\");
    *isFolder = relative[relative.GetLength() - 1] == L'\\';
    if (*isFolder)
        RemoveTrailingSlash(relative);
    CString built(base);
    built += relative;
    // The system's own reading of the path must be exactly the one built,
    // and below the folder.
    CString full;
    if (!GetFullFolder(built, full))
        return kResultUnsafeName;
    RemoveTrailingSlash(full);
    if (!(full == built) || full.GetLength() <= base.GetLength() ||
        wcsncmp(full, base, base.GetLength()) != 0)
        return kResultUnsafeName;
    path = std::move(built);
    return kResultOk;
}

int CUnzip::ExtractCurrentTo(const wchar_t* folder, const wchar_t* password)
{
    if (m_archive == nullptr || IsEmptyText(folder))
        return kResultFail;
    CString base;
    if (!GetFullFolder(folder, base))
        return kResultCannotOpen;
    uint64_t budget = m_expandedSizeLimit;
    CString madeFolder;
    return ExtractCurrentToCounted(base, password, &budget, madeFolder);
}

int CUnzip::ExtractCurrentToCounted(const CString& base, const wchar_t* password, uint64_t* budget,
                                    CString& madeFolder)
{
    CString path;
    bool isFolder = false;
    bool encrypted = false;
    int result = MakeTargetPath(base, path, &isFolder, &encrypted);
    if (result != kResultOk)
        return result;
    if (isFolder)
        return CreateDirectoryTree(path) ? kResultOk : kResultCannotOpen;
    if (encrypted && IsEmptyText(password))
        return kResultFail;
    // Entries of one folder usually follow each other; asking the system
    // again for a folder just made costs a round trip per entry.
    CString parent;
    GetPathFolder(path, parent);
    if (!(parent == madeFolder)) {
        if (!CreateDirectoryTree(parent))
            return kResultCannotOpen;
        madeFolder = parent;
    }

    // A name nothing stands on yet is written in place: there is no file to
    // protect, and one that fails is deleted, so no partial or unchecked file
    // is left under the name. CREATE_NEW makes "nothing there" and "ours"
    // one step, so a file that appears meanwhile is never overwritten here.
    // It is not flushed: the flush only orders the data before the rename
    // that replaces a file, and a new file has no rename.
    CFileStream file;
    if (file.Open(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL)) {
        result = ExtractCurrentCounted(password, &file, budget);
        if (!file.Close() && result == kResultOk)
            result = kResultUnavailable;
        if (result != kResultOk)
            ::DeleteFileW(path);
        return result;
    }
    const DWORD error = ::GetLastError();
    file.Close();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
        return kResultCannotOpen;
    return ReplaceCurrentAt(path, password, budget);
}

int CUnzip::ReplaceCurrentAt(const CString& path, const wchar_t* password, uint64_t* budget)
{
    // The entry goes into a new file beside the target and replaces it only
    // once it has passed every check and reached the disk, so a damaged
    // entry, a wrong password, the size limit or a crash leaves the file
    // already there untouched.
    CFileStream file;
    CString temporary;
    bool created = false;
    for (int attempt = 0; attempt < kTemporaryNameTries && !created; ++attempt) {
        MakeTemporaryName(path, attempt, temporary);
        created = file.Open(temporary, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (!created) {
            const DWORD error = ::GetLastError();
            file.Close();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return kResultCannotOpen;
        }
    }
    if (!created)
        return kResultCannotOpen;
    int result = ExtractCurrentCounted(password, &file, budget);
    if (result == kResultOk && !file.Flush())
        result = kResultUnavailable;
    file.Close();
    if (result == kResultOk &&
        !::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = kResultCannotOpen;
    if (result != kResultOk)
        ::DeleteFileW(temporary);
    return result;
}

int CUnzip::CheckAllEntries(const CString& base, const wchar_t* password, bool* empty)
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(Handle(m_archive), &global) != UNZ_OK)
        return kResultUnavailable;
    int walk = GoToFirst();
    // The end record of an empty archive counts no entries and minizip finds
    // no first record; an archive that claims none but has records walks
    // until they run out and is refused as damaged below.
    *empty = walk != UNZ_OK && global.number_entry == 0;
    if (*empty)
        return kResultOk;
    for (; walk == UNZ_OK; walk = GoToNext()) {
        CString path;
        bool isFolder = false;
        bool encrypted = false;
        const int result = MakeTargetPath(base, path, &isFolder, &encrypted);
        if (result != kResultOk)
            return result;
        if (encrypted && !isFolder && IsEmptyText(password))
            return kResultFail;
    }
    return walk == UNZ_END_OF_LIST_OF_FILE ? kResultOk : kResultUnavailable;
}

int CUnzip::ExtractAllTo(const wchar_t* folder, const wchar_t* password)
{
    if (m_archive == nullptr || IsEmptyText(folder))
        return kResultFail;
    CString base;
    if (!GetFullFolder(folder, base))
        return kResultCannotOpen;

    // Every name and every password need first, so a bad entry stops the
    // whole archive before anything is written.
    bool empty = false;
    int result = CheckAllEntries(base, password, &empty);
    if (result == kResultOk && (!CreateDirectoryTree(base) || !FolderExists(base)))
        result = kResultCannotOpen;
    if (result == kResultOk && !empty) {
        uint64_t budget = m_expandedSizeLimit;
        // The folder is there now; GetPathFolder keeps the trailing "\" too.
        CString madeFolder(base);
        int walk = GoToFirst();
        for (; walk == UNZ_OK; walk = GoToNext()) {
            result = ExtractCurrentToCounted(base, password, &budget, madeFolder);
            if (result != kResultOk)
                break;
        }
        if (result == kResultOk && walk != UNZ_END_OF_LIST_OF_FILE)
            result = kResultUnavailable;
    }
    GoToFirst();
    return result;
}

bool CUnzip::IsSafeEntryName(const wchar_t* name)
{
    if (IsEmptyText(name))
        return false;
    size_t length = wcslen(name);
    if (IsSeparator(name[length - 1]))
        --length;
    if (length == 0)
        return false;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && !IsSeparator(name[i])) {
            const wchar_t ch = name[i];
            if (ch < 0x20 || wcschr(L"<>:\"|?*", ch) != nullptr)
                return false;
            continue;
        }
        if (!IsSafeComponent(name + start, i - start))
            return false;
        start = i + 1;
    }
    return true;
}
