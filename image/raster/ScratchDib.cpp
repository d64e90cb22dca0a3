#include "base/core/Platform.h"

#include "image/raster/ScratchDib.h"

#include "base/core/KnownPtr.h"

#include <cstdint>
#include <cstring>

CScratchDib::CScratchDib(CSharedBuffer** slot)
{
    TakeFrom(slot);
}

CScratchDib::~CScratchDib()
{
    Release();
}

bool CScratchDib::TakeFrom(CSharedBuffer** slot)
{
    // Taking the buffer this DIB already holds must not release it first.
    if (slot != nullptr && *slot == m_buffer && m_buffer != nullptr) {
        *slot = nullptr;
        return true;
    }
    Release();
    if (slot != nullptr) {
        m_buffer = *slot;
        *slot = nullptr;
    }
    Update();
    return true;
}

bool CScratchDib::GiveTo(CSharedBuffer** slot)
{
    if (slot == nullptr) {
        Release();
        return true;
    }
    CSharedBuffer* previous = *slot;
    *slot = m_buffer;
    m_buffer = nullptr;
    Update();
    // The buffer the slot held before goes, unless it was this one.
    const CKnownPtr<CSharedBuffer> replaced(previous != *slot ? previous : nullptr);
    return true;
}

bool CScratchDib::EnsureSize(uint32_t width, uint32_t height, bool exact)
{
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;
    if (m_header != nullptr) {
        const uint32_t currentWidth = static_cast<uint32_t>(m_header->biWidth);
        const uint32_t currentHeight = static_cast<uint32_t>(m_header->biHeight);
        if (exact ? (currentWidth == width && currentHeight == height)
                  : (currentWidth >= width && currentHeight >= height))
            return true;
    }
    return Create(width, height);
}

bool CScratchDib::Create(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return false;
    // Sizes are checked in 64 bits: a width or height from a huge
    // destination would otherwise wrap the stride or the buffer size into a
    // small allocation that the rows then overrun.
    const uint64_t stride = (uint64_t{width} * 24 + 31) / 32 * 4;
    const uint64_t imageSize = stride * height;
    const uint64_t total = sizeof(BITMAPINFOHEADER) + imageSize;
    if (width > INT32_MAX || height > INT32_MAX || total > UINT32_MAX)
        return false;
    CSharedBuffer* buffer = CSharedBuffer::Create(static_cast<uint32_t>(total));
    if (buffer == nullptr)
        return false;
    Release();
    m_buffer = buffer;

    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(buffer->GetData());
    std::memset(header, 0, sizeof(BITMAPINFOHEADER));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = static_cast<LONG>(width);
    header->biHeight = static_cast<LONG>(height);
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(imageSize);
    Update();
    return true;
}

void CScratchDib::Release()
{
    const CKnownPtr<CSharedBuffer> buffer(m_buffer);
    m_buffer = nullptr;
    Update();
}

void CScratchDib::Update()
{
    m_header = nullptr;
    m_bits = nullptr;
    m_stride = 0;
    if (m_buffer == nullptr)
        return;
    // A slot may hand over any buffer, so its header is only trusted when it
    // describes rows that fit in the buffer; anything else is dropped and the
    // next EnsureSize makes a fresh DIB.
    const uint32_t size = m_buffer->GetSize();
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(m_buffer->GetData());
    if (size >= sizeof(BITMAPINFOHEADER) && header->biSize == sizeof(BITMAPINFOHEADER) &&
        header->biWidth > 0 && header->biHeight > 0 && header->biBitCount == 24) {
        const uint64_t stride = (uint64_t{static_cast<uint32_t>(header->biWidth)} * 24 + 31) / 32 * 4;
        if (sizeof(BITMAPINFOHEADER) + stride * static_cast<uint32_t>(header->biHeight) <= size) {
            m_header = header;
            m_bits = m_buffer->GetData() + sizeof(BITMAPINFOHEADER);
            m_stride = static_cast<uint32_t>(stride);
            return;
        }
    }
    const CKnownPtr<CSharedBuffer> dropped(m_buffer);
    m_buffer = nullptr;
}
