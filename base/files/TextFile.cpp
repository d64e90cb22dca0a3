#include "base/core/Platform.h"

#include "base/files/TextFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

namespace {

const uint8_t kMarkUtf16LE[] = {0xFF, 0xFE};
const uint8_t kMarkUtf16BE[] = {0xFE, 0xFF};
const uint8_t kMarkUtf8[] = {0xEF, 0xBB, 0xBF};

DWORD MarkLength(uint32_t encoding)
{
    switch (encoding) {
    case CTextFile::kEncodingUtf16LE:
    case CTextFile::kEncodingUtf16BE:
        return 2;
    case CTextFile::kEncodingUtf8:
        return 3;
    default:
        return 0;
    }
}

const uint8_t* Mark(uint32_t encoding)
{
    switch (encoding) {
    case CTextFile::kEncodingUtf16LE:
        return kMarkUtf16LE;
    case CTextFile::kEncodingUtf16BE:
        return kMarkUtf16BE;
    case CTextFile::kEncodingUtf8:
        return kMarkUtf8;
    default:
        return nullptr;
    }
}

// Access rights that let a handle read or write the file's data.
constexpr DWORD kReadRights = GENERIC_READ | GENERIC_ALL | FILE_READ_DATA;
constexpr DWORD kWriteRights = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA;

// Whether an open with this disposition can find bytes already in the file.
bool KeepsContent(DWORD creationDisposition)
{
    return creationDisposition == OPEN_EXISTING || creationDisposition == OPEN_ALWAYS;
}

// Writes every byte or reports failure; WriteFile counts in 32 bits.
bool WriteAll(CFile& file, const void* buffer, size_t count)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    if (count == 0)
        return file.Write(bytes, 0, nullptr);
    while (count > 0) {
        DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!file.Write(bytes, chunk, &written) || written != chunk)
            return false;
        bytes += chunk;
        count -= chunk;
    }
    return true;
}

// 8-bit text in code page to a new string; count bytes, already cut at the
// first 0 byte.
bool DecodeMultiByte(UINT codePage, const char* bytes, size_t count, CString& text)
{
    if (count == 0) {
        text = CString();
        return true;
    }
    if (count > INT_MAX)
        return false;
    int units = ::MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), nullptr, 0);
    if (units <= 0)
        return false;
    wchar_t* wide = static_cast<wchar_t*>(malloc((static_cast<size_t>(units) + 1) * sizeof(wchar_t)));
    if (!wide)
        return false;
    int done = ::MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), wide, units);
    bool ok = done == units;
    if (ok) {
        wide[units] = 0;
        size_t length = wcsnlen(wide, static_cast<size_t>(units));
        text.Assign(wide, length);
        ok = text.GetLength() == length;
    }
    free(wide);
    return ok;
}

// The bytes of the text in code page; false, with ERROR_NO_UNICODE_TRANSLATION,
// when the code page cannot hold the text as it is: UTF-8 has no form for a
// lone surrogate, and an ANSI code page would put its default character or a
// best fit in place of what it lacks, so the file would read back as other
// text.
int ConvertStrictly(UINT codePage, const wchar_t* text, int length, char* buffer, int size)
{
    if (codePage == CP_ACP && ::GetACP() == CP_UTF8)
        codePage = CP_UTF8;
    if (codePage == CP_UTF8)
        return ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, buffer, size, nullptr,
                                     nullptr);
    BOOL usedDefault = FALSE;
    const int bytes = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text, length, buffer, size,
                                            nullptr, &usedDefault);
    if (bytes > 0 && usedDefault) {
        ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return bytes;
}

// The text up to its first NUL, converted to code page and written without a
// terminator. Text that the code page cannot hold is refused before anything
// is written (ERROR_NO_UNICODE_TRANSLATION).
bool WriteMultiByte(CFile& file, UINT codePage, const wchar_t* text, size_t length)
{
    if (length == 0)
        return WriteAll(file, "", 0);
    if (length > INT_MAX)
        return false;
    const int count = static_cast<int>(length);
    int bytes = ConvertStrictly(codePage, text, count, nullptr, 0);
    if (bytes <= 0)
        return false;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(bytes)));
    if (!buffer)
        return false;
    bool ok = ConvertStrictly(codePage, text, count, buffer, bytes) == bytes &&
              WriteAll(file, buffer, static_cast<size_t>(bytes));
    free(buffer);
    return ok;
}

} // namespace

bool CTextFile::Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
                     DWORD flagsAndAttributes, uint32_t encoding)
{
    if (encoding > kEncodingUtf8)
        return false;
    // A file that already holds text is written in the encoding its mark
    // names, so a handle that may write must also read the mark: without it
    // the file would be taken for ANSI and its mark overwritten.
    DWORD opened = access;
    DWORD readError = ERROR_SUCCESS;
    const bool writeOnly = (access & kWriteRights) != 0 && (access & kReadRights) == 0;
    if (writeOnly && KeepsContent(creationDisposition)) {
        if (CFile::Open(path, access | GENERIC_READ, shareMode, creationDisposition, flagsAndAttributes))
            opened = access | GENERIC_READ;
        else
            readError = ::GetLastError();
    }
    if (!IsOpen() && !CFile::Open(path, access, shareMode, creationDisposition, flagsAndAttributes))
        return false;
    // Read access was refused (another handle shares no reading, say): a
    // file that holds bytes has a mark that cannot be read.
    if (readError != ERROR_SUCCESS && GetLength() > 0) {
        Close();
        ::SetLastError(readError);
        return false;
    }
    m_encoding = encoding;
    if (!HandleByteOrderMark(opened)) {
        Close();
        return false;
    }
    return true;
}

bool CTextFile::HandleByteOrderMark(DWORD access)
{
    uint64_t size = GetLength();
    if (size > 0) {
        // Only a mark decides; unmarked text is taken as ANSI.
        m_encoding = kEncodingAnsi;
        if ((access & kReadRights) != 0 && size > 1) {
            uint8_t mark[3] = {};
            DWORD got = 0;
            if (Seek(0, FILE_BEGIN, nullptr) && Read(mark, size > 2 ? 3 : 2, &got) && got >= 2) {
                if (mark[0] == 0xFF && mark[1] == 0xFE)
                    m_encoding = kEncodingUtf16LE;
                else if (mark[0] == 0xFE && mark[1] == 0xFF)
                    m_encoding = kEncodingUtf16BE;
                else if (mark[0] == 0xEF && mark[1] == 0xBB && got == 3 && mark[2] == 0xBF)
                    m_encoding = kEncodingUtf8;
            }
        }
        return SkipByteOrderMark();
    }
    if ((access & kWriteRights) != 0 && MarkLength(m_encoding) > 0)
        return WriteAll(*this, Mark(m_encoding), MarkLength(m_encoding));
    return true;
}

bool CTextFile::SkipByteOrderMark()
{
    return Seek(MarkLength(m_encoding), FILE_BEGIN, nullptr);
}

void CTextFile::SwapByteOrder(void* buffer, ptrdiff_t byteCount)
{
    if (buffer == nullptr || byteCount < 2)
        return;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    for (ptrdiff_t i = 0; i + 1 < byteCount; i += 2) {
        uint8_t first = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = first;
    }
}

bool CTextFile::ReadText(CString& text)
{
    if (!IsOpen())
        return false;
    uint64_t length = GetLength();
    if (length == 0) {
        text = CString();
        return true;
    }
    if (length > UINT32_MAX)
        return false;
    DWORD size = static_cast<DWORD>(length);
    DWORD markLength = MarkLength(m_encoding);
    // A file cut shorter than its own mark holds no text; size - mark would
    // otherwise wrap to a 4 GiB read.
    if (size <= markLength) {
        text = CString();
        return true;
    }
    if (!SkipByteOrderMark())
        return false;

    DWORD count = size - markLength;
    // Room for a UTF-16 terminator after the bytes.
    uint8_t* bytes = static_cast<uint8_t*>(malloc(static_cast<size_t>(count) + sizeof(wchar_t)));
    if (!bytes)
        return false;
    DWORD got = 0;
    bool ok = Read(bytes, count, &got);
    if (ok) {
        bytes[got] = 0;
        bytes[got + 1] = 0;
        CString result;
        if (m_encoding == kEncodingUtf16LE || m_encoding == kEncodingUtf16BE) {
            size_t units = got / 2;
            if (m_encoding == kEncodingUtf16BE)
                SwapByteOrder(bytes, static_cast<ptrdiff_t>(units * 2));
            wchar_t* wide = reinterpret_cast<wchar_t*>(bytes);
            size_t textLength = wcsnlen(wide, units);
            result.Assign(wide, textLength);
            ok = result.GetLength() == textLength;
        } else {
            const char* narrow = reinterpret_cast<const char*>(bytes);
            ok = DecodeMultiByte(m_encoding == kEncodingUtf8 ? CP_UTF8 : CP_ACP, narrow, strnlen(narrow, got),
                                 result);
        }
        if (ok)
            text = std::move(result);
    }
    free(bytes);
    return ok;
}

bool CTextFile::WriteString(const CString& text)
{
    if (!IsOpen())
        return false;
    const wchar_t* units = text.GetText();
    switch (m_encoding) {
    case kEncodingUtf16LE:
        return WriteAll(*this, units, text.GetLength() * sizeof(wchar_t));
    case kEncodingUtf16BE: {
        size_t length = wcsnlen(units, text.GetLength());
        if (length == 0)
            return WriteAll(*this, units, 0);
        size_t bytes = length * sizeof(wchar_t);
        void* swapped = malloc(bytes);
        if (!swapped)
            return false;
        memcpy(swapped, units, bytes);
        SwapByteOrder(swapped, static_cast<ptrdiff_t>(bytes));
        bool ok = WriteAll(*this, swapped, bytes);
        free(swapped);
        return ok;
    }
    case kEncodingUtf8:
        return WriteMultiByte(*this, CP_UTF8, units, wcsnlen(units, text.GetLength()));
    default:
        return WriteMultiByte(*this, CP_ACP, units, wcsnlen(units, text.GetLength()));
    }
}
