#pragma once

class CImage;
struct ExifInfo;

// The EXIF record of an image's extra block, and an extra block made from a
// record. The extra block is the data of a JPEG APP1 segment: its own total
// length in two big-endian bytes, then "Exif", two zero bytes and the TIFF
// block; layered files carry it per frame.
//
// Both functions keep no state and may run on any thread, one image per
// thread at a time.

// Resets info and parses a copy of the image's extra block into it (ParseExif
// rewrites some tag numbers of the block it reads, and the image's own block
// must stay as it was). info->thumbnail is null afterwards: it would point
// into the copy. False, with info->hasExif false, when the image has no
// block, the block is not EXIF or is malformed, or memory runs out; fields
// met before a fault keep their values.
bool ReadImageExif(const CImage& image, ExifInfo* info);

// Replaces the image's extra block by one written from info (WriteExif: its
// texts, the user comment and the custom-rendered value; nothing else of an
// earlier block survives). False, the block unchanged, when memory runs out.
bool WriteImageExif(CImage& image, const ExifInfo& info);
