#include "base/core/Platform.h"

#include "image/data/ImageDataIStream.h"

CImageDataIStream::CImageDataIStream(IStream* stream, bool ownsStream)
    : m_stream(stream), m_ownsStream(ownsStream ? 1 : 0)
{}

CImageDataIStream::~CImageDataIStream()
{
    // Calls this class's Close: a derived class has closed its own part
    // already.
    CImageDataIStream::Close();
}

int CImageDataIStream::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageData*>(this);
    return 1;
}

void CImageDataIStream::Release()
{
    delete this;
}

bool CImageDataIStream::GetStreamSize(uint64_t* size)
{
    if (m_stream == nullptr)
        return false;
    STATSTG stat = {};
    if (FAILED(m_stream->Stat(&stat, STATFLAG_NONAME)))
        return false;
    *size = stat.cbSize.QuadPart;
    return true;
}

bool CImageDataIStream::SeekStream(int64_t offset, int origin, uint64_t* position)
{
    int64_t target = 0;
    return ResolveSeek(offset, origin, &target) && SeekStreamTo(static_cast<uint64_t>(target), position);
}

bool CImageDataIStream::ResolveSeek(int64_t offset, int origin, int64_t* target)
{
    if (m_stream == nullptr || origin < 0 || origin > 2)
        return false;
    // The target is worked out here rather than by the COM stream: some
    // implementations (Wine's storage streams among them) accept a target
    // before the start and wrap it onto a huge unsigned position.
    uint64_t base = 0;
    if (origin == 1 && !GetStreamPosition(&base))
        return false;
    if (origin == 2 && !GetStreamSize(&base))
        return false;
    if (base > static_cast<uint64_t>(INT64_MAX))
        return false;
    int64_t sum = 0;
    if (__builtin_add_overflow(static_cast<int64_t>(base), offset, &sum))
        return false;
    *target = sum;
    return true;
}

bool CImageDataIStream::SeekStreamTo(uint64_t target, uint64_t* position)
{
    if (m_stream == nullptr || target > static_cast<uint64_t>(INT64_MAX))
        return false;
    LARGE_INTEGER move;
    move.QuadPart = static_cast<int64_t>(target);
    ULARGE_INTEGER reached;
    reached.QuadPart = 0;
    if (FAILED(m_stream->Seek(move, STREAM_SEEK_SET, &reached)))
        return false;
    if (position != nullptr)
        *position = reached.QuadPart;
    return true;
}

bool CImageDataIStream::GetStreamPosition(uint64_t* position)
{
    if (m_stream == nullptr)
        return false;
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    ULARGE_INTEGER reached;
    reached.QuadPart = 0;
    if (FAILED(m_stream->Seek(zero, STREAM_SEEK_CUR, &reached)))
        return false;
    *position = reached.QuadPart;
    return true;
}

uint32_t CImageDataIStream::GetSize()
{
    uint64_t size = 0;
    return GetStreamSize(&size) ? Saturate32(size) : 0;
}

uint32_t CImageDataIStream::GetPosition()
{
    uint64_t position = 0;
    return GetStreamPosition(&position) ? Saturate32(position) : 0;
}

bool CImageDataIStream::IsEOF()
{
    if (m_stream == nullptr)
        return true;
    // Through the virtual operations, so a derived class compares its own
    // view of the position and the size.
    return GetPosition() >= GetSize();
}

bool CImageDataIStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    return SeekStream(offset, origin, newPosition);
}

uint32_t CImageDataIStream::Read(void* buffer, uint32_t count)
{
    if (m_stream == nullptr || buffer == nullptr || count == 0)
        return 0;
    ULONG done = 0;
    if (FAILED(m_stream->Read(buffer, count, &done)))
        return 0;
    return done;
}

uint32_t CImageDataIStream::Write(const void* buffer, uint32_t count)
{
    if (m_stream == nullptr || buffer == nullptr || count == 0)
        return 0;
    ULONG done = 0;
    if (FAILED(m_stream->Write(buffer, count, &done)))
        return 0;
    return done;
}

bool CImageDataIStream::ReadByte(uint8_t* value)
{
    return Read(value, 1) == 1;
}

bool CImageDataIStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CImageDataIStream::Flush()
{
    return m_stream != nullptr;
}

bool CImageDataIStream::SetEndOfStream()
{
    // The COM stream's own position: a derived class's GetPosition may
    // report it relative to a base, and cutting the stream there would drop
    // the bytes behind that base.
    uint64_t position = 0;
    if (!GetStreamPosition(&position))
        return false;
    ULARGE_INTEGER size;
    size.QuadPart = position;
    return SUCCEEDED(m_stream->SetSize(size));
}

bool CImageDataIStream::Close()
{
    if (m_stream != nullptr && m_ownsStream != 0) {
        IStream* stream = m_stream;
        m_stream = nullptr;
        stream->Release();
    }
    return true;
}
