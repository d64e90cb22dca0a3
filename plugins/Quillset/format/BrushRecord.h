#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

namespace quillset {

// The record type of a sampled brush in version-1 and version-2 sets; every
// other type (1 is a computed brush) is a record the program only carries.
inline constexpr uint16_t kSampledBrushRecord = 2;

// One record of a version-1 or version-2 brush set exactly as stored: its type
// and the bytes after its length field. Written back, it gives the same bytes
// again, so names, spacing, computed brushes and records of unknown types
// survive a rewrite of the set they live in.
struct BrushRecord
{
    uint16_t type = 0;
    std::vector<uint8_t> body;
};

// The records of a version-1 or version-2 set, in file order. Brush number n
// of the set is record n - 1, whatever its type. A record's body has the
// layout of the set's version (version 1 has no name field), so records move
// only between sets of the same version.
struct BrushRecordSet
{
    uint16_t version = 2;
    std::vector<BrushRecord> records;
};

} // namespace quillset
