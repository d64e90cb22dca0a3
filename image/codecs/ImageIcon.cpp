#include "base/core/Platform.h"

#include "image/codecs/ImageIcon.h"

#include "base/core/Buffer.h"
#include "base/core/ByteOrder.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/Stream.h"
#include "base/streams/StreamCopy.h"
#include "base/streams/SubStream.h"
#include "image/raster/ImageArray.h"
#include "base/core/Result.h"
#include "image/codecs/ImageFormat.h"
#include "image/codecs/ImagePNG.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kFileHeaderSize = 6;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPngBlockSize = 4096;
constexpr uint32_t kMaxSmallSide = 255;
constexpr uint32_t kMaxEntries = 0xFFFF;

struct Entry
{
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint8_t reserved = 0;
    // Planes for icons, hot spot column for cursors.
    uint16_t field4 = 0;
    // Bit count for icons, hot spot row for cursors.
    uint16_t field6 = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// A file's directory, with where the file starts in the stream and how many
// of its bytes the stream holds: every entry is read inside those bytes.
struct Directory
{
    uint16_t type = 0;
    int count = 0;
    std::unique_ptr<Entry[]> entries;
    uint32_t start = 0;
    uint32_t available = 0;
};

// The depths a raster image can have; 16 is kept apart because its rows are
// expanded rather than read in another depth's layout.
uint32_t StoredBitCount(uint32_t bits)
{
    return bits == 16 ? 16 : CImage::NormaliseBitCount(bits);
}

int ReadDirectory(Stream* stream, Directory& directory)
{
    directory.start = stream->GetPosition();
    const uint32_t size = stream->GetSize();
    directory.available = size > directory.start ? size - directory.start : 0;

    uint8_t header[kFileHeaderSize];
    if (!ReadExact(stream, header, kFileHeaderSize))
        return kResultUnreadable;
    const uint16_t reserved = Le16(header);
    const uint16_t type = Le16(header + 2);
    const uint16_t count = Le16(header + 4);
    if (reserved != 0 || (type != CImageIcon::kTypeIcon && type != CImageIcon::kTypeCursor) || count == 0)
        return kResultUnreadable;
    // A count the file cannot hold is refused before anything is allocated
    // for it; reading would fail on the same bytes anyway.
    const uint64_t directoryBytes = static_cast<uint64_t>(count) * kEntrySize;
    if (kFileHeaderSize + directoryBytes > directory.available)
        return kResultUnreadable;

    CBuffer raw;
    std::unique_ptr<Entry[]> entries(new (std::nothrow) Entry[count]);
    if (!raw.Allocate(static_cast<size_t>(directoryBytes)) || !entries)
        return kResultOutOfMemory;
    if (!ReadExact(stream, raw.Get(), static_cast<uint32_t>(directoryBytes)))
        return kResultUnreadable;
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = raw.Get() + static_cast<size_t>(i) * kEntrySize;
        Entry& entry = entries[i];
        entry.width = p[0];
        entry.height = p[1];
        entry.colorCount = p[2];
        entry.reserved = p[3];
        entry.field4 = Le16(p + 4);
        entry.field6 = Le16(p + 6);
        entry.size = Le32(p + 8);
        entry.offset = Le32(p + 12);
    }
    directory.type = type;
    directory.count = count;
    directory.entries = std::move(entries);
    return kResultOk;
}

int BestEntry(const Directory& directory)
{
    int best = 0;
    uint32_t bestDepth = 0;
    uint32_t bestArea = 0;
    for (int i = 0; i < directory.count; ++i) {
        const Entry& entry = directory.entries[i];
        if (entry.width == 0 || entry.height == 0)
            return i;
        // A cursor's field holds the hot spot row, which says nothing about
        // quality; its entries are told apart by their area alone.
        const uint32_t depth = directory.type == CImageIcon::kTypeCursor ? 0 : entry.field6;
        const uint32_t area = static_cast<uint32_t>(entry.width) * entry.height;
        if (i == 0 || depth > bestDepth || (depth == bestDepth && area > bestArea)) {
            best = i;
            bestDepth = depth;
            bestArea = area;
        }
    }
    return best;
}

bool MaskBit(const uint8_t* mask, size_t maskStride, int x, int row)
{
    return (mask[static_cast<size_t>(row) * maskStride + static_cast<size_t>(x) / 8] & (0x80 >> (x & 7))) !=
           0;
}

// Turns the AND mask into transparency. headerBits is the entry's own depth,
// before any conversion.
int ApplyMask(CImage& image, const uint8_t* mask, size_t maskStride, size_t maskSize, uint32_t headerBits)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();

    bool allSet = true;
    for (size_t i = 0; i < maskSize && allSet; ++i)
        allSet = mask[i] == 0xFF;
    if (allSet) {
        image.SetTransparentIndex(0);
        image.Negative();
        return kResultOk;
    }

    bool anySet = false;
    for (int row = 0; row < height && !anySet; ++row) {
        for (int x = 0; x < width && !anySet; ++x)
            anySet = MaskBit(mask, maskStride, x, row);
    }
    if (!anySet || image.IsAlpha())
        return kResultOk;

    if (headerBits <= 8 && image.HasPalette()) {
        bool used[256] = {};
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                used[image.GetPixelIndex(x, row)] = true;
        }
        const uint32_t colors = std::min<uint32_t>(image.GetPaletteCount(), 256);
        for (uint32_t index = 0; index < colors; ++index) {
            if (used[index])
                continue;
            for (int row = 0; row < height; ++row) {
                for (int x = 0; x < width; ++x) {
                    if (MaskBit(mask, maskStride, x, row))
                        image.SetPixelIndex(x, row, static_cast<uint8_t>(index));
                }
            }
            image.SetTransparentIndex(static_cast<int>(index));
            return kResultOk;
        }
    }

    // No free palette index, or no palette: the mask becomes alpha.
    image.SetTransparentIndex(-1);
    if (!image.IncreaseBitCount(32) || !image.IsAlpha())
        return kResultOutOfMemory;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            if (MaskBit(mask, maskStride, x, row))
                image.GetPixelAddress(x, row)[3] = 0;
        }
    }
    return kResultOk;
}

// Icons written before alpha channels existed leave the fourth byte of their
// 32-bit pixels at zero and keep their shape in the mask only; kept as it is,
// such an icon would vanish.
void AlphaFromMaskWhenUnused(CImage& image, const uint8_t* mask, size_t maskStride)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int row = 0; row < height; ++row) {
        const BYTE* p = image.GetRow(row);
        for (int x = 0; x < width; ++x) {
            if (p[4 * static_cast<size_t>(x) + 3] != 0)
                return;
        }
    }
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            image.GetPixelAddress(x, row)[3] = mask && MaskBit(mask, maskStride, x, row) ? 0 : 255;
    }
}

// 16-bit rows (5-5-5, the layout without bit fields) sit at the start of the
// 24-bit block and are widened in place. Channels widen as GDI widens them,
// the top bits repeated below, so 31 becomes 255. Going from the last row to
// the first and right to left, every word is read before a write can reach
// it: a 24-bit row is never shorter than a 16-bit one. False when cancelled.
bool ExpandRgb555(CImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const size_t sourceStride = (static_cast<size_t>(width) * 16 + 31) / 32 * 4;
    const BYTE* source = image.GetBits();
    for (int row = height - 1; row >= 0; --row) {
        if (image.IsCancelled())
            return false;
        const BYTE* in = source + static_cast<size_t>(row) * sourceStride;
        BYTE* out = image.GetRow(row);
        for (int x = width - 1; x >= 0; --x) {
            const uint32_t word = in[2 * x] | (in[2 * x + 1] << 8);
            const uint32_t channels[3] = {word & 31, (word >> 5) & 31, (word >> 10) & 31};
            for (int i = 0; i < 3; ++i)
                out[3 * static_cast<size_t>(x) + i] = static_cast<BYTE>(channels[i] << 3 | channels[i] >> 2);
        }
    }
    return true;
}

int ReadBitmapBody(CImage& image, Stream* data, uint32_t bits, uint32_t paletteCount, uint64_t pixelBytes,
                   uint64_t entryBytes, uint32_t headerBits);

int DecodeBitmap(CImage& image, Stream* data, uint32_t flags)
{
    uint8_t header[kInfoHeaderSize];
    if (!ReadExact(data, header, kInfoHeaderSize))
        return kResultUnreadable;
    const int32_t width = static_cast<int32_t>(Le32(header + 4));
    const int32_t height = static_cast<int32_t>(Le32(header + 8)) / 2;
    const uint32_t headerBits = Le16(header + 14);
    image.SetDeclaredWidth(width);
    image.SetDeclaredHeight(height);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;

    // The header may say anything: the colour data it announces must lie in
    // the entry's bytes before a block is made for it.
    if (width <= 0 || height <= 0)
        return kResultUnreadable;
    const uint32_t bits = StoredBitCount(headerBits);
    const uint32_t paletteCount = bits <= 8 ? 1u << bits : 0;
    const uint64_t sourceStride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const uint64_t pixelBytes = sourceStride * static_cast<uint64_t>(height);
    const uint64_t entryBytes = data->GetSize();
    if (kInfoHeaderSize + 4ull * paletteCount + pixelBytes > entryBytes)
        return kResultUnreadable;

    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits == 16 ? 24 : bits,
                      true))
        return kResultOutOfMemory;
    image.SetTransparentIndex(-1);
    // The pixels come in one read into a block that may hold an earlier
    // picture; a failure from here on clears them all.
    const int result = ReadBitmapBody(image, data, bits, paletteCount, pixelBytes, entryBytes, headerBits);
    if (result != kResultOk)
        image.ZeroRows(0, image.GetHeight());
    return result;
}

int ReadBitmapBody(CImage& image, Stream* data, uint32_t bits, uint32_t paletteCount, uint64_t pixelBytes,
                   uint64_t entryBytes, uint32_t headerBits)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();

    if (paletteCount != 0) {
        RGBQUAD palette[256];
        if (!ReadExact(data, palette, 4 * paletteCount))
            return kResultUnreadable;
        image.SetPalette(palette, paletteCount);
    }
    if (!ReadExact(data, image.GetBits(), static_cast<uint32_t>(pixelBytes)))
        return kResultUnreadable;
    if (bits == 16 && !ExpandRgb555(image))
        return kResultCancelled;

    // Mask bytes past the entry's end belong to something else: such a mask
    // is not read (nor allocated), and the entry stays without one.
    const uint64_t maskStride = (static_cast<uint64_t>(width) + 31) / 32 * 4;
    const uint64_t maskSize = maskStride * static_cast<uint64_t>(height);
    const uint64_t position = data->GetPosition();
    CBuffer mask;
    if (position <= entryBytes && maskSize <= entryBytes - position) {
        if (!mask.Allocate(static_cast<size_t>(maskSize)))
            return kResultOutOfMemory;
        if (!ReadExact(data, mask.Get(), static_cast<uint32_t>(maskSize)))
            mask.Free();
    }

    if (mask) {
        const int result = ApplyMask(image, mask.Get(), static_cast<size_t>(maskStride),
                                     static_cast<size_t>(maskSize), headerBits);
        if (result != kResultOk)
            return result;
    }
    if (bits == 32)
        AlphaFromMaskWhenUnused(image, mask.Get(), static_cast<size_t>(maskStride));
    if (!image.HasPalette())
        image.SetTransparentIndex(-1);
    return kResultOk;
}

int DecodePng(CImage& image, Stream* data, uint32_t flags)
{
    CImagePNG png;
    png.SetCancelled(image.IsCancelled());
    const int result = png.Decode(data, flags);
    if (result != kResultOk)
        return result;
    image.SetDeclaredWidth(png.GetDeclaredWidth());
    image.SetDeclaredHeight(png.GetDeclaredHeight());
    if (!(flags & kDecodeHeaderOnly))
        image.TakeOver(png, true);
    return kResultOk;
}

int DecodeEntryData(CImage& image, Stream* stream, const Directory& directory, int index, uint32_t flags)
{
    if (image.IsCancelled())
        return kResultCancelled;
    const Entry& entry = directory.entries[index];
    // The entry is read inside its own bytes, cut at the end of the stream;
    // one that starts outside the file has none.
    if (entry.offset >= directory.available)
        return kResultUnreadable;
    const uint64_t length = std::min<uint64_t>(entry.size, directory.available - entry.offset);
    CSubStream data;
    if (!data.Init(stream, static_cast<uint64_t>(directory.start) + entry.offset, length))
        return kResultUnreadable;

    int result;
    if (entry.width != 0 || entry.height != 0) {
        int format = -1;
        const bool png = DetectImageFormat(&data, &format) && format == kImageFormatPng;
        if (!data.Seek(0, 0, nullptr))
            return kResultUnreadable;
        if (png) {
            result = DecodePng(image, &data, flags);
            if (result != kResultOk && result != kResultCancelled && result != kResultOutOfMemory)
                result = kResultUnreadable;
        } else {
            result = DecodeBitmap(image, &data, flags);
        }
    } else {
        result = DecodePng(image, &data, flags);
        if (result != kResultOk && result != kResultCancelled) {
            if (!data.Seek(0, 0, nullptr))
                return kResultUnreadable;
            result = DecodeBitmap(image, &data, flags);
        }
    }
    if (result == kResultOk) {
        image.SetFrameCount(directory.count);
        image.SetFrameIndex(index);
    }
    return result;
}

// ---- Writing ----

bool CanWrite(const CImage& image)
{
    return image.IsValid() && (image.GetBitCount() > 8 || image.HasPalette());
}

bool IsSmall(const CImage& image)
{
    return static_cast<uint32_t>(image.GetWidth()) <= kMaxSmallSide &&
           static_cast<uint32_t>(image.GetHeight()) <= kMaxSmallSide;
}

uint32_t MaskStride(const CImage& image)
{
    return (static_cast<uint32_t>(image.GetWidth()) + 31) / 32 * 4;
}

// Pixels per metre from dots per inch, rounded to nearest.
uint32_t PixelsPerMetre(int dpi)
{
    return dpi <= 0 ? 0 : static_cast<uint32_t>((static_cast<uint64_t>(dpi) * 10000 + 127) / 254);
}

struct PlannedEntry
{
    Entry entry;
    std::unique_ptr<CLinkedMemoryStream> png;
};

// Sizes the entry of one image; an image too large for a bitmap entry is
// encoded as PNG here, because its size goes into the directory.
bool PlanEntry(const CImage& image, PlannedEntry& planned)
{
    Entry& entry = planned.entry;
    entry.colorCount = static_cast<uint8_t>(image.GetPaletteCount());
    entry.reserved = 0;
    if (IsSmall(image)) {
        entry.width = static_cast<uint8_t>(image.GetWidth());
        entry.height = static_cast<uint8_t>(image.GetHeight());
        const uint64_t size = kInfoHeaderSize + static_cast<uint64_t>(image.GetImageSize()) +
                              4 * (static_cast<uint64_t>(image.GetPaletteCount()) +
                                   static_cast<uint64_t>(MaskStride(image) / 4) * image.GetHeight());
        entry.size = static_cast<uint32_t>(size);
        return true;
    }

    CImagePNG png;
    if (!png.Copy(image, true, true))
        return false;
    planned.png.reset(new (std::nothrow) CLinkedMemoryStream(0, kPngBlockSize));
    if (!planned.png || png.Encode(planned.png.get()) != kResultOk)
        return false;
    entry.width = 0;
    entry.height = 0;
    entry.size = planned.png->GetSize();
    return true;
}

bool WriteEntry(Stream* stream, const Entry& entry)
{
    uint8_t raw[kEntrySize];
    raw[0] = entry.width;
    raw[1] = entry.height;
    raw[2] = entry.colorCount;
    raw[3] = entry.reserved;
    PutLe16(raw + 4, entry.field4);
    PutLe16(raw + 6, entry.field6);
    PutLe32(raw + 8, entry.size);
    PutLe32(raw + 12, entry.offset);
    return WriteAll(stream, raw, kEntrySize);
}

bool WriteFileHeader(Stream* stream, int type, uint32_t count)
{
    uint8_t raw[kFileHeaderSize];
    PutLe16(raw, 0);
    PutLe16(raw + 2, static_cast<uint32_t>(type));
    PutLe16(raw + 4, count);
    return WriteAll(stream, raw, kFileHeaderSize);
}

bool WriteBitmapData(Stream* stream, const CImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    uint8_t header[kInfoHeaderSize] = {};
    PutLe32(header, kInfoHeaderSize);
    PutLe32(header + 4, static_cast<uint32_t>(width));
    PutLe32(header + 8, static_cast<uint32_t>(height) * 2);
    PutLe16(header + 12, 1);
    PutLe16(header + 14, static_cast<uint32_t>(image.GetBitCount()));
    PutLe32(header + 20, image.GetImageSize());
    PutLe32(header + 24, PixelsPerMetre(image.GetXDpi()));
    PutLe32(header + 28, PixelsPerMetre(image.GetYDpi()));
    if (!WriteAll(stream, header, kInfoHeaderSize))
        return false;

    const uint32_t colors = std::min<uint32_t>(image.GetPaletteCount(), 256);
    const int transparent = image.HasPalette() && image.GetTransparentIndex() < static_cast<int>(colors)
                                ? image.GetTransparentIndex()
                                : -1;
    if (colors != 0) {
        RGBQUAD palette[256];
        std::memcpy(palette, image.GetPalette(), colors * sizeof(RGBQUAD));
        // Where the mask is set, Windows draws the screen XOR the colour:
        // only black leaves the background as it is.
        if (transparent >= 0)
            palette[transparent] = RGBQUAD{0, 0, 0, 0};
        if (!WriteAll(stream, palette, colors * sizeof(RGBQUAD)))
            return false;
    }
    if (!WriteAll(stream, image.GetBits(), image.GetImageSize()))
        return false;

    const uint32_t maskStride = MaskStride(image);
    CBuffer row;
    if (!row.Allocate(maskStride))
        return false;
    for (int y = 0; y < height; ++y) {
        std::memset(row.Get(), 0, maskStride);
        for (int x = 0; x < width; ++x) {
            bool clear = false;
            if (transparent >= 0)
                clear = image.GetPixelIndex(x, y) == transparent;
            else if (image.IsAlpha())
                clear = image.GetPixelAddress(x, y)[3] == 0;
            if (clear)
                row.Get()[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
        if (!WriteAll(stream, row.Get(), maskStride))
            return false;
    }
    return true;
}

bool WriteEntryData(Stream* stream, const CImage& image, const PlannedEntry& planned)
{
    if (!planned.png)
        return WriteBitmapData(stream, image);
    const uint32_t size = planned.png->GetSize();
    return planned.png->Seek(0, 0, nullptr) && CopyStreamBytes(planned.png.get(), stream, size) == size;
}

} // namespace

int CImageIcon::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    Directory directory;
    const int result = ReadDirectory(stream, directory);
    if (result != kResultOk)
        return result;
    return DecodeEntryData(*this, stream, directory, BestEntry(directory), flags);
}

int CImageIcon::DecodeEntry(Stream* stream, uint32_t flags, int index)
{
    if (!stream)
        return kResultMissingArgument;
    Directory directory;
    const int result = ReadDirectory(stream, directory);
    if (result != kResultOk)
        return result;
    if (index < 0 || index >= directory.count)
        return kResultMissingArgument;
    return DecodeEntryData(*this, stream, directory, index, flags);
}

int CImageIcon::DecodeEntries(Stream* stream, CImageArray* images)
{
    if (!stream || !images)
        return kResultMissingArgument;
    Directory directory;
    int result = ReadDirectory(stream, directory);
    if (result != kResultOk)
        return result;
    for (int i = 0; i < directory.count; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        std::unique_ptr<CImageIcon> icon(new (std::nothrow) CImageIcon);
        if (!icon)
            return kResultOutOfMemory;
        result = DecodeEntryData(*icon, stream, directory, i, 0);
        if (result == kResultOutOfMemory)
            break;
        if (result != kResultOk)
            continue;
        if (!images->Add(icon.get()))
            return kResultOutOfMemory;
        icon.release();
    }
    return result;
}

int CImageIcon::GetEntryCount(Stream* stream)
{
    if (!stream)
        return 0;
    const uint32_t position = stream->GetPosition();
    uint8_t header[kFileHeaderSize];
    const bool read = ReadExact(stream, header, kFileHeaderSize);
    stream->Seek(position, 0, nullptr);
    if (!read)
        return 0;
    const uint16_t type = Le16(header + 2);
    if (Le16(header) != 0 || (type != kTypeIcon && type != kTypeCursor))
        return 0;
    return Le16(header + 4);
}

bool CImageIcon::GetHotSpot(Stream* stream, int index, int* x, int* y)
{
    if (!stream)
        return false;
    Directory directory;
    if (ReadDirectory(stream, directory) != kResultOk || directory.type != kTypeCursor || index < 0 ||
        index >= directory.count)
        return false;
    if (x)
        *x = directory.entries[index].field4;
    if (y)
        *y = directory.entries[index].field6;
    return true;
}

int CImageIcon::Encode(Stream* stream, int type, uint16_t hotSpotX, uint16_t hotSpotY) const
{
    if (!stream || !CanWrite(*this) || (type != kTypeIcon && type != kTypeCursor))
        return kResultFail;
    PlannedEntry planned;
    if (!PlanEntry(*this, planned))
        return kResultFail;
    const bool cursor = type == kTypeCursor;
    planned.entry.field4 = cursor ? hotSpotX : 0;
    planned.entry.field6 = cursor ? hotSpotY : static_cast<uint16_t>(GetBitCount());
    planned.entry.offset = kFileHeaderSize + kEntrySize;
    const bool written = WriteFileHeader(stream, type, 1) && WriteEntry(stream, planned.entry) &&
                         WriteEntryData(stream, *this, planned) && stream->Flush();
    return written ? kResultOk : kResultFail;
}

int CImageIcon::EncodeEntries(Stream* stream, const CImageArray* images) const
{
    if (!stream || !images || images->IsEmpty() || static_cast<uint32_t>(images->GetSize()) > kMaxEntries)
        return kResultFail;
    const int count = images->GetSize();
    for (int i = 0; i < count; ++i) {
        const CImage* image = images->GetAt(i);
        if (!image || !CanWrite(*image))
            return kResultFail;
    }

    std::unique_ptr<PlannedEntry[]> planned(new (std::nothrow) PlannedEntry[count]);
    if (!planned)
        return kResultFail;
    uint64_t offset = kFileHeaderSize + static_cast<uint64_t>(kEntrySize) * count;
    for (int i = 0; i < count; ++i) {
        if (IsCancelled())
            return kResultFail;
        const CImage& image = *images->GetAt(i);
        if (!PlanEntry(image, planned[i]))
            return kResultFail;
        planned[i].entry.field4 = 0;
        planned[i].entry.field6 = static_cast<uint16_t>(image.GetBitCount());
        // The offsets are 32-bit: a list whose data would not fit them fails.
        if (offset > UINT32_MAX)
            return kResultFail;
        planned[i].entry.offset = static_cast<uint32_t>(offset);
        offset += planned[i].entry.size;
    }

    if (!WriteFileHeader(stream, kTypeIcon, static_cast<uint32_t>(count)))
        return kResultFail;
    for (int i = 0; i < count; ++i) {
        if (!WriteEntry(stream, planned[i].entry))
            return kResultFail;
    }
    for (int i = 0; i < count; ++i) {
        if (IsCancelled() || !WriteEntryData(stream, *images->GetAt(i), planned[i]))
            return kResultFail;
    }
    return stream->Flush() ? kResultOk : kResultFail;
}
