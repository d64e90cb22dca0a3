#pragma once

// Small files that declare huge pictures, as the thumbnail road meets them:
// flat JPEGs whose frame header claims a huge size (progressive ones start
// with a DC scan) and an animated WebP of one small frame on a huge canvas.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImageWebP.h"
#include "services/basic/BasicTestImages.h"
#include "support/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

inline void AppendLe(Bytes& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void AppendChunk(Bytes& bytes, const char* tag, const Bytes& payload)
{
    bytes.insert(bytes.end(), tag, tag + 4);
    AppendLe(bytes, static_cast<uint32_t>(payload.size()), 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0)
        bytes.push_back(0);
}

// The offset of the first marker segment of that kind, or 0.
inline size_t FindMarker(const Bytes& jpeg, uint8_t marker)
{
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    }
    return 0;
}

// A small flat file whose frame header claims width x height; its few blocks
// of data are all it carries.
inline Bytes ClaimingJpeg(const CImageJPG& picture, uint32_t width, uint32_t height, bool progressive)
{
    Bytes jpeg = test::EncodeJpeg(picture, 75);
    const size_t frame = FindMarker(jpeg, 0xC0);
    if (frame == 0)
        return jpeg;
    SetBe16(jpeg, frame + 5, height);
    SetBe16(jpeg, frame + 7, width);
    if (progressive) {
        // A first progressive scan holds the DC coefficients only.
        jpeg[frame + 1] = 0xC2;
        const size_t scan = FindMarker(jpeg, 0xDA);
        if (scan == 0)
            return jpeg;
        const size_t components = jpeg[scan + 4];
        const size_t spectral = scan + 5 + 2 * components;
        jpeg[spectral] = 0;
        jpeg[spectral + 1] = 0;
        jpeg[spectral + 2] = 0;
    }
    return jpeg;
}

inline Bytes FlatColourJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 24);
    picture.FillRect(0, 0, 64, 64, 0x808080);
    return ClaimingJpeg(picture, width, height, false);
}

inline Bytes FlatGreyProgressiveJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 8);
    picture.SetGrayPalette();
    picture.FillRect(0, 0, 64, 64, 0);
    return ClaimingJpeg(picture, width, height, true);
}

// An animated container of one small frame at the top left of a canvas of
// canvasWidth x canvasHeight.
inline Bytes AnimatedWebP(uint32_t canvasWidth, uint32_t canvasHeight)
{
    CImageWebP frame;
    test::FillQuadrants(frame, 16, 16);
    CMemoryStream still;
    if (frame.Encode(&still, 75.0f) != 0)
        return Bytes();
    const Bytes stillBytes = test::StreamBytes(still);
    // The still file's one chunk (VP8 ) follows its 12-byte RIFF header.
    const Bytes bitstream(stillBytes.begin() + 12, stillBytes.end());

    Bytes header;
    AppendLe(header, 0x02, 4); // animation
    AppendLe(header, canvasWidth - 1, 3);
    AppendLe(header, canvasHeight - 1, 3);
    Bytes animation;
    AppendLe(animation, 0, 4); // background
    AppendLe(animation, 0, 2); // endless
    Bytes frameChunk;
    AppendLe(frameChunk, 0, 3); // x / 2
    AppendLe(frameChunk, 0, 3); // y / 2
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 100, 3); // duration
    frameChunk.push_back(0);
    frameChunk.insert(frameChunk.end(), bitstream.begin(), bitstream.end());

    Bytes body;
    body.insert(body.end(), {'W', 'E', 'B', 'P'});
    AppendChunk(body, "VP8X", header);
    AppendChunk(body, "ANIM", animation);
    AppendChunk(body, "ANMF", frameChunk);
    Bytes file;
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    AppendLe(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

} // namespace test
