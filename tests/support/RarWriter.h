#pragma once

#include "base/core/Platform.h"

#include "support/ByteWriter.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// RAR archives written from the published format descriptions, with stored
// (method 0) entries only, in the RAR 5 layout or the older RAR 4 one.
// Enough for the extractor's tests: names, sizes, times, data checksums and
// header checksums, folders, and the volume flags. Fields can be made to lie
// while the header checksum still fits, and the offsets of every header and
// data area are kept so that a test can damage them afterwards.
enum class RarLayout
{
    Rar4,
    Rar5,
};

struct SRarWriterEntry
{
    // UTF-8 for RAR 5; for RAR 4 plain ASCII (the ANSI name field). Folders
    // are separated by "/" (RAR 5) or "\" (RAR 4), as the formats store them.
    std::string name;
    Bytes data;
    bool folder = false;
    // RAR 5: the modification time as a Windows FILETIME (0: none stored).
    uint64_t fileTime = 0;
    // RAR 4: the DOS date (high 16 bits) and time (low 16 bits).
    uint32_t dosTime = (uint32_t((2021 - 1980) << 9 | 3 << 5 | 4) << 16) | (12 << 11 | 30 << 5);
    // Lies: a declared unpacked size other than the data's, a data checksum
    // other than the data's, or (RAR 5) the size marked as unknown.
    int64_t declaredSize = -1;
    int64_t dataCrc = -1;
    bool sizeUnknown = false;
    // The entry goes on in the next volume.
    bool splitAfter = false;
};

struct SRarWriterOptions
{
    // The archive is a volume of a set; notLastVolume marks its end record.
    bool volume = false;
    bool notLastVolume = false;
    // Leave out the end-of-archive record (allowed by both layouts).
    bool noEndRecord = false;
};

struct SRarWritten
{
    Bytes bytes;
    std::vector<size_t> headerAt; // each entry's header (its checksum field)
    std::vector<size_t> dataAt;   // each entry's data area
};

inline uint32_t RarWriterCrc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    return static_cast<uint32_t>(::crc32(crc, data, static_cast<uInt>(size)));
}

inline uint32_t RarWriterCrc32(const Bytes& data)
{
    return RarWriterCrc32(data.data(), data.size());
}

// RAR 5's variable-length integer: 7 bits a byte, low bits first, the high
// bit set on every byte but the last.
inline void PutRarVint(Bytes& out, uint64_t value)
{
    do {
        uint8_t byte = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
        if (value != 0)
            byte |= 0x80;
        out.push_back(byte);
    } while (value != 0);
}

// One RAR 5 block: CRC32, header size, then body (type onwards), followed by
// data. The CRC covers the size field and the body.
inline void PutRar5Block(Bytes& out, const Bytes& body)
{
    Bytes sized;
    PutRarVint(sized, body.size());
    PutBytes(sized, body);
    PutLe32(out, RarWriterCrc32(sized));
    PutBytes(out, sized);
}

inline SRarWritten WriteRar5(const std::vector<SRarWriterEntry>& entries,
                             const SRarWriterOptions& options = {})
{
    SRarWritten written;
    Bytes& out = written.bytes;
    const uint8_t signature[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
    PutBytes(out, signature, sizeof(signature));

    Bytes main;
    PutRarVint(main, 1); // main archive header
    PutRarVint(main, 0); // header flags
    PutRarVint(main, options.volume ? 0x0001 : 0);
    PutRar5Block(out, main);

    for (const SRarWriterEntry& entry : entries) {
        Bytes extra;
        if (entry.fileTime != 0) {
            Bytes record;
            PutRarVint(record, 3);      // file time record
            PutRarVint(record, 0x0002); // modification time, Windows format
            PutLe32(record, static_cast<uint32_t>(entry.fileTime));
            PutLe32(record, static_cast<uint32_t>(entry.fileTime >> 32));
            PutRarVint(extra, record.size());
            PutBytes(extra, record);
        }
        const uint64_t size = entry.declaredSize >= 0 ? uint64_t(entry.declaredSize) : entry.data.size();
        const uint32_t crc = entry.dataCrc >= 0 ? uint32_t(entry.dataCrc) : RarWriterCrc32(entry.data);
        uint32_t headerFlags = 0x0002; // data area
        if (!extra.empty())
            headerFlags |= 0x0001;
        if (entry.splitAfter)
            headerFlags |= 0x0010;
        uint32_t fileFlags = entry.folder ? 0x0001 : 0x0004; // folder, or data CRC32 present
        if (entry.sizeUnknown)
            fileFlags |= 0x0008;

        Bytes body;
        PutRarVint(body, 2); // file header
        PutRarVint(body, headerFlags);
        if (!extra.empty())
            PutRarVint(body, extra.size());
        PutRarVint(body, entry.data.size()); // data size
        PutRarVint(body, fileFlags);
        PutRarVint(body, entry.sizeUnknown ? 0 : size);
        PutRarVint(body, entry.folder ? 0x10 : 0x20); // Windows attributes
        if (!entry.folder)
            PutLe32(body, crc);
        PutRarVint(body, 0); // compression: version 0, method 0 (stored)
        PutRarVint(body, 0); // host: Windows
        PutRarVint(body, entry.name.size());
        PutText(body, entry.name);
        PutBytes(body, extra);

        written.headerAt.push_back(out.size());
        PutRar5Block(out, body);
        written.dataAt.push_back(out.size());
        PutBytes(out, entry.data);
    }

    if (!options.noEndRecord) {
        Bytes end;
        PutRarVint(end, 5); // end of archive
        PutRarVint(end, 0);
        PutRarVint(end, options.notLastVolume ? 0x0001 : 0);
        PutRar5Block(out, end);
    }
    return written;
}

// One RAR 4 block: a 16-bit checksum (the low half of the CRC32 of the rest
// of the header), then type, flags and size; body follows the size field.
inline void PutRar4Block(Bytes& out, uint8_t type, uint16_t flags, const Bytes& body)
{
    Bytes header;
    PutU8(header, type);
    PutLe16(header, flags);
    PutLe16(header, static_cast<uint32_t>(2 + 1 + 2 + 2 + body.size()));
    PutBytes(header, body);
    PutLe16(out, RarWriterCrc32(header) & 0xFFFF);
    PutBytes(out, header);
}

inline SRarWritten WriteRar4(const std::vector<SRarWriterEntry>& entries,
                             const SRarWriterOptions& options = {})
{
    SRarWritten written;
    Bytes& out = written.bytes;
    const uint8_t marker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
    PutBytes(out, marker, sizeof(marker));

    Bytes main;
    PutLe16(main, 0); // reserved
    PutLe32(main, 0); // reserved
    PutRar4Block(out, 0x73, options.volume ? 0x0001 | 0x0100 : 0, main);

    for (const SRarWriterEntry& entry : entries) {
        const uint64_t size = entry.declaredSize >= 0 ? uint64_t(entry.declaredSize) : entry.data.size();
        const bool large = size > 0xFFFFFFFFull;
        uint16_t flags = 0x8000; // the data size follows the header
        if (entry.folder)
            flags |= 0x00E0; // the folder's dictionary value
        if (entry.splitAfter)
            flags |= 0x0002;
        if (large)
            flags |= 0x0100;
        Bytes body;
        PutLe32(body, static_cast<uint32_t>(entry.data.size())); // packed size
        PutLe32(body, static_cast<uint32_t>(size));
        PutU8(body, 2); // host: Windows
        PutLe32(body, entry.dataCrc >= 0 ? uint32_t(entry.dataCrc) : RarWriterCrc32(entry.data));
        PutLe32(body, entry.dosTime);
        PutU8(body, 29);   // version needed: 2.9
        PutU8(body, 0x30); // stored
        PutLe16(body, static_cast<uint32_t>(entry.name.size()));
        PutLe32(body, entry.folder ? 0x10 : 0x20);
        if (large) {
            PutLe32(body, 0);
            PutLe32(body, static_cast<uint32_t>(size >> 32));
        }
        PutText(body, entry.name);

        written.headerAt.push_back(out.size());
        PutRar4Block(out, 0x74, flags, body);
        written.dataAt.push_back(out.size());
        PutBytes(out, entry.data);
    }

    if (!options.noEndRecord)
        PutRar4Block(out, 0x7B, static_cast<uint16_t>(0x4000 | (options.notLastVolume ? 0x0001 : 0)),
                     Bytes());
    return written;
}

inline SRarWritten WriteRar(RarLayout layout, const std::vector<SRarWriterEntry>& entries,
                            const SRarWriterOptions& options = {})
{
    return layout == RarLayout::Rar5 ? WriteRar5(entries, options) : WriteRar4(entries, options);
}

} // namespace test
