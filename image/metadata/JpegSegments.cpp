#include "base/core/Platform.h"

#include "image/metadata/JpegSegments.h"

#include "base/core/ByteOrder.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace {

constexpr int kMarkerSoi = 0xD8;
constexpr int kMarkerEoi = 0xD9;
constexpr int kMarkerSos = 0xDA;
constexpr int kMarkerApp0 = 0xE0;
constexpr int kMarkerApp1 = 0xE1;
constexpr int kMarkerApp2 = 0xE2;
constexpr int kMarkerCom = 0xFE;

// Fill bytes may precede a marker; more than six in a row is not a JPEG.
constexpr int kMaxFillBytes = 6;
// The payload of a segment whose 16-bit length counts itself.
constexpr uint32_t kMaxPayload = 0xFFFF - 2;
constexpr uint32_t kIccInitialCapacity = 4096;
// The comment field holds 511 code units; a comment segment gives at most
// that many bytes.
constexpr uint32_t kMaxCommentBytes = 511;

// FF E0, length 16, "JFIF\0", version 1.01, dots per inch, 300 x 300, no
// thumbnail.
constexpr uint8_t kDefaultApp0[18] = {0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00,
                                      0x01, 0x01, 0x01, 0x01, 0x2C, 0x01, 0x2C, 0x00, 0x00};

bool IsStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadMarker(Stream* stream, int* marker)
{
    uint8_t byte = 0;
    for (int fill = 0;; ++fill) {
        if (fill > kMaxFillBytes || !stream->ReadByte(&byte))
            return false;
        if (byte != 0xFF)
            break;
    }
    *marker = byte;
    return true;
}

} // namespace

CJpegSegments::CJpegSegments() : m_exif(new (std::nothrow) ExifInfo()) {}

CJpegSegments::~CJpegSegments()
{
    for (Segment& segment : m_segments)
        FreeData(segment);
    delete m_exif;
    DropIccProfile();
}

void CJpegSegments::FreeData(Segment& segment)
{
    if (!segment.data)
        return;
    if (m_exif && m_exif->thumbnail) {
        const std::less<const uint8_t*> before;
        if (!before(m_exif->thumbnail, segment.data) &&
            before(m_exif->thumbnail, segment.data + segment.size)) {
            m_exif->thumbnail = nullptr;
            m_exif->thumbnailSize = 0;
        }
    }
    std::free(segment.data);
    segment = Segment();
}

int CJpegSegments::FindIndex(int marker) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_segments[i].marker == marker)
            return i;
    return -1;
}

const CJpegSegments::Segment* CJpegSegments::FindSegment(int marker) const
{
    const int index = FindIndex(marker);
    return index < 0 ? nullptr : &m_segments[index];
}

bool CJpegSegments::Read(Stream* stream, uint32_t flags)
{
    if (!stream || !m_exif)
        return false;
    const uint32_t start = stream->GetPosition();
    if (flags & kReadIccProfile)
        DropIccProfile();
    const bool read = ReadSegments(stream, flags);
    stream->Seek(start, 0, nullptr);
    return read;
}

bool CJpegSegments::ReadSegments(Stream* stream, uint32_t flags)
{
    uint8_t soi[2];
    if (!ReadExact(stream, soi, 2) || soi[0] != 0xFF || soi[1] != kMarkerSoi)
        return false;

    while (m_count < kMaxSegments) {
        int marker = 0;
        if (!ReadMarker(stream, &marker) || marker == kMarkerEoi)
            return false;
        uint8_t lengthBytes[2];
        if (!ReadExact(stream, lengthBytes, 2))
            return false;
        const uint32_t length = Be16(lengthBytes);
        if (length < 2)
            return false;
        uint8_t* data = static_cast<uint8_t*>(std::malloc(length));
        if (!data)
            return false;
        data[0] = lengthBytes[0];
        data[1] = lengthBytes[1];
        if (!ReadExact(stream, data + 2, length - 2)) {
            std::free(data);
            return false;
        }
        Segment& segment = m_segments[m_count];
        segment.marker = marker;
        segment.data = data;
        segment.size = length;
        const uint8_t* payload = data + 2;

        bool keep = true;
        if (IsStartOfFrame(marker)) {
            // Precision, height, width, components: a frame header shorter
            // than that is not a frame header.
            if (length < 8) {
                FreeData(segment);
                return false;
            }
            m_exif->height = payload[1] << 8 | payload[2];
            m_exif->width = payload[3] << 8 | payload[4];
            m_exif->color = payload[5] == 3 ? 1 : 0;
            m_exif->process = marker;
        } else if (marker == kMarkerSos) {
            ++m_count;
            if (!(flags & kReadCompressedData))
                return true;
            return ReadCompressedData(stream);
        } else if (marker == kMarkerApp0) {
            // The writer puts its own JFIF header in front when the table
            // does not begin with an EXIF block.
            keep = false;
        } else if (marker == kMarkerApp1) {
            keep = (flags & kReadExif) && length >= 16 && std::memcmp(payload, "Exif", 4) == 0;
            if (keep)
                ParseExif(m_exif, data + 2, length - 2, &m_byteOrder, &m_largestDimension);
        } else if (marker == kMarkerApp2) {
            if ((flags & kReadIccProfile) && length >= 16 && std::memcmp(payload, "ICC_PROFILE", 11) == 0)
                AddIccChunk(data, length);
        } else if (marker == kMarkerCom) {
            keep = (flags & kReadExif) && FindIndex(kMarkerCom) < 0;
            if (keep)
                SetComment(data, length);
        }

        if (keep)
            ++m_count;
        else
            FreeData(segment);
    }
    // Twenty segments before the image data: nothing this table can hold.
    return false;
}

bool CJpegSegments::ReadCompressedData(Stream* stream)
{
    if (m_count >= kMaxSegments)
        return false;
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    const uint32_t remaining = size > position ? size - position : 0;
    uint8_t* data = static_cast<uint8_t*>(std::malloc(std::max<uint32_t>(remaining, 1)));
    if (!data)
        return false;
    if (!ReadExact(stream, data, remaining)) {
        std::free(data);
        return false;
    }
    Segment& segment = m_segments[m_count++];
    segment.marker = kCompressedDataMarker;
    segment.data = data;
    segment.size = remaining;
    return true;
}

void CJpegSegments::AddIccChunk(const uint8_t* data, uint32_t length)
{
    // "ICC_PROFILE\0", sequence number from 1, number of chunks, then the
    // chunk's share of the profile.
    if (length < 17)
        return;
    const uint8_t* payload = data + 2;
    const uint8_t sequence = payload[12];
    const uint8_t chunks = payload[13];
    if (chunks < sequence)
        return;
    if (sequence == 1) {
        DropIccProfile();
        m_iccProfile = new (std::nothrow) CMemoryStream(nullptr, kIccInitialCapacity);
        if (m_iccProfile && !m_iccProfile->GetBuffer())
            DropIccProfile();
    }
    if (!m_iccProfile)
        return;
    // A profile with a gap is worse than none.
    if (!WriteAll(m_iccProfile, payload + 14, length - 16))
        DropIccProfile();
}

void CJpegSegments::SetComment(const uint8_t* data, uint32_t length)
{
    const uint8_t* payload = data + 2;
    const uint32_t count = std::min(length - 2, kMaxCommentBytes);
    char text[kMaxCommentBytes + 1];
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t byte = payload[i];
        if (byte == '\r' && i + 1 < count && payload[i + 1] == '\n')
            continue;
        // Printable in the C locale, tab and line feed; anything else
        // (controls, zero bytes, bytes of an unknown code page) shows as '?'.
        const bool printable = (byte >= 0x20 && byte <= 0x7E) || byte == 9 || byte == 10;
        text[n++] = printable ? static_cast<char>(byte) : '?';
    }
    text[n] = '\0';
    const CString converted(text);
    const size_t units = std::min<size_t>(converted.GetLength(), kMaxCommentBytes);
    std::wmemcpy(m_exif->comment, converted.GetText(), units);
    m_exif->comment[units] = L'\0';
}

bool CJpegSegments::Write(Stream* stream)
{
    if (!stream || !m_exif)
        return false;
    // Without the compressed data after SOS the file would have no image.
    const int sos = FindIndex(kMarkerSos);
    if (sos < 0)
        return false;
    bool haveData = false;
    for (int i = sos + 1; i < m_count; ++i)
        haveData = haveData || m_segments[i].marker == kCompressedDataMarker;
    if (!haveData)
        return false;

    const uint8_t soi[2] = {0xFF, kMarkerSoi};
    if (!WriteAll(stream, soi, 2))
        return false;
    const int first = m_segments[0].marker;
    if (first != kMarkerApp0 && first != kMarkerApp1 && !WriteAll(stream, kDefaultApp0, sizeof kDefaultApp0))
        return false;
    for (int i = 0; i < m_count; ++i) {
        const Segment& segment = m_segments[i];
        if (segment.marker != kCompressedDataMarker) {
            const uint8_t marker[2] = {0xFF, static_cast<uint8_t>(segment.marker)};
            if (!WriteAll(stream, marker, 2))
                return false;
        }
        if (!WriteAll(stream, segment.data, segment.size))
            return false;
    }
    return stream->Flush();
}

void CJpegSegments::StripSegments()
{
    const int app1 = FindIndex(kMarkerApp1);
    const int com = FindIndex(kMarkerCom);
    Segment kept[2];
    int keptCount = 0;
    if (app1 >= 0)
        kept[keptCount++] = m_segments[app1];
    if (com >= 0)
        kept[keptCount++] = m_segments[com];
    for (int i = 0; i < m_count; ++i) {
        if (i == app1 || i == com)
            m_segments[i] = Segment();
        else
            FreeData(m_segments[i]);
    }
    for (int i = 0; i < keptCount; ++i)
        m_segments[i] = kept[i];
    m_count = keptCount;
}

uint8_t* CJpegSegments::GetExifSegment()
{
    const int index = FindIndex(kMarkerApp1);
    return index < 0 ? nullptr : m_segments[index].data;
}

void CJpegSegments::DropIccProfile()
{
    delete m_iccProfile;
    m_iccProfile = nullptr;
}

bool CJpegSegments::ParseExifSegment()
{
    const int index = FindIndex(kMarkerApp1);
    if (index < 0 || !m_exif)
        return false;
    Segment& segment = m_segments[index];
    return ParseExif(m_exif, segment.data + 2, segment.size - 2, &m_byteOrder, &m_largestDimension);
}

bool CJpegSegments::SetExifSegment(const uint8_t* payload, uint32_t length)
{
    // A longer payload would wrap the 16-bit length and corrupt the file.
    if ((!payload && length != 0) || length > kMaxPayload)
        return false;
    const int index = FindIndex(kMarkerApp1);
    if (index < 0 && m_count == kMaxSegments)
        return false;
    uint8_t* data = static_cast<uint8_t*>(std::malloc(length + 2));
    if (!data)
        return false;
    data[0] = static_cast<uint8_t>((length + 2) >> 8);
    data[1] = static_cast<uint8_t>(length + 2);
    if (length != 0)
        std::memcpy(data + 2, payload, length);

    if (index >= 0) {
        // The payload may come from the data being replaced, so the copy is
        // made first.
        FreeData(m_segments[index]);
        m_segments[index] = {kMarkerApp1, data, length + 2};
        return true;
    }
    // A new APP1 goes first: after SOS it would follow the image data, and
    // first in the file it stands in for the JFIF header.
    std::move_backward(m_segments, m_segments + m_count, m_segments + m_count + 1);
    m_segments[0] = {kMarkerApp1, data, length + 2};
    ++m_count;
    return true;
}

bool CJpegSegments::SetExifSegmentFromBlock(const uint8_t* block, uint32_t size)
{
    if (!block || size < 2)
        return false;
    // The block may come from a file: its own length field must not reach
    // past the bytes that are really there.
    const uint32_t length = Be16(block);
    if (length <= 2 || length > size)
        return false;
    return SetExifSegment(block + 2, length - 2);
}

int CJpegSegments::UpdateExifSegment()
{
    if (!m_exif)
        return -1;
    CMemoryStream block(nullptr, 0);
    if (!block.GetBuffer())
        return -1;
    // WriteExif answers 0 both for a record with nothing to write and when
    // memory runs out; only the first leaves a block behind.
    const int entries = WriteExif(m_exif, &block);
    if (entries < 0 || block.GetSize() == 0)
        return -1;
    if (!SetExifSegment(static_cast<const uint8_t*>(block.GetBuffer()), block.GetSize()))
        return -1;
    return entries;
}
