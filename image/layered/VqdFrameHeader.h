#pragma once

#include <cstdint>

class CImage;
class Stream;

// Payload kinds of a frame.
inline constexpr uint32_t kVqdPayloadRaw = 0;  // the packed DIB as CImage keeps it
inline constexpr uint32_t kVqdPayloadPng = 1;  // one PNG stream
inline constexpr uint32_t kVqdPayloadJpeg = 2; // a colour JPEG, optionally followed by a grey alpha JPEG

inline constexpr uint32_t kVqdFrameHeaderSize = 60;

// The header in front of every frame of a .vqd container, 60 bytes on disk,
// all integers little-endian, in this order:
//
//   0 header length (60 when written)    32 reserved byte, 33 zero, 34 opacity (16 bits)
//   4 frame count (as stored, may be 0)  36 payload kind
//   8 frame index                        40 zero
//  12 width                              44 payload size (DIB size, or PNG / colour JPEG length)
//  16 height                             48 alpha flag
//  20 X DPI                              52 alpha size
//  24 Y DPI                              56 extra block size (0: none)
//  28 transparent index (signed)
//
// After the header come the payload and, when its size is not 0, the extra
// block (the image's EXIF APP1 data, its first two bytes its own length,
// big-endian).
struct VqdFrameHeader
{
    uint32_t headerLength = kVqdFrameHeaderSize;
    int32_t frameCount = 0;
    int32_t frameIndex = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xDpi = 0;
    int32_t yDpi = 0;
    int32_t transparentIndex = -1;
    uint8_t reservedByte = 0;
    uint8_t zero = 0;
    uint16_t opacity = 0;
    uint32_t payloadKind = kVqdPayloadRaw;
    uint32_t reserved = 0;
    uint32_t payloadSize = 0;
    uint32_t alphaFlag = 0;
    uint32_t alphaSize = 0;
    uint32_t extraSize = 0;
};

// The 60 bytes of a header, field by field, and back.
void PackFrameHeader(const VqdFrameHeader& header, uint8_t* bytes);
void UnpackFrameHeader(const uint8_t* bytes, VqdFrameHeader* header);

// Reads 60 bytes and skips whatever a longer stated header length adds, so the
// payload always starts at the stated length. False when fewer than 60 bytes
// arrive, when the stated length is below 60 (it would lead back into the
// header) or runs past the stream's end, or when the skip fails.
bool ReadFrameHeader(Stream* stream, VqdFrameHeader* header);
// True when all 60 bytes were written.
bool WriteFrameHeader(Stream* stream, const VqdFrameHeader& header);

// Reads the extra block of size bytes (the header's extra block size, not 0)
// that follows a payload and gives it to image. A block whose own length (its
// first two bytes, big-endian) is below 2 or above size is consumed and
// dropped, so no later copy reads past it. 0, -25 when the stream holds fewer
// bytes, -20 when memory runs out.
int ReadFrameExtraBlock(Stream* stream, uint32_t size, CImage* image);

// Bytes from the stream's position to its end (0 past the end).
uint64_t GetRemainingBytes(Stream* stream);
