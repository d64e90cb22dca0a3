#include "base/streams/SubStream.h"

#include <algorithm>

namespace {
// Inner positions are 32-bit, so no window reaches further than this.
constexpr int64_t kMaxPosition = UINT32_MAX;
} // namespace

CSubStream::~CSubStream()
{
    Clear();
}

void CSubStream::Clear()
{
    m_inner = nullptr;
    m_base = 0;
    m_length = 0;
    m_bounded = false;
}

void CSubStream::Set(Stream* inner, int64_t base, uint64_t length, bool bounded)
{
    m_inner = inner;
    m_base = base;
    m_length = static_cast<int64_t>(std::min<uint64_t>(length, kMaxPosition));
    m_bounded = bounded;
}

bool CSubStream::Init(Stream* inner)
{
    if (!inner)
        return false;
    Set(inner, inner->GetPosition(), 0, false);
    return true;
}

bool CSubStream::Init(Stream* inner, uint64_t length)
{
    if (!inner)
        return false;
    Set(inner, inner->GetPosition(), length, true);
    return true;
}

bool CSubStream::Init(Stream* inner, uint64_t offset, uint64_t length)
{
    if (!inner || offset > uint64_t(kMaxPosition))
        return false;
    if (!inner->Seek(static_cast<int64_t>(offset), 0, nullptr))
        return false;
    Set(inner, static_cast<int64_t>(offset), length, true);
    return true;
}

int64_t CSubStream::Position()
{
    return int64_t(m_inner->GetPosition()) - m_base;
}

int64_t CSubStream::Size()
{
    // An unbounded window whose base lies past the inner stream's end is
    // empty, not 4 GiB long.
    int64_t size = m_bounded ? m_length : int64_t(m_inner->GetSize()) - m_base;
    return std::max<int64_t>(size, 0);
}

uint32_t CSubStream::Remaining()
{
    // The inner stream may have been moved outside the window by its other
    // users; then nothing of the window lies ahead.
    int64_t position = Position();
    int64_t size = Size();
    if (position < 0 || position >= size)
        return 0;
    return static_cast<uint32_t>(size - position);
}

uint32_t CSubStream::GetSize()
{
    return m_inner ? static_cast<uint32_t>(Size()) : 0;
}

uint32_t CSubStream::GetPosition()
{
    if (!m_inner)
        return 0;
    return static_cast<uint32_t>(std::max<int64_t>(Position(), 0));
}

bool CSubStream::IsEOF()
{
    return !m_inner || Remaining() == 0;
}

bool CSubStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (!m_inner)
        return false;
    int64_t size = Size();
    int64_t base;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = Position();
        break;
    case 2:
        base = size;
        break;
    default:
        return false;
    }
    // Saturate instead of overflowing; the result is clamped to the window.
    int64_t target;
    if (__builtin_add_overflow(base, offset, &target))
        target = offset < 0 ? 0 : size;
    target = std::clamp<int64_t>(target, 0, size);

    uint64_t innerPosition = 0;
    bool result = m_inner->Seek(m_base + target, 0, &innerPosition);
    if (result && newPosition)
        *newPosition = static_cast<uint64_t>(std::max<int64_t>(int64_t(innerPosition) - m_base, 0));
    return result;
}

uint32_t CSubStream::Read(void* buffer, uint32_t count)
{
    if (!buffer || !m_inner)
        return 0;
    uint32_t n = std::min(count, Remaining());
    if (n == 0)
        return 0;
    return m_inner->Read(buffer, n);
}

uint32_t CSubStream::Write(const void* buffer, uint32_t count)
{
    if (!buffer || !m_inner)
        return 0;
    // Writing before the base would land outside the window.
    if (Position() < 0)
        return 0;
    if (!m_bounded)
        return m_inner->Write(buffer, count);
    uint32_t n = std::min(count, Remaining());
    if (n == 0)
        return 0;
    return m_inner->Write(buffer, n);
}

bool CSubStream::ReadByte(uint8_t* value)
{
    return Read(value, 1) == 1;
}

bool CSubStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CSubStream::Flush()
{
    return m_inner && m_inner->Flush();
}

bool CSubStream::SetEndOfStream()
{
    return m_inner && m_inner->SetEndOfStream();
}

bool CSubStream::Close()
{
    Clear();
    return true;
}
