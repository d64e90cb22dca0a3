#pragma once

#include <cstdint>

// The flags of CImage::Decode. Decoders take the stream's current position as
// the start of the file.
inline constexpr uint32_t kDecodeHeaderOnly = 1; // declared size and resolution only
inline constexpr uint32_t kDecodeKeepIcc = 2;    // keep an embedded ICC profile
