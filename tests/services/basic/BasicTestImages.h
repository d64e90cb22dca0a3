#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "support/ByteWriter.h"
#include "support/StreamBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Image data over a copy of the bytes, at position 0.
inline CKnownPtr<CImageDataMemory> MemoryData(const Bytes& bytes)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

// Colours of the quadrants of QuadrantImage, as CImage writes them (blue in
// the low byte).
inline constexpr uint32_t kQuadRed = 0xFF0000;
inline constexpr uint32_t kQuadGreen = 0x00FF00;
inline constexpr uint32_t kQuadBlue = 0x0000FF;
inline constexpr uint32_t kQuadWhite = 0xFFFFFF;

// width x height, 24 bits: top-left red, top-right green, bottom-left blue,
// bottom-right white, so each of the eight orientations leaves another
// arrangement.
inline void FillQuadrants(CImage& image, int width, int height)
{
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            const uint32_t color = lower ? (right ? kQuadWhite : kQuadBlue) : (right ? kQuadGreen : kQuadRed);
            image.SetPixelColor(x, height - 1 - y, color, false);
        }
    }
}

inline Bytes EncodeJpeg(const CImageJPG& image, int quality = 100)
{
    CMemoryStream stream;
    image.Encode(&stream, quality);
    return StreamBytes(stream);
}

inline Bytes QuadrantJpeg(int width, int height)
{
    CImageJPG image;
    FillQuadrants(image, width, height);
    return EncodeJpeg(image);
}

struct ExifFields
{
    int orientation = 0;      // 0: no orientation entry
    uint32_t xResolution = 0; // 0: no resolution entries
    uint32_t yResolution = 0;
    int unit = 2;    // 2 inch, 3 centimetre
    Bytes thumbnail; // an embedded JPEG, or none
};

inline ExifFields Orientation(int value)
{
    ExifFields fields;
    fields.orientation = value;
    return fields;
}

// An APP1 payload ("Exif", 0, 0, little-endian TIFF) with IFD0 holding the
// fields asked for and IFD1 pointing at the thumbnail.
inline Bytes ExifPayload(const ExifFields& fields)
{
    struct Entry
    {
        uint16_t tag, type;
        uint32_t count, value;
    };
    std::vector<Entry> ifd0;
    Bytes data;
    const bool resolution = fields.xResolution != 0;
    if (fields.orientation != 0)
        ifd0.push_back({274, 3, 1, static_cast<uint32_t>(fields.orientation)});
    // Rational values go after the directories; their offsets are fixed up
    // once the directories' size is known.
    if (resolution) {
        ifd0.push_back({282, 5, 1, 0});
        ifd0.push_back({283, 5, 1, 8});
        ifd0.push_back({296, 3, 1, static_cast<uint32_t>(fields.unit)});
    }
    const bool thumbnail = !fields.thumbnail.empty();
    const uint32_t ifd0Size = 2 + 12 * static_cast<uint32_t>(ifd0.size()) + 4;
    const uint32_t ifd1Size = thumbnail ? 2 + 12 * 2 + 4 : 0;
    const uint32_t dataStart = 8 + ifd0Size + ifd1Size;

    Bytes tiff;
    PutText(tiff, "II");
    PutLe16(tiff, 42);
    PutLe32(tiff, 8);
    PutLe16(tiff, static_cast<uint32_t>(ifd0.size()));
    for (const Entry& e : ifd0) {
        PutLe16(tiff, e.tag);
        PutLe16(tiff, e.type);
        PutLe32(tiff, e.count);
        PutLe32(tiff, e.type == 5 ? dataStart + e.value : e.value);
    }
    PutLe32(tiff, thumbnail ? 8 + ifd0Size : 0);
    uint32_t thumbnailOffset = dataStart + (resolution ? 16 : 0);
    if (thumbnail) {
        PutLe16(tiff, 2);
        PutLe16(tiff, 513);
        PutLe16(tiff, 4);
        PutLe32(tiff, 1);
        PutLe32(tiff, thumbnailOffset);
        PutLe16(tiff, 514);
        PutLe16(tiff, 4);
        PutLe32(tiff, 1);
        PutLe32(tiff, static_cast<uint32_t>(fields.thumbnail.size()));
        PutLe32(tiff, 0);
    }
    if (resolution) {
        PutLe32(tiff, fields.xResolution);
        PutLe32(tiff, 1);
        PutLe32(tiff, fields.yResolution);
        PutLe32(tiff, 1);
    }
    PutBytes(tiff, fields.thumbnail);
    Bytes payload;
    PutText(payload, "Exif");
    PutLe16(payload, 0);
    PutBytes(payload, tiff);
    return payload;
}

// The JPEG with a segment (marker, payload) put right after its SOI.
inline Bytes InsertSegment(const Bytes& jpeg, int marker, const Bytes& payload)
{
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    PutU8(out, 0xFF);
    PutU8(out, static_cast<uint32_t>(marker));
    PutBe16(out, static_cast<uint32_t>(payload.size() + 2));
    PutBytes(out, payload);
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

inline Bytes WithExif(const Bytes& jpeg, const ExifFields& fields)
{
    return InsertSegment(jpeg, 0xE1, ExifPayload(fields));
}

} // namespace test
