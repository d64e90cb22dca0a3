#include "base/core/Platform.h"

#include "image/metadata/ExifInfo.h"

#include "base/core/ByteOrder.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Byte sizes of the TIFF field types 0 to 12; type 0 is not a TIFF type but
// some writers use it for empty entries.
constexpr uint32_t kTypeSizes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

enum ExifType : uint16_t
{
    kByte = 1,
    kAscii = 2,
    kShort = 3,
    kLong = 4,
    kRational = 5,
    kSByte = 6,
    kUndefined = 7,
    kSShort = 8,
    kSLong = 9,
    kSRational = 10,
    kFloat = 11,
    kDouble = 12,
};

// Real blocks nest two deep (IFD0, EXIF, interoperability) and chain two
// directories (IFD0, thumbnail). The limits only have to stop crafted blocks
// whose directories overlap: every directory is parsed at most once, so
// without a cap a 64 KiB block could hold thousands of overlapping
// directories of thousands of entries each.
constexpr int kMaxDepth = 8;
constexpr int kMaxDirectories = 64;

constexpr size_t kCommentUnits = 511; // ExifInfo::comment minus its terminator

struct ExifParser
{
    ExifInfo* info = nullptr;
    uint8_t* block = nullptr; // the TIFF block: offsets count from here
    uint32_t size = 0;
    bool bigEndian = false;
    int largestDimension = 0;
    uint32_t visited[kMaxDirectories] = {};
    int visitedCount = 0;

    uint16_t U16(const uint8_t* p) const { return bigEndian ? Be16(p) : Le16(p); }
    uint32_t U32(const uint8_t* p) const { return bigEndian ? Be32(p) : Le32(p); }
    // Every range check is done in 64 bits: offset + size and count x type
    // size of a crafted entry wrap around in 32.
    bool Contains(uint64_t offset, uint64_t length) const
    {
        return offset <= size && length <= size - offset;
    }
    bool WasVisited(uint32_t offset) const
    {
        return std::find(visited, visited + visitedCount, offset) != visited + visitedCount;
    }
};

int32_t ToInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

uint32_t ToUint32(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The first number of a value. available is how many bytes the value has;
// an entry with count 0 has none, and its number is 0 rather than the bytes
// of whatever follows the entry.
double ReadNumber(const ExifParser& parser, uint16_t type, const uint8_t* value, uint64_t available)
{
    if (type > 12 || kTypeSizes[type] == 0 || available < kTypeSizes[type])
        return 0;
    switch (type) {
    case kByte:
        return value[0];
    case kSByte:
        return static_cast<int8_t>(value[0]);
    case kShort:
        return parser.U16(value);
    case kSShort:
        return static_cast<int16_t>(parser.U16(value));
    case kLong:
        return parser.U32(value);
    case kSLong:
        return static_cast<int32_t>(parser.U32(value));
    case kRational: {
        const uint32_t denominator = parser.U32(value + 4);
        return denominator == 0 ? 0.0 : double(parser.U32(value)) / denominator;
    }
    case kSRational: {
        const int32_t denominator = static_cast<int32_t>(parser.U32(value + 4));
        return denominator == 0 ? 0.0 : double(static_cast<int32_t>(parser.U32(value))) / denominator;
    }
    case kFloat: {
        // IEEE bits in the block's byte order, like every other number.
        const uint32_t bits = parser.U32(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    case kDouble: {
        const uint64_t high = parser.U32(value + (parser.bigEndian ? 0 : 4));
        const uint64_t bits = high << 32 | parser.U32(value + (parser.bigEndian ? 4 : 0));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    default:
        return 0;
    }
}

// Up to capacity - 1 bytes, up to the first zero, never past the value.
void CopyText(char* target, size_t capacity, const uint8_t* value, uint64_t available)
{
    size_t n = 0;
    const size_t limit = static_cast<size_t>(std::min<uint64_t>(capacity - 1, available));
    while (n < limit && value[n] != 0) {
        target[n] = static_cast<char>(value[n]);
        ++n;
    }
    target[n] = '\0';
}

// Inches per unit for the TIFF resolution units; false leaves the field.
bool InchesPerUnit(double unit, float* inches)
{
    switch (ToInt32(unit)) {
    case 1:
    case 2:
        *inches = 1.0f;
        return true;
    case 3:
        *inches = 0.3937008f;
        return true;
    case 4:
        *inches = 0.03937008f;
        return true;
    case 5:
        *inches = 0.00003937008f;
        return true;
    default:
        return false;
    }
}

void SetUserComment(ExifInfo* info, uint8_t* value, uint64_t available)
{
    // Cameras pad the comment with spaces to a fixed size; the padding goes
    // from the stored block as well, so a rewritten file carries the text
    // alone.
    for (uint64_t i = available; i > 0 && value[i - 1] == ' '; --i)
        value[i - 1] = 0;

    // The value is an 8-byte character code, then the text.
    const uint64_t textBytes = available > 8 ? available - 8 : 0;
    const uint8_t* text = textBytes != 0 ? value + 8 : value;
    if (available >= 5 && std::memcmp(value, "ASCII", 5) == 0) {
        char ansi[kCommentUnits + 1];
        CopyText(ansi, sizeof ansi, text, textBytes);
        const CString converted(ansi);
        const size_t n = std::min(converted.GetLength(), kCommentUnits);
        std::wmemcpy(info->comment, converted.GetText(), n);
        info->comment[n] = L'\0';
    } else if (available >= 7 && std::memcmp(value, "Unicode", 7) == 0) {
        // Code units in the machine's order, as this program writes them.
        const size_t units = static_cast<size_t>(std::min<uint64_t>(kCommentUnits, textBytes / 2));
        size_t n = 0;
        for (; n < units; ++n) {
            const wchar_t unit = static_cast<wchar_t>(text[2 * n] | text[2 * n + 1] << 8);
            if (unit == 0)
                break;
            info->comment[n] = unit;
        }
        info->comment[n] = L'\0';
    }
}

bool ParseExifDirectory(ExifParser& parser, uint32_t offset, int depth);

// Reads the entries of the directory at offset (already known to lie inside
// the block). nextLink receives the offset of the 4-byte link that follows
// the entries.
bool ParseEntries(ExifParser& parser, uint32_t offset, int depth, uint64_t* nextLink)
{
    ExifInfo* info = parser.info;
    const uint32_t count = parser.U16(parser.block + offset);
    const uint64_t first = uint64_t(offset) + 2;
    if (!parser.Contains(first, uint64_t(count) * 12))
        return false;
    *nextLink = first + uint64_t(count) * 12;

    bool haveThumbnailOffset = false;
    bool haveThumbnailLength = false;
    uint32_t thumbnailOffset = 0;
    uint32_t thumbnailLength = 0;

    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = parser.block + first + uint64_t(i) * 12;
        const uint16_t tag = parser.U16(entry);
        const uint16_t type = parser.U16(entry + 2);
        if (type > 12)
            return false;
        const uint64_t valueSize = uint64_t(parser.U32(entry + 4)) * kTypeSizes[type];
        // Values of up to 4 bytes lie in the entry itself.
        uint8_t* value = entry + 8;
        const uint64_t available = valueSize;
        if (valueSize > 4) {
            const uint32_t valueOffset = parser.U32(entry + 8);
            if (!parser.Contains(valueOffset, valueSize))
                return false;
            value = parser.block + valueOffset;
        }
        const double number = ReadNumber(parser, type, value, available);

        switch (tag) {
        case 270:
            CopyText(info->description, sizeof info->description, value, available);
            break;
        case 271:
            CopyText(info->make, sizeof info->make, value, available);
            break;
        case 272:
            CopyText(info->model, sizeof info->model, value, available);
            break;
        case 274: {
            const int32_t orientation = ToInt32(number);
            info->orientation = orientation >= 1 && orientation <= 8 ? orientation : 0;
            // The program turns the picture itself; the copy it writes must
            // not make other readers turn it again.
            entry[0] = entry[1] = 0;
            break;
        }
        case 282:
            info->xResolution = static_cast<float>(number);
            break;
        case 283:
            info->yResolution = static_cast<float>(number);
            break;
        case 296:
            InchesPerUnit(number, &info->resolutionUnit);
            break;
        case 305:
            CopyText(info->software, sizeof info->software, value, available);
            break;
        case 315:
            CopyText(info->artist, sizeof info->artist, value, available);
            break;
        case 513:
        case 514:
            // A rewritten file holds other pixels than the thumbnail shows.
            if (tag == 513) {
                thumbnailOffset = ToUint32(number);
                haveThumbnailOffset = true;
            } else {
                thumbnailLength = ToUint32(number);
                haveThumbnailLength = true;
            }
            entry[0] = entry[1] = 0;
            break;
        case 33434:
            info->exposureTime = static_cast<float>(number);
            break;
        case 33437:
            info->fNumber = static_cast<float>(number);
            break;
        case 34665:
        case 40965: {
            const uint32_t subOffset = parser.U32(entry + 8);
            if (subOffset <= 8)
                break;
            if (!parser.Contains(subOffset, 2) || !ParseExifDirectory(parser, subOffset, depth + 1))
                return false;
            break;
        }
        case 34850:
            info->exposureProgram = ToInt32(number);
            break;
        case 34855: {
            const int64_t iso = ToInt32(number);
            // Some older cameras store a small code here, not the speed.
            info->isoSpeed = static_cast<int32_t>(iso < 50 ? std::max<int64_t>(iso * 200, INT32_MIN) : iso);
            break;
        }
        case 36864:
            CopyText(info->version, sizeof info->version, value, available);
            break;
        case 36867:
            CopyText(info->dateTime, sizeof info->dateTime, value, available);
            break;
        case 37122:
            info->compressionLevel = ToInt32(number);
            break;
        case 37377:
            if (info->exposureTime == 0)
                info->exposureTime = static_cast<float>(1.0 / std::exp2(number));
            break;
        case 37378:
        case 37381:
            if (info->fNumber == 0)
                info->fNumber = static_cast<float>(std::exp2(number / 2));
            break;
        case 37379:
            info->brightness = static_cast<float>(number);
            break;
        case 37380:
            info->exposureBias = static_cast<float>(number);
            break;
        case 37382:
            info->subjectDistance = static_cast<float>(number);
            break;
        case 37383:
            info->meteringMode = ToInt32(number);
            break;
        case 37384:
            info->lightSource = ToInt32(number);
            break;
        case 37385:
            info->flash = (ToInt32(number) & 7) != 0 ? 1 : 0;
            break;
        case 37386:
            info->focalLength = static_cast<float>(number);
            break;
        case 37510:
            SetUserComment(info, value, available);
            break;
        case 40962:
        case 40963:
            parser.largestDimension = std::max(parser.largestDimension, ToInt32(number));
            break;
        case 41486:
            info->focalPlaneXResolution = static_cast<float>(number);
            break;
        case 41487:
            info->focalPlaneYResolution = static_cast<float>(number);
            break;
        case 41488:
            InchesPerUnit(number, &info->focalPlaneUnit);
            break;
        case 41985:
            info->customRendered = ToInt32(number);
            break;
        default:
            break;
        }
    }

    if (haveThumbnailOffset && haveThumbnailLength && parser.Contains(thumbnailOffset, thumbnailLength) &&
        thumbnailLength <= uint32_t(std::numeric_limits<int32_t>::max())) {
        info->thumbnail = parser.block + thumbnailOffset;
        info->thumbnailSize = static_cast<int32_t>(thumbnailLength);
    }
    return true;
}

// A directory a next-directory link may lead to: entries inside the block,
// known types, out-of-line values inside the block. Blocks this program wrote
// before the link took its 4 TIFF bytes have a 2-byte link followed by their
// data area, so reading 4 bytes there yields a nonsense offset; such a link
// must end the chain, not fail the parse or read the data area as entries.
bool IsValidDirectory(const ExifParser& parser, uint64_t offset)
{
    if (!parser.Contains(offset, 2))
        return false;
    const uint8_t* directory = parser.block + offset;
    const uint32_t count = parser.U16(directory);
    if (!parser.Contains(offset + 2, uint64_t(count) * 12))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = directory + 2 + uint64_t(i) * 12;
        const uint16_t type = parser.U16(entry + 2);
        if (type > 12)
            return false;
        const uint64_t valueSize = uint64_t(parser.U32(entry + 4)) * kTypeSizes[type];
        if (valueSize > 4 && !parser.Contains(parser.U32(entry + 8), valueSize))
            return false;
    }
    return true;
}

// Reads the directory at offset and the chain of directories linked after
// it. A directory met a second time (a link or sub-directory pointing back)
// is a crafted loop and fails the parse, as does nesting or a number of
// directories that no camera writes.
bool ParseExifDirectory(ExifParser& parser, uint32_t offset, int depth)
{
    if (depth > kMaxDepth)
        return false;
    for (;;) {
        if (parser.WasVisited(offset) || parser.visitedCount == kMaxDirectories)
            return false;
        parser.visited[parser.visitedCount++] = offset;
        if (!parser.Contains(offset, 2))
            return false;

        uint64_t link = 0;
        if (!ParseEntries(parser, offset, depth, &link))
            return false;

        if (!parser.Contains(link, 4))
            return true;
        const uint32_t next = parser.U32(parser.block + link);
        if (next == 0)
            return true;
        if (parser.WasVisited(next))
            return false;
        if (!IsValidDirectory(parser, next))
            return true;
        offset = next;
    }
}

// ---- Writing ----

struct OutEntry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    const uint8_t* value; // count x type size bytes, big-endian
    uint32_t size;
};

} // namespace

bool ParseExif(ExifInfo* info, uint8_t* payload, uint32_t size, int* byteOrder, int* largestDimension)
{
    if (!info)
        return false;
    info->flash = -1;
    info->comment[0] = L'\0';
    info->hasExif = false;
    if (largestDimension)
        *largestDimension = 0;

    // "Exif", two zero bytes, then the TIFF header: byte order, 42 and the
    // offset of the first directory.
    if (!payload || size < 14 || std::memcmp(payload, "Exif\0\0", 6) != 0)
        return false;
    ExifParser parser;
    if (payload[6] == 'I' && payload[7] == 'I')
        parser.bigEndian = false;
    else if (payload[6] == 'M' && payload[7] == 'M')
        parser.bigEndian = true;
    else
        return false;
    if (byteOrder)
        *byteOrder = parser.bigEndian ? kExifBigEndian : kExifLittleEndian;
    parser.info = info;
    parser.block = payload + 6;
    parser.size = size - 6;
    if (parser.U16(parser.block + 2) != 42)
        return false;

    // The first directory normally follows the header at offset 8. When the
    // header names another place inside the block, that is where it is, and
    // the bytes at 8 may be anything (values of the directories).
    const uint32_t firstOffset = parser.U32(parser.block + 4);
    const uint32_t start = firstOffset > 8 && firstOffset < parser.size ? firstOffset : 8;
    const bool parsed = ParseExifDirectory(parser, start, 0);
    if (largestDimension)
        *largestDimension = parser.largestDimension;
    if (!parsed)
        return false;

    if (info->focalPlaneXResolution != 0)
        info->sensorWidth = static_cast<float>(double(parser.largestDimension) * info->focalPlaneUnit /
                                               info->focalPlaneXResolution);
    info->hasExif = true;
    return true;
}

bool SetExifOrientation(uint8_t* payload, uint32_t size, int orientation)
{
    if (!payload || size < 14 || std::memcmp(payload, "Exif\0\0", 6) != 0 || orientation < 1 ||
        orientation > 8)
        return false;
    ExifParser parser;
    if (payload[6] == 'I' && payload[7] == 'I')
        parser.bigEndian = false;
    else if (payload[6] == 'M' && payload[7] == 'M')
        parser.bigEndian = true;
    else
        return false;
    parser.block = payload + 6;
    parser.size = size - 6;
    if (parser.U16(parser.block + 2) != 42)
        return false;
    const uint32_t firstOffset = parser.U32(parser.block + 4);
    const uint32_t start = firstOffset > 8 && firstOffset < parser.size ? firstOffset : 8;
    if (!parser.Contains(start, 2))
        return false;
    const uint32_t count = parser.U16(parser.block + start);
    const uint64_t first = uint64_t(start) + 2;
    if (!parser.Contains(first, uint64_t(count) * 12))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = parser.block + first + uint64_t(i) * 12;
        const uint16_t tag = parser.U16(entry);
        // ParseExif blanks the tag number of the entry it read; a genuine tag
        // 0 never stands in the first directory.
        if ((tag != 274 && tag != 0) || parser.U16(entry + 2) != 3 || parser.U32(entry + 4) != 1)
            continue;
        const uint8_t tagBytes[2] = {uint8_t(parser.bigEndian ? 0x01 : 0x12),
                                     uint8_t(parser.bigEndian ? 0x12 : 0x01)};
        entry[0] = tagBytes[0];
        entry[1] = tagBytes[1];
        entry[8] = uint8_t(parser.bigEndian ? 0 : orientation);
        entry[9] = uint8_t(parser.bigEndian ? orientation : 0);
        entry[10] = entry[11] = 0;
        return true;
    }
    return false;
}

int WriteExif(const ExifInfo* info, Stream* stream)
{
    if (!info || !stream)
        return -1;

    // Texts may fill their arrays without a terminator; the written value
    // always carries one.
    char texts[6][256];
    uint32_t textSizes[6];
    const struct
    {
        uint16_t tag;
        const char* text;
        size_t capacity;
    } textFields[6] = {
        {270, info->description, sizeof info->description},
        {271, info->make, sizeof info->make},
        {272, info->model, sizeof info->model},
        {36867, info->dateTime, sizeof info->dateTime},
        {305, info->software, sizeof info->software},
        {315, info->artist, sizeof info->artist},
    };

    OutEntry entries[8];
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t length = strnlen(textFields[i].text, textFields[i].capacity - 1);
        if (length == 0)
            continue;
        std::memcpy(texts[i], textFields[i].text, length);
        texts[i][length] = '\0';
        textSizes[i] = static_cast<uint32_t>(length + 1);
        entries[n++] = {textFields[i].tag, kAscii, textSizes[i], reinterpret_cast<const uint8_t*>(texts[i]),
                        textSizes[i]};
    }

    // "Unicode" and a zero byte, then UTF-16 code units, little-endian, and
    // a terminating unit.
    uint8_t comment[8 + 2 * (kCommentUnits + 1)];
    const size_t commentLength = wcsnlen(info->comment, kCommentUnits);
    if (commentLength != 0) {
        std::memcpy(comment, "Unicode", 8);
        for (size_t i = 0; i <= commentLength; ++i) {
            const wchar_t unit = i < commentLength ? info->comment[i] : L'\0';
            comment[8 + 2 * i] = static_cast<uint8_t>(unit);
            comment[9 + 2 * i] = static_cast<uint8_t>(unit >> 8);
        }
        const uint32_t size = static_cast<uint32_t>(2 * commentLength + 10);
        entries[n++] = {37510, kUndefined, size, comment, size};
    }

    uint8_t customRendered[2];
    if (info->customRendered != 0) {
        PutBe16(customRendered, static_cast<uint32_t>(info->customRendered));
        entries[n++] = {41985, kShort, 1, customRendered, 2};
    }

    // "Exif\0\0", the 8-byte TIFF header, the entry count, the entries and
    // the 4-byte link; offsets count from the TIFF header.
    uint8_t header[6 + 8 + 2 + 8 * 12 + 4] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M'};
    PutBe16(header + 8, 42);
    PutBe32(header + 10, 8);
    PutBe16(header + 14, static_cast<uint32_t>(n));
    const uint32_t dataStart = 12 * static_cast<uint32_t>(n) + 14;

    CMemoryStream data(nullptr, 0);
    if (!data.GetBuffer())
        return 0;
    for (int i = 0; i < n; ++i) {
        uint8_t* entry = header + 16 + 12 * i;
        PutBe16(entry, entries[i].tag);
        PutBe16(entry + 2, entries[i].type);
        PutBe32(entry + 4, entries[i].count);
        if (entries[i].size > 4) {
            PutBe32(entry + 8, dataStart + data.GetSize());
            if (!WriteAll(&data, entries[i].value, entries[i].size))
                return 0;
        } else {
            std::memcpy(entry + 8, entries[i].value, entries[i].size);
        }
    }
    const uint32_t headerSize = 16 + 12 * static_cast<uint32_t>(n) + 4; // the link stays 0
    if (!WriteAll(stream, header, headerSize) || !WriteAll(stream, data.GetBuffer(), data.GetSize()))
        return -1;
    return n;
}
