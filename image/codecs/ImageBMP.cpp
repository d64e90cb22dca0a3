#include "base/core/Platform.h"

#include "image/codecs/ImageBMP.h"

#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// OS/2 2.x: the info header and 24 more bytes this reader has no use for.
constexpr uint32_t kOs2HeaderSize = 64;
constexpr uint32_t kMaskBytes = 12;
constexpr int kDefaultDpi = 96;

// Why a read gave up. A failed allocation, and a conversion stopped by the
// cancel flag, have codes of their own; the rest are unreadable files.
const char kNotBmp[] = "Not a BMP";
const char kBadInfo[] = "Error reading BMP info";
const char kNoMemory[] = "Can't allocate memory";
const char kUnsupportedCompression[] = "compression type not supported";
const char kUnknownCompression[] = "unknown compression";
const char kBadData[] = "bad bitmap data";
const char kConversionFailed[] = "error or cancelled";

struct DibHeader
{
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    bool core = false;
};

uint16_t Le16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const BYTE* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void PutLe32(BYTE* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}

bool ReadExact(Stream* stream, void* buffer, uint32_t count)
{
    return stream->Read(buffer, count) == count;
}

bool WriteExact(Stream* stream, const void* buffer, uint32_t count)
{
    return count == 0 || stream->Write(buffer, count) == count;
}

// count is at most 2^32 × 4, so it always fits the signed offset.
bool Skip(Stream* stream, uint64_t count)
{
    return count == 0 || stream->Seek(static_cast<int64_t>(count), 1, nullptr);
}

// floor(ppm × 254 / 10000 + 0.5); a result below 1 makes the setters use 96.
int DpiFromPixelsPerMetre(int32_t ppm)
{
    const int64_t dpi = (static_cast<int64_t>(ppm) * 254 + 5000) / 10000;
    return dpi > INT_MAX ? INT_MAX : static_cast<int>(dpi);
}

// PixelsPerMetre of the image model: floor(dpi × 10000 / 254 + 0.5).
LONG PixelsPerMetreFromDpi(int dpi)
{
    const int64_t ppm = (static_cast<int64_t>(dpi) * 10000 + 127) / 254;
    return ppm > LONG_MAX ? LONG_MAX : static_cast<LONG>(ppm);
}

const char* ReadHeader(Stream* stream, DibHeader& header)
{
    BYTE raw[kInfoHeaderSize] = {};
    if (!ReadExact(stream, raw, 4))
        return kBadInfo;
    header.size = Le32(raw);
    // Only the 12 bytes of a core header are read: asking for the 40 of an info
    // header would refuse the small OS/2 bitmaps whose whole DIB is shorter.
    if (header.size == kCoreHeaderSize) {
        if (!ReadExact(stream, raw + 4, kCoreHeaderSize - 4))
            return kBadInfo;
        header.core = true;
        header.width = Le16(raw + 4);
        header.height = Le16(raw + 6);
        header.planes = Le16(raw + 8);
        header.bitCount = Le16(raw + 10);
    } else {
        if (header.size < kInfoHeaderSize || !ReadExact(stream, raw + 4, kInfoHeaderSize - 4))
            return kBadInfo;
        header.width = static_cast<int32_t>(Le32(raw + 4));
        header.height = static_cast<int32_t>(Le32(raw + 8));
        header.planes = Le16(raw + 12);
        header.bitCount = Le16(raw + 14);
        header.compression = Le32(raw + 16);
        header.imageSize = Le32(raw + 20);
        header.xPelsPerMeter = static_cast<int32_t>(Le32(raw + 24));
        header.yPelsPerMeter = static_cast<int32_t>(Le32(raw + 28));
        header.colorsUsed = Le32(raw + 32);

        if (header.size == kOs2HeaderSize) {
            if (!Skip(stream, kOs2HeaderSize - kInfoHeaderSize))
                return kBadInfo;
        } else if (header.size > kInfoHeaderSize) {
            // v4 and v5 headers keep their bit-field masks inside the header,
            // where the mask reader below would not find them, so only the
            // plain uncompressed layout with a consistent size is taken. The
            // size is compared with the height as stored, so a top-down
            // (negative) height never matches and such headers are refused.
            const int64_t stride = (static_cast<int64_t>(header.bitCount) * header.width + 31) / 32 * 4;
            const int64_t expected = stride * header.height;
            if (static_cast<int64_t>(header.imageSize) != expected || header.planes != 1 ||
                header.compression != BI_RGB || header.colorsUsed != 0)
                return kBadInfo;
            if (!Skip(stream, header.size - kInfoHeaderSize))
                return kBadInfo;
        }
    }
    if (header.colorsUsed == 0 && header.bitCount <= 8)
        header.colorsUsed = 1u << header.bitCount;
    return nullptr;
}

// Fills the palette of a 1-, 4- or 8-bit image. Entries the file lacks stay
// black (the palette was zeroed by Create).
const char* ReadPalette(CImage& image, Stream* stream, const DibHeader& header, uint32_t pixelOffset)
{
    const uint32_t entrySize = header.core ? 3 : 4;
    // The palette holds 2, 16 or 256 entries whatever the header claims; the
    // file's extra entries are never stored.
    const uint32_t count = std::min(header.colorsUsed, image.GetPaletteCount());
    BYTE table[256 * 4] = {};
    stream->Read(table, count * entrySize);

    RGBQUAD* palette = image.GetPalette();
    for (uint32_t i = 0; i < count; ++i) {
        const BYTE* entry = table + i * entrySize;
        palette[i].rgbBlue = entry[0];
        palette[i].rgbGreen = entry[1];
        palette[i].rgbRed = entry[2];
        palette[i].rgbReserved = 0;
    }

    // A bare DIB has no pixel offset: its rows follow the whole table.
    if (pixelOffset == 0 && !Skip(stream, static_cast<uint64_t>(header.colorsUsed - count) * entrySize))
        return kBadInfo;
    return nullptr;
}

bool MoveToPixels(Stream* stream, const DibHeader& header, uint32_t start, uint32_t pixelOffset)
{
    if (pixelOffset != 0)
        return stream->Seek(static_cast<int64_t>(start) + pixelOffset, 0, nullptr);
    // Without a file header nothing says where the rows start. A 16-, 24- or
    // 32-bit DIB may still carry a colour table (a hint for palette devices)
    // after its header or masks; the rows follow it.
    if (header.bitCount > 8)
        return Skip(stream, static_cast<uint64_t>(header.colorsUsed) * 4);
    return true;
}

// Red, green, blue. A short read leaves the missing masks 0 (black channels);
// the rows behind them are missing too.
void ReadMasks(Stream* stream, uint32_t masks[3])
{
    BYTE raw[kMaskBytes] = {};
    stream->Read(raw, kMaskBytes);
    for (int i = 0; i < 3; ++i)
        masks[i] = Le32(raw + 4 * i);
}

// Rows count up from the bottom row, columns are bytes. Writes stay inside
// the row they address, and rows outside the image are dropped: positions
// come from the file and may point anywhere after a delta or too many line
// ends. An encoded run that leaves its row ends the decode; an absolute run
// keeps reading its bytes so the stream stays in step.
void DecodeRle8(CImage& image, Stream* stream)
{
    const uint64_t stride = image.GetStride();
    const uint64_t height = static_cast<uint32_t>(image.GetHeight());
    uint64_t x = 0;
    uint64_t y = 0;
    for (;;) {
        uint8_t count;
        uint8_t value;
        if (!stream->ReadByte(&count) || !stream->ReadByte(&value))
            return;
        BYTE* row = y < height ? image.GetRow(static_cast<int>(y)) : nullptr;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i, ++x) {
                if (x >= stride)
                    return;
                if (row)
                    row[x] = value;
            }
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return;
        case 2: {
            uint8_t dx;
            uint8_t dy;
            if (!stream->ReadByte(&dx) || !stream->ReadByte(&dy))
                return;
            x += dx;
            y += dy;
            break;
        }
        default: {
            BYTE run[256];
            // Runs are padded to a whole number of 16-bit words. A file that
            // ends inside the run still gives the bytes it has.
            const uint32_t length = value + (value & 1u);
            const uint32_t got = stream->Read(run, length);
            for (uint32_t i = 0; i < std::min<uint32_t>(value, got); ++i, ++x) {
                if (row && x < stride)
                    row[x] = run[i];
            }
            if (got < length)
                return;
            break;
        }
        }
    }
}

// As RLE8 with 4-bit pixels, the even pixel in the high nibble. Positions are
// kept in pixels so that an odd delta lands on the right nibble. Writes
// outside the row or the image are dropped and decoding goes on.
void DecodeRle4(CImage& image, Stream* stream)
{
    const uint64_t stride = image.GetStride();
    const uint64_t height = static_cast<uint32_t>(image.GetHeight());
    uint64_t x = 0;
    uint64_t y = 0;
    const auto put = [&](BYTE* row, uint8_t nibble) {
        const uint64_t offset = x / 2;
        if (row && offset < stride) {
            // The high nibble comes first in a row, so writing it may clear
            // the low one; the low one keeps the high one.
            if ((x & 1) == 0)
                row[offset] = static_cast<BYTE>(nibble << 4);
            else
                row[offset] = static_cast<BYTE>((row[offset] & 0xF0) | nibble);
        }
        ++x;
    };
    for (;;) {
        uint8_t count;
        uint8_t value;
        if (!stream->ReadByte(&count) || !stream->ReadByte(&value))
            return;
        BYTE* row = y < height ? image.GetRow(static_cast<int>(y)) : nullptr;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i)
                put(row, (i & 1) ? (value & 0x0F) : (value >> 4));
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return;
        case 2: {
            uint8_t dx;
            uint8_t dy;
            if (!stream->ReadByte(&dx) || !stream->ReadByte(&dy))
                return;
            x += dx;
            y += dy;
            break;
        }
        default: {
            BYTE run[256];
            // Two pixels per byte, and the run fills whole 16-bit words.
            const uint32_t dataBytes = (value + 1u) / 2;
            const uint32_t length = dataBytes + (((value + 1u) & 2) ? 1 : 0);
            const uint32_t got = stream->Read(run, length);
            for (uint32_t i = 0; i < value && i / 2 < got; ++i)
                put(row, (i & 1) ? (run[i / 2] & 0x0F) : (run[i / 2] >> 4));
            if (got < length)
                return;
            break;
        }
        }
    }
}

const char* ReadPixels(CImage& image, Stream* stream, const DibHeader& header, uint32_t start,
                       uint32_t pixelOffset, bool keepAlpha32)
{
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    BYTE* bits = image.GetBits();
    const uint32_t imageSize = image.GetImageSize();

    switch (header.bitCount) {
    case 1:
    case 4:
    case 8:
        if (header.compression != BI_RGB && header.compression != BI_RLE8 && header.compression != BI_RLE4)
            return kUnsupportedCompression;
        if (!MoveToPixels(stream, header, start, pixelOffset))
            return kBadData;
        if (header.compression == BI_RLE8)
            DecodeRle8(image, stream);
        else if (header.compression == BI_RLE4)
            DecodeRle4(image, stream);
        else
            stream->Read(bits, imageSize);
        return nullptr;

    case 16: {
        uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
        if (header.compression == BI_BITFIELDS)
            ReadMasks(stream, masks);
        if (!MoveToPixels(stream, header, start, pixelOffset))
            return kBadData;
        // The 16-bit rows go to the start of the 24-bit pixel area, which is
        // never smaller, and are widened there in place.
        const uint64_t rows = static_cast<uint64_t>((width + 1ull) / 2) * 4 * height;
        stream->Read(bits, static_cast<uint32_t>(std::min<uint64_t>(rows, imageSize)));
        if (!image.ConvertBitFieldsTo24(bits, masks[0], masks[1], masks[2], 16))
            return kConversionFailed;
        return nullptr;
    }

    case 24:
        if (header.compression != BI_RGB)
            return kUnknownCompression;
        if (!MoveToPixels(stream, header, start, pixelOffset))
            return kBadData;
        if (!ReadExact(stream, bits, imageSize))
            return kBadData;
        return nullptr;

    case 32: {
        uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
        if (header.compression == BI_BITFIELDS)
            ReadMasks(stream, masks);
        else if (header.compression != BI_RGB)
            return kUnknownCompression;
        if (!MoveToPixels(stream, header, start, pixelOffset))
            return kBadData;
        if (keepAlpha32)
            return ReadExact(stream, bits, imageSize) ? nullptr : kBadData;

        // The caller checked that this size fits before the image was made.
        const uint64_t size = static_cast<uint64_t>(width) * height * 4;
        // Zeroed, so the pixels of a short file come out black rather than as
        // whatever the heap held.
        BYTE* source = static_cast<BYTE*>(std::calloc(1, static_cast<size_t>(size)));
        if (!source)
            return kNoMemory;
        stream->Read(source, static_cast<uint32_t>(size));
        const bool converted = image.ConvertBitFieldsTo24(source, masks[0], masks[1], masks[2], 32);
        std::free(source);
        return converted ? nullptr : kConversionFailed;
    }

    default:
        return nullptr;
    }
}

const char* ReadBitmap(CImage& image, Stream* stream, uint32_t flags, bool keepAlpha)
{
    const uint32_t start = stream->GetPosition();
    BYTE fileHeader[kFileHeaderSize];
    if (!ReadExact(stream, fileHeader, kFileHeaderSize))
        return kNotBmp;
    uint32_t pixelOffset = 0;
    if (fileHeader[0] == 'B' && fileHeader[1] == 'M')
        pixelOffset = Le32(fileHeader + 10);
    else if (!stream->Seek(start, 0, nullptr))
        return kNotBmp;

    DibHeader header;
    if (const char* error = ReadHeader(stream, header))
        return error;

    const bool topDown = header.height < 0;
    // In 64 bits: the negation of INT_MIN does not fit 32.
    const int64_t height = topDown ? -static_cast<int64_t>(header.height) : header.height;
    image.SetDeclaredWidth(header.width);
    image.SetDeclaredHeight(static_cast<int>(std::min<int64_t>(height, INT_MAX)));
    const bool hasResolution = header.xPelsPerMeter > 0 && header.yPelsPerMeter > 0;
    image.SetXDpi(hasResolution ? DpiFromPixelsPerMetre(header.xPelsPerMeter) : kDefaultDpi);
    image.SetYDpi(hasResolution ? DpiFromPixelsPerMetre(header.yPelsPerMeter) : kDefaultDpi);
    if (flags & kDecodeHeaderOnly)
        return nullptr;

    // Everything is sized before anything is allocated. Create refuses zero,
    // negative (seen as huge unsigned) and oversized geometry on its own.
    const bool keepAlpha32 = header.bitCount == 32 && keepAlpha && header.compression == BI_RGB;
    const uint32_t bits = header.bitCount == 32 && !keepAlpha32 ? 24 : header.bitCount;
    if (header.width < 0 || height > INT_MAX)
        return kNoMemory;
    if (header.bitCount == 32 && !keepAlpha32 &&
        static_cast<uint64_t>(header.width) * static_cast<uint64_t>(height) * 4 > UINT32_MAX)
        return kNoMemory;
    // Zeroed: a truncated or corrupt file leaves rows undecoded, and those must
    // not show whatever the heap held before.
    if (!image.Create(static_cast<uint32_t>(header.width), static_cast<uint32_t>(height), bits, false, true))
        return kNoMemory;

    if (image.HasPalette()) {
        if (const char* error = ReadPalette(image, stream, header, pixelOffset))
            return error;
    }

    if (const char* error = ReadPixels(image, stream, header, start, pixelOffset, keepAlpha32))
        return error;

    if (topDown && !image.FlipVertical())
        return kNoMemory;
    image.ValidateTransparentIndex();
    return nullptr;
}

// The 14-byte file header and the image's own 40-byte header, then its
// palette and rows straight from the DIB block. The header is built here
// rather than refreshed in the block, so writing never touches the image.
bool WriteImage(Stream* stream, const CImage& image)
{
    const uint32_t paletteBytes = image.GetPaletteSize();
    const uint64_t fileSize = static_cast<uint64_t>(kFileHeaderSize) + image.GetDibSize();
    if (fileSize > UINT32_MAX)
        return false;

    BYTE fileHeader[kFileHeaderSize] = {'B', 'M'};
    PutLe32(fileHeader + 2, static_cast<uint32_t>(fileSize));
    PutLe32(fileHeader + 10, kFileHeaderSize + kInfoHeaderSize + paletteBytes);

    BITMAPINFOHEADER header = {};
    header.biSize = kInfoHeaderSize;
    header.biWidth = image.GetWidth();
    header.biHeight = image.GetHeight();
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(image.GetBitCount());
    header.biCompression = BI_RGB;
    header.biSizeImage = image.GetImageSize();
    header.biXPelsPerMeter = PixelsPerMetreFromDpi(image.GetXDpi());
    header.biYPelsPerMeter = PixelsPerMetreFromDpi(image.GetYDpi());
    header.biClrUsed = image.GetPaletteCount();
    header.biClrImportant = image.GetImportantColors();

    const BYTE* body = reinterpret_cast<const BYTE*>(image.GetDib()) + kInfoHeaderSize;
    return WriteExact(stream, fileHeader, kFileHeaderSize) && WriteExact(stream, &header, kInfoHeaderSize) &&
           WriteExact(stream, body, paletteBytes + image.GetImageSize()) && stream->Flush();
}

} // namespace

int CImageBMP::Decode(Stream* stream, uint32_t flags)
{
    return Read(stream, flags, false);
}

int CImageBMP::Read(Stream* stream, uint32_t flags, bool keepAlpha)
{
    if (!stream)
        return kResultMissingArgument;
    const char* error = ReadBitmap(*this, stream, flags, keepAlpha);
    if (!error)
        return kResultOk;
    if (error == kConversionFailed && IsCancelled())
        return kResultCancelled;
    return std::strncmp(error, kNoMemory, sizeof kNoMemory - 1) == 0 ? kResultOutOfMemory : kResultUnreadable;
}

int CImageBMP::Encode(Stream* stream, bool keepAlpha, uint32_t background) const
{
    return Write(stream, keepAlpha, background) ? kResultOk : kResultFail;
}

bool CImageBMP::Write(Stream* stream, bool keepAlpha, uint32_t background) const
{
    if (!stream || !IsValid())
        return false;
    if (!HasTransparency() || (keepAlpha && IsAlpha()))
        return WriteImage(stream, *this);

    // The conversions work on a copy: a writer never changes the image.
    CImage copy(*this, true, true);
    if (!copy.IsValid())
        return false;
    // Without alpha, the transparent entry takes the background colour or the
    // alpha is composited onto it; with alpha, a transparent index becomes a
    // 32-bit image with alpha 0 there.
    const bool converted = keepAlpha ? copy.EnsureNoPalette() : copy.RemoveTransparency(background);
    return converted && WriteImage(stream, copy);
}
