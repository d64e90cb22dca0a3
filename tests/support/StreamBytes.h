// The bytes a memory stream holds, for comparing what an encoder wrote.
#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"

#include <cstdint>
#include <vector>

namespace test {

inline std::vector<uint8_t> StreamBytes(CMemoryStream& stream)
{
    const auto* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(p, p + stream.GetSize());
}

} // namespace test
