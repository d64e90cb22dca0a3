#include "base/core/Platform.h"

#include "image/codecs/ImagePCX.h"

#include "image/codecs/ReadError.h"

#include "base/core/ByteOrder.h"
#include "base/streams/BufferedStream.h"
#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kPaletteMarker = 12;
// One count byte followed by one value stands for at most 63 bytes, so no
// file can decode to more than this many bytes per byte it holds.
constexpr uint64_t kMaxExpansion = 63;

const char kCantRead[] = "Can't read PCX image";
const char kNotPcx[] = "Error: Not a PCX file";
const char kUnknownEncoding[] = "PCX file has unknown encoding scheme";
const char kTooManyPlanes[] = "Can't handle image with more than 4 planes";
const char kCorrupted[] = "corrupted PCX";
const char kRepeatSpansEnd[] = "repeat count spans end of image";
const char kBadColorMap[] = "bad color map signature";
const char kTooManyBits[] = "Can't handle more than 1 bit per pixel";
const char kBadGeometry[] = "bad PCX geometry";

int Grey(const RGBQUAD& entry)
{
    return (117 * entry.rgbBlue + 601 * entry.rgbGreen + 306 * entry.rgbRed) >> 10;
}

const char* DecodeRle(Stream* stream, BYTE* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        uint8_t value;
        if (!stream->ReadByte(&value))
            return kCorrupted;
        size_t count = 1;
        if ((value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            if (count > size - done)
                return kRepeatSpansEnd;
            if (!stream->ReadByte(&value))
                return kCorrupted;
        }
        memset(out + done, value, count);
        done += count;
    }
    return nullptr;
}

// How far a read got, for clearing what a failure left unwritten.
struct PcxProgress
{
    bool created;
    // Lines (from the top) already in the image.
    int lines;
};

const char* ReadPcx(CImage& image, Stream* source, uint32_t flags, PcxProgress* progress)
{
    CBufferedStream buffered;
    if (!buffered.Init(source, 4096) || source->IsEOF())
        return kCantRead;
    Stream* stream = &buffered;

    BYTE header[kHeaderSize];
    if (stream->Read(header, kHeaderSize) != kHeaderSize)
        return kCantRead;
    if (header[0] != kManufacturer)
        return kNotPcx;
    if (header[2] != 1)
        return kUnknownEncoding;

    const int width = Le16(header + 8) - Le16(header + 4) + 1;
    const int height = Le16(header + 10) - Le16(header + 6) + 1;
    image.SetDeclaredWidth(width);
    image.SetDeclaredHeight(height);
    const int xDpi = Le16(header + 12);
    const int yDpi = Le16(header + 14);
    image.SetXDpi(xDpi);
    image.SetYDpi(yDpi);
    if (flags & kDecodeHeaderOnly)
        return nullptr;

    const uint32_t bits = header[3];
    const uint32_t planes = header[65];
    const uint32_t bytesPerLine = Le16(header + 66);
    if (planes > 4)
        return kTooManyPlanes;
    if (width <= 0 || height <= 0)
        return kBadGeometry;
    // A line shorter than its pixels would send the plane readers past the
    // end of the decoded data on the last line.
    if (static_cast<uint64_t>(bytesPerLine) * 8 < static_cast<uint64_t>(width) * bits)
        return kBadGeometry;
    // Refuse sizes the remaining bytes could never fill before allocating.
    const uint64_t decodedSize = static_cast<uint64_t>(bytesPerLine) * planes * height;
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    const uint64_t remaining = size > position ? size - position : 0;
    if (decodedSize > remaining * kMaxExpansion)
        return kCorrupted;

    uint32_t createBits = bits;
    if (bits == 8 && planes == 3)
        createBits = 24;
    else if (bits == 8 && planes == 4)
        createBits = 32;
    else if (bits == 1 && planes == 4)
        createBits = 4;
    // PCX has no transparency: an earlier picture's index must not stay.
    image.SetTransparentIndex(-1);
    if (!image.Create(width, height, createBits, true))
        return kReadNoMemory;
    progress->created = true;
    image.SetXDpi(xDpi);
    image.SetYDpi(yDpi);

    std::vector<BYTE> decoded;
    std::vector<BYTE> row;
    try {
        decoded.resize(static_cast<size_t>(decodedSize));
        row.resize(static_cast<size_t>(width) + 8 * static_cast<size_t>(bytesPerLine));
    } catch (...) {
        return kReadNoMemory;
    }
    if (const char* error = DecodeRle(stream, decoded.data(), decoded.size()))
        return error;

    BYTE palette[256 * 3] = {};
    memcpy(palette, header + 16, 48);
    if (bits == 8 && planes == 1) {
        uint8_t marker;
        if (!stream->ReadByte(&marker) || marker != kPaletteMarker)
            return kBadColorMap;
        if (stream->Read(palette, sizeof palette) != sizeof palette)
            return kBadColorMap;
    } else if (bits == 1 && planes == 1) {
        memset(palette, 0, 3);
        memset(palette + 3, 255, 3);
    }
    for (uint32_t i = 0; i < image.GetPaletteCount() && i < 256; ++i)
        image.SetPaletteEntry(i, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 0);

    const size_t lineSize = static_cast<size_t>(bytesPerLine) * planes;
    for (int line = 0; line < height; ++line) {
        if (image.IsCancelled())
            return kReadCancelled;
        const int storageRow = height - 1 - line;
        const BYTE* src = decoded.data() + line * lineSize;
        if (bits == 8 && (planes == 3 || planes == 4)) {
            for (int x = 0; x < width; ++x) {
                const uint32_t alpha = planes == 4 ? src[3 * bytesPerLine + x] : 255;
                const uint32_t color = (alpha << 24) | (static_cast<uint32_t>(src[x]) << 16) |
                                       (static_cast<uint32_t>(src[bytesPerLine + x]) << 8) |
                                       src[2 * bytesPerLine + x];
                image.SetPixelColorChecked(x, storageRow, color, true);
            }
            progress->lines = line + 1;
            continue;
        }
        memset(row.data(), 0, row.size());
        if (planes == 1) {
            for (uint32_t i = 0; i < bytesPerLine; ++i) {
                const BYTE b = src[i];
                switch (bits) {
                case 8:
                    row[i] = b;
                    break;
                case 4:
                    row[2 * i] = b >> 4;
                    row[2 * i + 1] = b & 0x0F;
                    break;
                case 2:
                    for (int k = 0; k < 4; ++k)
                        row[4 * i + k] = (b >> (6 - 2 * k)) & 3;
                    break;
                case 1:
                    for (int k = 0; k < 8; ++k)
                        row[8 * i + k] = (b >> (7 - k)) & 1;
                    break;
                default:
                    break;
                }
            }
        } else {
            if (bits != 1)
                return kTooManyBits;
            for (uint32_t p = 0; p < planes; ++p) {
                const BYTE* plane = src + p * bytesPerLine;
                for (uint32_t i = 0; i < bytesPerLine; ++i)
                    for (int k = 0; k < 8; ++k)
                        if (plane[i] & (0x80 >> k))
                            row[8 * i + k] = static_cast<BYTE>(row[8 * i + k] + (1u << p));
            }
        }
        for (int x = 0; x < width; ++x)
            image.SetPixelIndexChecked(x, storageRow, row[x]);
        progress->lines = line + 1;
    }
    image.ValidateTransparentIndex();
    return nullptr;
}

// Runs of up to 63 equal bytes; a lone byte below 0xC0 stands for itself,
// anything else needs the count byte so it is not taken for one.
bool EncodeLine(CMemoryStream& out, const BYTE* line, uint32_t count)
{
    uint32_t i = 0;
    while (i < count) {
        const BYTE value = line[i];
        uint32_t run = 1;
        while (i + run < count && run < 63 && line[i + run] == value)
            ++run;
        if (run > 1 || value >= 0xC0) {
            const BYTE pair[2] = {static_cast<BYTE>(0xC0 | run), value};
            if (out.Write(pair, 2) != 2)
                return false;
        } else if (out.Write(&value, 1) != 1) {
            return false;
        }
        i += run;
    }
    return true;
}

// Byte lines are padded to the even line length with a literal 0 kept out of
// any run, so the padding is never counted as pixels.
bool EncodeByteLine(CMemoryStream& out, const BYTE* line, uint32_t width, uint32_t bytesPerLine)
{
    if (!EncodeLine(out, line, width))
        return false;
    const BYTE zero = 0;
    for (uint32_t i = width; i < bytesPerLine; ++i)
        if (out.Write(&zero, 1) != 1)
            return false;
    return true;
}

bool WritePcx(const CImage& image, Stream* stream)
{
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    const int bitCount = image.GetBitCount();
    if (width > 0x10000 || height > 0x10000)
        return false;

    uint32_t bits = 8;
    uint32_t planes = 1;
    uint32_t bytesPerLine = width;
    if (bitCount <= 4) {
        bits = 1;
        planes = image.GetPaletteCount() == 16 ? 4 : 1;
        bytesPerLine = (width + 7) / 8;
    } else if (!image.HasPalette()) {
        planes = bitCount == 32 ? 4 : 3;
    }
    bytesPerLine = (bytesPerLine + 1) & ~1u;
    // The field is 16 bits: a line of 65,535 or 65,536 bytes would be stored
    // as 0 and give a file nothing can read.
    if (bytesPerLine > 0xFFFF)
        return false;

    BYTE header[kHeaderSize] = {};
    header[0] = kManufacturer;
    header[1] = 5;
    header[2] = 1;
    header[3] = static_cast<BYTE>(bits);
    PutLe16(header + 8, width - 1);
    PutLe16(header + 10, height - 1);
    PutLe16(header + 12, static_cast<uint32_t>(image.GetXDpi()));
    PutLe16(header + 14, static_cast<uint32_t>(image.GetYDpi()));
    const RGBQUAD* palette = image.GetPalette();
    if (bits == 1 && planes == 1) {
        memset(header + 19, 255, 3);
    } else if (bits == 1) {
        for (int i = 0; i < 16; ++i) {
            header[16 + 3 * i] = palette[i].rgbRed;
            header[17 + 3 * i] = palette[i].rgbGreen;
            header[18 + 3 * i] = palette[i].rgbBlue;
        }
    }
    header[65] = static_cast<BYTE>(planes);
    PutLe16(header + 66, bytesPerLine);
    PutLe16(header + 68, image.HasPalette() ? 0 : 1);
    if (stream->Write(header, kHeaderSize) != kHeaderSize)
        return false;

    CMemoryStream out(nullptr, 4096);
    std::vector<BYTE> line;
    try {
        line.resize(bytesPerLine > width ? bytesPerLine : width);
    } catch (...) {
        return false;
    }

    if (bits == 8 && planes > 1) {
        for (int row = static_cast<int>(height) - 1; row >= 0; --row)
            for (uint32_t p = 0; p < planes; ++p) {
                const int shift = p == 3 ? 24 : 16 - 8 * static_cast<int>(p);
                for (uint32_t x = 0; x < width; ++x)
                    line[x] = static_cast<BYTE>(image.GetPixelColor(static_cast<int>(x), row, true) >> shift);
                if (!EncodeByteLine(out, line.data(), width, bytesPerLine))
                    return false;
            }
    } else if (bits == 8) {
        for (int row = static_cast<int>(height) - 1; row >= 0; --row) {
            if (!EncodeByteLine(out, image.GetRow(row), width, bytesPerLine))
                return false;
        }
        BYTE trailer[1 + 768] = {kPaletteMarker};
        for (uint32_t i = 0; i < 256 && i < image.GetPaletteCount(); ++i) {
            trailer[1 + 3 * i] = palette[i].rgbRed;
            trailer[2 + 3 * i] = palette[i].rgbGreen;
            trailer[3 + 3 * i] = palette[i].rgbBlue;
        }
        if (out.Write(trailer, sizeof trailer) != sizeof trailer)
            return false;
    } else {
        // Readers take the file's 0 as black, so a light-on-dark palette is
        // written with its indices swapped.
        const bool invert = bitCount == 1 && Grey(palette[0]) - Grey(palette[1]) >= 1;
        for (int row = static_cast<int>(height) - 1; row >= 0; --row)
            for (uint32_t p = 0; p < planes; ++p) {
                memset(line.data(), 0, line.size());
                for (uint32_t x = 0; x < width; ++x) {
                    uint32_t index = image.GetPixelIndex(static_cast<int>(x), row);
                    if (invert)
                        index = 1 - index;
                    if ((index >> p) & 1)
                        line[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                }
                if (!EncodeLine(out, line.data(), bytesPerLine))
                    return false;
            }
    }

    const uint32_t size = out.GetSize();
    return (size == 0 || stream->Write(out.GetBuffer(), size) == size) && stream->Flush();
}

} // namespace

int CImagePCX::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    // The image's block may hold an earlier picture: lines a failure left
    // unwritten (the lowest stored rows) are cleared.
    PcxProgress progress = {};
    const char* error = ReadPcx(*this, stream, flags, &progress);
    if (error && progress.created)
        ZeroRows(0, GetHeight() - progress.lines);
    return ReadErrorToResult(error);
}

int CImagePCX::Encode(Stream* stream) const
{
    return Write(stream) ? kResultOk : kResultFail;
}

bool CImagePCX::Write(Stream* stream) const
{
    if (!stream || !IsValid())
        return false;
    if (!(HasPalette() && HasTransparentIndex()))
        return WritePcx(*this, stream);
    // The conversion works on a copy: a writer never changes the image.
    CImage copy(*this, true, true);
    return copy.IsValid() && copy.EnsureNoPalette() && WritePcx(copy, stream);
}
