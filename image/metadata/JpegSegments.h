#pragma once

#include "image/metadata/ExifInfo.h"

#include <cstdint>

class CMemoryStream;
class Stream;

// The marker segments around the pixels of a JPEG stream. The pixel codec
// (CImageJPG) knows nothing of metadata; this class reads a file's segments
// into a table of at most 20 entries, parses the EXIF block of APP1 into an
// ExifInfo record, joins an ICC profile spread over APP2 segments, takes the
// text of the first comment, and writes a JPEG again from the table, which is
// how the EXIF block of a decoded file reaches the file the program writes:
//
//   CJpegSegments segments;
//   segments.SetExifSegmentFromBlock(decoded.GetExtraBlock(), decoded.GetExtraBlockSize()); // APP1 first
//   segments.Read(&freshlyEncoded, CJpegSegments::kReadCompressedData);
//   segments.Write(&target);
//
// Every byte read is outside data: lengths, offsets and counts are checked
// before use, and failures are answers, never exceptions.
//
// Threads: none of its own; one object serves one read or rewrite on one
// thread.
class CJpegSegments
{
public:
    static constexpr int kMaxSegments = 20;
    // The pseudo marker of the entry that holds everything after the SOS
    // segment's header up to the end of the stream, written back raw.
    static constexpr int kCompressedDataMarker = 0x123;

    // Read flags.
    static constexpr uint32_t kReadExif = 1;           // parse APP1 and the first COM into the record
    static constexpr uint32_t kReadCompressedData = 2; // keep the data after SOS (Write needs it)
    static constexpr uint32_t kReadIccProfile = 4;     // join the APP2 ICC chunks

    // One entry of the table. For a real segment, data holds the segment
    // without its 0xFF and marker bytes: the two big-endian length bytes, then
    // the payload, and size equals the length field. The compressed-data
    // entry holds the raw bytes.
    struct Segment
    {
        int marker = 0;
        uint8_t* data = nullptr; // from malloc, owned by the table
        uint32_t size = 0;
    };

    CJpegSegments();
    ~CJpegSegments();
    CJpegSegments(const CJpegSegments&) = delete;
    CJpegSegments& operator=(const CJpegSegments&) = delete;

    // Appends the segments of the JPEG at the stream's position up to and
    // including SOS (the table is not cleared first). APP0 is always
    // dropped; APP1 is kept only with kReadExif when it holds an EXIF block;
    // COM only with kReadExif and only while the table has none. True when
    // SOS was reached; the stream is back at its starting position in every
    // case. A failed read leaves the entries read so far in the table.
    bool Read(Stream* stream, uint32_t flags);
    // Writes SOI, a default JFIF APP0 when the first entry is neither APP0
    // nor APP1, then every entry. False without an SOS entry followed by
    // compressed data, or when the stream does not take every byte (a full
    // disk must not look like a written file).
    bool Write(Stream* stream);

    // Keeps only the first APP1 and the first COM entry, in that order.
    void StripSegments();
    // The first entry with the marker, or null.
    const Segment* FindSegment(int marker) const;
    int GetSegmentCount() const { return m_count; }
    const Segment& GetSegment(int index) const { return m_segments[index]; }

    // The data of the first APP1 entry (length bytes first), or null. This is
    // the form CImage keeps as its extra block.
    uint8_t* GetExifSegment();
    // Null only when the record could not be allocated.
    ExifInfo* GetExifInfo() { return m_exif; }
    const ExifInfo* GetExifInfo() const { return m_exif; }
    // kExifLittleEndian or kExifBigEndian, from the last parse.
    int GetByteOrder() const { return m_byteOrder; }
    // The larger of PixelXDimension and PixelYDimension of the last parse.
    int GetLargestPixelDimension() const { return m_largestDimension; }

    // The joined ICC profile, still owned by this object, or null.
    CMemoryStream* GetIccProfile() { return m_iccProfile; }
    void DropIccProfile();

    bool HasExif() const { return m_exif != nullptr && m_exif->hasExif; }
    // Parses the first APP1 entry again; false without one.
    bool ParseExifSegment();
    // Replaces the data of the first APP1 entry by the length bytes and a
    // copy of payload. Without an APP1 entry a new one is put first in the
    // table, so that it precedes the image data. False when the table is
    // full, memory runs out, or the payload does not fit a segment (65533
    // bytes at most).
    bool SetExifSegment(const uint8_t* payload, uint32_t length);
    // block: size bytes of an APP1 entry's data as GetExifSegment gives it
    // (its first two bytes are its big-endian length L, and it holds L
    // bytes). False when size is below 2, L is 2 or less, or L is more than
    // size; bytes after the first L are ignored.
    bool SetExifSegmentFromBlock(const uint8_t* block, uint32_t size);
    // Builds an EXIF block from the record (WriteExif) and stores it as the
    // APP1 entry. Answers the number of entries written, or -1.
    int UpdateExifSegment();

private:
    bool ReadSegments(Stream* stream, uint32_t flags);
    bool ReadCompressedData(Stream* stream);
    void AddIccChunk(const uint8_t* data, uint32_t length);
    void SetComment(const uint8_t* data, uint32_t length);
    int FindIndex(int marker) const;
    // Frees an entry's data, and forgets the thumbnail when it pointed there.
    void FreeData(Segment& segment);

    ExifInfo* m_exif = nullptr;
    int m_largestDimension = 0;
    int m_byteOrder = kExifLittleEndian;
    Segment m_segments[kMaxSegments];
    int m_count = 0;
    CMemoryStream* m_iccProfile = nullptr;
};
