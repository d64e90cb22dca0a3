#include "image/layered/FrameContainerFormat.h"

#include "base/core/ByteOrder.h"

#include <cstring>

void PackTrailer(const FrameContainerTrailer& trailer, uint8_t* bytes)
{
    std::memcpy(bytes, trailer.magic, 4);
    PutLe32(bytes + 4, trailer.totalLength);
    PutLe32(bytes + 8, trailer.directoryOffset);
}

void UnpackTrailer(const uint8_t* bytes, FrameContainerTrailer* trailer)
{
    std::memcpy(trailer->magic, bytes, 4);
    trailer->totalLength = Le32(bytes + 4);
    trailer->directoryOffset = Le32(bytes + 8);
}

void PackDirectoryHeader(const FrameDirectoryHeader& header, uint8_t* bytes)
{
    PutLe32(bytes + 0, header.headerSize);
    PutLe32(bytes + 4, header.frameCount);
    PutLe32(bytes + 8, header.entrySize);
    PutLe32(bytes + 12, static_cast<uint32_t>(header.currentIndex));
    PutLe32(bytes + 16, static_cast<uint32_t>(header.reserved1));
    PutLe32(bytes + 20, static_cast<uint32_t>(header.reserved2));
}

void UnpackDirectoryHeader(const uint8_t* bytes, FrameDirectoryHeader* header)
{
    header->headerSize = Le32(bytes + 0);
    header->frameCount = Le32(bytes + 4);
    header->entrySize = Le32(bytes + 8);
    header->currentIndex = static_cast<int32_t>(Le32(bytes + 12));
    header->reserved1 = static_cast<int32_t>(Le32(bytes + 16));
    header->reserved2 = static_cast<int32_t>(Le32(bytes + 20));
}

void PackDirectoryEntry(const FrameDirectoryEntry& entry, uint8_t* bytes)
{
    PutLe32(bytes + 0, entry.entrySize);
    PutLe32(bytes + 4, entry.frameOffset);
    PutLe32(bytes + 8, entry.frameLength);
}

void UnpackDirectoryEntry(const uint8_t* bytes, FrameDirectoryEntry* entry)
{
    entry->entrySize = Le32(bytes + 0);
    entry->frameOffset = Le32(bytes + 4);
    entry->frameLength = Le32(bytes + 8);
}
