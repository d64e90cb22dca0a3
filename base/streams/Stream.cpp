#include "base/streams/Stream.h"

bool TruncateStream(Stream* stream)
{
    if (!stream)
        return false;
    if (!stream->Seek(0, 0, nullptr))
        return false;
    return stream->SetEndOfStream();
}

bool GetSeekTarget(int64_t offset, int origin, uint32_t position, uint32_t size, uint32_t* target)
{
    int64_t base;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = position;
        break;
    case 2:
        base = size;
        break;
    default:
        return false;
    }
    int64_t sum;
    if (__builtin_add_overflow(base, offset, &sum))
        return false;
    if (sum < 0)
        sum = 0;
    if (sum > int64_t(UINT32_MAX))
        return false;
    *target = static_cast<uint32_t>(sum);
    return true;
}

uint32_t ReadUpTo(Stream* stream, void* buffer, uint32_t count)
{
    if (!stream)
        return 0;
    uint8_t* at = static_cast<uint8_t*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const uint32_t n = stream->Read(at + total, count - total);
        if (n == 0 || n > count - total)
            break;
        total += n;
    }
    return total;
}

bool ReadExact(Stream* stream, void* buffer, uint32_t count)
{
    if (!stream)
        return false;
    return ReadUpTo(stream, buffer, count) == count;
}

bool WriteAll(Stream* stream, const void* buffer, uint32_t count)
{
    if (!stream)
        return false;
    const uint8_t* at = static_cast<const uint8_t*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const uint32_t n = stream->Write(at + total, count - total);
        if (n == 0 || n > count - total)
            return false;
        total += n;
    }
    return true;
}
