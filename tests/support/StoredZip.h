#pragma once

#include "support/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// One entry of a ZIP archive put together byte by byte: the name as it
// stands in the archive (any bytes, hostile ones included) and the data,
// stored without compression.
struct CStoredZipEntry
{
    std::string name;
    Bytes data;
};

// The CRC-32 of ZIP archives, computed here without the code under test.
inline uint32_t ZipCrc32(const Bytes& bytes)
{
    static uint32_t table[256] = {};
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
            table[i] = value;
        }
        made = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A whole archive of stored entries dated 2021-03-04 05:06:08 (local DOS
// time), with its central directory and end record.
inline Bytes MakeStoredZip(const std::vector<CStoredZipEntry>& entries)
{
    constexpr uint16_t kTime = (5 << 11) | (6 << 5) | (8 / 2);
    constexpr uint16_t kDate = ((2021 - 1980) << 9) | (3 << 5) | 4;
    Bytes out;
    std::vector<uint32_t> offsets;
    for (const CStoredZipEntry& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        PutLe32(out, 0x04034b50);
        PutLe16(out, 20);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, kTime);
        PutLe16(out, kDate);
        PutLe32(out, ZipCrc32(entry.data));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    const uint32_t directory = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const CStoredZipEntry& entry = entries[i];
        PutLe32(out, 0x02014b50);
        PutLe16(out, 20);
        PutLe16(out, 20);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, kTime);
        PutLe16(out, kDate);
        PutLe32(out, ZipCrc32(entry.data));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe32(out, 0);
        PutLe32(out, offsets[i]);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
    }
    const uint32_t end = static_cast<uint32_t>(out.size());
    PutLe32(out, 0x06054b50);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    PutLe32(out, end - directory);
    PutLe32(out, directory);
    PutLe16(out, 0);
    return out;
}

} // namespace test
