#pragma once

#include <cstdint>

// The records of the .vqd frame container. Relative to the container's start
// S (0 for a file of its own), all integers 32-bit little-endian:
//
//   start marker      8 bytes            "QOZM", four zero bytes
//   frames            one after another  the first at offset 8
//   directory header  24 bytes           FrameDirectoryHeader
//   entries           count x entrySize  FrameDirectoryEntry (readers take the first 12 bytes)
//   trailer           12 bytes           FrameContainerTrailer, which ends the stream
//
// The directory begins where the frames end; the trailer's total length runs
// from S to the end of the trailer, so a reader finds everything from the end.

inline constexpr char kFrameContainerMagic[4] = {'Q', 'O', 'Z', 'M'};
inline constexpr uint32_t kFrameContainerMarkerSize = 8;
inline constexpr uint32_t kFrameDirectoryHeaderSize = 24;
inline constexpr uint32_t kFrameDirectoryEntrySize = 12;
inline constexpr uint32_t kFrameContainerTrailerSize = 12;

struct FrameContainerTrailer
{
    char magic[4] = {'Q', 'O', 'Z', 'M'};
    uint32_t totalLength = 0;
    uint32_t directoryOffset = 0;
};

struct FrameDirectoryHeader
{
    uint32_t headerSize = kFrameDirectoryHeaderSize;
    uint32_t frameCount = 0;
    uint32_t entrySize = kFrameDirectoryEntrySize;
    // The layer a multi-layer image had as current when it was saved (-1:
    // none); readers do not apply it.
    int32_t currentIndex = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
};

struct FrameDirectoryEntry
{
    uint32_t entrySize = kFrameDirectoryEntrySize;
    uint32_t frameOffset = 0;
    uint32_t frameLength = 0;
};

// Byte images of the records.
void PackTrailer(const FrameContainerTrailer& trailer, uint8_t* bytes);
void UnpackTrailer(const uint8_t* bytes, FrameContainerTrailer* trailer);
void PackDirectoryHeader(const FrameDirectoryHeader& header, uint8_t* bytes);
void UnpackDirectoryHeader(const uint8_t* bytes, FrameDirectoryHeader* header);
void PackDirectoryEntry(const FrameDirectoryEntry& entry, uint8_t* bytes);
void UnpackDirectoryEntry(const uint8_t* bytes, FrameDirectoryEntry* entry);
