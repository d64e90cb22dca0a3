#pragma once

#include "base/core/Platform.h"

#include "controls/skins/DIBBlock.h"

class Stream;
namespace gdi {
class CBitmap;
}

// BMP streams in and out of the skin images' DIB block.
//
// ReadDIB takes a BMP file, or a bitmap resource (no file header), at 1, 4,
// 8, 16, 24 or 32 bits: plain rows, bit fields, RLE8 and RLE4, bottom-up or
// top-down rows, information headers of 40 bytes and larger (the version 4
// and 5 headers carry their masks inside). The rows go where the file
// header's pixel offset says when that offset is plausible, else straight
// after the tables. The file's sizes are checked before anything is
// allocated; a stream too short for the headers, the colour table or the
// masks gives null, while rows missing at the end stay zero (a cut file still
// shows its top). Run-length data never writes outside its row or the block.
CDIBPtr ReadDIB(Stream* stream, bool noFileHeader);

// A complete BMP file: plain rows, bit fields at 16 bits, RLE8 for 8-bit
// blocks when asked. False when the stream took fewer bytes than written.
bool WriteDIB(const BITMAPINFOHEADER* header, Stream* stream, bool rle8);

// A new 32-bit block (alpha 255) of a 1- to 24-bit block; null for 32 bits.
CDIBPtr ConvertDIBTo32(const BITMAPINFOHEADER* header);

// A copy of rect of the bitmap (the whole bitmap for null): a 32-bit
// bottom-up DIB section when bits is asked for, else a bitmap compatible with
// a memory DC. The caller owns it; null on failure.
HBITMAP CopyBitmapRect(HBITMAP bitmap, const RECT* rect, void** bits);
// The copy replaces target's bitmap; false when source holds none.
bool CBitmapCopyRect(gdi::CBitmap& target, const gdi::CBitmap& source, const RECT* rect, void** bits);
