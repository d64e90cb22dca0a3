#pragma once

#include "base/core/Platform.h"

#include "base/files/File.h"

#include <cstddef>
#include <cstdint>

// A file that knows the text encoding of its contents. Open recognises the
// byte-order mark of an existing file (a file without one is ANSI, whatever
// the caller asked for) and writes the mark of the requested encoding into an
// empty file opened for writing. The encoding is fixed while the file is open.
//
// A file opened for writing without read access is opened with read access
// too when it may already hold text (OPEN_EXISTING, OPEN_ALWAYS), so that its
// mark is read and what is written, appended or not, stays in its encoding.
// When the system refuses the read access and the file holds bytes, Open
// fails with the system's error (a sharing violation, say) instead of taking
// the file for ANSI.
//
// Writes never change the text silently: text that the file's encoding
// cannot hold as it is (a lone surrogate in UTF-8; in ANSI, a character the
// code page lacks) is refused with ERROR_NO_UNICODE_TRANSLATION and nothing
// is written. UTF-16 holds any code units.
//
// Whole-file reads are limited to what a 32-bit size describes: a file of
// 4 GiB or more is refused instead of being read as its size modulo 4 GiB.
class CTextFile : public CFile
{
public:
    static constexpr uint32_t kEncodingAnsi = 0;
    static constexpr uint32_t kEncodingUtf16LE = 1; // FF FE
    static constexpr uint32_t kEncodingUtf16BE = 2; // FE FF
    static constexpr uint32_t kEncodingUtf8 = 3;    // EF BB BF

    CTextFile() = default;
    ~CTextFile() override = default;

    // CFile::Open, then the byte-order mark is read or written. False, with
    // nothing opened or created, for an encoding other than the four above;
    // false (and closed again) when the mark cannot be written, or cannot be
    // read from a file that holds bytes (see above).
    bool Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
              DWORD flagsAndAttributes, uint32_t encoding);

    uint32_t GetEncoding() const { return m_encoding; }

    // The whole text after the byte-order mark, decoded by the encoding. On
    // failure the string is left as it was.
    bool ReadText(CString& text);
    // The text in the file's encoding at the current position; no
    // terminator, byte-order mark or line break is added. A short write is a
    // failure, and so is text the encoding cannot hold
    // (ERROR_NO_UNICODE_TRANSLATION, nothing written).
    bool WriteString(const CString& text);

    // Places the file just after the byte-order mark of its encoding.
    bool SkipByteOrderMark();

    // Exchanges the two bytes of every complete pair; an odd last byte stays
    // where it is.
    static void SwapByteOrder(void* buffer, ptrdiff_t byteCount);

private:
    bool HandleByteOrderMark(DWORD access);

    uint32_t m_encoding = kEncodingAnsi;
};
