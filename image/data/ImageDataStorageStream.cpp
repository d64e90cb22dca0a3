#include "base/core/Platform.h"

#include "image/data/ImageDataStorageStream.h"

CImageDataStorageStream::CImageDataStorageStream(IUnknown* owner, IStream* stream, bool ownsStream,
                                                 uint64_t base)
    : CImageDataIStream(stream, ownsStream), m_base(base)
{
    // A reference of this object's own; the caller keeps its own.
    if (owner != nullptr)
        owner->AddRef();
    m_owner.Attach(owner);
    Seek(0, 0, nullptr);
}

CImageDataStorageStream::~CImageDataStorageStream()
{
    CImageDataStorageStream::Close();
}

uint32_t CImageDataStorageStream::GetSize()
{
    // Only the bytes behind the base are the image: a reader that reads
    // GetSize bytes from position 0 must find them all.
    uint64_t size = 0;
    if (!GetStreamSize(&size) || size <= m_base)
        return 0;
    return Saturate32(size - m_base);
}

uint32_t CImageDataStorageStream::GetPosition()
{
    uint64_t position = 0;
    if (!GetStreamPosition(&position) || position < m_base)
        return 0;
    return Saturate32(position - m_base);
}

bool CImageDataStorageStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (m_base > static_cast<uint64_t>(INT64_MAX))
        return false;
    const int64_t base = static_cast<int64_t>(m_base);
    int64_t target = 0;
    if (origin == 0) {
        if (GetStream() == nullptr || __builtin_add_overflow(base, offset, &target))
            return false;
    } else if (origin == 1 || origin == 2) {
        if (!ResolveSeek(offset, origin, &target))
            return false;
    } else {
        return false;
    }
    // Before the start of the stream: refused, as the stream itself would.
    // Inside the record before the base: moved to the base, since the record
    // is not part of the image.
    if (target < 0)
        return false;
    if (target < base)
        target = base;
    uint64_t position = 0;
    if (!SeekStreamTo(static_cast<uint64_t>(target), &position))
        return false;
    if (newPosition != nullptr)
        *newPosition = position >= m_base ? position - m_base : 0;
    return true;
}

bool CImageDataStorageStream::Close()
{
    CImageDataIStream::Close();
    m_owner.Reset();
    return true;
}
