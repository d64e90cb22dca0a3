#include "base/core/Platform.h"

#include "plugins/Quillset/format/ImageQuillset.h"

#include "base/core/Buffer.h"
#include "base/core/ByteOrder.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"
#include "image/raster/DecodeFlags.h"
#include "image/raster/ImageArray.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

namespace quillset {

namespace {

// The record fields of a version-2 sampled brush between its length field and
// its samples: miscellaneous 4, spacing 2, name count 4, anti-aliasing 1,
// short bounds 8, bounds 16, depth 2, compression 1. Version 1 has no name.
constexpr uint32_t kRecordFieldsV2 = 38;
constexpr uint32_t kRecordFieldsV1 = kRecordFieldsV2 - 4;
// Version-6 brushes start with fields the reader does not use, of a length
// set by the sub-version.
constexpr uint32_t kSkippedV6Sub1 = 47;
constexpr uint32_t kSkippedV6Sub2 = 301;
// A two-byte PackBits run stands for at most 128 samples, so packed data can
// fill at most 64 samples per byte. A brush that claims more than its packed
// bytes could fill is a forgery, refused before its samples are allocated;
// the slack keeps tiny honest brushes in.
constexpr uint64_t kMaxPackedRatio = 64;
constexpr uint64_t kPackedSlack = 4096;

// Bytes between the position and the end; 0 when the position lies past it.
uint64_t Remaining(Stream* stream)
{
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    return position < size ? size - position : 0;
}

// Positions are checked against the stream's size first: a memory or file
// stream accepts a seek past its end, and the reader would then take the
// zeros or nothing there for fields.
bool SeekTo(Stream* stream, uint64_t position)
{
    return position <= stream->GetSize() && stream->Seek(static_cast<int64_t>(position), 0, nullptr);
}

bool Skip(Stream* stream, uint64_t count)
{
    return count <= Remaining(stream) && SeekTo(stream, uint64_t{stream->GetPosition()} + count);
}

bool ReadU8(Stream* stream, uint8_t* value)
{
    return ReadExact(stream, value, 1);
}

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

bool WriteU8(Stream* stream, uint32_t value)
{
    const uint8_t byte = static_cast<uint8_t>(value);
    return WriteAll(stream, &byte, 1);
}

bool WriteU16(Stream* stream, uint32_t value)
{
    uint8_t bytes[2];
    PutBe16(bytes, value);
    return WriteAll(stream, bytes, 2);
}

bool WriteU32(Stream* stream, uint32_t value)
{
    uint8_t bytes[4];
    PutBe32(bytes, value);
    return WriteAll(stream, bytes, 4);
}

bool IsValidHeader(uint16_t version, uint16_t second)
{
    return version == 1 || version == 2 || (version == 6 && (second == 1 || second == 2));
}

// A brush's geometry and storage as its fields give them, before anything is
// taken from the heap for it.
struct BrushShape
{
    int64_t width = 0;
    int64_t height = 0;
    uint16_t depth = 8;
    uint8_t compression = 0;
};

// Bounds are stored as four 32-bit values; their differences are taken in 64
// bits, so a forged pair cannot wrap into a small, plausible side.
int ReadBounds(Stream* stream, BrushShape* shape)
{
    uint32_t bounds[4];
    for (uint32_t& value : bounds) {
        if (!ReadU32(stream, &value))
            return kResultUnreadable;
    }
    const int64_t top = static_cast<int32_t>(bounds[0]);
    const int64_t left = static_cast<int32_t>(bounds[1]);
    const int64_t bottom = static_cast<int32_t>(bounds[2]);
    const int64_t right = static_cast<int32_t>(bounds[3]);
    shape->width = right - left;
    shape->height = bottom - top;
    return kResultOk;
}

int ReadStorage(Stream* stream, BrushShape* shape)
{
    if (!ReadU16(stream, &shape->depth) || !ReadU8(stream, &shape->compression))
        return kResultUnreadable;
    return kResultOk;
}

// A side below 1 is no brush at all; a side above the limit is a forgery.
int CheckSides(const BrushShape& shape)
{
    if (shape.width < 1 || shape.height < 1)
        return kResultMissingArgument;
    if (shape.width > kMaxBrushSide || shape.height > kMaxBrushSide)
        return kResultUnreadable;
    return kResultOk;
}

// Bytes of raw data: one or more bytes a sample by the depth. Deeper samples
// are read whole so that what follows is found, but only the first width x
// height bytes become samples.
uint64_t RawDataSize(const BrushShape& shape)
{
    const uint64_t bytesPerSample = std::max<uint64_t>(1, shape.depth / 8u);
    return bytesPerSample * static_cast<uint64_t>(shape.width) * static_cast<uint64_t>(shape.height);
}

// The PackBits row table: one signed 16-bit byte count per row. A negative
// count, a table of nothing but empty rows, or rows whose bytes the stream
// does not hold are damaged data.
int ReadRowCounts(Stream* stream, const BrushShape& shape, std::vector<uint16_t>* counts, uint64_t* total)
{
    const uint64_t rows = static_cast<uint64_t>(shape.height);
    if (rows * 2 > Remaining(stream))
        return kResultUnreadable;
    try {
        counts->assign(static_cast<size_t>(rows), 0);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    std::vector<uint8_t> table(static_cast<size_t>(rows * 2));
    if (!ReadExact(stream, table.data(), static_cast<uint32_t>(table.size())))
        return kResultUnreadable;
    int largest = 0;
    uint64_t sum = 0;
    for (size_t row = 0; row < counts->size(); ++row) {
        const int16_t count = static_cast<int16_t>(Be16(table.data() + row * 2));
        if (count < 0)
            return kResultUnreadable;
        (*counts)[row] = static_cast<uint16_t>(count);
        largest = std::max<int>(largest, count);
        sum += static_cast<uint64_t>(count);
    }
    if (largest < 1 || sum > Remaining(stream))
        return kResultUnreadable;
    *total = sum;
    return kResultOk;
}

// Decodes one packed row into the samples from *written on. Bytes that do
// not fit are dropped; a row that gives more or fewer than a row of samples
// shifts the rows after it. A packet that runs past the row's bytes is
// damaged data.
bool UnpackRow(const uint8_t* packed, uint32_t size, uint8_t* samples, uint64_t capacity, uint64_t* written)
{
    uint32_t at = 0;
    while (at < size) {
        const int8_t control = static_cast<int8_t>(packed[at++]);
        if (control == -128)
            continue;
        if (control >= 0) {
            const uint32_t count = static_cast<uint32_t>(control) + 1;
            if (count > size - at)
                return false;
            const uint64_t room = capacity - *written;
            const uint64_t kept = std::min<uint64_t>(count, room);
            std::memcpy(samples + *written, packed + at, static_cast<size_t>(kept));
            *written += kept;
            at += count;
        } else {
            if (at >= size)
                return false;
            const uint8_t value = packed[at++];
            const uint64_t count = static_cast<uint64_t>(1 - control);
            const uint64_t kept = std::min<uint64_t>(count, capacity - *written);
            std::memset(samples + *written, value, static_cast<size_t>(kept));
            *written += kept;
        }
    }
    return true;
}

// Lays out the samples (width x height bytes, top row first) as a 32-bit
// image of one colour, the brush's top row on top.
int FillImage(CImage& image, const uint8_t* samples, const BrushShape& shape, uint32_t color)
{
    const uint32_t width = static_cast<uint32_t>(shape.width);
    const uint32_t height = static_cast<uint32_t>(shape.height);
    if (!image.Create(width, height, 32, true))
        return kResultOutOfMemory;
    const uint8_t blue = static_cast<uint8_t>(color);
    const uint8_t green = static_cast<uint8_t>(color >> 8);
    const uint8_t red = static_cast<uint8_t>(color >> 16);
    for (uint32_t y = 0; y < height; ++y) {
        if (image.IsCancelled()) {
            image.Destroy();
            return kResultCancelled;
        }
        const uint8_t* in = samples + static_cast<size_t>(y) * width;
        uint8_t* out = image.GetRow(static_cast<int>(height - 1 - y));
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            out[0] = blue;
            out[1] = green;
            out[2] = red;
            out[3] = in[x];
        }
    }
    image.SetTransparentIndex(-1);
    return kResultOk;
}

// What of a brush's image data the reader needs before it allocates: for raw
// data its size, for packed data the row table and the packed total.
struct DataLayout
{
    uint64_t rawSize = 0;
    std::vector<uint16_t> rowCounts;
    uint64_t packedSize = 0;
};

// Reads what describes the image data (the row table of packed data) and
// checks that the stream holds the data and that the data could fill the
// brush; leaves the stream at the data itself.
int ReadDataLayout(Stream* stream, const BrushShape& shape, DataLayout* layout)
{
    const uint64_t samples = static_cast<uint64_t>(shape.width) * static_cast<uint64_t>(shape.height);
    if (shape.compression == 0) {
        layout->rawSize = RawDataSize(shape);
        if (layout->rawSize > UINT32_MAX || layout->rawSize > Remaining(stream))
            return kResultUnreadable;
        return kResultOk;
    }
    const int result = ReadRowCounts(stream, shape, &layout->rowCounts, &layout->packedSize);
    if (result != kResultOk)
        return result;
    if (samples > layout->packedSize * kMaxPackedRatio + kPackedSlack)
        return kResultUnreadable;
    return kResultOk;
}

// Builds the brush image from its data at the stream's position, leaving the
// stream after the data.
int ReadBrushData(CImage& image, Stream* stream, const BrushShape& shape, uint32_t color)
{
    DataLayout layout;
    int result = ReadDataLayout(stream, shape, &layout);
    if (result != kResultOk)
        return result;
    const uint64_t count = static_cast<uint64_t>(shape.width) * static_cast<uint64_t>(shape.height);
    CBuffer samples;
    if (!samples.AllocateZeroed(static_cast<size_t>(count)))
        return kResultOutOfMemory;
    if (shape.compression == 0) {
        if (!ReadExact(stream, samples.Get(), static_cast<uint32_t>(count)) ||
            !Skip(stream, layout.rawSize - count))
            return kResultUnreadable;
    } else {
        const uint16_t largest = *std::max_element(layout.rowCounts.begin(), layout.rowCounts.end());
        CBuffer row;
        if (!row.Allocate(largest))
            return kResultOutOfMemory;
        uint64_t written = 0;
        for (uint16_t rowSize : layout.rowCounts) {
            if (image.IsCancelled())
                return kResultCancelled;
            if (!ReadExact(stream, row.Get(), rowSize) ||
                !UnpackRow(row.Get(), rowSize, samples.Get(), count, &written))
                return kResultUnreadable;
        }
    }
    return FillImage(image, samples.Get(), shape, color);
}

// Moves the stream past a brush's image data without reading the samples, as
// a header-only read must, for the record after it to be found.
int SkipBrushData(Stream* stream, const BrushShape& shape)
{
    DataLayout layout;
    const int result = ReadDataLayout(stream, shape, &layout);
    if (result != kResultOk)
        return result;
    const uint64_t size = shape.compression == 0 ? layout.rawSize : layout.packedSize;
    return Skip(stream, size) ? kResultOk : kResultUnreadable;
}

// The declared size is set only for sides that passed, then the samples are
// read or, for a header-only read, passed over.
int FinishBrush(CImage& image, Stream* stream, const BrushShape& shape, uint32_t flags, uint32_t color)
{
    const int result = CheckSides(shape);
    if (result != kResultOk)
        return result;
    image.SetDeclaredWidth(static_cast<int>(shape.width));
    image.SetDeclaredHeight(static_cast<int>(shape.height));
    if (flags & kDecodeHeaderOnly)
        return SkipBrushData(stream, shape);
    return ReadBrushData(image, stream, shape, color);
}

// A sampled brush of version 1 or 2, from the field after its length.
int ReadRecordBrush(CImage& image, Stream* stream, uint16_t version, uint32_t flags, uint32_t color)
{
    // Miscellaneous and spacing.
    if (!Skip(stream, 6))
        return kResultUnreadable;
    if (version == 2) {
        uint32_t characters = 0;
        if (!ReadU32(stream, &characters) || !Skip(stream, uint64_t{characters} * 2))
            return kResultUnreadable;
    }
    // Anti-aliasing and the short bounds, which the long ones repeat.
    if (!Skip(stream, 9))
        return kResultUnreadable;
    BrushShape shape;
    int result = ReadBounds(stream, &shape);
    if (result == kResultOk)
        result = ReadStorage(stream, &shape);
    if (result != kResultOk)
        return result;
    return FinishBrush(image, stream, shape, flags, color);
}

// A version-6 brush, from its length field.
int ReadSampBrush(CImage& image, Stream* stream, uint16_t subVersion, uint32_t flags, uint32_t color)
{
    uint32_t length = 0;
    if (!ReadU32(stream, &length) || !Skip(stream, subVersion == 1 ? kSkippedV6Sub1 : kSkippedV6Sub2))
        return kResultUnreadable;
    BrushShape shape;
    int result = ReadBounds(stream, &shape);
    if (result == kResultOk)
        result = ReadStorage(stream, &shape);
    if (result != kResultOk)
        return result;
    return FinishBrush(image, stream, shape, flags, color);
}

// The brushes of a version-6 set: from start, the first brush's length
// field, to end, the end of the "samp" section as its length gives it.
struct SampArea
{
    uint64_t start = 0;
    uint64_t end = 0;
};

// Walks the sections from the stream's position to the "samp" one. Section
// lengths are not padded.
int FindSampArea(const CImage& owner, Stream* stream, SampArea* area)
{
    if (stream->IsEOF())
        return kResultUnreadable;
    for (;;) {
        if (owner.IsCancelled())
            return kResultCancelled;
        char signature[4];
        char key[4];
        if (!ReadExact(stream, signature, 4) || std::memcmp(signature, "8BIM", 4) != 0 ||
            !ReadExact(stream, key, 4))
            return kResultUnreadable;
        uint32_t length = 0;
        if (!ReadU32(stream, &length))
            return kResultUnreadable;
        if (std::memcmp(key, "samp", 4) == 0) {
            // The section's length is that of the brush area, which follows
            // at once. It may claim more than the file holds; the walk then
            // stops at the first brush that does not fit.
            area->start = stream->GetPosition();
            area->end = area->start + length;
            return kResultOk;
        }
        if (!Skip(stream, length) || stream->IsEOF())
            return kResultUnreadable;
    }
}

// The position of the brush after the one at position: its length rounded up
// to a multiple of 4 after the length field. A length of 0 or less, or one
// that runs past the stream, ends the walk.
bool NextSampBrush(Stream* stream, uint64_t position, uint64_t* next)
{
    uint32_t stored = 0;
    if (!SeekTo(stream, position) || !ReadU32(stream, &stored))
        return false;
    const int32_t length = static_cast<int32_t>(stored);
    if (length <= 0 || uint64_t(length) > Remaining(stream))
        return false;
    *next = position + 4 + ((uint64_t(length) + 3) & ~uint64_t{3});
    return true;
}

// The number of brushes in the area, or 0 when one cannot be passed.
int CountSampBrushes(const CImage& owner, Stream* stream, const SampArea& area)
{
    int count = 0;
    for (uint64_t position = area.start; position < area.end; ++count) {
        if (owner.IsCancelled() || !NextSampBrush(stream, position, &position))
            return 0;
    }
    return count;
}

struct SetHeader
{
    uint16_t version = 0;
    uint16_t second = 0;
    // Versions 1 and 2: the count as readers take it, signed.
    int count = 0;
};

int ReadSetHeader(Stream* stream, SetHeader* header)
{
    if (!CImageQuillset::ReadHeader(stream, &header->version, &header->second))
        return kResultUnreadable;
    header->count = static_cast<int16_t>(header->second);
    return kResultOk;
}

// Passes over one record of a version-1 or version-2 set by its length.
int SkipRecord(Stream* stream)
{
    uint16_t type = 0;
    uint32_t length = 0;
    if (!ReadU16(stream, &type) || !ReadU32(stream, &length) || !Skip(stream, length))
        return kResultUnreadable;
    return kResultOk;
}

// Writes the record's type, length and fields up to the samples.
bool WriteRecordFields(const CImage& image, Stream* stream, uint16_t version, uint32_t dataSize,
                       uint8_t compression)
{
    const uint32_t fields = version == 1 ? kRecordFieldsV1 : kRecordFieldsV2;
    if (dataSize > UINT32_MAX - fields)
        return false;
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    bool ok = WriteU16(stream, kSampledBrushRecord) && WriteU32(stream, dataSize + fields) &&
              WriteU32(stream, 0) && WriteU16(stream, 0);
    if (ok && version != 1)
        ok = WriteU32(stream, 0);
    ok = ok && WriteU8(stream, 1);
    for (uint32_t value : {0u, 0u, height & 0xFFFFu, width & 0xFFFFu})
        ok = ok && WriteU16(stream, value);
    for (uint32_t value : {0u, 0u, height, width})
        ok = ok && WriteU32(stream, value);
    return ok && WriteU16(stream, 8) && WriteU8(stream, compression);
}

bool IsWritableSize(const CImage& image)
{
    return image.IsValid() && image.GetWidth() >= 1 && image.GetHeight() >= 1 &&
           image.GetWidth() <= kMaxBrushSide && image.GetHeight() <= kMaxBrushSide;
}

bool IsGreyImage(const CImage& image)
{
    return image.GetBitCount() == 8 && image.GetPaletteCount() != 0 && image.IsGrayPalette(8);
}

// The samples of a 32-bit or grey image, top row first, in one write.
bool WriteSamples(const CImage& image, Stream* stream, bool fromAlpha)
{
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    CBuffer samples;
    if (!samples.Allocate(static_cast<size_t>(width) * height))
        return false;
    uint8_t* out = samples.Get();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = image.GetRow(static_cast<int>(height - 1 - y));
        for (uint32_t x = 0; x < width; ++x)
            *out++ = fromAlpha ? in[x * 4 + 3] : static_cast<uint8_t>(255 - in[x]);
    }
    return WriteAll(stream, samples.Get(), static_cast<uint32_t>(samples.GetSize()));
}

bool WriteBrush(const CImage& image, Stream* stream, uint16_t version)
{
    if (!IsWritableSize(image))
        return false;
    const bool alpha = image.GetBitCount() == 32;
    if (alpha || IsGreyImage(image)) {
        const uint32_t dataSize =
            static_cast<uint32_t>(image.GetWidth()) * static_cast<uint32_t>(image.GetHeight());
        return WriteRecordFields(image, stream, version, dataSize, 0) && WriteSamples(image, stream, alpha);
    }
    CImage grey(image, true, false);
    if (!grey.IsValid() || !grey.ConvertToGray(8) || !IsGreyImage(grey))
        return false;
    return WriteBrush(grey, stream, version);
}

} // namespace

int CImageQuillset::Decode(Stream* stream, uint32_t flags)
{
    return LoadBrush(stream, flags, 0, kDefaultBrushColor);
}

bool CImageQuillset::ReadHeader(Stream* stream, uint16_t* version, uint16_t* second)
{
    // Either field may be unwanted.
    uint16_t readVersion = 0;
    uint16_t readSecond = 0;
    if (stream) {
        ReadU16(stream, &readVersion);
        ReadU16(stream, &readSecond);
    }
    if (version != nullptr)
        *version = readVersion;
    if (second != nullptr)
        *second = readSecond;
    return stream && IsValidHeader(readVersion, readSecond);
}

int CImageQuillset::LoadBrush(Stream* stream, uint32_t flags, int index, uint32_t color)
{
    // Pixels a previous read left must not pass for this brush's.
    const int result = ReadBrushAt(stream, flags, index, color);
    if (result != kResultOk)
        Destroy();
    return result;
}

int CImageQuillset::ReadBrushAt(Stream* stream, uint32_t flags, int index, uint32_t color)
{
    if (!stream)
        return kResultMissingArgument;
    SetHeader header;
    int result = ReadSetHeader(stream, &header);
    if (result != kResultOk)
        return result;

    if (header.version != 6) {
        if (index < 0 || index >= header.count)
            return kResultMissingArgument;
        SetFrameCount(header.count);
        SetFrameIndex(index);
        for (int i = 0;; ++i) {
            if (IsCancelled())
                return kResultCancelled;
            if (i < index) {
                result = SkipRecord(stream);
                if (result != kResultOk)
                    return result;
                continue;
            }
            uint16_t type = 0;
            uint32_t length = 0;
            if (!ReadU16(stream, &type) || !ReadU32(stream, &length) || type != kSampledBrushRecord)
                return kResultUnreadable;
            return ReadRecordBrush(*this, stream, header.version, flags, color);
        }
    }

    SampArea area;
    result = FindSampArea(*this, stream, &area);
    if (result != kResultOk)
        return result;
    if (area.start == area.end)
        return kResultUnreadable;
    SetFrameIndex(index);
    SetFrameCount(CountSampBrushes(*this, stream, area));
    uint64_t position = area.start;
    for (int i = 0;; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        if (i >= index) {
            if (!SeekTo(stream, position))
                return kResultUnreadable;
            return ReadSampBrush(*this, stream, header.second, flags, color);
        }
        if (!NextSampBrush(stream, position, &position) || position >= area.end)
            return kResultUnreadable;
    }
}

int CImageQuillset::ReadAllBrushes(Stream* stream, uint32_t flags, CImageArray* list, uint32_t color)
{
    if (!stream || !list)
        return kResultMissingArgument;
    SetHeader header;
    int result = ReadSetHeader(stream, &header);
    if (result != kResultOk)
        return result;

    // Each brush is read into an image of its own; the list takes it only
    // once it is whole.
    auto readOne = [&](int frameIndex, int frameCount, auto&& read) -> int {
        std::unique_ptr<CImageQuillset> brush(new (std::nothrow) CImageQuillset);
        if (!brush)
            return kResultOutOfMemory;
        const int status = read(*brush);
        if (status != kResultOk)
            return status;
        brush->SetFrameCount(frameCount);
        brush->SetFrameIndex(frameIndex);
        if (!list->Add(brush.get()))
            return kResultOutOfMemory;
        brush.release();
        return kResultOk;
    };

    if (header.version != 6) {
        for (int i = 0; i < header.count; ++i) {
            if (IsCancelled())
                return kResultCancelled;
            uint16_t type = 0;
            uint32_t length = 0;
            if (!ReadU16(stream, &type) || !ReadU32(stream, &length))
                return kResultUnreadable;
            if (type != kSampledBrushRecord) {
                if (!Skip(stream, length))
                    return kResultUnreadable;
                continue;
            }
            // The next record starts where this one's samples end, whatever
            // its length field says.
            result = readOne(i, header.count, [&](CImageQuillset& brush) {
                return ReadRecordBrush(brush, stream, header.version, flags, color);
            });
            if (result != kResultOk)
                return result;
        }
        return kResultOk;
    }

    SampArea area;
    result = FindSampArea(*this, stream, &area);
    if (result != kResultOk)
        return result;
    if (area.start == area.end)
        return kResultOk;
    const int count = CountSampBrushes(*this, stream, area);
    uint64_t position = area.start;
    for (int i = 0; position < area.end; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        result = readOne(i, count, [&](CImageQuillset& brush) {
            return SeekTo(stream, position) ? ReadSampBrush(brush, stream, header.second, flags, color)
                                            : kResultUnreadable;
        });
        if (result != kResultOk)
            return result;
        if (!NextSampBrush(stream, position, &position))
            return kResultUnreadable;
    }
    return kResultOk;
}

int CImageQuillset::GetBrushCount(Stream* stream)
{
    SetHeader header;
    if (!stream || ReadSetHeader(stream, &header) != kResultOk)
        return 0;
    if (header.version != 6)
        return std::max(header.count, 0);
    SampArea area;
    if (FindSampArea(*this, stream, &area) != kResultOk)
        return 0;
    return CountSampBrushes(*this, stream, area);
}

bool CImageQuillset::WriteHeader(Stream* stream, int count)
{
    if (!stream || count < 0 || count > kMaxSetRecords)
        return false;
    return WriteU16(stream, 2) && WriteU16(stream, static_cast<uint32_t>(count));
}

bool CImageQuillset::WriteSampledBrush(const CImage& image, Stream* stream)
{
    return stream && WriteBrush(image, stream, 2);
}

bool CImageQuillset::WriteBrushRecord(const CImage& image, Stream* stream, uint32_t dataSize,
                                      uint8_t compression)
{
    return stream && WriteRecordFields(image, stream, 2, dataSize, compression);
}

bool CImageQuillset::WritePixels(const CImage& image, Stream* stream)
{
    return stream && IsWritableSize(image) && image.GetBitCount() == 32 && WriteSamples(image, stream, true);
}

bool CImageQuillset::WriteGreyRows(const CImage& image, Stream* stream)
{
    return stream && IsWritableSize(image) && IsGreyImage(image) && WriteSamples(image, stream, false);
}

bool CImageQuillset::SaveSingle(Stream* stream) const
{
    return stream && !IsCancelled() && WriteHeader(stream, 1) && WriteSampledBrush(*this, stream);
}

int CImageQuillset::SaveSingleStatus(Stream* stream) const
{
    return SaveSingle(stream) ? kResultOk : kResultFail;
}

bool CImageQuillset::SaveSet(Stream* stream, const CImageArray* list) const
{
    if (!stream || !list || list->IsEmpty() || list->GetSize() > kMaxSetRecords)
        return false;
    if (!WriteHeader(stream, list->GetSize()))
        return false;
    for (const CImage* brush : *list) {
        if (IsCancelled() || !brush || !WriteSampledBrush(*brush, stream))
            return false;
    }
    return true;
}

int CImageQuillset::SaveSetStatus(Stream* stream, const CImageArray* list) const
{
    return SaveSet(stream, list) ? kResultOk : kResultFail;
}

int CImageQuillset::ReadRecords(Stream* stream, BrushRecordSet* set)
{
    if (!stream || !set)
        return kResultMissingArgument;
    SetHeader header;
    int result = ReadSetHeader(stream, &header);
    if (result != kResultOk)
        return result;
    if (header.version == 6)
        return kResultNotSupported;
    // A negative count reads as an empty set; rewriting it from nothing would
    // drop whatever it holds.
    if (header.count < 0)
        return kResultUnreadable;
    std::vector<BrushRecord> records;
    try {
        records.reserve(static_cast<size_t>(header.count));
        for (int i = 0; i < header.count; ++i) {
            if (IsCancelled())
                return kResultCancelled;
            BrushRecord record;
            uint32_t length = 0;
            if (!ReadU16(stream, &record.type) || !ReadU32(stream, &length) || length > Remaining(stream))
                return kResultUnreadable;
            record.body.resize(length);
            if (!ReadExact(stream, record.body.data(), length))
                return kResultUnreadable;
            records.push_back(std::move(record));
        }
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    set->version = header.version;
    set->records = std::move(records);
    return kResultOk;
}

bool CImageQuillset::WriteRecords(Stream* stream, const BrushRecordSet& set) const
{
    if (!stream || (set.version != 1 && set.version != 2) || set.records.size() > size_t{kMaxSetRecords})
        return false;
    if (!WriteU16(stream, set.version) || !WriteU16(stream, static_cast<uint32_t>(set.records.size())))
        return false;
    for (const BrushRecord& record : set.records) {
        if (IsCancelled() || record.body.size() > UINT32_MAX)
            return false;
        const uint32_t length = static_cast<uint32_t>(record.body.size());
        if (!WriteU16(stream, record.type) || !WriteU32(stream, length) ||
            !WriteAll(stream, record.body.data(), length))
            return false;
    }
    return true;
}

int CImageQuillset::MakeSampledRecord(const CImage& image, uint16_t version, BrushRecord* record)
{
    if (!record || (version != 1 && version != 2))
        return kResultFail;
    CMemoryStream stream;
    if (!WriteBrush(image, &stream, version))
        return kResultFail;
    const auto* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    const uint32_t size = stream.GetSize();
    // The record's type and length field lead; the body is what follows.
    try {
        record->type = kSampledBrushRecord;
        record->body.assign(bytes + 6, bytes + size);
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
    return kResultOk;
}

} // namespace quillset
