#pragma once

#include <cstdint>

class CString;
class Stream;

// Telling an image's format from its first bytes, whatever its name says.
// The format numbers are stored by other parts of the program (the decode
// worker's update records, resource pictures), so they never change.
enum ImageFormat : int
{
    kImageFormatBmp = 0,
    kImageFormatJpeg = 1,
    kImageFormatGif = 2,
    kImageFormatIco = 3,
    kImageFormatCur = 4,
    kImageFormatPng = 5,
    kImageFormatPcx = 6,
    kImageFormatPsd = 7,
    kImageFormatVqd = 8,
    kImageFormatWebp = 9,
};

// Reads the signature at the stream's position and, when it is one of the
// formats above, sets *format (format may be null) and answers true. False,
// *format untouched, for a null stream, a short read or any other bytes:
// TGA, WMF and EMF files have no signature at their start and are never
// recognised. Icons and cursors are recognised only when their directory
// fits the stream: at least one entry, each entry's data non-empty, after
// the directory and inside the stream. The stream is left after the bytes
// read (for icons and cursors, after the directory), not set back.
bool DetectImageFormat(Stream* stream, int* format);

// DetectImageFormat, then the format's extension in lower case without a dot
// ("bmp", "jpg", "gif", "ico", "cur", "png", "pcx", "psd", "vqd", "webp").
// False leaves *extension as it was.
bool GetImageExtension(Stream* stream, CString* extension);

// The extension of a format number; null for a number outside the list.
const wchar_t* GetImageFormatExtension(int format);
