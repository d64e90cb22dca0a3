#include "base/core/Platform.h"

#include "image/codecs/ImageBMP.h"

#include "base/core/Buffer.h"
#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "image/raster/BitField.h"
#include "base/core/Result.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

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
const char kTooShort[] = "file far too short for its picture";

// A picture this large is made for any file, as the GIF reader makes its
// screen. A larger one must come with the data to fill a fair part of it, so
// that a few hundred bytes cannot have a picture of gigabytes made, cleared
// and converted: uncompressed rows at least a sixteenth of what the header
// declares (a photo cut short still shows the rows it has), run-length data
// a byte for every kRlePixelsPerByte pixels.
constexpr uint64_t kFreePixels = uint64_t(1) << 24;
constexpr uint64_t kMinRowShare = 16;
// A byte pair paints at most 255 pixels. End-of-line and delta escapes can
// leave far more blank, up to the rest of a row or 255 rows for two or four
// bytes, so blank stretches are allowed for: 128 times what runs can paint.
constexpr uint64_t kRlePixelsPerByte = 255 / 2 * 128;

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

// held: the bytes the stream holds after the header, which the pixels cannot
// exceed. width and height are at most INT_MAX.
bool FileCanHoldPicture(const DibHeader& header, uint64_t width, uint64_t height, uint64_t held)
{
    const uint64_t pixels = width * height;
    if (pixels <= kFreePixels)
        return true;
    if (header.compression == BI_RLE8 || header.compression == BI_RLE4)
        return pixels / kRlePixelsPerByte <= held;
    // Bit counts the reader does not know still declare rows of that size.
    const uint64_t bitCount = std::max<uint64_t>(header.bitCount, 1);
    const uint64_t stride = (bitCount * width + 31) / 32 * 4;
    if (height > UINT64_MAX / stride)
        return false;
    return stride * height / kMinRowShare <= held;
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

// Bit-field rows of 2 or 4 bytes a pixel, each read into one row buffer and
// converted into the 24-bit image, so no second picture-sized block is
// needed. A row cut short by the end of the file keeps its whole pixels; the
// rows after it stay zero.
const char* ReadBitFieldRows(CImage& image, Stream* stream, const uint32_t masks[3], uint32_t pixelBytes)
{
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * pixelBytes + 3) / 4 * 4;
    if (rowBytes > UINT32_MAX)
        return kNoMemory;
    CBuffer row;
    if (!row.Allocate(static_cast<size_t>(rowBytes)))
        return kNoMemory;
    // 16-bit pixels have no bits above their low 16 for a mask to select.
    const uint32_t used = pixelBytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    const BitField red(masks[0] & used);
    const BitField green(masks[1] & used);
    const BitField blue(masks[2] & used);
    for (uint32_t y = 0; y < height; ++y) {
        if (image.IsCancelled())
            return kConversionFailed;
        const uint32_t got = stream->Read(row.Get(), static_cast<uint32_t>(rowBytes));
        const uint32_t pixels = std::min(width, got / pixelBytes);
        const BYTE* in = row.Get();
        BYTE* out = image.GetRow(static_cast<int>(y));
        for (uint32_t x = 0; x < pixels; ++x, in += pixelBytes, out += 3) {
            const uint32_t pixel = pixelBytes == 2 ? Le16(in) : Le32(in);
            out[0] = blue.Extract(pixel);
            out[1] = green.Extract(pixel);
            out[2] = red.Extract(pixel);
        }
        if (got < rowBytes)
            break;
    }
    return nullptr;
}

// RLE8 and RLE4 share their escapes and differ only in how a run's bytes
// become pixels: one pixel a byte, or two, the high nibble first. Positions
// are in pixels, so that an odd delta lands on the right nibble, and rows
// count up from the bottom row. Writes stay inside the row they address and
// rows outside the image are dropped: positions come from the file and may
// point anywhere after a delta or too many line ends. An absolute run keeps
// reading its bytes so the stream stays in step. Every step reads at least
// two bytes and paints at most 255 pixels, so the work is bounded by the
// file.
void DecodeRle(CImage& image, Stream* stream, bool nibbles)
{
    const uint64_t stride = image.GetStride();
    const uint64_t height = static_cast<uint32_t>(image.GetHeight());
    uint64_t x = 0;
    uint64_t y = 0;
    // Writes one pixel at x and moves on; false when x was past the row.
    const auto put = [&](BYTE* row, uint8_t pixel) {
        const uint64_t offset = nibbles ? x / 2 : x;
        const bool inside = offset < stride;
        if (row && inside) {
            // The high nibble comes first in a row, so writing it may clear
            // the low one; the low one keeps the high one.
            if (!nibbles)
                row[offset] = pixel;
            else if ((x & 1) == 0)
                row[offset] = static_cast<BYTE>(pixel << 4);
            else
                row[offset] = static_cast<BYTE>((row[offset] & 0xF0) | pixel);
        }
        ++x;
        return inside;
    };
    const auto nibble = [](uint8_t byte, uint32_t i) {
        return static_cast<uint8_t>((i & 1) ? (byte & 0x0F) : (byte >> 4));
    };

    for (;;) {
        uint8_t count;
        uint8_t value;
        if (!stream->ReadByte(&count) || !stream->ReadByte(&value))
            return;
        BYTE* row = y < height ? image.GetRow(static_cast<int>(y)) : nullptr;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                // An 8-bit run that leaves its row ends the decode; a 4-bit
                // one only loses the pixels past the row.
                if (!put(row, nibbles ? nibble(value, i) : value) && !nibbles)
                    return;
            }
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return;
        case 2: { // delta
            uint8_t dx;
            uint8_t dy;
            if (!stream->ReadByte(&dx) || !stream->ReadByte(&dy))
                return;
            x += dx;
            y += dy;
            break;
        }
        default: {
            // An absolute run of `value` pixels, padded to a whole number of
            // 16-bit words. A file that ends inside the run still gives the
            // pixels it has.
            BYTE run[256];
            const uint32_t dataBytes = nibbles ? (value + 1u) / 2 : value;
            const uint32_t length = (dataBytes + 1) & ~1u;
            const uint32_t got = stream->Read(run, length);
            const uint32_t pixels = std::min<uint32_t>(value, nibbles ? 2 * got : got);
            for (uint32_t i = 0; i < pixels; ++i)
                put(row, nibbles ? nibble(run[i / 2], i) : run[i]);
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
        if (header.compression == BI_RLE8 || header.compression == BI_RLE4)
            DecodeRle(image, stream, header.compression == BI_RLE4);
        else
            stream->Read(bits, imageSize);
        return nullptr;

    case 16: {
        uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
        if (header.compression == BI_BITFIELDS)
            ReadMasks(stream, masks);
        if (!MoveToPixels(stream, header, start, pixelOffset))
            return kBadData;
        return ReadBitFieldRows(image, stream, masks, 2);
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
        return ReadBitFieldRows(image, stream, masks, 4);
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
    // The one row buffer of the bit-field conversion.
    if (header.bitCount == 32 && !keepAlpha32 && static_cast<uint64_t>(header.width) * 4 > UINT32_MAX)
        return kNoMemory;
    // A stream that cannot tell its size bounds nothing.
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    if (size >= position && !FileCanHoldPicture(header, static_cast<uint64_t>(header.width),
                                                static_cast<uint64_t>(height), size - position))
        return kTooShort;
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
    return WriteAll(stream, fileHeader, kFileHeaderSize) && WriteAll(stream, &header, kInfoHeaderSize) &&
           WriteAll(stream, body, paletteBytes + image.GetImageSize()) && stream->Flush();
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
