#include "base/core/Platform.h"

#include "base/collections/KeyedHash.h"

#include <ntsecapi.h>

#include <cstring>

namespace {

struct CHashKey
{
    uint64_t k0 = 0;
    uint64_t k1 = 0;
};

CHashKey MakeKey()
{
    CHashKey key;
    if (RtlGenRandom(&key, sizeof(key)) == FALSE) {
        // Without the random source the key still comes from values a file
        // cannot know.
        LARGE_INTEGER counter{};
        ::QueryPerformanceCounter(&counter);
        FILETIME time{};
        ::GetSystemTimeAsFileTime(&time);
        key.k0 = static_cast<uint64_t>(counter.QuadPart) ^ (uint64_t(::GetCurrentProcessId()) << 32) ^
                 reinterpret_cast<uintptr_t>(&key);
        key.k1 = ((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime) ^ ::GetCurrentThreadId();
    }
    return key;
}

const CHashKey& Key()
{
    static const CHashKey key = MakeKey();
    return key;
}

inline uint64_t Rotate(uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

struct CSipState
{
    uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = Rotate(v1, 13);
        v1 ^= v0;
        v0 = Rotate(v0, 32);
        v2 += v3;
        v3 = Rotate(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotate(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotate(v1, 17);
        v1 ^= v2;
        v2 = Rotate(v2, 32);
    }

    void Absorb(uint64_t word)
    {
        v3 ^= word;
        Round();
        v0 ^= word;
    }
};

} // namespace

uint64_t KeyedHash(const void* bytes, size_t length)
{
    const CHashKey& key = Key();
    CSipState state{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull,
                    key.k0 ^ 0x6c7967656e657261ull, key.k1 ^ 0x7465646279746573ull};
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    if (in == nullptr)
        length = 0;
    size_t at = 0;
    for (; length - at >= 8; at += 8) {
        uint64_t word;
        memcpy(&word, in + at, 8); // the target is little-endian
        state.Absorb(word);
    }
    uint64_t last = static_cast<uint64_t>(length) << 56;
    for (size_t i = 0; at + i < length; ++i)
        last |= static_cast<uint64_t>(in[at + i]) << (8 * i);
    state.Absorb(last);
    state.v2 ^= 0xff;
    state.Round();
    state.Round();
    state.Round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}
