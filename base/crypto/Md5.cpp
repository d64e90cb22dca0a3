#include "base/core/Platform.h"

#include "base/crypto/Md5.h"

#include "base/core/ByteOrder.h"

#include <cstring>

namespace {

struct Md5Context
{
    uint32_t state[4];
    // The message length in bits, low half first.
    uint32_t count[2];
    uint8_t buffer[64];
    uint8_t digest[16];
};

// floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = Le32(block + i * 4);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + RotateLeft(a + f + kSines[i] + x[k], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Init(Md5Context& context)
{
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.count[0] = context.count[1] = 0;
}

void Md5Update(Md5Context& context, const uint8_t* input, size_t length)
{
    size_t index = (context.count[0] >> 3) & 0x3F;
    // The length is size_t, not 32-bit: its bit count is split over both
    // halves so that buffers of 512 MiB and more keep the right length.
    const uint64_t bits = uint64_t(length) << 3;
    const uint32_t low = static_cast<uint32_t>(bits);
    context.count[0] += low;
    if (context.count[0] < low)
        ++context.count[1];
    context.count[1] += static_cast<uint32_t>(uint64_t(length) >> 29);

    const size_t partLength = 64 - index;
    size_t i = 0;
    if (length >= partLength) {
        memcpy(context.buffer + index, input, partLength);
        Transform(context.state, context.buffer);
        for (i = partLength; length - i >= 64; i += 64)
            Transform(context.state, input + i);
        index = 0;
    }
    if (length > i)
        memcpy(context.buffer + index, input + i, length - i);
}

void Md5Final(Md5Context& context)
{
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(context.count[i / 4] >> (8 * (i % 4)));
    static const uint8_t kPadding[64] = {0x80};
    const size_t index = (context.count[0] >> 3) & 0x3F;
    Md5Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
    Md5Update(context, lengthBytes, 8);
    for (int i = 0; i < 16; ++i)
        context.digest[i] = static_cast<uint8_t>(context.state[i / 4] >> (8 * (i % 4)));
}

} // namespace

int Md5Digest(const void* bytes, size_t length, uint8_t* digest)
{
    if (digest == nullptr || (bytes == nullptr && length != 0))
        return 0;
    Md5Context context;
    Md5Init(context);
    if (length != 0)
        Md5Update(context, static_cast<const uint8_t*>(bytes), length);
    Md5Final(context);
    memcpy(digest, context.digest, kMd5DigestSize);
    // Digests of passwords serve as keys, and the block buffer still holds
    // the end of the message.
    SecureZeroMemory(&context, sizeof(context));
    return kMd5DigestSize;
}

int Md5HexOfText(const char* text, char* buffer, size_t size)
{
    if (text == nullptr)
        return 0;
    if (buffer == nullptr || size < static_cast<size_t>(kMd5HexSize))
        return kMd5HexSize;
    uint8_t digest[kMd5DigestSize];
    Md5Digest(text, strlen(text), digest);
    const int result = Md5ToHex(digest, buffer, size);
    SecureZeroMemory(digest, sizeof(digest));
    return result;
}

int Md5ToHex(const uint8_t* digest, char* buffer, size_t size)
{
    if (digest == nullptr)
        return 0;
    if (buffer == nullptr || size < static_cast<size_t>(kMd5HexSize))
        return kMd5HexSize;
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < kMd5DigestSize; ++i) {
        buffer[i * 2] = kDigits[digest[i] >> 4];
        buffer[i * 2 + 1] = kDigits[digest[i] & 0x0F];
    }
    buffer[kMd5DigestSize * 2] = '\0';
    return kMd5HexSize;
}
