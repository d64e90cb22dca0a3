#include "base/core/Platform.h"

#include "controls/skins/DIBBlock.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPrefixSize = 32;

bool IsValidBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

uint32_t* Prefix(const BITMAPINFOHEADER* header)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<BYTE*>(const_cast<BITMAPINFOHEADER*>(header)) -
                                       kPrefixSize);
}

} // namespace

void DIBDeleter::operator()(BITMAPINFOHEADER* header) const
{
    if (header == nullptr)
        return;
    // The allocation's own address sits in the 8 bytes before the block.
    BYTE* block = reinterpret_cast<BYTE*>(header) - kPrefixSize;
    void* raw = nullptr;
    std::memcpy(&raw, block - sizeof(void*), sizeof(void*));
    std::free(raw);
}

int64_t GetRowStride(int width, int bitCount)
{
    return ((static_cast<int64_t>(width) * bitCount + 7) / 8 + 3) & ~int64_t{3};
}

int GetColorTableSize(int bitCount)
{
    return bitCount <= 8 && bitCount > 0 ? 4 << bitCount : 0;
}

int GetBitsOffset(int bitCount)
{
    return (static_cast<int>(sizeof(BITMAPINFOHEADER)) + GetColorTableSize(bitCount) + 15) & ~15;
}

int64_t GetDIBSize(const BITMAPINFOHEADER* header)
{
    if (header == nullptr)
        return 0;
    return GetBitsOffset(header->biBitCount) +
           GetRowStride(header->biWidth, header->biBitCount) * header->biHeight;
}

CDIBPtr AllocDIB(int width, int height, int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                 uint32_t alphaMask, uint32_t flags)
{
    if (width <= 0 || height <= 0 || width > kDIBMaxSide || height > kDIBMaxSide)
        return nullptr;
    if (!IsValidBitCount(bitCount))
        bitCount = 8;
    const int64_t size = GetBitsOffset(bitCount) + GetRowStride(width, bitCount) * height;
    // Room for the prefix, the saved address and the alignment.
    const int64_t total = size + kPrefixSize + static_cast<int64_t>(sizeof(void*)) + 15;
    if (static_cast<uint64_t>(total) > SIZE_MAX)
        return nullptr;
    void* raw = std::calloc(1, static_cast<size_t>(total));
    if (raw == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
    BYTE* block = reinterpret_cast<BYTE*>((start + 15) & ~uintptr_t{15});
    std::memcpy(block - sizeof(void*), &raw, sizeof(void*));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block + kPrefixSize);
    CDIBPtr owner(header);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = BI_RGB;
    if (bitCount <= 8) {
        header->biClrUsed = 1u << bitCount;
        header->biClrImportant = 1u << bitCount;
    }
    SetDIBMask(header, 0, redMask);
    SetDIBMask(header, 1, greenMask);
    SetDIBMask(header, 2, blueMask);
    SetDIBMask(header, 3, alphaMask);
    SetDIBFlags(header, flags);
    return owner;
}

BYTE* GetBits(const BITMAPINFOHEADER* header)
{
    return reinterpret_cast<BYTE*>(const_cast<BITMAPINFOHEADER*>(header)) + GetBitsOffset(header->biBitCount);
}

RGBQUAD* GetColorTable(const BITMAPINFOHEADER* header)
{
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(const_cast<BITMAPINFOHEADER*>(header)) +
                                      sizeof(BITMAPINFOHEADER));
}

BYTE* GetRowPointer(const BITMAPINFOHEADER* header, int storedRow, int64_t stride)
{
    return GetBits(header) + stride * storedRow;
}

uint32_t GetDIBMask(const BITMAPINFOHEADER* header, int index)
{
    return Prefix(header)[index];
}

void SetDIBMask(BITMAPINFOHEADER* header, int index, uint32_t mask)
{
    Prefix(header)[index] = mask;
}

uint32_t GetDIBFlags(const BITMAPINFOHEADER* header)
{
    return Prefix(header)[4];
}

void SetDIBFlags(BITMAPINFOHEADER* header, uint32_t flags)
{
    Prefix(header)[4] = flags;
}

bool IsDIB565(const BITMAPINFOHEADER* header)
{
    return GetDIBMask(header, 0) == 0xF800 && GetDIBMask(header, 1) == 0x7E0 && GetDIBMask(header, 2) == 0x1F;
}
