#pragma once

#include "image/layered/FrameContainerFormat.h"

#include <cstdint>

class Stream;

// Writes a .vqd container frame by frame, or appends frames to an existing
// one. The caller writes each frame's bytes itself between BeginFrame and
// EndFrame; Close then writes the directory and the trailer:
//
//   CFrameContainerWriter writer;
//   writer.Open(stream, false);
//   for (each image) { writer.BeginFrame(); image.WriteRawFrame(stream); writer.EndFrame(); }
//   writer.Close();
//
// A writer destroyed without Close leaves a stream without a trailer, which
// every reader rejects. When appending, the new frames overwrite the old
// directory and trailer, and Close writes the combined directory after them.
//
// The stream is held, not owned, from Open to Close. Threads: none of its
// own; one pass on one thread.
class CFrameContainerWriter
{
public:
    CFrameContainerWriter() = default;
    ~CFrameContainerWriter();
    CFrameContainerWriter(const CFrameContainerWriter&) = delete;
    CFrameContainerWriter& operator=(const CFrameContainerWriter&) = delete;

    // A new container at the stream's position (always when append is false
    // or the stream is at its end: the start marker is written), or the
    // container found there reopened for appending (its directory is read
    // and checked as CFrameContainerReader does).
    bool Open(Stream* stream, bool append);
    // Places the stream where the next frame begins (the end of the frames
    // so far). False when memory runs out or the seek fails.
    bool BeginFrame();
    // The frame ends at the stream's position. False without BeginFrame or
    // when the position lies before the frame's start (the frame then stays
    // pending).
    bool EndFrame();
    void SetCurrentIndex(int index) { m_header.currentIndex = index; }
    void SetReserved1(int value) { m_header.reserved1 = value; }
    void SetReserved2(int value) { m_header.reserved2 = value; }
    // Writes the directory where the frames end, then the trailer, and cuts
    // the stream behind the trailer when it went on (older, longer content).
    // The stream is forgotten in every case; true when every byte was
    // written.
    bool Close();

    bool IsOpen() const { return m_stream != nullptr; }
    // Frames ended so far (those of an appended container included).
    int GetFrameCount() const { return static_cast<int>(m_entryCount); }

private:
    bool ReserveEntry();
    void Reset();

    Stream* m_stream = nullptr;
    // directoryOffset doubles as the end of the frames written so far.
    FrameContainerTrailer m_trailer;
    FrameDirectoryHeader m_header;
    // m_entryCount entries of m_header.entrySize bytes each, in frame order
    // (C run-time heap). Appended containers keep their longer entries whole.
    uint8_t* m_entries = nullptr;
    uint32_t m_entryCount = 0;
    uint32_t m_entryCapacity = 0;
    bool m_pending = false;
    uint32_t m_pendingOffset = 0;
    uint32_t m_start = 0;
};
