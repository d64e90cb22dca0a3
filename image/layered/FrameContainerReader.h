#pragma once

#include "image/layered/FrameContainerFormat.h"

#include <cstdint>

class Stream;

// Finds the frames of a .vqd container from its trailer and directory. The
// stream is held, not owned, from a successful Open until Detach or the
// reader's end; the container starts at the position the stream had at Open.
//
// Everything read is outside data. Open accepts a container only when its
// trailer, directory header and every directory entry lie inside the stream,
// so a frame count is bounded by the stream's size before anyone allocates
// for it; SeekFrame refuses an entry whose frame does not lie between the
// start marker and the directory.
//
// Threads: none of its own; one pass on one thread.
class CFrameContainerReader
{
public:
    CFrameContainerReader() = default;
    CFrameContainerReader(const CFrameContainerReader&) = delete;
    CFrameContainerReader& operator=(const CFrameContainerReader&) = delete;

    // True when the stream holds a valid container at its position; the
    // reader stays closed otherwise.
    bool Open(Stream* stream);
    bool IsOpen() const { return m_stream != nullptr; }
    // -1 when not open.
    int GetFrameCount() const;
    // The stored current index when it is below the frame count, else 0.
    int GetCurrentFrame() const;
    // Places the stream at the start of frame index (its 60-byte header).
    bool SeekFrame(int index);
    // The first 12 bytes of the directory entry of frame index.
    bool ReadEntry(int index, FrameDirectoryEntry* entry);
    // Reads from the held stream; 0 when not open.
    uint32_t Read(void* buffer, uint32_t count);
    // Forgets the stream; the reader is closed afterwards.
    void Detach() { m_stream = nullptr; }

    Stream* GetStream() const { return m_stream; }
    // The container's start in the stream.
    uint32_t GetStart() const { return m_start; }
    const FrameContainerTrailer& GetTrailer() const { return m_trailer; }
    const FrameDirectoryHeader& GetDirectoryHeader() const { return m_header; }

private:
    Stream* m_stream = nullptr;
    FrameContainerTrailer m_trailer;
    FrameDirectoryHeader m_header;
    uint32_t m_start = 0;
};
