#pragma once

#include <cstdint>

class Stream;

// What the program knows about a photograph beyond its pixels: the camera
// settings of an EXIF block, the frame size of the JPEG's start-of-frame
// segment and a comment. Texts are 8-bit in the ANSI code page and
// NUL-terminated within their arrays, except the comment, which is already
// UTF-16. A value-initialised record (ExifInfo info{} or new ExifInfo()) is
// all zeros, which reads as "nothing known".
//
// The record is filled piece by piece: a parse overwrites only the fields
// whose tags it meets (besides flash, comment and hasExif, which every parse
// resets), so fields of an earlier parse can survive a later one.
struct ExifInfo
{
    char version[5] = {};            // tag 36864, 4 bytes
    char description[32] = {};       // tag 270
    char make[32] = {};              // tag 271
    char model[40] = {};             // tag 272
    char dateTime[20] = {};          // tag 36867, "YYYY:MM:DD HH:MM:SS"
    int32_t height = 0;              // start-of-frame segment
    int32_t width = 0;               // start-of-frame segment
    int32_t orientation = 0;         // tag 274, 1 to 8; 0 when missing or out of range
    int32_t color = 0;               // 1 when the frame has 3 components
    int32_t process = 0;             // the start-of-frame marker, 0xC0 to 0xCF
    int32_t flash = 0;               // tag 37385: 1 fired, 0 not fired, -1 no such tag
    float focalLength = 0;           // tag 37386, millimetres
    float exposureTime = 0;          // tag 33434, or derived from tag 37377; seconds
    float fNumber = 0;               // tag 33437, or derived from tag 37378 or 37381
    float subjectDistance = 0;       // tag 37382, metres; negative means infinite
    float sensorWidth = 0;           // pixels x focalPlaneUnit / focalPlaneXResolution
    float exposureBias = 0;          // tag 37380
    int32_t lightSource = 0;         // tag 37384
    int32_t meteringMode = 0;        // tag 37383
    int32_t exposureProgram = 0;     // tag 34850
    int32_t isoSpeed = 0;            // tag 34855
    int32_t compressionLevel = 0;    // tag 37122
    int32_t customRendered = 0;      // tag 41985
    float focalPlaneXResolution = 0; // tag 41486
    float focalPlaneYResolution = 0; // tag 41487
    float focalPlaneUnit = 0;        // tag 41488, inches per unit
    float xResolution = 0;           // tag 282
    float yResolution = 0;           // tag 283
    float resolutionUnit = 0;        // tag 296, inches per unit (dpi = xResolution / resolutionUnit)
    float brightness = 0;            // tag 37379
    char software[255] = {};         // tag 305
    char artist[255] = {};           // tag 315
    wchar_t comment[512] = {};       // tag 37510, or the first JPEG comment segment
    // Points into the parsed APP1 data, which owns it; valid only as long as
    // that data is (CJpegSegments clears it when it frees the data).
    const uint8_t* thumbnail = nullptr; // tags 513 and 514
    int32_t thumbnailSize = 0;
    bool hasExif = false; // the result of the last EXIF parse
};

// Byte orders of a parsed block.
inline constexpr int kExifLittleEndian = 0; // "II"
inline constexpr int kExifBigEndian = 1;    // "MM"

// Parses the payload of an APP1 segment ("Exif", two zero bytes, then the
// TIFF block) into info and stores the answer in info->hasExif.
//
// The payload is outside data: every offset and count is checked against
// size, and directories that link back to one already read, or that nest too
// deep, make the parse fail. The payload is changed in place: the tag numbers
// of the orientation and thumbnail entries become 0 and trailing spaces of
// the user comment become zero bytes, so a block written back from it makes
// no other reader turn the picture again or find a stale thumbnail.
// info->thumbnail points into the payload afterwards.
//
// byteOrder receives kExifLittleEndian or kExifBigEndian once the header is
// recognised; largestDimension the larger of PixelXDimension and
// PixelYDimension. Both are optional. False (with info->hasExif false) when
// the block is not EXIF or is malformed; fields met before the fault keep
// their new values.
bool ParseExif(ExifInfo* info, uint8_t* payload, uint32_t size, int* byteOrder = nullptr,
               int* largestDimension = nullptr);

// Writes orientation (1 to 8) into the orientation entry of the first
// directory of an APP1 payload, also into one whose tag number ParseExif
// blanked (the entry then names the orientation again). An image that was
// turned upright keeps its block with 1, so a file written from it is not
// turned a second time. False, nothing written, for a malformed block or
// one without such an entry.
bool SetExifOrientation(uint8_t* payload, uint32_t size, int orientation);

// Writes an APP1 payload (big-endian) carrying the texts of info that are not
// empty and the custom-rendered value when it is not 0, in one directory.
// Answers the number of directory entries; -1 without info or stream or when
// the stream takes fewer bytes than it is given; 0 when memory for the data
// area runs out.
int WriteExif(const ExifInfo* info, Stream* stream);
