#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Quillset/format/BrushRecord.h"

#include <cstdint>

class CImageArray;
class Stream;

namespace quillset {

// The colour Decode paints brushes in (blue, green, red bytes 0, alpha byte
// unused): black.
inline constexpr uint32_t kDefaultBrushColor = 0xFF000000u;
// The widest and tallest brush read or written. Brush tips are small; the
// limit keeps a forged size from asking for gigabytes before a byte of its
// samples has been seen, and matches what the image codecs accept.
inline constexpr int kMaxBrushSide = 30000;
// The most records a set may hold: the count field has 16 bits and readers
// take it as signed, so a set with more would read back as holding none.
inline constexpr int kMaxSetRecords = 32767;

// Brush sets in the ABR format: versions 1 and 2 (a count, then records, of
// which type 2 is a sampled brush) and version 6 (sections, the brushes in
// the "samp" one) are read; version 2 is written. A brush is a rectangle of
// 8-bit samples, raw or PackBits-packed; read, it becomes a 32-bit image of
// one colour whose alpha is the sample, the brush's top row on top. Written,
// a 32-bit image gives its alpha and any other image 255 minus its grey, so
// white paints nothing.
//
// Every size and offset in a set is checked against the limits above and
// against the bytes the stream still holds before it is used, and no sample
// or pixel memory is taken before the brush's size has passed. Samples
// deeper than 8 bits keep the first width x height bytes of their data.
//
// All fields are big-endian. Reading and writing start at the stream's
// current position; reads answer the system's result codes: -17 no stream or
// list, an index outside the set, a brush side below 1; -25 anything in the
// bytes that cannot be read (a bad header, a missing "samp" section, a
// truncated field, a lying length, a side above the limit, bad PackBits);
// -20 no memory; -3 cancelled. After a failure the image has no pixels (its
// declared size may already be set). Writers answer true or false (the
// status forms 0 or -1); a partly written stream is the caller's to drop.
//
// Threads: one object serves one call at a time on one thread. Another
// thread may set the cancel flag; every loop over records, sections, brushes
// and rows looks at it. Where a call works through a list, this object only
// owns the cancel flag.
class CImageQuillset : public CImage
{
public:
    CImageQuillset() = default;
    ~CImageQuillset() override = default;

    // Brush 0 in the default colour. Flags: kDecodeHeaderOnly sets the
    // declared size and reads no samples.
    int Decode(Stream* stream, uint32_t flags) override;

    // Brush index (0-based) of the set into this image in colour (pixel byte
    // order); the frame index becomes index, the frame count the set's brush
    // count. In versions 1 and 2 the index counts records, and one that is
    // not a sampled brush answers -25. In version 6 an index below 0 reads
    // the first brush.
    int LoadBrush(Stream* stream, uint32_t flags, int index, uint32_t color);

    // Appends one new CImageQuillset per sampled brush, in file order, each
    // with its frame index (its record's or its position in the set) and the
    // set's count as frame count. The list owns them; after a failure the
    // brushes appended so far stay in it.
    int ReadAllBrushes(Stream* stream, uint32_t flags, CImageArray* list, uint32_t color);

    // Versions 1 and 2: the header's count (records of every type) taken as
    // signed, 0 when negative. Version 6: the brushes of the "samp" section.
    // 0 for an invalid header, a set that cannot be walked or a cancel.
    int GetBrushCount(Stream* stream);

    // The two header fields (0 for a short read); either pointer may be
    // null. True for versions 1 and 2, and for version 6 with sub-version 1
    // or 2.
    static bool ReadHeader(Stream* stream, uint16_t* version, uint16_t* second);

    // A version-2 set with this image as its only brush.
    bool SaveSingle(Stream* stream) const;
    int SaveSingleStatus(Stream* stream) const;
    // A version-2 set of the list's images in order. False, before anything
    // is written, for an empty list or one longer than kMaxSetRecords; false
    // for a null element or a cancel.
    bool SaveSet(Stream* stream, const CImageArray* list) const;
    int SaveSetStatus(Stream* stream, const CImageArray* list) const;

    // The writer's steps. The header of a version-2 set of count records
    // (false outside 0 to kMaxSetRecords).
    static bool WriteHeader(Stream* stream, int count);
    // One sampled-brush record: 32-bit images and 8-bit images with a grey
    // palette as they are, any other image through an 8-bit grey copy. False
    // for an image without pixels or a side above kMaxBrushSide.
    static bool WriteSampledBrush(const CImage& image, Stream* stream);
    // The record's type, length and fields up to the samples, version 2.
    static bool WriteBrushRecord(const CImage& image, Stream* stream, uint32_t dataSize, uint8_t compression);
    // The samples of a 32-bit image (its alpha) and of an 8-bit grey one (255
    // minus the value), top row first, in one write.
    static bool WritePixels(const CImage& image, Stream* stream);
    static bool WriteGreyRows(const CImage& image, Stream* stream);

    // The records of a version-1 or version-2 set as stored, for rewriting
    // the set without losing what the program does not interpret. Answers
    // -7 for a version-6 set (its brushes can only be read as images), -25
    // for an invalid header, a negative count or a record that does not fit
    // in the stream, -17 without stream or set. Bytes after the last record
    // are not kept.
    int ReadRecords(Stream* stream, BrushRecordSet* set);
    // The set's header and records exactly as they are. False for a version
    // other than 1 and 2, more than kMaxSetRecords records, a record too long
    // for its length field, a failed write or a cancel.
    bool WriteRecords(Stream* stream, const BrushRecordSet& set) const;
    // A sampled-brush record of the image for a set of that version (1 or 2),
    // samples as WriteSampledBrush writes them. Answers 0 or -1.
    static int MakeSampledRecord(const CImage& image, uint16_t version, BrushRecord* record);

private:
    int ReadBrushAt(Stream* stream, uint32_t flags, int index, uint32_t color);
};

} // namespace quillset
