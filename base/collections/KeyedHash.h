#pragma once

#include <cstddef>
#include <cstdint>

// A hash of bytes that a file cannot aim at one bucket: SipHash-1-3 under a
// key drawn from the system's random source once per process. Tables filled
// from outside (names in a document, keys of a property string) use it, so a
// crafted input cannot line up thousands of keys in one chain and make each
// lookup walk them all. The value differs from run to run: never store it or
// let an order that is seen depend on it.
//
// Any thread may call it; the key is made on the first call.
uint64_t KeyedHash(const void* bytes, size_t length);

// KeyedHash folded to 32 bits, for tables indexed by 32-bit hashes.
inline uint32_t KeyedHash32(const void* bytes, size_t length)
{
    const uint64_t hash = KeyedHash(bytes, length);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}
