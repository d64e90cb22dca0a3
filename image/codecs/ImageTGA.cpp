#include "base/core/Platform.h"

#include "image/codecs/ImageTGA.h"

#include "image/codecs/ReadError.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kHeaderSize = 18;
constexpr uint8_t kNoPending = 0xFF;
// A two-byte run packet stands for at most 128 pixels, so a file cannot
// describe more pixels than this many per byte it holds.
constexpr uint64_t kMaxPixelsPerByte = 64;

const char kNotTga[] = "Not a TGA";
const char kUnknownType[] = "Unknown TGA image type";
const char kBadHeader[] = "bad TGA header";
const char kCorrupted[] = "corrupted TGA";

// How the two bytes of a 16-bit pixel are meant.
enum class Pixel16
{
    Colour, // 5-5-5 blue, green, red, the top bit unused
    GreyAlpha,
};

// One file pixel into the image's format at out.
void StorePixel(const BYTE* in, uint32_t fileBytes, BYTE* out, Pixel16 layout = Pixel16::Colour)
{
    switch (fileBytes) {
    case 1:
        out[0] = in[0];
        break;
    case 2: {
        if (layout == Pixel16::GreyAlpha) {
            out[0] = out[1] = out[2] = in[0];
            out[3] = in[1];
            break;
        }
        const uint32_t value = Le16(in);
        out[0] = static_cast<BYTE>((value & 0x1F) << 3);
        out[1] = static_cast<BYTE>(((value >> 5) & 0x1F) << 3);
        out[2] = static_cast<BYTE>(((value >> 10) & 0x1F) << 3);
        break;
    }
    case 3:
        memcpy(out, in, 3);
        break;
    default:
        memcpy(out, in, 4);
        break;
    }
}

// Bytes of one colour map entry for its declared size in bits. Sizes other
// than 15, 16 and 32 are read as 3-byte entries, as they always were.
uint32_t MapEntryBytes(uint32_t entryBits)
{
    if (entryBits == 15 || entryBits == 16)
        return 2;
    if (entryBits == 32)
        return 4;
    return 3;
}

class RowReader
{
public:
    RowReader(Stream* stream, uint32_t width, uint32_t fileBytes, uint32_t imageBytes, Pixel16 layout)
        : m_stream(stream), m_width(width), m_fileBytes(fileBytes), m_imageBytes(imageBytes), m_layout(layout)
    {}

    bool ReadRaw(BYTE* out, uint32_t count)
    {
        m_buffer.resize(static_cast<size_t>(count) * m_fileBytes);
        if (count == 0)
            return true;
        if (m_stream->Read(m_buffer.data(), static_cast<uint32_t>(m_buffer.size())) != m_buffer.size())
            return false;
        for (uint32_t i = 0; i < count; ++i)
            StorePixel(m_buffer.data() + static_cast<size_t>(i) * m_fileBytes, m_fileBytes,
                       out + static_cast<size_t>(i) * m_imageBytes, m_layout);
        return true;
    }

    // Packets may run on into the next row: what is left of one is carried
    // as a header of its own, and a run's value is read again from the file.
    bool ReadRle(BYTE* out)
    {
        uint32_t x = 0;
        while (x < m_width) {
            uint8_t header = m_pending;
            m_pending = kNoPending;
            if (header == kNoPending && !m_stream->ReadByte(&header))
                return false;
            uint32_t n = (header & 0x7F) + 1u;
            BYTE* at = out + static_cast<size_t>(x) * m_imageBytes;
            if (header & 0x80) {
                uint32_t valuePosition = 0;
                if (x + n > m_width) {
                    m_pending = static_cast<uint8_t>(0x80 | (x + n - m_width - 1));
                    valuePosition = m_stream->GetPosition();
                    n = m_width - x;
                }
                BYTE value[4];
                BYTE pixel[4];
                if (m_stream->Read(value, m_fileBytes) != m_fileBytes)
                    return false;
                StorePixel(value, m_fileBytes, pixel, m_layout);
                for (uint32_t i = 0; i < n; ++i)
                    memcpy(at + static_cast<size_t>(i) * m_imageBytes, pixel, m_imageBytes);
                if (m_pending != kNoPending && !m_stream->Seek(valuePosition, 0, nullptr))
                    return false;
            } else {
                if (x + n > m_width) {
                    m_pending = static_cast<uint8_t>(x + n - m_width - 1);
                    n = m_width - x;
                }
                if (!ReadRaw(at, n))
                    return false;
            }
            x += n;
        }
        return true;
    }

private:
    Stream* m_stream;
    uint32_t m_width;
    uint32_t m_fileBytes;
    uint32_t m_imageBytes;
    Pixel16 m_layout;
    uint8_t m_pending = kNoPending;
    std::vector<BYTE> m_buffer;
};

// How far a read got, for clearing what a failure left unwritten.
struct TgaProgress
{
    bool created;
    // Rows already in the image, in file order.
    uint32_t rows;
    bool topDown;
};

const char* ReadTga(CImage& image, Stream* stream, uint32_t flags, TgaProgress* progress)
{
    BYTE header[kHeaderSize];
    if (stream->Read(header, kHeaderSize) != kHeaderSize)
        return kNotTga;
    const uint8_t type = header[2];
    bool rle;
    if (type >= 1 && type <= 3)
        rle = false;
    else if (type >= 9 && type <= 11)
        rle = true;
    else
        return kUnknownType;

    const uint32_t mapLength = Le16(header + 5);
    const uint32_t width = Le16(header + 12);
    const uint32_t height = Le16(header + 14);
    const uint32_t depth = header[16];
    const uint8_t descriptor = header[17];
    if (width == 0 || height == 0 || mapLength > 256 ||
        (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32))
        return kBadHeader;
    image.SetDeclaredWidth(static_cast<int>(width));
    image.SetDeclaredHeight(static_cast<int>(height));
    if (flags & kDecodeHeaderOnly)
        return nullptr;

    if (header[0] != 0 && !stream->Seek(header[0], 1, nullptr))
        return kCorrupted;
    const uint32_t fileBytes = (depth + 7) / 8;
    const bool grey = type == 3 || type == 11;
    // Sixteen grey bits are a grey byte and an alpha byte.
    const bool greyAlpha = grey && depth == 16;
    const uint32_t entryBytes = MapEntryBytes(header[7]);
    const uint32_t mapBytes = header[1] != 0 ? mapLength * entryBytes : 0;
    // Refuse sizes the remaining bytes could never fill before allocating.
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    const uint64_t remaining = size > position + mapBytes ? size - position - mapBytes : 0;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (rle ? pixels > remaining * kMaxPixelsPerByte : pixels * fileBytes > remaining)
        return kCorrupted;

    // TGA has no transparent index: an earlier picture's must not stay.
    image.SetTransparentIndex(-1);
    const uint32_t bits = greyAlpha ? 32 : depth == 15 || depth == 16 ? 24 : depth;
    if (!image.Create(width, height, bits, true))
        return kReadNoMemory;
    progress->created = true;
    progress->topDown = (descriptor & 0x20) != 0;

    if (mapBytes != 0) {
        BYTE map[256 * 4];
        if (stream->Read(map, mapBytes) != mapBytes)
            return kCorrupted;
        if (image.HasPalette())
            for (uint32_t i = 0; i < mapLength && i < image.GetPaletteCount(); ++i) {
                // Entries are stored as pixels are; their alpha is not kept.
                BYTE entry[4] = {};
                StorePixel(map + i * entryBytes, entryBytes, entry);
                image.SetPaletteEntry(i, entry[2], entry[1], entry[0], 0);
            }
    }
    if (grey && !greyAlpha)
        image.SetGrayPalette();

    RowReader reader(stream, width, fileBytes, static_cast<uint32_t>(image.GetBytesPerPixel()),
                     greyAlpha ? Pixel16::GreyAlpha : Pixel16::Colour);
    for (uint32_t i = 0; i < height; ++i) {
        if (image.IsCancelled())
            return kReadCancelled;
        if (stream->IsEOF())
            return kCorrupted;
        const int row = static_cast<int>((descriptor & 0x20) ? height - 1 - i : i);
        BYTE* out = image.GetRow(row);
        if (!(rle ? reader.ReadRle(out) : reader.ReadRaw(out, width)))
            return kCorrupted;
        progress->rows = i + 1;
    }
    if ((descriptor & 0x10) && !image.Mirror())
        return kReadNoMemory;
    image.ValidateTransparentIndex();
    return nullptr;
}

bool WriteTga(const CImage& image, Stream* stream)
{
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    const uint32_t bits = static_cast<uint32_t>(image.GetBitCount());
    if (width > 0xFFFF || height > 0xFFFF)
        return false;

    BYTE header[kHeaderSize] = {};
    if (bits == 8) {
        header[1] = 1;
        header[2] = 1;
        PutLe16(header + 5, 256);
        header[7] = 24;
    } else {
        header[2] = 2;
    }
    PutLe16(header + 12, width);
    PutLe16(header + 14, height);
    header[16] = static_cast<BYTE>(bits);
    if (stream->Write(header, kHeaderSize) != kHeaderSize)
        return false;

    if (bits == 8) {
        BYTE map[256 * 3] = {};
        const RGBQUAD* palette = image.GetPalette();
        for (uint32_t i = 0; i < 256 && i < image.GetPaletteCount(); ++i) {
            map[3 * i] = palette[i].rgbBlue;
            map[3 * i + 1] = palette[i].rgbGreen;
            map[3 * i + 2] = palette[i].rgbRed;
        }
        if (stream->Write(map, sizeof map) != sizeof map)
            return false;
    }
    // Storage rows are bottom-up already, which is the file's order with
    // descriptor 0; 32-bit pixels are stored blue, green, red, alpha.
    const uint32_t rowBytes = bits / 8 * width;
    for (uint32_t row = 0; row < height; ++row)
        if (stream->Write(image.GetRow(static_cast<int>(row)), rowBytes) != rowBytes)
            return false;
    return stream->Flush();
}

} // namespace

int CImageTGA::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    // The image's block may hold an earlier picture: rows a failure left
    // unwritten are cleared (a row cut short counts as unwritten).
    TgaProgress progress = {};
    const char* error = ReadTga(*this, stream, flags, &progress);
    if (error && progress.created) {
        const int rest = GetHeight() - static_cast<int>(progress.rows);
        ZeroRows(progress.topDown ? 0 : static_cast<int>(progress.rows), rest);
    }
    return ReadErrorToResult(error);
}

int CImageTGA::Encode(Stream* stream) const
{
    return Write(stream) ? kResultOk : kResultFail;
}

bool CImageTGA::Write(Stream* stream) const
{
    if (!stream || !IsValid())
        return false;
    const bool transparentPalette = HasPalette() && HasTransparentIndex();
    if (GetBitCount() >= 8 && !transparentPalette)
        return WriteTga(*this, stream);
    // The conversions work on a copy: a writer never changes the image.
    CImage copy(*this, true, true);
    if (!copy.IsValid())
        return false;
    const bool converted = transparentPalette ? copy.EnsureNoPalette() : copy.IncreaseBitCount(8);
    return converted && WriteTga(copy, stream);
}
