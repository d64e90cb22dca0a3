#include "base/core/Platform.h"

#include "image/codecs/JpegDcPreview.h"

#include "base/core/ByteOrder.h"
#include "base/core/Result.h"
#include "base/streams/Stream.h"
#include "image/raster/Image.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// One pixel per block: 64 megapixels of 1/8 picture is a 4-gigapixel file.
constexpr uint64_t kMaxPreviewPixels = uint64_t(64) << 20;
// A real file has its DC scans in its first megabytes; a stream that goes on
// and on without completing them is not read forever.
constexpr uint64_t kMaxBytesRead = uint64_t(256) << 20;
constexpr uint32_t kReadChunk = 16384;
constexpr int kMaxFrameComponents = 4;
// The most blocks one interleaved unit may hold, as the library allows.
constexpr int kMaxBlocksInUnit = 10;
constexpr int kLookupBits = 9;

// DecodeSymbol's answers besides a symbol.
constexpr int kRanOut = -1;
constexpr int kBadCode = -2;

class CByteReader
{
public:
    explicit CByteReader(Stream* stream) : m_stream(stream) {}

    // False once the bytes end, or past the cap on what is read.
    bool Next(uint8_t* value)
    {
        if (m_position == m_length && !Refill())
            return false;
        *value = m_buffer[m_position++];
        return true;
    }

    bool PastCap() const { return m_pastCap; }

private:
    bool Refill()
    {
        if (m_total >= kMaxBytesRead) {
            m_pastCap = true;
            return false;
        }
        const uint32_t count = m_stream->Read(m_buffer, kReadChunk);
        if (count == 0 || count > kReadChunk)
            return false;
        m_total += count;
        m_position = 0;
        m_length = count;
        return true;
    }

    Stream* m_stream;
    uint8_t m_buffer[kReadChunk] = {};
    uint32_t m_position = 0;
    uint32_t m_length = 0;
    uint64_t m_total = 0;
    bool m_pastCap = false;
};

// A canonical code as the file states it, with a direct table for the short
// codes that make up nearly all DC differences.
struct HuffmanTable
{
    bool defined = false;
    uint8_t symbols[256] = {};
    // maxCode[l]: the largest code of length l, -1 for none.
    int32_t maxCode[17] = {};
    // Index of a length-l code's symbol, less the code itself.
    int32_t valueOffset[17] = {};
    // (length << 8) | symbol for every kLookupBits-bit prefix of a short
    // code; 0 where the code is longer.
    uint16_t lookup[1 << kLookupBits] = {};
};

// Refuses what the library refuses, so a table it would reject is not taken
// here either: more codes than fit (the all-ones code of each length is
// reserved), more than 256 symbols, and, for a table without any code,
// a table nothing can be decoded with.
bool BuildTable(const uint8_t counts[16], const uint8_t* symbols, int total, HuffmanTable* table)
{
    if (total <= 0 || total > 256)
        return false;
    std::memset(table->lookup, 0, sizeof table->lookup);
    std::memcpy(table->symbols, symbols, static_cast<size_t>(total));
    int32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[length - 1];
        table->valueOffset[length] = index - code;
        for (int i = 0; i < count; ++i) {
            if (length <= kLookupBits) {
                const int shift = kLookupBits - length;
                const int first = code << shift;
                for (int fill = 0; fill < (1 << shift); ++fill)
                    table->lookup[first + fill] = static_cast<uint16_t>(length << 8 | symbols[index]);
            }
            ++code;
            ++index;
        }
        table->maxCode[length] = count != 0 ? code - 1 : -1;
        if (code >= (int32_t(1) << length))
            return false;
        code <<= 1;
    }
    table->defined = true;
    return true;
}

// The bits of one scan's entropy-coded data. Stuffed zero bytes are removed;
// at a marker or at the end of the bytes it stops, and a read needing more
// bits than arrived answers that it ran out.
class CEntropyBits
{
public:
    explicit CEntropyBits(CByteReader* reader) : m_reader(reader) {}

    void Start()
    {
        m_bits = 0;
        m_count = 0;
        m_marker = 0;
        m_ended = false;
    }

    bool Ended() const { return m_ended; }

    // The bits as a value, or kRanOut.
    int GetBits(int count)
    {
        if (m_count < count)
            Fill();
        if (m_count < count)
            return kRanOut;
        const int value = static_cast<int>(m_bits >> (64 - count));
        Drop(count);
        return value;
    }

    int DecodeSymbol(const HuffmanTable& table)
    {
        if (m_count < 16)
            Fill();
        if (m_count == 0)
            return kRanOut;
        const uint16_t entry = table.lookup[m_bits >> (64 - kLookupBits)];
        if (entry != 0) {
            const int length = entry >> 8;
            if (length > m_count)
                return kRanOut;
            Drop(length);
            return entry & 0xFF;
        }
        for (int length = kLookupBits + 1; length <= 16; ++length) {
            const int32_t code = static_cast<int32_t>(m_bits >> (64 - length));
            if (code <= table.maxCode[length]) {
                if (length > m_count)
                    return kRanOut;
                Drop(length);
                return table.symbols[table.valueOffset[length] + code];
            }
        }
        // Fill stops short of 16 bits only at a marker or the end, where
        // the missing bits read as zeros and may make a code of none.
        return m_count < 16 ? kRanOut : kBadCode;
    }

    // Drops the rest of the data up to the next marker and answers its code,
    // or 0 when the bytes ended first.
    int SeekMarker()
    {
        m_bits = 0;
        m_count = 0;
        while (m_marker == 0 && !m_ended) {
            uint8_t byte = 0;
            if (!m_reader->Next(&byte)) {
                m_ended = true;
                break;
            }
            if (byte == 0xFF)
                ReadAfterFF();
        }
        return m_marker;
    }

    // Once a restart marker has been taken, the data goes on after it.
    void ClearMarker() { m_marker = 0; }

private:
    void Fill()
    {
        while (m_count <= 56 && m_marker == 0 && !m_ended) {
            uint8_t byte = 0;
            if (!m_reader->Next(&byte)) {
                m_ended = true;
                return;
            }
            if (byte == 0xFF && !ReadAfterFF())
                return;
            m_bits |= uint64_t(byte) << (56 - m_count);
            m_count += 8;
        }
    }

    // After a 0xFF: true for a stuffed data byte, false at a marker (kept)
    // or at the end. Fill bytes (more 0xFF) may come before a marker.
    bool ReadAfterFF()
    {
        uint8_t next = 0xFF;
        while (next == 0xFF) {
            if (!m_reader->Next(&next)) {
                m_ended = true;
                return false;
            }
        }
        if (next == 0)
            return true;
        m_marker = next;
        return false;
    }

    void Drop(int count)
    {
        m_bits <<= count;
        m_count -= count;
    }

    CByteReader* m_reader;
    uint64_t m_bits = 0;
    int m_count = 0;
    int m_marker = 0;
    bool m_ended = false;
};

struct Component
{
    int id = 0;
    int h = 1;
    int v = 1;
    int quantIndex = 0;
    // Latched when the component's first scan starts, as the library does:
    // a table redefined later does not change it.
    int quant = 0;
    // Blocks the component covers on its own, and its grid padded to whole
    // interleaved units.
    uint32_t blocksWide = 0;
    uint32_t blocksHigh = 0;
    uint32_t gridWide = 0;
    uint32_t gridHigh = 0;
    std::unique_ptr<int16_t[]> dc;
    bool dcSeen = false;
    // Bits of the DC coefficients still missing (the last scan's Al).
    int missingBits = 0;
};

enum class ScanKind
{
    DcFirst,
    DcRefine,
};

class CDcDecoder
{
public:
    CDcDecoder(Stream* stream, CImage* image, uint64_t memoryLimit)
        : m_reader(stream), m_bits(&m_reader), m_image(image), m_memoryLimit(memoryLimit)
    {}

    int Run();

private:
    int NextMarker(int* marker);
    int ReadSegment(uint32_t* length);
    int ReadFrame(uint32_t length);
    int ReadQuantTables(uint32_t length);
    int ReadHuffmanTables(uint32_t length);
    int ReadScan(uint32_t length, bool* complete);
    int DecodeScan(ScanKind kind, const int* members, int memberCount, int dcTables[], int al);
    int Finish(bool bytesEnded);
    bool AllComplete() const;
    int BuildPicture();
    bool ColourIsRgb() const;

    // End of the bytes: past the cap it is a size question, else a cut file.
    int EndedCode() const { return m_reader.PastCap() ? kResultTooLarge : kResultUnreadable; }

    CByteReader m_reader;
    CEntropyBits m_bits;
    CImage* m_image;
    uint64_t m_memoryLimit;
    uint8_t m_segment[65536] = {};
    // A marker the entropy data stopped at, not yet handled.
    int m_pendingMarker = 0;

    bool m_frameSeen = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_componentCount = 0;
    Component m_components[kMaxFrameComponents];
    int m_hMax = 1;
    int m_vMax = 1;
    uint32_t m_unitsWide = 0;
    uint32_t m_unitsHigh = 0;
    uint32_t m_restartInterval = 0;
    int m_quant[4] = {};
    bool m_quantDefined[4] = {};
    HuffmanTable m_dcTables[4];
    HuffmanTable m_scratchTable;
    bool m_sawJfif = false;
    bool m_sawAdobe = false;
    int m_adobeTransform = 0;
};

uint32_t CeilDiv(uint64_t value, uint64_t divisor)
{
    return static_cast<uint32_t>((value + divisor - 1) / divisor);
}

int CDcDecoder::Run()
{
    uint8_t first = 0;
    uint8_t second = 0;
    if (!m_reader.Next(&first) || !m_reader.Next(&second) || first != 0xFF || second != 0xD8)
        return kResultUnreadable;
    for (;;) {
        int marker = 0;
        if (NextMarker(&marker) != kResultOk)
            return Finish(true);
        uint32_t length = 0;
        int result = kResultOk;
        switch (marker) {
        case 0xD8: // a second start of image
            return kResultUnreadable;
        case 0xD9:
            return Finish(false);
        case 0x01:
        case 0xD0:
        case 0xD1:
        case 0xD2:
        case 0xD3:
        case 0xD4:
        case 0xD5:
        case 0xD6:
        case 0xD7:
            // Stand-alone markers with no segment: a stray restart marker
            // after a scan cut short is passed over, as the library does.
            continue;
        case 0xC2:
            result = ReadSegment(&length);
            if (result == kResultOk)
                result = ReadFrame(length);
            break;
        case 0xC4:
            result = ReadSegment(&length);
            if (result == kResultOk)
                result = ReadHuffmanTables(length);
            break;
        case 0xDB:
            result = ReadSegment(&length);
            if (result == kResultOk)
                result = ReadQuantTables(length);
            break;
        case 0xDD:
            result = ReadSegment(&length);
            if (result == kResultOk && length != 2)
                result = kResultUnreadable;
            if (result == kResultOk)
                m_restartInterval = Be16(m_segment);
            break;
        case 0xDA: {
            result = ReadSegment(&length);
            bool complete = false;
            if (result == kResultOk)
                result = ReadScan(length, &complete);
            if (result == kResultTransferFailed)
                return Finish(true);
            if (result != kResultOk)
                return result;
            if (complete)
                return BuildPicture();
            if (m_bits.Ended())
                return Finish(true);
            break;
        }
        // Every other frame kind (sequential, lossless, hierarchical,
        // arithmetic coding and its conditioning tables) is the library's.
        case 0xC0:
        case 0xC1:
        case 0xC3:
        case 0xC5:
        case 0xC6:
        case 0xC7:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCD:
        case 0xCE:
        case 0xCF:
        case 0xDE:
        case 0xDF:
            return kResultNotSupported;
        default:
            result = ReadSegment(&length);
            if (result != kResultOk)
                break;
            if (marker == 0xE0 && length >= 14 && std::memcmp(m_segment, "JFIF", 5) == 0)
                m_sawJfif = true;
            if (marker == 0xEE && length >= 12 && std::memcmp(m_segment, "Adobe", 5) == 0) {
                m_sawAdobe = true;
                m_adobeTransform = m_segment[11];
            }
            break;
        }
        if (result == kResultTransferFailed)
            return Finish(true);
        if (result != kResultOk)
            return result;
    }
}

// kResultTransferFailed stands for the end of the bytes inside this class;
// Finish turns it into the answer.
int CDcDecoder::NextMarker(int* marker)
{
    if (m_pendingMarker != 0) {
        *marker = m_pendingMarker;
        m_pendingMarker = 0;
        return kResultOk;
    }
    // Bytes between segments are passed over up to the next marker, as the
    // library does with a warning.
    uint8_t byte = 0;
    for (;;) {
        if (!m_reader.Next(&byte))
            return kResultTransferFailed;
        if (byte != 0xFF)
            continue;
        do {
            if (!m_reader.Next(&byte))
                return kResultTransferFailed;
        } while (byte == 0xFF);
        if (byte != 0) {
            *marker = byte;
            return kResultOk;
        }
    }
}

int CDcDecoder::ReadSegment(uint32_t* length)
{
    uint8_t high = 0;
    uint8_t low = 0;
    if (!m_reader.Next(&high) || !m_reader.Next(&low))
        return kResultTransferFailed;
    const uint32_t total = static_cast<uint32_t>(high) << 8 | low;
    if (total < 2)
        return kResultUnreadable;
    *length = total - 2;
    for (uint32_t i = 0; i < *length; ++i) {
        if (!m_reader.Next(&m_segment[i]))
            return kResultTransferFailed;
    }
    return kResultOk;
}

int CDcDecoder::ReadFrame(uint32_t length)
{
    if (m_frameSeen || length < 6)
        return kResultUnreadable;
    m_frameSeen = true;
    const uint8_t* s = m_segment;
    // 12-bit samples are left to the library, which answers for them.
    if (s[0] != 8)
        return kResultNotSupported;
    m_height = Be16(s + 1);
    m_width = Be16(s + 3);
    m_componentCount = s[5];
    if (m_width == 0 || m_height == 0 || m_componentCount == 0 || m_componentCount > kMaxFrameComponents ||
        length != 6 + 3 * static_cast<uint32_t>(m_componentCount))
        return kResultUnreadable;
    for (int i = 0; i < m_componentCount; ++i) {
        Component& c = m_components[i];
        c.id = s[6 + 3 * i];
        c.h = s[7 + 3 * i] >> 4;
        c.v = s[7 + 3 * i] & 15;
        c.quantIndex = s[8 + 3 * i];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantIndex > 3)
            return kResultUnreadable;
        for (int j = 0; j < i; ++j) {
            if (m_components[j].id == c.id)
                return kResultUnreadable;
        }
        m_hMax = c.h > m_hMax ? c.h : m_hMax;
        m_vMax = c.v > m_vMax ? c.v : m_vMax;
    }
    if (m_componentCount != 1 && m_componentCount != 3)
        return kResultNotSupported;

    m_unitsWide = CeilDiv(m_width, 8 * uint64_t(m_hMax));
    m_unitsHigh = CeilDiv(m_height, 8 * uint64_t(m_vMax));
    const uint64_t pixels = uint64_t(CeilDiv(m_width, 8)) * CeilDiv(m_height, 8);
    uint64_t bytes = pixels * (m_componentCount == 1 ? 1 : 3);
    for (int i = 0; i < m_componentCount; ++i) {
        Component& c = m_components[i];
        c.blocksWide = CeilDiv(CeilDiv(uint64_t(m_width) * c.h, m_hMax), 8);
        c.blocksHigh = CeilDiv(CeilDiv(uint64_t(m_height) * c.v, m_vMax), 8);
        c.gridWide = m_unitsWide * c.h;
        c.gridHigh = m_unitsHigh * c.v;
        bytes += uint64_t(c.gridWide) * c.gridHigh * sizeof(int16_t);
    }
    // Checked before anything of the claimed size is allocated: the file may
    // be a few bytes that claim any size.
    if (pixels > kMaxPreviewPixels || (m_memoryLimit != 0 && bytes > m_memoryLimit))
        return kResultTooLarge;
    for (int i = 0; i < m_componentCount; ++i) {
        Component& c = m_components[i];
        c.dc.reset(new (std::nothrow) int16_t[size_t(c.gridWide) * c.gridHigh]());
        if (!c.dc)
            return kResultOutOfMemory;
    }
    return kResultOk;
}

int CDcDecoder::ReadQuantTables(uint32_t length)
{
    uint32_t at = 0;
    while (at < length) {
        const int precision = m_segment[at] >> 4;
        const int index = m_segment[at] & 15;
        if (precision > 1 || index > 3)
            return kResultUnreadable;
        const uint32_t size = precision == 0 ? 64 : 128;
        if (length - at - 1 < size)
            return kResultUnreadable;
        // Entry 0 is the DC step in either order of the entries.
        m_quant[index] = precision == 0 ? m_segment[at + 1] : static_cast<int>(Be16(m_segment + at + 1));
        m_quantDefined[index] = true;
        at += 1 + size;
    }
    return kResultOk;
}

int CDcDecoder::ReadHuffmanTables(uint32_t length)
{
    uint32_t at = 0;
    while (at < length) {
        const int tableClass = m_segment[at] >> 4;
        const int index = m_segment[at] & 15;
        if (tableClass > 1 || index > 3 || length - at < 17)
            return kResultUnreadable;
        const uint8_t* counts = m_segment + at + 1;
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += counts[i];
        if (total > 256 || length - at - 17 < static_cast<uint32_t>(total))
            return kResultUnreadable;
        const uint8_t* symbols = counts + 16;
        // A DC difference has at most 15 bits.
        if (tableClass == 0) {
            for (int i = 0; i < total; ++i) {
                if (symbols[i] > 15)
                    return kResultUnreadable;
            }
        }
        // AC tables are never used here, but a table the library would
        // refuse makes the file broken all the same.
        HuffmanTable* table = tableClass == 0 ? &m_dcTables[index] : &m_scratchTable;
        if (!BuildTable(counts, symbols, total, table))
            return kResultUnreadable;
        at += 17 + static_cast<uint32_t>(total);
    }
    return kResultOk;
}

int CDcDecoder::ReadScan(uint32_t length, bool* complete)
{
    *complete = false;
    if (!m_frameSeen || length < 1)
        return kResultUnreadable;
    const uint8_t* s = m_segment;
    const int count = s[0];
    if (count < 1 || count > m_componentCount || length != 4 + 2 * static_cast<uint32_t>(count))
        return kResultUnreadable;
    int members[kMaxFrameComponents] = {};
    int dcTables[kMaxFrameComponents] = {};
    int blocksInUnit = 0;
    for (int i = 0; i < count; ++i) {
        const int id = s[1 + 2 * i];
        int found = -1;
        for (int c = 0; c < m_componentCount; ++c) {
            if (m_components[c].id == id)
                found = c;
        }
        if (found < 0)
            return kResultUnreadable;
        for (int j = 0; j < i; ++j) {
            if (members[j] == found)
                return kResultUnreadable;
        }
        members[i] = found;
        dcTables[i] = s[2 + 2 * i] >> 4;
        if (dcTables[i] > 3 || (s[2 + 2 * i] & 15) > 3)
            return kResultUnreadable;
        blocksInUnit += m_components[found].h * m_components[found].v;
    }
    const int ss = s[1 + 2 * count];
    const int se = s[2 + 2 * count];
    const int ah = s[3 + 2 * count] >> 4;
    const int al = s[3 + 2 * count] & 15;
    // The library's rules for a progressive scan: DC alone or a band of AC
    // of one component, refinements one bit at a time.
    if (ss > se || se > 63 || (ss == 0 && se != 0) || (ss > 0 && count != 1) || al > 13 ||
        (ah != 0 && al != ah - 1) || (count > 1 && blocksInUnit > kMaxBlocksInUnit))
        return kResultUnreadable;

    if (ss > 0) {
        // AC data only sharpens the blocks: passed over to the next marker
        // that is not a restart marker.
        m_bits.Start();
        int marker = m_bits.SeekMarker();
        while (marker >= 0xD0 && marker <= 0xD7) {
            m_bits.ClearMarker();
            marker = m_bits.SeekMarker();
        }
        m_pendingMarker = marker;
        return kResultOk;
    }

    const ScanKind kind = ah == 0 ? ScanKind::DcFirst : ScanKind::DcRefine;
    for (int i = 0; i < count; ++i) {
        Component& c = m_components[members[i]];
        if (kind == ScanKind::DcFirst) {
            // A second first scan of the same component could repeat the
            // whole-picture work without end.
            if (c.dcSeen || !m_dcTables[dcTables[i]].defined || !m_quantDefined[c.quantIndex])
                return kResultUnreadable;
            c.quant = m_quant[c.quantIndex];
        } else if (!c.dcSeen || c.missingBits != ah) {
            return kResultUnreadable;
        }
    }
    const int result = DecodeScan(kind, members, count, dcTables, al);
    if (result != kResultOk)
        return result;
    for (int i = 0; i < count; ++i) {
        Component& c = m_components[members[i]];
        c.dcSeen = true;
        c.missingBits = al;
    }
    *complete = AllComplete();
    return kResultOk;
}

int CDcDecoder::DecodeScan(ScanKind kind, const int* members, int memberCount, int dcTables[], int al)
{
    m_bits.Start();
    const bool interleaved = memberCount > 1;
    const Component& only = m_components[members[0]];
    const uint32_t unitsWide = interleaved ? m_unitsWide : only.blocksWide;
    const uint64_t units =
        interleaved ? uint64_t(m_unitsWide) * m_unitsHigh : uint64_t(only.blocksWide) * only.blocksHigh;
    int32_t predictions[kMaxFrameComponents] = {};
    int expectedRestart = 0;
    // Once the data stopped at a marker, the blocks left keep the last
    // value: the library reads the missing bits as zeros, which in a real
    // encoder's table is a zero difference.
    bool filling = false;

    for (uint64_t unit = 0; unit < units; ++unit) {
        if (unit % unitsWide == 0 && m_image->IsCancelled())
            return kResultCancelled;
        if (!filling && m_restartInterval != 0 && unit != 0 && unit % m_restartInterval == 0) {
            const int marker = m_bits.SeekMarker();
            if (marker == 0) {
                // The bytes ended at a restart point.
                if (kind == ScanKind::DcRefine)
                    return kResultOk;
                return EndedCode();
            }
            if (marker != 0xD0 + expectedRestart)
                return kResultUnreadable;
            m_bits.ClearMarker();
            expectedRestart = (expectedRestart + 1) & 7;
            for (int32_t& p : predictions)
                p = 0;
        }
        const uint32_t unitX = static_cast<uint32_t>(unit % unitsWide);
        const uint32_t unitY = static_cast<uint32_t>(unit / unitsWide);
        for (int m = 0; m < memberCount; ++m) {
            Component& c = m_components[members[m]];
            const int wide = interleaved ? c.h : 1;
            const int high = interleaved ? c.v : 1;
            for (int by = 0; by < high; ++by) {
                for (int bx = 0; bx < wide; ++bx) {
                    const size_t x = size_t(unitX) * wide + bx;
                    const size_t y = size_t(unitY) * high + by;
                    int16_t& coefficient = c.dc[y * c.gridWide + x];
                    if (kind == ScanKind::DcRefine) {
                        const int bit = m_bits.GetBits(1);
                        if (bit == kRanOut) {
                            // A refinement cut short leaves the rest of the
                            // blocks one bit coarser.
                            if (m_bits.Ended() && m_reader.PastCap())
                                return kResultTooLarge;
                            m_pendingMarker = m_bits.SeekMarker();
                            return kResultOk;
                        }
                        if (bit != 0)
                            coefficient =
                                static_cast<int16_t>(static_cast<uint16_t>(coefficient) | (1u << al));
                        continue;
                    }
                    if (!filling) {
                        const int size = m_bits.DecodeSymbol(m_dcTables[dcTables[m]]);
                        int difference = 0;
                        if (size == kBadCode || size > 15)
                            return kResultUnreadable;
                        if (size > 0) {
                            const int bits = m_bits.GetBits(size);
                            if (bits == kRanOut) {
                                filling = true;
                            } else {
                                difference = bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
                            }
                        } else if (size == kRanOut) {
                            filling = true;
                        }
                        if (filling && m_bits.Ended())
                            return EndedCode();
                        if (!filling) {
                            const int64_t sum = int64_t(predictions[m]) + difference;
                            if (sum > INT32_MAX || sum < INT32_MIN)
                                return kResultUnreadable;
                            predictions[m] = static_cast<int32_t>(sum);
                        }
                    }
                    coefficient = static_cast<int16_t>(static_cast<uint32_t>(predictions[m]) << al);
                }
            }
        }
    }
    // The next marker ends the scan; the bytes after the last block up to it
    // are padding.
    m_pendingMarker = m_bits.SeekMarker();
    return kResultOk;
}

bool CDcDecoder::AllComplete() const
{
    for (int i = 0; i < m_componentCount; ++i) {
        if (!m_components[i].dcSeen || m_components[i].missingBits != 0)
            return false;
    }
    return true;
}

// At the end of the file or of its bytes: a picture once every component
// has its DC coefficients, if not to the last bit.
int CDcDecoder::Finish(bool bytesEnded)
{
    if (bytesEnded && m_reader.PastCap())
        return kResultTooLarge;
    if (!m_frameSeen)
        return kResultUnreadable;
    for (int i = 0; i < m_componentCount; ++i) {
        if (!m_components[i].dcSeen)
            return bytesEnded ? kResultUnreadable : kResultNotSupported;
    }
    return BuildPicture();
}

// The library's choice for three components: a JFIF file is YCbCr, an Adobe
// marker names its transform, and otherwise the component identifiers tell.
bool CDcDecoder::ColourIsRgb() const
{
    if (m_sawJfif)
        return false;
    if (m_sawAdobe)
        return m_adobeTransform == 0;
    return m_components[0].id == 'R' && m_components[1].id == 'G' && m_components[2].id == 'B';
}

uint8_t Clamp(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The library's 1 x 1 inverse transform: the dequantised DC over 8, rounded,
// around mid-grey.
int SampleOf(int16_t coefficient, int quant)
{
    const int32_t value = int32_t(coefficient) * quant;
    return ((value + 4) >> 3) + 128;
}

// The library's fixed-point YCbCr to RGB, with 16 fraction bits.
constexpr int32_t Fix(double value)
{
    return static_cast<int32_t>(value * 65536.0 + 0.5);
}

int CDcDecoder::BuildPicture()
{
    const uint32_t width = CeilDiv(m_width, 8);
    const uint32_t height = CeilDiv(m_height, 8);
    const bool grey = m_componentCount == 1;
    m_image->SetTransparentIndex(-1);
    if (!m_image->Create(width, height, grey ? 8 : 24, true))
        return kResultOutOfMemory;
    if (grey)
        m_image->SetGrayPalette();
    m_image->SetDeclaredWidth(static_cast<int>(m_width));
    m_image->SetDeclaredHeight(static_cast<int>(m_height));
    const bool rgb = !grey && ColourIsRgb();
    constexpr int32_t kHalf = 1 << 15;
    for (uint32_t y = 0; y < height; ++y) {
        BYTE* row = m_image->GetRow(static_cast<int>(height - 1 - y));
        int sample[kMaxFrameComponents] = {};
        for (uint32_t x = 0; x < width; ++x) {
            // A component sampled more coarsely covers more pixels with each
            // block: its value is repeated over them.
            for (int i = 0; i < m_componentCount; ++i) {
                const Component& c = m_components[i];
                const size_t bx = size_t(x) * c.h / m_hMax;
                const size_t by = size_t(y) * c.v / m_vMax;
                sample[i] = Clamp(SampleOf(c.dc[by * c.gridWide + bx], c.quant));
            }
            if (grey) {
                row[x] = static_cast<BYTE>(sample[0]);
                continue;
            }
            int red = sample[0];
            int green = sample[1];
            int blue = sample[2];
            if (!rgb) {
                const int luma = sample[0];
                const int cb = sample[1] - 128;
                const int cr = sample[2] - 128;
                red = luma + ((Fix(1.40200) * cr + kHalf) >> 16);
                green = luma + ((-Fix(0.34414) * cb + kHalf - Fix(0.71414) * cr) >> 16);
                blue = luma + ((Fix(1.77200) * cb + kHalf) >> 16);
            }
            row[3 * x] = Clamp(blue);
            row[3 * x + 1] = Clamp(green);
            row[3 * x + 2] = Clamp(red);
        }
    }
    // The coefficients are no longer needed.
    for (Component& c : m_components)
        c.dc.reset();
    return kResultOk;
}

} // namespace

int DecodeJpegDcPreview(Stream* stream, CImage* image, uint64_t memoryLimit)
{
    if (stream == nullptr || image == nullptr)
        return kResultMissingArgument;
    // The decoder's buffers (a whole segment, the code tables) are too big
    // for a pool thread's stack.
    std::unique_ptr<CDcDecoder> decoder(new (std::nothrow) CDcDecoder(stream, image, memoryLimit));
    if (!decoder)
        return kResultOutOfMemory;
    return decoder->Run();
}
