#pragma once

#include "base/core/Platform.h"

#include "support/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Brush sets in the ABR layout put together field by field, so that every
// field can be made to lie: version-1 and version-2 sets (a count, then
// records) and version-6 sets (sections, the brushes in "samp"). Lengths are
// those of the contents unless a test overrides them. The program writes
// version 2 itself; this writer exists for what it never writes.
namespace test {

// A brush's image data as stored: raw samples (depth / 8 bytes each, at least
// one) or a PackBits row table followed by the packed rows.
struct AbrData
{
    uint16_t depth = 8;
    uint8_t compression = 0;
    Bytes bytes;
};

inline AbrData AbrRaw(const Bytes& stored, uint16_t depth = 8)
{
    return AbrData{depth, 0, stored};
}

// The row table holds each row's packed size; rowCounts, when given, replaces
// it (one signed 16-bit value a row, so a test can make it lie).
inline AbrData AbrPacked(const std::vector<Bytes>& rows, const std::vector<int>& rowCounts = {})
{
    AbrData data{8, 1, {}};
    if (rowCounts.empty()) {
        for (const Bytes& row : rows)
            PutBe16(data.bytes, static_cast<uint32_t>(row.size()));
    } else {
        for (int count : rowCounts)
            PutBe16(data.bytes, static_cast<uint32_t>(count));
    }
    for (const Bytes& row : rows)
        PutBytes(data.bytes, row);
    return data;
}

// Packs one row: runs of three or more equal bytes (up to 128) as repeat
// packets, everything else as literal packets of up to 128 bytes.
inline Bytes AbrPackRow(const Bytes& samples)
{
    Bytes out;
    size_t at = 0;
    while (at < samples.size()) {
        size_t run = 1;
        while (at + run < samples.size() && run < 128 && samples[at + run] == samples[at])
            ++run;
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(1 - static_cast<int>(run)));
            out.push_back(samples[at]);
            at += run;
            continue;
        }
        size_t literal = 0;
        while (at + literal < samples.size() && literal < 128) {
            const size_t left = samples.size() - (at + literal);
            if (left >= 3 && samples[at + literal] == samples[at + literal + 1] &&
                samples[at + literal] == samples[at + literal + 2])
                break;
            ++literal;
        }
        out.push_back(static_cast<uint8_t>(literal - 1));
        out.insert(out.end(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.begin() + static_cast<std::ptrdiff_t>(at + literal));
        at += literal;
    }
    return out;
}

// Each row of width samples packed on its own, as a set stores them.
inline AbrData AbrPackRows(const Bytes& samples, uint32_t width)
{
    std::vector<Bytes> rows;
    for (size_t at = 0; at < samples.size(); at += width)
        rows.push_back(AbrPackRow(Bytes(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                        samples.begin() + static_cast<std::ptrdiff_t>(at + width))));
    return AbrPacked(rows);
}

// One sampled brush. The bounds are stored as they are (a test makes them
// lie); the short bounds of versions 1 and 2 are their low 16 bits.
struct AbrBrush
{
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 1;
    int32_t right = 1;
    uint32_t misc = 0;
    uint16_t spacing = 25;
    std::u16string name;
    // Versions 1 and 2: a name count stored in place of the name's.
    int64_t nameCount = -1;
    uint8_t antiAlias = 1;
    AbrData data;
};

inline AbrBrush AbrSized(uint32_t width, uint32_t height, AbrData data)
{
    AbrBrush brush;
    brush.bottom = static_cast<int32_t>(height);
    brush.right = static_cast<int32_t>(width);
    brush.data = std::move(data);
    return brush;
}

// The bounds, depth, compression and data every version shares.
inline void PutAbrGeometry(Bytes& out, const AbrBrush& brush)
{
    for (int32_t value : {brush.top, brush.left, brush.bottom, brush.right})
        PutBe32(out, static_cast<uint32_t>(value));
    PutBe16(out, brush.data.depth);
    PutU8(out, brush.data.compression);
    PutBytes(out, brush.data.bytes);
}

// A type-2 record of a version-1 or version-2 set; length overrides the
// length field.
inline Bytes AbrSampledRecord(uint16_t version, const AbrBrush& brush, int64_t length = -1)
{
    Bytes body;
    PutBe32(body, brush.misc);
    PutBe16(body, brush.spacing);
    if (version != 1) {
        PutBe32(body, static_cast<uint32_t>(brush.nameCount >= 0 ? brush.nameCount
                                                                 : static_cast<int64_t>(brush.name.size())));
        for (char16_t c : brush.name)
            PutBe16(body, c);
    }
    PutU8(body, brush.antiAlias);
    for (int32_t value : {brush.top, brush.left, brush.bottom, brush.right})
        PutBe16(body, static_cast<uint32_t>(value) & 0xFFFF);
    PutAbrGeometry(body, brush);
    Bytes out;
    PutBe16(out, 2);
    PutBe32(out, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(body.size())));
    PutBytes(out, body);
    return out;
}

// A record of any other type (1 is a computed brush) around its body.
inline Bytes AbrRecord(uint16_t type, const Bytes& body, int64_t length = -1)
{
    Bytes out;
    PutBe16(out, type);
    PutBe32(out, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(body.size())));
    PutBytes(out, body);
    return out;
}

// A computed brush's body: the fields a painter would keep (diameter,
// roundness, angle, hardness, spacing, a name), recognisable bytes.
inline Bytes AbrComputedBody(uint16_t diameter)
{
    Bytes body;
    PutBe32(body, 0);
    PutBe16(body, 25);
    PutBe16(body, diameter);
    PutBe16(body, 100);
    PutBe16(body, 45);
    PutBe16(body, 80);
    PutText(body, "computed");
    return body;
}

// Header and records; count overrides the record count.
inline Bytes AbrSet(uint16_t version, const std::vector<Bytes>& records, int64_t count = -1)
{
    Bytes out;
    PutBe16(out, version);
    PutBe16(out, static_cast<uint32_t>(count >= 0 ? count : static_cast<int64_t>(records.size())));
    for (const Bytes& record : records)
        PutBytes(out, record);
    return out;
}

// One brush of a version-6 set: its length field, the fields the reader
// skips (47 bytes for sub-version 1, 301 for 2, filled with a pattern), the
// geometry and data, then zeros up to a multiple of 4. length overrides the
// length field.
inline Bytes AbrV6Brush(uint16_t subVersion, const AbrBrush& brush, int64_t length = -1)
{
    Bytes body;
    const size_t skipped = subVersion == 1 ? 47 : 301;
    for (size_t i = 0; i < skipped; ++i)
        body.push_back(static_cast<uint8_t>(0xA0 + i % 7));
    PutAbrGeometry(body, brush);
    Bytes out;
    PutBe32(out, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(body.size())));
    PutBytes(out, body);
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

// An "8BIM" section; length overrides its content length.
inline Bytes AbrSection(const std::string& key, const Bytes& content, int64_t length = -1)
{
    Bytes out;
    PutText(out, "8BIM");
    PutText(out, key);
    PutBe32(out, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(content.size())));
    PutBytes(out, content);
    return out;
}

// The "samp" section of the brushes: its length is that of the brush area,
// which follows at once; areaLength overrides it.
inline Bytes AbrSampSection(const std::vector<Bytes>& brushes, int64_t areaLength = -1)
{
    Bytes area;
    for (const Bytes& brush : brushes)
        PutBytes(area, brush);
    return AbrSection("samp", area, areaLength);
}

inline Bytes AbrV6Set(uint16_t subVersion, const std::vector<Bytes>& sections)
{
    Bytes out;
    PutBe16(out, 6);
    PutBe16(out, subVersion);
    for (const Bytes& section : sections)
        PutBytes(out, section);
    return out;
}

} // namespace test
