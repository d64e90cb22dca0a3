#include "base/core/Platform.h"

#include "image/data/ImageDataProcessHelper.h"

#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/Stream.h"
#include "image/layered/FrameContainerFormat.h"
#include "image/layered/FrameContainerReader.h"
#include "image/layered/FrameContainerWriter.h"
#include "image/raster/Image.h"

#include <cstdlib>
#include <cstring>

namespace {

bool WriteAt(Stream* stream, uint64_t position, const uint8_t* bytes, uint64_t count)
{
    if (count == 0)
        return true;
    return count <= UINT32_MAX && stream->Seek(static_cast<int64_t>(position), 0, nullptr) &&
           stream->Write(bytes, static_cast<uint32_t>(count)) == count;
}

// The container built in memory, moved so that its frames begin at base
// instead of 8: the frames, the directory with every frame offset shifted,
// and a trailer whose total length runs from the container's start to its
// own end. Written at base behind the old container, it makes the stream a
// valid container of the new frames while the old bytes are overwritten.
// Null when memory runs out.
uint8_t* Relocate(const uint8_t* container, uint32_t length, uint32_t base)
{
    FrameContainerTrailer trailer;
    UnpackTrailer(container + length - kFrameContainerTrailerSize, &trailer);
    FrameDirectoryHeader header;
    UnpackDirectoryHeader(container + trailer.directoryOffset, &header);

    const uint32_t shift = base - kFrameContainerMarkerSize;
    uint8_t* moved = static_cast<uint8_t*>(std::malloc(length - kFrameContainerMarkerSize));
    if (!moved)
        return nullptr;
    // Everything behind the start marker keeps its place relative to the
    // frames; only the offsets inside the directory and trailer change.
    std::memcpy(moved, container + kFrameContainerMarkerSize, length - kFrameContainerMarkerSize);
    uint8_t* entries = moved + trailer.directoryOffset - kFrameContainerMarkerSize + header.headerSize;
    for (uint32_t i = 0; i < header.frameCount; ++i) {
        uint8_t* slot = entries + static_cast<size_t>(i) * header.entrySize;
        FrameDirectoryEntry entry;
        UnpackDirectoryEntry(slot, &entry);
        entry.frameOffset += shift;
        PackDirectoryEntry(entry, slot);
    }
    trailer.totalLength = base + length - kFrameContainerMarkerSize;
    trailer.directoryOffset += shift;
    PackTrailer(trailer, moved + length - kFrameContainerMarkerSize - kFrameContainerTrailerSize);
    return moved;
}

// Puts the new container (length bytes) in place of the old one (oldLength
// bytes from start, ending the stream) so that no failure leaves the stream
// without a valid container. See the class comment for the order.
bool ReplaceContainer(Stream* stream, uint32_t start, uint32_t oldLength, const uint8_t* container,
                      uint32_t length)
{
    const uint32_t base = oldLength > length ? oldLength : length;
    const uint64_t fullEnd = static_cast<uint64_t>(start) + base + length - kFrameContainerMarkerSize;
    if (fullEnd > UINT32_MAX)
        return false;
    uint8_t* moved = Relocate(container, length, base);
    if (!moved)
        return false;

    // Until the relocated copy is complete the old container is untouched;
    // a failure cuts the stream back to it.
    const uint64_t oldEnd = static_cast<uint64_t>(start) + oldLength;
    const uint64_t movedAt = static_cast<uint64_t>(start) + base;
    bool ok = length <= oldLength || WriteAt(stream, oldEnd, container + oldLength, length - oldLength);
    ok = ok && WriteAt(stream, movedAt, moved, length - kFrameContainerMarkerSize);
    std::free(moved);
    if (!ok) {
        if (stream->Seek(static_cast<int64_t>(oldEnd), 0, nullptr))
            stream->SetEndOfStream();
        return false;
    }

    // From here the relocated copy keeps the stream valid; the start marker
    // is rewritten with the same "QOZM".
    const uint32_t head = oldLength < length ? oldLength : length;
    if (!WriteAt(stream, start, container, head))
        return false;
    return stream->Seek(static_cast<int64_t>(start) + length, 0, nullptr) && stream->SetEndOfStream() &&
           stream->Flush();
}

} // namespace

bool CImageDataProcessHelper::Process(ImageFrameCallback callback, void* argument, intptr_t value)
{
    if (!m_stream || !callback)
        return false;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream))
        return false;
    const int count = reader.GetFrameCount();
    if (count < 1)
        return false;

    // The whole result is built before the stream is touched.
    CLinkedMemoryStream result;
    CFrameContainerWriter writer;
    if (!writer.Open(&result, false))
        return false;
    for (int i = 0; i < count; ++i) {
        if (IsCancelled())
            return false;
        if (!reader.SeekFrame(i))
            return false;
        CImage image;
        if (!image.ReadRawFrame(m_stream))
            return false;
        if (callback(&image, argument, value) < 0)
            return false;
        if (!writer.BeginFrame() || !image.WriteRawFrame(&result) || !writer.EndFrame())
            return false;
    }
    writer.SetCurrentIndex(0);
    if (!writer.Close())
        return false;

    const uint32_t length = result.GetSize();
    const uint8_t* container = result.Flatten();
    if (!container)
        return false;
    return ReplaceContainer(m_stream, reader.GetStart(), reader.GetTrailer().totalLength, container, length);
}
