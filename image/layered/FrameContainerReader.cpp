#include "image/layered/FrameContainerReader.h"

#include "base/streams/Stream.h"

#include <cstring>

bool CFrameContainerReader::Open(Stream* stream)
{
    m_stream = nullptr;
    if (!stream)
        return false;
    const uint32_t start = stream->GetPosition();
    uint8_t marker[kFrameContainerMarkerSize];
    if (stream->Read(marker, kFrameContainerMarkerSize) != kFrameContainerMarkerSize ||
        std::memcmp(marker, kFrameContainerMagic, 4) != 0)
        return false;

    uint64_t trailerPosition = 0;
    if (!stream->Seek(-static_cast<int64_t>(kFrameContainerTrailerSize), 2, &trailerPosition))
        return false;
    uint8_t bytes[kFrameDirectoryHeaderSize];
    if (stream->Read(bytes, kFrameContainerTrailerSize) != kFrameContainerTrailerSize)
        return false;
    FrameContainerTrailer trailer;
    UnpackTrailer(bytes, &trailer);
    if (std::memcmp(trailer.magic, kFrameContainerMagic, 4) != 0)
        return false;
    const uint64_t end = trailerPosition + kFrameContainerTrailerSize;
    if (end < start || trailer.totalLength != end - start)
        return false;
    // The directory lies between the start marker and the trailer.
    if (trailer.directoryOffset < kFrameContainerMarkerSize || trailer.directoryOffset >= trailer.totalLength)
        return false;

    if (!stream->Seek(static_cast<int64_t>(start) + trailer.directoryOffset, 0, nullptr))
        return false;
    if (stream->Read(bytes, kFrameDirectoryHeaderSize) != kFrameDirectoryHeaderSize)
        return false;
    FrameDirectoryHeader header;
    UnpackDirectoryHeader(bytes, &header);
    // Longer headers and entries are taken (their first bytes are read), but
    // shorter ones would overlap what follows them. Every entry must lie
    // before the trailer, which bounds the frame count by the stream's size.
    if (header.headerSize < kFrameDirectoryHeaderSize || header.entrySize < kFrameDirectoryEntrySize)
        return false;
    const uint64_t directoryEnd = static_cast<uint64_t>(trailer.directoryOffset) + header.headerSize +
                                  static_cast<uint64_t>(header.frameCount) * header.entrySize;
    if (directoryEnd + kFrameContainerTrailerSize > trailer.totalLength)
        return false;

    m_trailer = trailer;
    m_header = header;
    m_start = start;
    m_stream = stream;
    return true;
}

int CFrameContainerReader::GetFrameCount() const
{
    if (!m_stream)
        return -1;
    return static_cast<int>(m_header.frameCount);
}

int CFrameContainerReader::GetCurrentFrame() const
{
    const uint32_t current = static_cast<uint32_t>(m_header.currentIndex);
    return current < m_header.frameCount ? static_cast<int>(current) : 0;
}

bool CFrameContainerReader::ReadEntry(int index, FrameDirectoryEntry* entry)
{
    if (!m_stream || !entry || index < 0 || static_cast<uint32_t>(index) >= m_header.frameCount)
        return false;
    const uint64_t position = static_cast<uint64_t>(m_start) + m_trailer.directoryOffset +
                              m_header.headerSize + static_cast<uint64_t>(index) * m_header.entrySize;
    if (!m_stream->Seek(static_cast<int64_t>(position), 0, nullptr))
        return false;
    uint8_t bytes[kFrameDirectoryEntrySize];
    if (m_stream->Read(bytes, kFrameDirectoryEntrySize) != kFrameDirectoryEntrySize)
        return false;
    UnpackDirectoryEntry(bytes, entry);
    return true;
}

bool CFrameContainerReader::SeekFrame(int index)
{
    FrameDirectoryEntry entry;
    if (!ReadEntry(index, &entry))
        return false;
    // Frames lie between the start marker and the directory.
    if (entry.frameOffset < kFrameContainerMarkerSize ||
        static_cast<uint64_t>(entry.frameOffset) + entry.frameLength > m_trailer.directoryOffset)
        return false;
    return m_stream->Seek(static_cast<int64_t>(m_start) + entry.frameOffset, 0, nullptr);
}

uint32_t CFrameContainerReader::Read(void* buffer, uint32_t count)
{
    if (!m_stream)
        return 0;
    return m_stream->Read(buffer, count);
}
