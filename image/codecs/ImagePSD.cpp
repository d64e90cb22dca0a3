#include "base/core/Platform.h"

#include "image/codecs/ImagePSD.h"

#include "base/core/Buffer.h"
#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "image/color/ColorMath.h"
#include "base/core/Result.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr uint16_t kMaxChannels = 56;
constexpr uint32_t kMaxDimension = 30000;

enum : uint16_t
{
    kModeBitmap = 0,
    kModeGrayscale = 1,
    kModeIndexed = 2,
    kModeRgb = 3,
    kModeCmyk = 4,
    kModeMultichannel = 7,
    kModeDuotone = 8,
    kModeLab = 9,
};

enum : uint16_t
{
    kCompressionRaw = 0,
    kCompressionRle = 1,
    kCompressionZip = 2,
    kCompressionZipPrediction = 3,
};

enum : uint16_t
{
    kResourceAlphaNames = 1006,
    kResourceUnicodeAlphaNames = 1045,
    kResourceTransparentIndex = 1047,
    kResourceAlphaIdentifiers = 1053,
};

// The best any compressed data can do, in output bytes per input byte: a
// two-byte run-length packet gives 128 bytes, and deflate cannot pass 1032:1
// (a 258-byte match in two one-bit codes). A header that declares far more
// plane data than the rest of the file could expand to is a forgery, refused
// before the planes are allocated; the slack keeps tiny honest files in.
constexpr uint64_t kMaxRleRatio = 64;
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kExpansionSlack = 4096;
// Bytes read or inflated at a time, so a cancel is seen between pieces.
constexpr uint32_t kPiece = 1u << 20;

bool ReadU16(Stream* stream, uint16_t* value)
{
    uint8_t bytes[2];
    if (!ReadExact(stream, bytes, 2))
        return false;
    *value = Be16(bytes);
    return true;
}

bool ReadU32(Stream* stream, uint32_t* value)
{
    uint8_t bytes[4];
    if (!ReadExact(stream, bytes, 4))
        return false;
    *value = Be32(bytes);
    return true;
}

// Bytes between the position and the end; 0 when the position lies past it.
uint64_t Remaining(Stream* stream)
{
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    return position < size ? size - position : 0;
}

bool SeekTo(Stream* stream, uint64_t position)
{
    return position <= INT64_MAX && stream->Seek(static_cast<int64_t>(position), 0, nullptr);
}

// What the image resources say about one extra channel. Kept for the length
// of the reading only; nothing after the resources looks at it.
struct ChannelRecord
{
    std::string name;
    std::wstring unicodeName;
    uint32_t identifier = 0;
};

struct Reading
{
    Stream* stream = nullptr;
    CImage* image = nullptr;

    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t channels = 0;
    uint16_t depth = 0;
    uint16_t mode = 0;

    CBuffer colourModeData;
    uint32_t colourModeLength = 0;

    // Counted in 64 bits: a resource may claim more names than 16 bits hold,
    // and a wrapped count could pass for the one alpha channel the conversion
    // looks for.
    int64_t colourChannels = 0;
    int64_t alphaChannels = 0;
    bool alphaSeen = false;
    ChannelRecord records[kMaxChannels];

    int transparentIndex = -1;

    uint64_t rowBytes = 0;
    uint64_t planeSize = 0;
    uint64_t planesSize = 0;
    // Zero-filled, so planes the data never reach come out black (or clear)
    // instead of as leftover heap bytes.
    CBuffer planes;
    CBuffer compressed;
    uint32_t compressedSize = 0;

    bool Cancelled() const { return image->IsCancelled(); }
};

// ---- Header ----

int ReadHeader(Reading& r)
{
    uint8_t header[26];
    if (!ReadExact(r.stream, header, sizeof header))
        return kResultUnreadable;
    if (std::memcmp(header, "8BPS", 4) != 0 || Be16(header + 4) != 1)
        return kResultUnreadable;
    r.channels = Be16(header + 12);
    r.height = Be32(header + 14);
    r.width = Be32(header + 18);
    r.depth = Be16(header + 22);
    r.mode = Be16(header + 24);
    if (r.channels < 1 || r.channels > kMaxChannels)
        return kResultUnreadable;
    if (r.height < 1 || r.height > kMaxDimension || r.width < 1 || r.width > kMaxDimension)
        return kResultUnreadable;
    if (r.depth != 1 && r.depth != 8 && r.depth != 16)
        return kResultUnreadable;
    switch (r.mode) {
    case kModeBitmap:
    case kModeGrayscale:
    case kModeIndexed:
    case kModeRgb:
    case kModeCmyk:
    case kModeMultichannel:
    case kModeDuotone:
    case kModeLab:
        break;
    default:
        return kResultUnreadable;
    }
    r.colourChannels = r.channels;
    return kResultOk;
}

// ---- Colour mode data ----

int ReadColourModeData(Reading& r)
{
    uint32_t length = 0;
    // A missing or negative length means no data, and reading goes on right
    // after the length field.
    if (!ReadU32(r.stream, &length) || length == 0 || (length & 0x80000000u) != 0)
        return kResultOk;
    // Checked before allocating, so a lying length costs nothing.
    if (length > Remaining(r.stream))
        return kResultUnreadable;
    if (!r.colourModeData.Allocate(length) || !ReadExact(r.stream, r.colourModeData.Get(), length))
        return kResultUnreadable;
    r.colourModeLength = length;
    return kResultOk;
}

// ---- Image resources ----

// The first resource that describes the alpha channels decides how many there
// are; later ones only fill in records.
void SetAlphaCount(Reading& r, int64_t count)
{
    if (r.alphaSeen)
        return;
    r.alphaSeen = true;
    r.alphaChannels = count;
    r.colourChannels = static_cast<int64_t>(r.channels) - count;
}

// Pascal strings filling the block. A string running past the block or the
// file is a short read.
int ReadAlphaNames(Reading& r, uint32_t size)
{
    uint32_t left = size;
    int64_t count = 0;
    char name[255];
    while (left > 0) {
        uint8_t length = 0;
        if (!r.stream->ReadByte(&length))
            return kResultUnreadable;
        --left;
        if (length > left || !ReadExact(r.stream, name, length))
            return kResultUnreadable;
        left -= length;
        if (count < kMaxChannels)
            r.records[count].name.assign(name, length);
        ++count;
    }
    SetAlphaCount(r, count);
    return kResultOk;
}

// Each name: a 32-bit character count, then that many UTF-16 characters.
int ReadUnicodeAlphaNames(Reading& r, uint32_t size)
{
    uint32_t left = size;
    int64_t count = 0;
    while (left > 0) {
        uint32_t characters = 0;
        if (left < 4 || !ReadU32(r.stream, &characters))
            return kResultUnreadable;
        left -= 4;
        if (characters > left / 2 || uint64_t{characters} * 2 > Remaining(r.stream))
            return kResultUnreadable;
        const uint32_t bytes = characters * 2;
        if (count < kMaxChannels) {
            std::wstring& text = r.records[count].unicodeName;
            text.resize(characters);
            uint8_t chunk[512];
            for (uint32_t done = 0; done < characters;) {
                const uint32_t n = std::min<uint32_t>(characters - done, sizeof chunk / 2);
                if (!ReadExact(r.stream, chunk, n * 2))
                    return kResultUnreadable;
                for (uint32_t i = 0; i < n; ++i)
                    text[done + i] = static_cast<wchar_t>(Be16(chunk + 2 * i));
                done += n;
            }
        } else if (!r.stream->Seek(bytes, 1, nullptr)) {
            return kResultUnreadable;
        }
        left -= bytes;
        ++count;
    }
    SetAlphaCount(r, count);
    return kResultOk;
}

void ReadAlphaIdentifiers(Reading& r, uint32_t size)
{
    const uint32_t count = size / 4;
    for (uint32_t i = 0; i < count && i < kMaxChannels; ++i) {
        uint32_t identifier = 0;
        if (!ReadU32(r.stream, &identifier))
            identifier = 0;
        r.records[i].identifier = identifier;
    }
    SetAlphaCount(r, count);
}

int ReadResources(Reading& r)
{
    uint32_t length = 0;
    if (!ReadU32(r.stream, &length) || length == 0 || (length & 0x80000000u) != 0)
        return kResultOk;
    const uint64_t end = uint64_t{r.stream->GetPosition()} + length;

    while (r.stream->GetPosition() < end) {
        uint8_t tag[4];
        // A section longer than the file would otherwise be walked four
        // bytes at a time through nothing.
        if (!ReadExact(r.stream, tag, 4))
            break;
        if (std::memcmp(tag, "8BIM", 4) != 0)
            continue;

        uint16_t identifier = 0;
        if (!ReadU16(r.stream, &identifier))
            identifier = 0;
        uint8_t nameLength = 0;
        if (!r.stream->ReadByte(&nameLength))
            nameLength = 0;
        // The length byte and the name together take an even number of
        // bytes.
        const uint32_t namePadded = nameLength + ((nameLength + 1u) & 1u);
        if (!r.stream->Seek(namePadded, 1, nullptr))
            break;
        uint32_t size = 0;
        if (!ReadU32(r.stream, &size))
            size = 0;
        const uint64_t dataStart = r.stream->GetPosition();

        int result = kResultOk;
        switch (identifier) {
        case kResourceAlphaNames:
            result = ReadAlphaNames(r, size);
            break;
        case kResourceUnicodeAlphaNames:
            result = ReadUnicodeAlphaNames(r, size);
            break;
        case kResourceAlphaIdentifiers:
            ReadAlphaIdentifiers(r, size);
            break;
        case kResourceTransparentIndex: {
            uint16_t index = 0;
            if (size < 2 || !ReadU16(r.stream, &index))
                index = 0;
            r.transparentIndex = index;
            break;
        }
        default:
            break;
        }
        if (result != kResultOk)
            return result;
        if (!SeekTo(r.stream, dataStart + size + (size & 1u)))
            break;
    }
    // Whatever the last block claimed, the layer section starts where this
    // section says it ends.
    return SeekTo(r.stream, end) ? kResultOk : kResultUnreadable;
}

// ---- Layer and mask information ----

int SkipLayers(Reading& r)
{
    uint32_t length = 0;
    if (!ReadU32(r.stream, &length))
        return kResultOk;
    if ((length & 0x80000000u) != 0)
        return kResultUnreadable;
    return r.stream->Seek(length, 1, nullptr) ? kResultOk : kResultUnreadable;
}

// ---- Mode checks ----

// Colour planes of the mode, or 0 for a mode and depth pair that cannot be
// read.
int ColourPlanes(const Reading& r)
{
    switch (r.mode) {
    case kModeBitmap:
        return r.depth == 1 ? 1 : 0;
    case kModeGrayscale:
    case kModeDuotone:
        return r.depth == 8 || r.depth == 16 ? 1 : 0;
    case kModeIndexed:
        return r.depth == 8 ? 1 : 0;
    case kModeRgb:
    case kModeLab:
        return r.depth == 8 || r.depth == 16 ? 3 : 0;
    case kModeCmyk:
        return r.depth == 8 || r.depth == 16 ? 4 : 0;
    case kModeMultichannel:
        return r.depth == 8 ? (r.colourChannels == 4 ? 4 : 3) : 0;
    default:
        return 0;
    }
}

// Only the modes whose result can be 32-bit take an alpha plane.
bool TakesAlphaPlane(uint16_t mode)
{
    return mode == kModeGrayscale || mode == kModeDuotone || mode == kModeRgb || mode == kModeCmyk ||
           mode == kModeLab;
}

// ---- Image data ----

int ReadRaw(Reading& r)
{
    uint8_t* out = r.planes.Get();
    uint64_t left = r.planesSize;
    while (left > 0) {
        if (r.Cancelled())
            return kResultCancelled;
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(left, kPiece));
        if (!ReadExact(r.stream, out, piece))
            return kResultUnreadable;
        out += piece;
        left -= piece;
    }
    return kResultOk;
}

// The row table holds the input length of every row of every plane. Output
// runs on from row to row; each packet must fit in what is left of its row's
// input and of the planes.
int DecodeRle(Reading& r)
{
    const uint64_t rows = uint64_t{r.channels} * r.height;
    const uint8_t* data = r.compressed.Get();
    const uint64_t tableBytes = rows * 2;
    if (tableBytes > r.compressedSize)
        return kResultUnreadable;
    uint64_t total = 0;
    for (uint64_t i = 0; i < rows; ++i)
        total += Be16(data + 2 * i);
    if (total > r.compressedSize - tableBytes)
        return kResultUnreadable;

    const uint8_t* in = data + tableBytes;
    uint8_t* out = r.planes.Get();
    uint64_t outLeft = r.planesSize;
    for (uint64_t row = 0; row < rows; ++row) {
        if (r.Cancelled())
            return kResultCancelled;
        const uint8_t* rowEnd = in + Be16(data + 2 * row);
        while (in < rowEnd) {
            const uint8_t header = *in++;
            if (header < 128) {
                const uint32_t count = header + 1u;
                if (count > static_cast<size_t>(rowEnd - in) || count > outLeft)
                    return kResultUnreadable;
                std::memcpy(out, in, count);
                in += count;
                out += count;
                outLeft -= count;
            } else if (header > 128) {
                const uint32_t count = 257u - header;
                if (in >= rowEnd || count > outLeft)
                    return kResultUnreadable;
                std::memset(out, *in++, count);
                out += count;
                outLeft -= count;
            }
        }
    }
    return kResultOk;
}

int Inflate(Reading& r)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return kResultOutOfMemory;
    struct End
    {
        z_stream* z;
        ~End() { inflateEnd(z); }
    } end{&z};

    z.next_in = r.compressed.Get();
    z.avail_in = r.compressedSize;
    uint8_t* out = r.planes.Get();
    uint64_t left = r.planesSize;
    bool streamEnded = false;
    while (left > 0) {
        if (r.Cancelled())
            return kResultCancelled;
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(left, kPiece));
        z.next_out = out;
        z.avail_out = piece;
        const int status = inflate(&z, Z_NO_FLUSH);
        const uint32_t produced = piece - z.avail_out;
        out += produced;
        left -= produced;
        if (status == Z_STREAM_END) {
            streamEnded = true;
            break;
        }
        if (status == Z_MEM_ERROR)
            return kResultOutOfMemory;
        // Z_BUF_ERROR: the data ran out before the planes were full and
        // before the stream said it was done.
        if (status != Z_OK)
            return kResultUnreadable;
    }
    if (!streamEnded) {
        // The planes are full; a stream that still has bytes to give was
        // made for larger planes than the header declares.
        uint8_t probe = 0;
        z.next_out = &probe;
        z.avail_out = 1;
        inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0)
            return kResultUnreadable;
    }
    return kResultOk;
}

// Rows of differences become rows of values: 16-bit samples are summed as
// big-endian values, anything else byte by byte. Each sum stays inside its
// own row (for 1-bit planes the row is (width + 7) / 8 bytes, not width).
int UndoPrediction(Reading& r)
{
    const uint64_t rows = uint64_t{r.channels} * r.height;
    uint8_t* row = r.planes.Get();
    for (uint64_t i = 0; i < rows; ++i, row += r.rowBytes) {
        if (r.Cancelled())
            return kResultCancelled;
        if (r.depth == 16) {
            uint16_t sum = Be16(row);
            for (uint64_t x = 1; x < r.width; ++x) {
                sum = static_cast<uint16_t>(sum + Be16(row + 2 * x));
                row[2 * x] = static_cast<uint8_t>(sum >> 8);
                row[2 * x + 1] = static_cast<uint8_t>(sum);
            }
        } else {
            for (uint64_t x = 1; x < r.rowBytes; ++x)
                row[x] = static_cast<uint8_t>(row[x] + row[x - 1]);
        }
    }
    return kResultOk;
}

int ReadImageData(Reading& r)
{
    uint16_t compression = 0;
    if (!ReadU16(r.stream, &compression))
        compression = kCompressionRaw;
    if (compression > kCompressionZipPrediction)
        return kResultUnreadable;

    const uint64_t remaining = Remaining(r.stream);
    // Every check below runs before the planes are allocated: a file can only
    // make the reader allocate what its own bytes could fill.
    if (compression == kCompressionRaw) {
        if (r.planesSize > remaining)
            return kResultUnreadable;
    } else {
        const uint64_t ratio = compression == kCompressionRle ? kMaxRleRatio : kMaxInflateRatio;
        if (r.planesSize > remaining * ratio + kExpansionSlack)
            return kResultUnreadable;
        r.compressedSize = static_cast<uint32_t>(remaining);
        if (!r.compressed.Allocate(r.compressedSize))
            return kResultOutOfMemory;
        if (!ReadExact(r.stream, r.compressed.Get(), r.compressedSize))
            return kResultUnreadable;
    }
    if (r.planesSize > SIZE_MAX)
        return kResultOutOfMemory;
    if (!r.planes.AllocateZeroed(static_cast<size_t>(r.planesSize)))
        return kResultOutOfMemory;

    switch (compression) {
    case kCompressionRaw:
        return ReadRaw(r);
    case kCompressionRle:
        return DecodeRle(r);
    case kCompressionZip:
        return Inflate(r);
    default: {
        const int result = Inflate(r);
        return result != kResultOk ? result : UndoPrediction(r);
    }
    }
}

// ---- Conversion ----

// The high byte of sample x of row y of a plane (the only byte at depth 8).
struct PlaneRow
{
    const uint8_t* bytes = nullptr;
    uint32_t step = 1;

    uint8_t operator[](uint32_t x) const { return bytes[size_t{x} * step]; }
};

PlaneRow RowOf(const Reading& r, int plane, uint32_t y)
{
    const uint8_t* bytes = r.planes.Get() + plane * r.planeSize + y * r.rowBytes;
    return PlaneRow{bytes, r.depth == 16 ? 2u : 1u};
}

void PutPixel(BYTE* pixel, int bytesPerPixel, int red, int green, int blue, uint8_t alpha)
{
    pixel[0] = static_cast<BYTE>(blue);
    pixel[1] = static_cast<BYTE>(green);
    pixel[2] = static_cast<BYTE>(red);
    if (bytesPerPixel == 4)
        pixel[3] = alpha;
}

// One document row into one image row. alphaPlane is the plane that gives
// alpha, or -1; bytesPerPixel is the image's.
void ConvertRow(const Reading& r, uint32_t y, int colourPlanes, int alphaPlane, int bytesPerPixel, BYTE* out)
{
    PlaneRow plane[4] = {};
    for (int i = 0; i < colourPlanes && i < 4; ++i)
        plane[i] = RowOf(r, i, y);
    const PlaneRow alpha = alphaPlane >= 0 ? RowOf(r, alphaPlane, y) : PlaneRow{};
    auto opacity = [&](uint32_t x) -> uint8_t { return alphaPlane >= 0 ? alpha[x] : 255; };

    switch (r.mode) {
    case kModeBitmap:
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel) {
            const int v = (plane[0].bytes[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
            PutPixel(out, bytesPerPixel, v, v, v, 255);
        }
        break;
    case kModeGrayscale:
    case kModeDuotone:
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel)
            PutPixel(out, bytesPerPixel, plane[0][x], plane[0][x], plane[0][x], opacity(x));
        break;
    case kModeIndexed: {
        const uint8_t* table = r.colourModeData.Get();
        const uint32_t entries = r.colourModeLength / 3;
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel) {
            const uint32_t index = plane[0][x];
            if (static_cast<int>(index) == r.transparentIndex || index >= entries)
                PutPixel(out, bytesPerPixel, 255, 255, 255, 0);
            else
                PutPixel(out, bytesPerPixel, table[index], table[entries + index], table[2 * entries + index],
                         255);
        }
        break;
    }
    case kModeRgb:
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel)
            PutPixel(out, bytesPerPixel, plane[0][x], plane[1][x], plane[2][x], opacity(x));
        break;
    case kModeCmyk:
    case kModeMultichannel:
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel) {
            // The file stores ink as 255 minus the amount.
            const int k = colourPlanes == 4 ? 255 - plane[3][x] : 0;
            int red = 0;
            int green = 0;
            int blue = 0;
            CMYKToRGB(255 - plane[0][x], 255 - plane[1][x], 255 - plane[2][x], k, &red, &green, &blue);
            PutPixel(out, bytesPerPixel, red, green, blue, opacity(x));
        }
        break;
    case kModeLab:
        for (uint32_t x = 0; x < r.width; ++x, out += bytesPerPixel) {
            int red = 0;
            int green = 0;
            int blue = 0;
            LabToRGB(plane[0][x], plane[1][x] - 128, plane[2][x] - 128, &red, &green, &blue);
            PutPixel(out, bytesPerPixel, red, green, blue, opacity(x));
        }
        break;
    default:
        break;
    }
}

int Convert(Reading& r, int colourPlanes)
{
    // The plane after the colour planes is alpha when the resources leave
    // exactly one channel besides them (none at all counts). The alpha
    // resources of a document make their channels something else.
    const bool alpha = TakesAlphaPlane(r.mode) && r.colourChannels == colourPlanes + 1;
    const int alphaPlane = alpha ? colourPlanes : -1;
    const int bytesPerPixel = alpha || r.mode == kModeIndexed ? 4 : 3;
    // An earlier picture's block is converted over; a cancel clears the rows
    // not reached (the lowest stored ones), so they read black and clear.
    if (!r.image->Create(r.width, r.height, bytesPerPixel * 8, true))
        return kResultOutOfMemory;
    for (uint32_t y = 0; y < r.height; ++y) {
        if (r.Cancelled()) {
            r.image->ZeroRows(0, static_cast<int>(r.height - y));
            return kResultCancelled;
        }
        // Document rows run top-down, stored rows bottom-up.
        ConvertRow(r, y, colourPlanes, alphaPlane, bytesPerPixel,
                   r.image->GetRow(static_cast<int>(r.height - 1 - y)));
    }
    return kResultOk;
}

int Read(Reading& r, uint32_t flags)
{
    int result = ReadHeader(r);
    if (result != kResultOk)
        return result;
    r.image->SetDeclaredWidth(static_cast<int>(r.width));
    r.image->SetDeclaredHeight(static_cast<int>(r.height));
    if (flags & kDecodeHeaderOnly)
        return kResultOk;

    if (r.Cancelled())
        return kResultCancelled;
    if ((result = ReadColourModeData(r)) != kResultOk)
        return result;
    if (r.Cancelled())
        return kResultCancelled;
    if ((result = ReadResources(r)) != kResultOk)
        return result;
    if (r.Cancelled())
        return kResultCancelled;
    if ((result = SkipLayers(r)) != kResultOk)
        return result;
    if (r.Cancelled())
        return kResultCancelled;

    // Refused before anything is decompressed: a mode and depth pair the
    // reader cannot show, or fewer channels than the mode's colour planes.
    const int colourPlanes = ColourPlanes(r);
    if (colourPlanes == 0 || r.channels < colourPlanes)
        return kResultUnreadable;

    r.rowBytes = r.depth == 1 ? (uint64_t{r.width} + 7) / 8 : uint64_t{r.width} * (r.depth / 8);
    r.planeSize = r.rowBytes * r.height;
    r.planesSize = r.planeSize * r.channels;
    if ((result = ReadImageData(r)) != kResultOk)
        return result;
    if (r.Cancelled())
        return kResultCancelled;
    return Convert(r, colourPlanes);
}

} // namespace

int CImagePSD::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    int result = kResultFail;
    try {
        Reading reading;
        reading.stream = stream;
        reading.image = this;
        result = Read(reading, flags);
    } catch (const std::bad_alloc&) {
        result = kResultFail;
    }
    // The result never has a palette.
    SetTransparentIndex(-1);
    return result;
}
