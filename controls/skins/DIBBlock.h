#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <memory>

// The memory block behind a skin image: one 16-byte aligned allocation
// holding a 32-byte prefix (red, green, blue and alpha masks, a flags word),
// a BITMAPINFOHEADER, the colour table for 1, 4 and 8 bits, padding to 16
// bytes and the pixel rows, bottom-up (stored row 0 is the picture's bottom
// row). The header pointer stands for the block; the prefix sits just before
// it. Blocks are zeroed when allocated.
//
// Sizes: both sides from 1 to 32767 pixels, byte counts in 64 bits, so no
// header field of a file can wrap a size.

// Flags word bits.
constexpr uint32_t kDIBPremultiplied = 0x1;
// AlphaBlend may be used even on a right-to-left device context.
constexpr uint32_t kDIBAlphaBlendOnRtl = 0x2;

constexpr int kDIBMaxSide = 32767;

struct DIBDeleter
{
    void operator()(BITMAPINFOHEADER* header) const;
};
// The owner of one block.
using CDIBPtr = std::unique_ptr<BITMAPINFOHEADER, DIBDeleter>;

// A zeroed block; a bit count other than 1, 4, 8, 16, 24 or 32 becomes 8.
// Null for a side outside 1..32767 or when memory runs out.
CDIBPtr AllocDIB(int width, int height, int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                 uint32_t alphaMask, uint32_t flags);
// Bytes per stored row, padded to 4; 64 bits so no width wraps.
int64_t GetRowStride(int width, int bitCount);
// Bytes of the colour table: 4 x 2^bits for 1, 4 and 8 bits, else 0.
int GetColorTableSize(int bitCount);
// Header, padded colour table and rows, without the prefix.
int64_t GetDIBSize(const BITMAPINFOHEADER* header);
// Offset of the rows from the header: 40 plus the colour table, padded to 16.
int GetBitsOffset(int bitCount);
BYTE* GetBits(const BITMAPINFOHEADER* header);
RGBQUAD* GetColorTable(const BITMAPINFOHEADER* header);
BYTE* GetRowPointer(const BITMAPINFOHEADER* header, int storedRow, int64_t stride);

// The prefix: masks 0 red, 1 green, 2 blue, 3 alpha; then the flags word.
uint32_t GetDIBMask(const BITMAPINFOHEADER* header, int index);
void SetDIBMask(BITMAPINFOHEADER* header, int index, uint32_t mask);
uint32_t GetDIBFlags(const BITMAPINFOHEADER* header);
void SetDIBFlags(BITMAPINFOHEADER* header, uint32_t flags);

// A 16-bit image is 5-6-5 only with exactly these masks, else 5-5-5.
bool IsDIB565(const BITMAPINFOHEADER* header);
