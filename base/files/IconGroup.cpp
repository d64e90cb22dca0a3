#include "base/core/Platform.h"

#include "base/files/IconGroup.h"

#include "base/core/Result.h"
#include "base/streams/Stream.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kHotSpotSize = 4;
// The smallest header an icon image has (BITMAPINFOHEADER); the older
// 12-byte form never occurs in icons and would be read as this one.
constexpr size_t kMinInfoHeaderSize = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t ReadBe32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

void WriteU16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void WriteU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool IsPng(const uint8_t* data, size_t size)
{
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

// A cursor image stored as PNG: its size comes from the PNG header (IHDR
// follows the signature, width and height big-endian at 16 and 20), 0
// standing for 256 and more as in every icon directory.
int CheckPngCursor(const uint8_t* png, size_t size, CIconGroupEntry& entry)
{
    if (size < 24)
        return kResultFail;
    const uint32_t width = ReadBe32(png + 16);
    const uint32_t height = ReadBe32(png + 20);
    if (width == 0 || height == 0)
        return kResultFail;
    entry.width = static_cast<uint8_t>(width >= 256 ? 0 : width);
    entry.height = static_cast<uint8_t>(height >= 256 ? 0 : height);
    entry.colorCount = 0;
    entry.reserved = 0;
    return kResultOk;
}

} // namespace

int ParseIconGroupDirectory(const uint8_t* data, size_t size, std::vector<CIconGroupEntry>& entries)
{
    entries.clear();
    if (data == nullptr || size < kIconGroupHeaderSize)
        return kResultFail;
    const size_t count = ReadU16(data + 4);
    // The count comes from the file; the entries it claims must be there.
    if (kIconGroupHeaderSize + kIconGroupEntrySize * count > size)
        return kResultFail;
    entries.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + kIconGroupHeaderSize + i * kIconGroupEntrySize;
        CIconGroupEntry& entry = entries[i];
        entry.width = p[0];
        entry.height = p[1];
        entry.colorCount = p[2];
        entry.reserved = p[3];
        entry.planes = ReadU16(p + 4);
        entry.bitCount = ReadU16(p + 6);
        entry.bytes = ReadU32(p + 8);
        entry.id = ReadU16(p + 12);
    }
    return kResultOk;
}

void StoreIconGroupEntry(const CIconGroupEntry& entry, uint8_t* p)
{
    p[0] = entry.width;
    p[1] = entry.height;
    p[2] = entry.colorCount;
    p[3] = entry.reserved;
    WriteU16(p + 4, entry.planes);
    WriteU16(p + 6, entry.bitCount);
    WriteU32(p + 8, entry.bytes);
}

int CheckIconGroupImage(const uint8_t* data, size_t size, bool cursor, CIconGroupEntry& entry)
{
    if (data == nullptr || size == 0 || size > UINT32_MAX)
        return kResultFail;
    size_t at = 0;
    uint16_t hotX = 0;
    uint16_t hotY = 0;
    if (cursor) {
        if (size < kHotSpotSize)
            return kResultFail;
        hotX = ReadU16(data);
        hotY = ReadU16(data + 2);
        at = kHotSpotSize;
    } else if ((entry.width == 0 && entry.height == 0) || IsPng(data, size)) {
        // A 256-pixel image, or any image stored as PNG: the group's fields
        // describe it and its bytes go into the file as they are.
        entry.bytes = static_cast<uint32_t>(size);
        entry.imageOffset = 0;
        entry.colorOffset = 0;
        entry.maskOffset = 0;
        return kResultOk;
    }

    const uint8_t* image = data + at;
    const size_t left = size - at;
    entry.imageOffset = at;
    entry.colorOffset = 0;
    entry.maskOffset = 0;
    if (cursor && IsPng(image, left)) {
        if (CheckPngCursor(image, left, entry) != kResultOk)
            return kResultFail;
    } else {
        if (left < kMinInfoHeaderSize)
            return kResultFail;
        const uint32_t headerSize = ReadU32(image);
        if (headerSize < kMinInfoHeaderSize || headerSize > left)
            return kResultFail;
        const int32_t width = static_cast<int32_t>(ReadU32(image + 4));
        const int32_t doubleHeight = static_cast<int32_t>(ReadU32(image + 8));
        const uint16_t planes = ReadU16(image + 12);
        const uint16_t bits = ReadU16(image + 14);
        const uint32_t usedColors = ReadU32(image + 32);
        const uint32_t depth = uint32_t(planes) * bits;
        const int32_t height = doubleHeight / 2;
        if (width <= 0 || height <= 0 || depth == 0 || depth > 32)
            return kResultFail;
        // The table has the used-colour count of entries, or the depth's
        // full palette; a count past what the depth can index (or past 256
        // for deeper images) is clamped, never used as a length as it is.
        uint32_t tableCount = depth <= 8 ? (1u << depth) : 0;
        if (usedColors != 0)
            tableCount = usedColors;
        const uint32_t tableLimit = depth <= 8 ? (1u << depth) : 256u;
        if (tableCount > tableLimit)
            tableCount = tableLimit;
        const uint64_t colorOffset = uint64_t(headerSize) + uint64_t(tableCount) * 4;
        const uint64_t rowBytes = (uint64_t(depth) * uint64_t(width) + 31) / 32 * 4;
        const uint64_t maskRowBytes = (uint64_t(width) + 31) / 32 * 4;
        const uint64_t maskOffset = colorOffset + rowBytes * uint64_t(height);
        const uint64_t end = maskOffset + maskRowBytes * uint64_t(height);
        if (colorOffset > left || maskOffset > left || end > left)
            return kResultFail;
        entry.colorOffset = at + static_cast<size_t>(colorOffset);
        entry.maskOffset = at + static_cast<size_t>(maskOffset);
        entry.width = static_cast<uint8_t>(width);
        entry.height = static_cast<uint8_t>(height);
        entry.reserved = 0;
        if (cursor) {
            entry.colorCount = 0;
        } else {
            entry.colorCount = static_cast<uint8_t>(depth < 8 ? (1u << depth) : 0);
            entry.planes = planes;
            entry.bitCount = bits;
        }
    }
    if (cursor) {
        entry.planes = hotX;
        entry.bitCount = hotY;
    }
    entry.bytes = static_cast<uint32_t>(left);
    return kResultOk;
}

int CopyModuleResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (module == nullptr)
        return kResultFail;
    HRSRC info = ::FindResourceW(module, name, type);
    if (info == nullptr)
        return kResultNotFound;
    const DWORD size = ::SizeofResource(module, info);
    HGLOBAL loaded = ::LoadResource(module, info);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return kResultFail;
    try {
        bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
    return kResultOk;
}

int ReadIconGroup(HMODULE module, LPCWSTR groupType, LPCWSTR itemType, LPCWSTR name,
                  std::vector<CIconGroupEntry>& entries)
{
    entries.clear();
    std::vector<uint8_t> group;
    if (const int result = CopyModuleResource(module, groupType, name, group); result != kResultOk)
        return result;
    if (ParseIconGroupDirectory(group.data(), group.size(), entries) != kResultOk)
        return kResultFail;
    const bool cursor = groupType == RT_GROUP_CURSOR;
    for (CIconGroupEntry& entry : entries) {
        // Any failure of one image fails the group: a file that leaves an
        // image out would not be the group.
        if (CopyModuleResource(module, itemType, MAKEINTRESOURCEW(entry.id), entry.item) != kResultOk ||
            CheckIconGroupImage(entry.item.data(), entry.item.size(), cursor, entry) != kResultOk) {
            entries.clear();
            return kResultFail;
        }
    }
    return kResultOk;
}

int WriteIconDirectory(const std::vector<CIconGroupEntry>& entries, bool cursor, Stream* stream)
{
    if (stream == nullptr || entries.empty() || entries.size() > 0xFFFF)
        return kResultFail;
    uint8_t header[kFileHeaderSize] = {};
    WriteU16(header + 2, cursor ? 2 : 1);
    WriteU16(header + 4, static_cast<uint16_t>(entries.size()));
    if (!WriteAll(stream, header, sizeof header))
        return kResultFail;
    uint64_t offset = kFileHeaderSize + kFileEntrySize * entries.size();
    for (const CIconGroupEntry& entry : entries) {
        if (entry.imageOffset > entry.item.size() || entry.item.size() - entry.imageOffset != entry.bytes)
            return kResultFail;
        if (offset > UINT32_MAX)
            return kResultFail;
        uint8_t p[kFileEntrySize];
        StoreIconGroupEntry(entry, p);
        WriteU32(p + 12, static_cast<uint32_t>(offset));
        if (!WriteAll(stream, p, sizeof p))
            return kResultFail;
        offset += entry.bytes;
    }
    if (offset > UINT32_MAX)
        return kResultFail;
    for (const CIconGroupEntry& entry : entries) {
        if (!WriteAll(stream, entry.item.data() + entry.imageOffset, entry.bytes))
            return kResultFail;
    }
    return kResultOk;
}

int WriteGroupAsIconFile(HMODULE module, LPCWSTR groupType, LPCWSTR itemType, LPCWSTR name, Stream* stream)
{
    std::vector<CIconGroupEntry> entries;
    if (const int result = ReadIconGroup(module, groupType, itemType, name, entries); result != kResultOk)
        return result;
    return WriteIconDirectory(entries, groupType == RT_GROUP_CURSOR, stream);
}
