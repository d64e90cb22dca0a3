#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 digest of RFC 1321: keys derived from passwords, check blocks of
// encrypted image files and the stored form of package passwords depend on
// its exact bytes. Nothing is allocated; the context lives on the stack.

constexpr int kMd5DigestSize = 16;
// 32 hexadecimal digits and the NUL.
constexpr int kMd5HexSize = 33;

// Writes the 16 digest bytes (the chaining values in little-endian order) and
// returns 16; 0 and nothing written for a null digest, or for null bytes with
// a non-zero length.
int Md5Digest(const void* bytes, size_t length, uint8_t* digest);
// The digest of the text's bytes without the terminator, as 32 lower-case
// hexadecimal digits and a NUL. Returns 33, the size needed; nothing is
// written when the buffer is null or holds 32 bytes or fewer. 0 for a null
// text.
int Md5HexOfText(const char* text, char* buffer, size_t size);
// The same formatting of a given digest, first byte first, with the same
// size rule and result; 0 for a null digest.
int Md5ToHex(const uint8_t* digest, char* buffer, size_t size);
