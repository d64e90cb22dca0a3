#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class CImageArray;
class Stream;

// Windows icon (ICO) and cursor (CUR) reader and writer. A file is a 6-byte
// header, one 16-byte directory entry per image and the entries' data: a PNG
// stream, or a bitmap (40-byte header with twice the height, palette, colour
// rows, then a 1-bit AND mask whose set bits mark transparent pixels).
//
// Reading turns the mask into a transparent palette index where a free index
// exists, else into an alpha channel. Writing makes the mask from the image's
// transparency and stores images wider or taller than 255 pixels as PNG.
//
// Every reader takes the stream's current position as the start of the file,
// and reads an entry only inside the bytes its directory entry gives it (cut
// at the end of the stream). After a decode the frame count is the number of
// entries and the frame index the entry decoded.
//
// Threads: one object serves one call on one thread. Another thread may set
// the cancel flag; DecodeEntries and EncodeEntries look at it before each
// entry.
class CImageIcon : public CImage
{
public:
    CImageIcon() = default;
    ~CImageIcon() override = default;

    static constexpr int kTypeIcon = 1;
    static constexpr int kTypeCursor = 2;

    // Decodes the best entry: the first one whose width or height byte is 0
    // (256 pixels or more), else the highest bit count (all equal for
    // cursors), then the largest area, then the earliest. Flag bit 0 reads
    // the declared size only. Answers 0, -3, -17 (no stream), -20 (no
    // memory) or -25.
    int Decode(Stream* stream, uint32_t flags) override;
    // As Decode for the entry at index; -17 also for an index outside the
    // directory.
    int DecodeEntry(Stream* stream, uint32_t flags, int index);
    // Appends one new CImageIcon per entry that decodes, in directory order.
    // Answers the result of the last entry attempted, -3 when this image's
    // cancel flag stopped the loop, -20 when an image cannot be made, or the
    // failure of the header or directory (-17 also for a null list).
    int DecodeEntries(Stream* stream, CImageArray* images);
    // The entry count of a valid header, else 0. The stream is put back
    // where it was.
    static int GetEntryCount(Stream* stream);
    // The hot spot that the directory gives the entry at index of a cursor
    // file; false for icons, an unreadable directory or an index outside it.
    static bool GetHotSpot(Stream* stream, int index, int* x, int* y);

    // Writes this image as a one-entry file of the given type (icon or
    // cursor; a cursor gets the hot spot given). Answers 0 or -1; a partly
    // written stream is left as it is.
    int Encode(Stream* stream, int type, uint16_t hotSpotX = 0, uint16_t hotSpotY = 0) const;
    // Writes every image of the list, in order, as one icon file. Fails (-1)
    // for a missing stream or list, an empty list, a null or empty element,
    // or when this object's cancel flag is set before an entry's data.
    int EncodeEntries(Stream* stream, const CImageArray* images) const;
};
