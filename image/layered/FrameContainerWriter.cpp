#include "image/layered/FrameContainerWriter.h"

#include "base/streams/Stream.h"
#include "image/layered/FrameContainerReader.h"

#include <cstdlib>
#include <cstring>

CFrameContainerWriter::~CFrameContainerWriter()
{
    Reset();
}

void CFrameContainerWriter::Reset()
{
    std::free(m_entries);
    m_entries = nullptr;
    m_entryCount = 0;
    m_entryCapacity = 0;
    m_pending = false;
    m_pendingOffset = 0;
    m_stream = nullptr;
}

bool CFrameContainerWriter::Open(Stream* stream, bool append)
{
    Reset();
    if (!stream)
        return false;
    m_trailer = FrameContainerTrailer();
    m_header = FrameDirectoryHeader();

    if (!append || stream->IsEOF()) {
        m_start = stream->GetPosition();
        const uint8_t marker[kFrameContainerMarkerSize] = {'Q', 'O', 'Z', 'M', 0, 0, 0, 0};
        if (stream->Write(marker, kFrameContainerMarkerSize) != kFrameContainerMarkerSize)
            return false;
        m_trailer.directoryOffset = kFrameContainerMarkerSize;
        m_stream = stream;
        return true;
    }

    CFrameContainerReader reader;
    if (!reader.Open(stream))
        return false;
    const FrameDirectoryHeader& header = reader.GetDirectoryHeader();
    const FrameContainerTrailer& trailer = reader.GetTrailer();
    // The reader checked that the entries lie inside the stream, so this size
    // is bounded by the stream's.
    const uint64_t bytes = static_cast<uint64_t>(header.frameCount) * header.entrySize;
    if (header.frameCount != 0) {
        m_entries = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
        if (!m_entries)
            return false;
        m_entryCapacity = header.frameCount;
        const int64_t position =
            static_cast<int64_t>(reader.GetStart()) + trailer.directoryOffset + header.headerSize;
        if (!stream->Seek(position, 0, nullptr) ||
            stream->Read(m_entries, static_cast<uint32_t>(bytes)) != bytes) {
            Reset();
            return false;
        }
        m_entryCount = header.frameCount;
    }
    m_start = reader.GetStart();
    m_trailer = trailer;
    m_header = header;
    m_stream = stream;
    return true;
}

bool CFrameContainerWriter::ReserveEntry()
{
    if (m_entryCount < m_entryCapacity)
        return true;
    const uint64_t capacity = m_entryCapacity < 8 ? 8 : static_cast<uint64_t>(m_entryCapacity) * 2;
    const uint64_t bytes = capacity * m_header.entrySize;
    if (capacity > UINT32_MAX || bytes > UINT32_MAX)
        return false;
    void* grown = std::realloc(m_entries, static_cast<size_t>(bytes));
    if (!grown)
        return false;
    m_entries = static_cast<uint8_t*>(grown);
    m_entryCapacity = static_cast<uint32_t>(capacity);
    return true;
}

bool CFrameContainerWriter::BeginFrame()
{
    if (!m_stream)
        return false;
    // Room for the entry is made now, so EndFrame cannot fail for memory.
    if (!ReserveEntry())
        return false;
    m_pending = true;
    m_pendingOffset = m_trailer.directoryOffset;
    return m_stream->Seek(static_cast<int64_t>(m_start) + m_pendingOffset, 0, nullptr);
}

bool CFrameContainerWriter::EndFrame()
{
    if (!m_stream || !m_pending)
        return false;
    const uint32_t position = m_stream->GetPosition();
    if (position < m_start || position - m_start < m_pendingOffset)
        return false;
    const uint32_t end = position - m_start;
    FrameDirectoryEntry entry;
    entry.entrySize = m_header.entrySize;
    entry.frameOffset = m_pendingOffset;
    entry.frameLength = end - m_pendingOffset;
    uint8_t* slot = m_entries + static_cast<size_t>(m_entryCount) * m_header.entrySize;
    std::memset(slot, 0, m_header.entrySize);
    PackDirectoryEntry(entry, slot);
    ++m_entryCount;
    m_pending = false;
    m_trailer.directoryOffset = end;
    return true;
}

bool CFrameContainerWriter::Close()
{
    Stream* stream = m_stream;
    if (!stream)
        return false;
    m_header.frameCount = m_entryCount;

    // The directory goes where the frames end, whatever the stream's position
    // (an append that added nothing stands inside the old directory).
    bool ok = stream->Seek(static_cast<int64_t>(m_start) + m_trailer.directoryOffset, 0, nullptr);
    if (ok) {
        uint8_t bytes[kFrameDirectoryHeaderSize];
        PackDirectoryHeader(m_header, bytes);
        ok = stream->Write(bytes, kFrameDirectoryHeaderSize) == kFrameDirectoryHeaderSize;
        // A longer header read from an appended container keeps its length.
        const uint8_t zeros[64] = {};
        for (uint32_t left = m_header.headerSize - kFrameDirectoryHeaderSize; ok && left != 0;) {
            const uint32_t piece = left < sizeof(zeros) ? left : sizeof(zeros);
            ok = stream->Write(zeros, piece) == piece;
            left -= piece;
        }
    }
    const uint64_t entryBytes = static_cast<uint64_t>(m_entryCount) * m_header.entrySize;
    if (ok && entryBytes != 0) {
        ok = entryBytes <= UINT32_MAX &&
             stream->Write(m_entries, static_cast<uint32_t>(entryBytes)) == entryBytes;
    }
    if (ok) {
        const uint32_t position = stream->GetPosition();
        const uint64_t total = static_cast<uint64_t>(position) - m_start + kFrameContainerTrailerSize;
        ok = position >= m_start && total <= UINT32_MAX;
        if (ok) {
            m_trailer.totalLength = static_cast<uint32_t>(total);
            uint8_t bytes[kFrameContainerTrailerSize];
            PackTrailer(m_trailer, bytes);
            ok = stream->Write(bytes, kFrameContainerTrailerSize) == kFrameContainerTrailerSize;
        }
    }
    // The trailer must end the stream; older, longer content behind it would
    // make the container unreadable.
    if (ok && stream->GetSize() > stream->GetPosition())
        ok = stream->SetEndOfStream();
    ok = ok && stream->Flush();
    Reset();
    return ok;
}
