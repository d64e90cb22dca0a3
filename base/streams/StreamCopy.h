#pragma once

#include "base/files/File.h"
#include "base/streams/Stream.h"

#include <cstdint>
#include <vector>

// Copies between streams, and from a stream into a file, in pieces of 4096
// bytes through Read and Write, from the source's position to the
// destination's. A read of 0 bytes ends a copy; a source cannot tell its end
// from a failure, so callers that know the size compare it with the result.
//
// A short write means the destination is full or failing: the copy stops
// and reports 0 (CopyStreamBytes: the bytes copied before it), never the
// count of what was only read.

// Bytes copied until the source ends; 0 for a null stream or a short write.
uint64_t CopyStream(Stream* source, Stream* destination);
// As CopyStream; every piece written in full is also added to the counter
// (may be null), which therefore shows the progress even of a failed copy.
uint64_t CopyStreamCounted(Stream* source, Stream* destination, uint64_t* counter);
// Copies at most count bytes, asking for min(remaining, 4096) each time. A
// short read or a short write stops the copy (a piece that was read short is
// not written); the result is the bytes of the
// pieces that were read and written in full, so it equals count only when
// everything arrived. 0 for a null stream or a count of 0.
uint64_t CopyStreamBytes(Stream* source, Stream* destination, uint64_t count);
// The whole content of source, from its start whatever its position, written
// at destination's position; source's position is put back afterwards, also
// after a failure. Reads may come short before the end (ReadUpTo gathers
// them). The bytes of the pieces written in full, so the answer equals the
// source's size only when everything arrived; 0 for a null stream or a
// source that cannot seek.
uint64_t CopyWholeStream(Stream* source, Stream* destination);
// The whole content of source, from its start, into bytes (sized to the
// stream's size); false when it cannot seek, the memory is missing or a read
// ends before the size.
bool ReadWholeStream(Stream* source, std::vector<uint8_t>& bytes);
// Bytes copied into the open file until the source ends; 0 for a null
// stream or when a write fails or falls short.
uint64_t CopyStreamToFile(Stream* source, CFile& file);
