#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The row loops of CImage::BlendImage for the raw depths: a 24-bit (opaque)
// or 32-bit (straight alpha) source row laid over a 24- or 32-bit target row
// of the same length. The vector forms give exactly the bytes of the per-pixel
// formulas below, which also finish the last pixels of every row.
//
// With w = round(source alpha * opacity / 255) (a 24-bit source has alpha
// 255):
// - 32-bit target, "over" with straight alpha: ad the target alpha,
//   b = w + ad - round(ad * w / 255); b = 0 gives 0 in all four bytes, else
//   each colour is (round(d * ad * (255 - w) / 255) + w * s) / b, at most
//   255, and the alpha b.
// - 24-bit target: w = 0 keeps the target, w = 255 writes the source colour,
//   else each colour is (s * w + d * (255 - w)) >> 8.
//
// opacity is 0 to 255; sourceBytes is 3 or 4.
void BlendRowOver32(uint8_t* target, const uint8_t* source, int sourceBytes, int count, uint32_t opacity);
void BlendRowOnto24(uint8_t* target, const uint8_t* source, int sourceBytes, int count, uint32_t opacity);

// Where the processor has AVX2 (and the system saves the YMM registers) the
// 32-bit target loop takes eight pixels to a register in its most common
// step, a source with alpha at full opacity over opaque pixels, with the same
// bytes as the SSE2 form.
enum class BlendRowPath
{
    Sse2,
    Avx2,
};
// The loops in use; the first call decides by the processor.
BlendRowPath GetBlendRowPath();
// Overrides the choice, for tests and benchmarks that exercise each loop.
// False (nothing changed) when AVX2 is asked for where it cannot run. Not to
// be called while rows are being blended on other threads.
bool ForceBlendRowPath(BlendRowPath path);
// The rule behind the choice, on given CPUID answers (highest leaf, leaf 1
// ECX, leaf 7 EBX) and what XGETBV answers for register 0, which counts only
// when OSXSAVE is set.
bool IsAvx2Processor(uint32_t highestLeaf, uint32_t leaf1Ecx, uint32_t leaf7Ebx, uint64_t xcr0);
