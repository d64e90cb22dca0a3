#include "base/core/Platform.h"

#include "image/codecs/ImageFormat.h"

#include "base/streams/Stream.h"
#include "base/text/String.h"

#include <cstddef>

namespace {

constexpr int kMaxSignature = 12;

// The signature of every format the program can recognise. A file is read
// one byte, then the rest of its candidate's signature in one read; a
// signature with a run of free bytes (the RIFF chunk size) is read in two,
// so that another RIFF form is refused after four bytes.
struct Signature
{
    int format;
    const wchar_t* extension;
    uint8_t bytes[kMaxSignature];
    uint8_t length;
    // bytes[anyFrom, anyFrom + anyCount) may hold any value.
    uint8_t anyFrom;
    uint8_t anyCount;
};

constexpr Signature kSignatures[] = {
    {kImageFormatBmp, L"bmp", {'B', 'M'}, 2, 0, 0},
    {kImageFormatJpeg, L"jpg", {0xFF, 0xD8, 0xFF}, 3, 0, 0},
    {kImageFormatGif, L"gif", {'G', 'I', 'F', '8'}, 4, 0, 0},
    {kImageFormatIco, L"ico", {0x00, 0x00, 0x01, 0x00}, 4, 0, 0},
    {kImageFormatCur, L"cur", {0x00, 0x00, 0x02, 0x00}, 4, 0, 0},
    {kImageFormatPng, L"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 8, 0, 0},
    // PCX has only its manufacturer byte.
    {kImageFormatPcx, L"pcx", {0x0A}, 1, 0, 0},
    {kImageFormatPsd, L"psd", {'8', 'B', 'P', 'S'}, 4, 0, 0},
    // The start magic of the layered format's container.
    {kImageFormatVqd, L"vqd", {'Q', 'O', 'Z', 'M'}, 4, 0, 0},
    {kImageFormatWebp, L"webp", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, 12, 4, 4},
};

constexpr size_t kSignatureCount = sizeof(kSignatures) / sizeof(kSignatures[0]);

// Where the first read after the lead byte ends.
constexpr int FirstPartEnd(const Signature& s)
{
    return s.anyCount != 0 ? s.anyFrom : s.length;
}

// Signatures that start with the same byte are told apart from the same
// reads, so they must be read in the same parts.
constexpr bool SharedLeadBytesReadAlike()
{
    for (size_t i = 0; i < kSignatureCount; ++i) {
        for (size_t j = i + 1; j < kSignatureCount; ++j) {
            const Signature& a = kSignatures[i];
            const Signature& b = kSignatures[j];
            if (a.bytes[0] == b.bytes[0] && (a.length != b.length || FirstPartEnd(a) != FirstPartEnd(b)))
                return false;
        }
    }
    return true;
}
static_assert(SharedLeadBytesReadAlike(), "signatures with one lead byte must have one layout");

constexpr bool FormatsAreTheirIndex()
{
    for (size_t i = 0; i < kSignatureCount; ++i) {
        if (kSignatures[i].format != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(FormatsAreTheirIndex(), "the table is ordered by format number");

bool Matches(const Signature& s, const uint8_t* read, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        const bool free = i >= s.anyFrom && i < s.anyFrom + s.anyCount;
        if (!free && s.bytes[i] != read[i])
            return false;
    }
    return true;
}

constexpr uint32_t kIconHeaderSize = 6;
constexpr uint32_t kIconEntrySize = 16;

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Four bytes are a weak signature for icons and cursors: an uncompressed
// true-colour TGA starts with 00 00 02 00 too. So the directory after them
// must fit the file: at least one entry, and every entry's data non-empty,
// after the directory and inside the file. The stream stands after the
// four signature bytes of a file that starts at start.
bool IconDirectoryFits(Stream* stream, uint32_t start)
{
    uint8_t countBytes[2];
    if (stream->Read(countBytes, 2) != 2)
        return false;
    const uint32_t count = countBytes[0] | (countBytes[1] << 8);
    const uint32_t size = stream->GetSize();
    if (count == 0 || size < start)
        return false;
    const uint64_t available = size - start;
    const uint64_t directoryEnd = kIconHeaderSize + static_cast<uint64_t>(count) * kIconEntrySize;
    if (directoryEnd > available)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[kIconEntrySize];
        if (stream->Read(entry, kIconEntrySize) != kIconEntrySize)
            return false;
        const uint64_t bytes = Le32(entry + 8);
        const uint64_t offset = Le32(entry + 12);
        if (bytes == 0 || offset < directoryEnd || offset + bytes > available)
            return false;
    }
    return true;
}

} // namespace

bool DetectImageFormat(Stream* stream, int* format)
{
    if (!stream)
        return false;
    const uint32_t start = stream->GetPosition();
    uint8_t read[kMaxSignature];
    if (stream->Read(read, 1) != 1)
        return false;

    bool alive[kSignatureCount] = {};
    const Signature* lead = nullptr;
    for (size_t i = 0; i < kSignatureCount; ++i) {
        alive[i] = kSignatures[i].bytes[0] == read[0];
        if (alive[i] && !lead)
            lead = &kSignatures[i];
    }
    if (!lead)
        return false;

    const int parts[2][2] = {{1, FirstPartEnd(*lead)}, {FirstPartEnd(*lead), lead->length}};
    for (const auto& part : parts) {
        const int begin = part[0];
        const int end = part[1];
        if (begin >= end)
            continue;
        const uint32_t count = static_cast<uint32_t>(end - begin);
        if (stream->Read(read + begin, count) != count)
            return false;
        bool any = false;
        for (size_t i = 0; i < kSignatureCount; ++i) {
            alive[i] = alive[i] && Matches(kSignatures[i], read, begin, end);
            any = any || alive[i];
        }
        if (!any)
            return false;
    }
    for (size_t i = 0; i < kSignatureCount; ++i) {
        if (alive[i]) {
            const int found = kSignatures[i].format;
            if ((found == kImageFormatIco || found == kImageFormatCur) && !IconDirectoryFits(stream, start))
                return false;
            if (format)
                *format = found;
            return true;
        }
    }
    return false;
}

bool GetImageExtension(Stream* stream, CString* extension)
{
    int format = -1;
    if (!DetectImageFormat(stream, &format))
        return false;
    if (extension)
        extension->Assign(GetImageFormatExtension(format));
    return true;
}

const wchar_t* GetImageFormatExtension(int format)
{
    if (format < 0 || static_cast<size_t>(format) >= kSignatureCount)
        return nullptr;
    return kSignatures[format].extension;
}
