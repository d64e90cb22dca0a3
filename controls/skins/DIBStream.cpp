#include "base/core/Platform.h"

#include "controls/skins/DIBStream.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/Stream.h"
#include "window/gdi/GdiObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// The version 5 header; larger ones are read up to here and skipped beyond.
constexpr uint32_t kLargestKnownHeader = 124;

uint32_t ReadLE32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void WriteLE32(BYTE* p, uint32_t value)
{
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
    p[2] = static_cast<BYTE>(value >> 16);
    p[3] = static_cast<BYTE>(value >> 24);
}

bool Skip(Stream* stream, uint32_t count)
{
    BYTE buffer[256];
    while (count > 0) {
        const uint32_t part = std::min<uint32_t>(count, sizeof(buffer));
        if (!ReadExact(stream, buffer, part))
            return false;
        count -= part;
    }
    return true;
}

// Reads the byte stream of a run-length compressed row set. Bytes past the
// stream's end read as 0 0, which ends the line, so a cut stream leaves the
// missing rows zero.
class CRleReader
{
public:
    explicit CRleReader(Stream* stream) : m_stream(stream) {}
    bool Next(BYTE& value)
    {
        value = 0;
        return m_stream->ReadByte(&value);
    }

private:
    Stream* m_stream;
};

// Count bytes of one absolute or encoded run clamp to the row: a delta may
// have pushed x past the row's end, and then nothing is written.
int RunInRow(int64_t x, int count, int width)
{
    if (x >= width)
        return 0;
    return static_cast<int>(std::min<int64_t>(count, width - x));
}

// Walks the commands of a run-length compressed row set: encoded runs, line
// ends, the bitmap's end, deltas and absolute runs. An encoded run goes to
// encoded(row, x, count, value); an absolute run to absolute(row, x, count),
// which reads the run's bytes (and its padding) from the reader and answers
// false when the stream ran out. It stops at the bitmap's end, at the
// stream's end, and at a run below the last row.
template <class Encoded, class Absolute>
void WalkRle(CRleReader& reader, int height, Encoded&& encoded, Absolute&& absolute)
{
    int64_t x = 0;
    int64_t row = 0;
    BYTE first = 0;
    BYTE second = 0;
    while (reader.Next(first) && reader.Next(second)) {
        if (first > 0) {
            if (row >= height)
                return;
            encoded(row, x, first, second);
            x += first;
            continue;
        }
        if (second == 0) {
            ++row;
            x = 0;
        } else if (second == 1) {
            return;
        } else if (second == 2) {
            BYTE dx = 0;
            BYTE dy = 0;
            if (!reader.Next(dx) || !reader.Next(dy))
                return;
            x += dx;
            row += dy;
        } else {
            if (row >= height)
                return;
            if (!absolute(row, x, second))
                return;
            x += second;
        }
    }
}

void DecodeRle8(Stream* stream, BITMAPINFOHEADER* header)
{
    const int width = header->biWidth;
    const int64_t stride = GetRowStride(width, 8);
    CRleReader reader(stream);
    WalkRle(
        reader, header->biHeight,
        [&](int64_t row, int64_t x, BYTE count, BYTE value) {
            const int n = RunInRow(x, count, width);
            std::memset(GetRowPointer(header, static_cast<int>(row), stride) + x, value, n);
        },
        [&](int64_t row, int64_t x, BYTE count) {
            const int n = RunInRow(x, count, width);
            BYTE* at = GetRowPointer(header, static_cast<int>(row), stride) + x;
            // The whole run is consumed, also the part beyond the row, so the
            // next command is read where it stands.
            for (int i = 0; i < count; ++i) {
                BYTE value = 0;
                if (!reader.Next(value))
                    return false;
                if (i < n)
                    at[i] = value;
            }
            BYTE pad = 0;
            if (count & 1)
                reader.Next(pad);
            return true;
        });
}

void PutNibble(BITMAPINFOHEADER* header, int64_t stride, int64_t row, int64_t x, BYTE nibble)
{
    if (row >= header->biHeight || x >= header->biWidth)
        return;
    BYTE* at = GetRowPointer(header, static_cast<int>(row), stride) + x / 2;
    *at |= (x & 1) ? (nibble & 0x0F) : static_cast<BYTE>(nibble << 4);
}

void DecodeRle4(Stream* stream, BITMAPINFOHEADER* header)
{
    const int64_t stride = GetRowStride(header->biWidth, 4);
    CRleReader reader(stream);
    WalkRle(
        reader, header->biHeight,
        [&](int64_t row, int64_t x, BYTE count, BYTE value) {
            for (int i = 0; i < count; ++i)
                PutNibble(header, stride, row, x + i, (i & 1) ? (value & 0x0F) : (value >> 4));
        },
        [&](int64_t row, int64_t x, BYTE count) {
            const int bytes = (count + 1) / 2;
            for (int i = 0; i < bytes; ++i) {
                BYTE value = 0;
                if (!reader.Next(value))
                    return false;
                PutNibble(header, stride, row, x + 2 * i, value >> 4);
                if (2 * i + 1 < count)
                    PutNibble(header, stride, row, x + 2 * i + 1, value & 0x0F);
            }
            // Absolute runs end on a 16-bit boundary.
            BYTE pad = 0;
            if (bytes & 1)
                reader.Next(pad);
            return true;
        });
}

// A pixel offset past the tables and inside the stream is where the writer
// put the rows (some leave a gap after the colour table); any other offset,
// and a stream without file header (offset 0), means the rows follow here.
void SkipToRows(Stream* stream, uint32_t start, uint32_t pixelOffset)
{
    const uint32_t position = stream->GetPosition() - start;
    const uint32_t size = stream->GetSize() - start;
    if (pixelOffset > position && pixelOffset < size)
        Skip(stream, pixelOffset - position);
}

} // namespace

CDIBPtr ReadDIB(Stream* stream, bool noFileHeader)
{
    if (stream == nullptr)
        return nullptr;
    const uint32_t start = stream->GetPosition();
    uint32_t pixelOffset = 0;
    if (!noFileHeader) {
        BYTE fileHeader[kFileHeaderSize];
        if (!ReadExact(stream, fileHeader, sizeof(fileHeader)))
            return nullptr;
        pixelOffset = ReadLE32(fileHeader + 10);
    }

    BYTE info[kLargestKnownHeader] = {};
    if (!ReadExact(stream, info, 4))
        return nullptr;
    const uint32_t headerSize = ReadLE32(info);
    // Core (OS/2) headers of 12 bytes have 16-bit fields: not a layout read here.
    if (headerSize < kInfoHeaderSize)
        return nullptr;
    const uint32_t known = std::min(headerSize, kLargestKnownHeader);
    if (!ReadExact(stream, info + 4, known - 4) || !Skip(stream, headerSize - known))
        return nullptr;

    const int32_t width = static_cast<int32_t>(ReadLE32(info + 4));
    const int32_t fileHeight = static_cast<int32_t>(ReadLE32(info + 8));
    const int bitCount = info[14] | (info[15] << 8);
    const uint32_t compression = ReadLE32(info + 16);
    const int32_t xPerMetre = static_cast<int32_t>(ReadLE32(info + 24));
    const int32_t yPerMetre = static_cast<int32_t>(ReadLE32(info + 28));
    const uint32_t colorsUsed = ReadLE32(info + 32);
    // INT_MIN has no absolute value; it is far beyond the limit anyway.
    if (width <= 0 || fileHeight == 0 || fileHeight == INT32_MIN || width > kDIBMaxSide)
        return nullptr;
    const bool topDown = fileHeight < 0;
    const int height = topDown ? -fileHeight : fileHeight;
    if (height > kDIBMaxSide)
        return nullptr;

    CDIBPtr block;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
        uint32_t entries = 1u << bitCount;
        // More colours than the depth can index is no bitmap of that depth.
        if (colorsUsed > entries)
            return nullptr;
        if (colorsUsed > 0)
            entries = colorsUsed;
        block = AllocDIB(width, height, bitCount, 0, 0, 0, 0, 0);
        if (!block)
            return nullptr;
        block->biXPelsPerMeter = xPerMetre;
        block->biYPelsPerMeter = yPerMetre;
        if (!ReadExact(stream, GetColorTable(block.get()), entries * 4))
            return nullptr;
        if (compression != BI_RGB) {
            SkipToRows(stream, start, pixelOffset);
            // Each run-length form only with the depth it was made for: RLE8
            // bytes in a 4-bit row would run past the row.
            if (compression == BI_RLE8 && bitCount == 8)
                DecodeRle8(stream, block.get());
            else if (compression == BI_RLE4 && bitCount == 4)
                DecodeRle4(stream, block.get());
            return block;
        }
    } else if (bitCount == 16 || bitCount == 24 || bitCount == 32) {
        uint32_t masks[4] = {};
        if (bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x3E0;
            masks[2] = 0x1F;
        } else {
            masks[0] = 0xFF0000;
            masks[1] = 0xFF00;
            masks[2] = 0xFF;
            masks[3] = bitCount == 32 ? 0xFF000000 : 0;
        }
        if (compression == BI_BITFIELDS) {
            if (headerSize >= 52) {
                // Version 2 to 5 headers hold the masks themselves.
                for (int i = 0; i < 3; ++i)
                    masks[i] = ReadLE32(info + 40 + 4 * i);
                masks[3] = headerSize >= 56 ? ReadLE32(info + 52) : 0;
            } else {
                BYTE fileMasks[12];
                if (!ReadExact(stream, fileMasks, sizeof(fileMasks)))
                    return nullptr;
                for (int i = 0; i < 3; ++i)
                    masks[i] = ReadLE32(fileMasks + 4 * i);
                masks[3] = 0;
            }
        }
        block = AllocDIB(width, height, bitCount, masks[0], masks[1], masks[2], masks[3], 0);
        if (!block)
            return nullptr;
        block->biXPelsPerMeter = xPerMetre;
        block->biYPelsPerMeter = yPerMetre;
    } else {
        return nullptr;
    }

    {
        SkipToRows(stream, start, pixelOffset);
        const int64_t stride = GetRowStride(width, bitCount);
        if (!topDown) {
            // The file's rows are the block's rows, stride for stride: read
            // them in large pieces straight into place. A short read leaves
            // the rest zero.
            constexpr int64_t kPiece = int64_t{1} << 20;
            BYTE* at = GetBits(block.get());
            for (int64_t left = stride * height; left > 0;) {
                const auto part = static_cast<uint32_t>(std::min(left, kPiece));
                if (ReadUpTo(stream, at, part) != part)
                    break;
                at += part;
                left -= part;
            }
            return block;
        }
        for (int i = 0; i < height; ++i) {
            const int stored = height - 1 - i;
            // A short read leaves the rest of the rows zero.
            if (ReadUpTo(stream, GetRowPointer(block.get(), stored, stride), static_cast<uint32_t>(stride)) !=
                stride)
                break;
        }
    }
    return block;
}

namespace {

// One stored row of an 8-bit image as RLE8 pairs, the end-of-line pair
// included.
class CRle8Encoder
{
public:
    explicit CRle8Encoder(std::vector<BYTE>& out) : m_out(out) {}

    void EncodeRow(const BYTE* row, int width)
    {
        m_pending.clear();
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && row[x + run] == row[x])
                ++run;
            if (run >= 4) {
                Flush();
                for (int left = run; left > 0; left -= 255) {
                    m_out.push_back(static_cast<BYTE>(std::min(left, 255)));
                    m_out.push_back(row[x]);
                }
            } else {
                for (int i = 0; i < run; ++i)
                    AddLiteral(row[x]);
            }
            x += run;
        }
        Flush();
        m_out.push_back(0);
        m_out.push_back(0);
    }

private:
    void AddLiteral(BYTE value)
    {
        m_pending.push_back(value);
        if (m_pending.size() == 254)
            Flush();
    }

    void Flush()
    {
        if (m_pending.size() >= 3) {
            m_out.push_back(0);
            m_out.push_back(static_cast<BYTE>(m_pending.size()));
            m_out.insert(m_out.end(), m_pending.begin(), m_pending.end());
            if (m_pending.size() & 1)
                m_out.push_back(0);
        } else {
            for (BYTE value : m_pending) {
                m_out.push_back(1);
                m_out.push_back(value);
            }
        }
        m_pending.clear();
    }

    std::vector<BYTE>& m_out;
    std::vector<BYTE> m_pending;
};

} // namespace

bool WriteDIB(const BITMAPINFOHEADER* header, Stream* stream, bool rle8)
{
    if (header == nullptr || stream == nullptr)
        return false;
    const int bitCount = header->biBitCount;
    const bool useRle = rle8 && bitCount == 8;
    const int64_t stride = GetRowStride(header->biWidth, bitCount);
    const uint32_t colorsUsed = bitCount <= 8 ? header->biClrUsed : 0;
    const uint32_t tableBytes = colorsUsed * 4;
    const uint32_t maskBytes = bitCount == 16 ? 12 : 0;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableBytes + maskBytes;

    std::vector<BYTE> encoded;
    int64_t rowBytes = stride * header->biHeight;
    if (useRle) {
        try {
            encoded.reserve(static_cast<size_t>(2 * stride));
            CRle8Encoder encoder(encoded);
            for (int row = 0; row < header->biHeight; ++row)
                encoder.EncodeRow(GetRowPointer(header, row, stride), header->biWidth);
            encoded.push_back(0);
            encoded.push_back(1);
        } catch (...) {
            return false;
        }
        rowBytes = static_cast<int64_t>(encoded.size());
    }
    const int64_t fileSize = offset + rowBytes;
    if (fileSize > UINT32_MAX)
        return false;

    BYTE fileHeader[kFileHeaderSize] = {'B', 'M'};
    WriteLE32(fileHeader + 2, static_cast<uint32_t>(fileSize));
    WriteLE32(fileHeader + 10, offset);
    BITMAPINFOHEADER info = *header;
    info.biCompression = bitCount == 16 ? BI_BITFIELDS : useRle ? BI_RLE8 : BI_RGB;
    if (!WriteAll(stream, fileHeader, sizeof(fileHeader)) || !WriteAll(stream, &info, sizeof(info)))
        return false;
    if (bitCount == 16) {
        BYTE masks[12];
        for (int i = 0; i < 3; ++i)
            WriteLE32(masks + 4 * i, GetDIBMask(header, i));
        if (!WriteAll(stream, masks, sizeof(masks)))
            return false;
    }
    if (tableBytes > 0 && !WriteAll(stream, GetColorTable(header), tableBytes))
        return false;
    if (useRle)
        return WriteAll(stream, encoded.data(), static_cast<uint32_t>(encoded.size()));
    return WriteAll(stream, GetBits(header), static_cast<uint32_t>(rowBytes));
}

CDIBPtr ConvertDIBTo32(const BITMAPINFOHEADER* header)
{
    if (header == nullptr)
        return nullptr;
    const int bitCount = header->biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24)
        return nullptr;
    const int width = header->biWidth;
    const int height = header->biHeight;
    CDIBPtr block = AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    if (!block)
        return nullptr;
    const int64_t sourceStride = GetRowStride(width, bitCount);
    const int64_t targetStride = GetRowStride(width, 32);
    const RGBQUAD* table = GetColorTable(header);
    const bool is565 = bitCount == 16 && IsDIB565(header);
    for (int row = 0; row < height; ++row) {
        const BYTE* source = GetRowPointer(header, row, sourceStride);
        BYTE* target = GetRowPointer(block.get(), row, targetStride);
        for (int x = 0; x < width; ++x, target += 4) {
            BYTE b = 0;
            BYTE g = 0;
            BYTE r = 0;
            if (bitCount <= 8) {
                int index = 0;
                if (bitCount == 1)
                    index = (source[x / 8] >> (7 - x % 8)) & 1;
                else if (bitCount == 4)
                    index = (x & 1) ? source[x / 2] & 0x0F : source[x / 2] >> 4;
                else
                    index = source[x];
                b = table[index].rgbBlue;
                g = table[index].rgbGreen;
                r = table[index].rgbRed;
            } else if (bitCount == 16) {
                const unsigned word = source[2 * x] | (source[2 * x + 1] << 8);
                if (is565) {
                    r = static_cast<BYTE>((word >> 11) * 255 / 31);
                    g = static_cast<BYTE>(((word >> 5) & 0x3F) * 255 / 63);
                } else {
                    r = static_cast<BYTE>(((word >> 10) & 0x1F) * 255 / 31);
                    g = static_cast<BYTE>(((word >> 5) & 0x1F) * 255 / 31);
                }
                b = static_cast<BYTE>((word & 0x1F) * 255 / 31);
            } else {
                b = source[3 * x];
                g = source[3 * x + 1];
                r = source[3 * x + 2];
            }
            target[0] = b;
            target[1] = g;
            target[2] = r;
            target[3] = 255;
        }
    }
    return block;
}

HBITMAP CopyBitmapRect(HBITMAP bitmap, const RECT* rect, void** bits)
{
    // A failed copy never hands out the pixels of a section it deleted.
    if (bits != nullptr)
        *bits = nullptr;
    if (bitmap == nullptr)
        return nullptr;
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    const RECT area = rect != nullptr ? *rect : RECT{0, 0, info.bmWidth, info.bmHeight};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    CMemoryDC sourceDC(CreateCompatibleDC(nullptr));
    CMemoryDC targetDC(CreateCompatibleDC(nullptr));
    if (!sourceDC || !targetDC)
        return nullptr;
    // A bitmap selected into another context cannot be selected here, and
    // the blit would copy the memory DC's empty default bitmap instead.
    CSelectedObject sourceSelection(sourceDC, bitmap);
    if (!sourceSelection.IsSelected())
        return nullptr;
    CGdiObject<HBITMAP> copy;
    void* pixels = nullptr;
    if (bits != nullptr) {
        BITMAPINFO section{};
        section.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        section.bmiHeader.biWidth = width;
        section.bmiHeader.biHeight = height;
        section.bmiHeader.biPlanes = 1;
        section.bmiHeader.biBitCount = 32;
        copy.Attach(CreateDIBSection(sourceDC, &section, DIB_RGB_COLORS, &pixels, nullptr, 0));
    } else {
        copy.Attach(CreateCompatibleBitmap(sourceDC, width, height));
    }
    if (!copy)
        return nullptr;
    {
        CSelectedObject targetSelection(targetDC, copy);
        if (!targetSelection.IsSelected() ||
            !BitBlt(targetDC, 0, 0, width, height, sourceDC, area.left, area.top, SRCCOPY))
            return nullptr;
    }
    GdiFlush();
    if (bits != nullptr)
        *bits = pixels;
    return copy.Detach();
}

bool CBitmapCopyRect(gdi::CBitmap& target, const gdi::CBitmap& source, const RECT* rect, void** bits)
{
    if (source.GetHandle() == nullptr)
        return false;
    target.DeleteObject();
    return target.Attach(CopyBitmapRect(source, rect, bits)) != 0;
}
