// The table-driven AES: each round is one lookup per state byte in tables that
// combine SubBytes with the MixColumns column, with the plain S-box in the last
// round. State words are the columns, read big-endian.
#include "base/core/Platform.h"

#include "base/crypto/Aes.h"

#include "base/core/ByteOrder.h"

#include <cstring>
#include <new>

struct AesSoftKey
{
    // Up to 15 round keys of four words. A decryption schedule is that of the
    // equivalent inverse cipher: the encryption schedule with InvMixColumns
    // applied to round keys 1 to rounds - 1, used from the last key down.
    uint32_t roundKeys[60];
    uint32_t direction;
    uint32_t rounds;
};

namespace {

struct AesTables
{
    uint8_t sbox[256];
    uint8_t inverseSbox[256];
    uint32_t encrypt[4][256];
    uint32_t decrypt[4][256];
};

constexpr uint8_t Xtime(uint8_t value)
{
    return static_cast<uint8_t>((value << 1) ^ ((value & 0x80) ? 0x1B : 0));
}

constexpr uint8_t Multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    for (; b; b >>= 1, a = Xtime(a))
        if (b & 1)
            product ^= a;
    return product;
}

constexpr uint8_t RotateLeft8(uint8_t value, int bits)
{
    return static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}

constexpr uint32_t RotateRight(uint32_t value, int bits)
{
    return bits == 0 ? value : (value >> bits) | (value << (32 - bits));
}

constexpr uint32_t Column(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return (uint32_t(b0) << 24) | (uint32_t(b1) << 16) | (uint32_t(b2) << 8) | b3;
}

// GF(2^8) with reduction polynomial 0x11B: powers of the generator 03 give the
// exponent and logarithm tables, the S-box is the multiplicative inverse
// followed by the affine transform with constant 0x63.
constexpr AesTables BuildTables()
{
    AesTables tables{};
    uint8_t power[255] = {};
    uint8_t logarithm[256] = {};
    uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = static_cast<uint8_t>(i);
        x ^= Xtime(x);
    }
    for (int v = 0; v < 256; ++v) {
        uint8_t inverse = v == 0 ? 0 : power[(255 - logarithm[v]) % 255];
        uint8_t s = inverse ^ RotateLeft8(inverse, 1) ^ RotateLeft8(inverse, 2) ^ RotateLeft8(inverse, 3) ^
                    RotateLeft8(inverse, 4) ^ 0x63;
        tables.sbox[v] = s;
        tables.inverseSbox[s] = static_cast<uint8_t>(v);
    }
    for (int v = 0; v < 256; ++v) {
        uint8_t s = tables.sbox[v];
        uint8_t i = tables.inverseSbox[v];
        uint32_t e = Column(Multiply(s, 2), s, s, Multiply(s, 3));
        uint32_t d = Column(Multiply(i, 0x0E), Multiply(i, 0x09), Multiply(i, 0x0D), Multiply(i, 0x0B));
        for (int t = 0; t < 4; ++t) {
            tables.encrypt[t][v] = RotateRight(e, 8 * t);
            tables.decrypt[t][v] = RotateRight(d, 8 * t);
        }
    }
    return tables;
}

constexpr AesTables kTables = BuildTables();
constexpr uint8_t kRoundConstants[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};

inline uint32_t SubWord(uint32_t w)
{
    const uint8_t* s = kTables.sbox;
    return Column(s[w >> 24], s[(w >> 16) & 0xFF], s[(w >> 8) & 0xFF], s[w & 0xFF]);
}

inline uint32_t InverseMixColumn(uint32_t w)
{
    // The decryption tables include InvSubBytes; going through the S-box first
    // leaves the bare InvMixColumns.
    const auto& d = kTables.decrypt;
    const uint8_t* s = kTables.sbox;
    return d[0][s[w >> 24]] ^ d[1][s[(w >> 16) & 0xFF]] ^ d[2][s[(w >> 8) & 0xFF]] ^ d[3][s[w & 0xFF]];
}

struct Block
{
    uint32_t w[4];
};

inline Block LoadBlock(const uint8_t* bytes)
{
    return {{Be32(bytes), Be32(bytes + 4), Be32(bytes + 8), Be32(bytes + 12)}};
}

inline void StoreBlock(uint8_t* bytes, const Block& block)
{
    for (int i = 0; i < 4; ++i)
        PutBe32(bytes + 4 * i, block.w[i]);
}

inline Block Xor(const Block& a, const Block& b)
{
    return {{a.w[0] ^ b.w[0], a.w[1] ^ b.w[1], a.w[2] ^ b.w[2], a.w[3] ^ b.w[3]}};
}

Block EncryptBlock(const AesSoftKey* key, Block in)
{
    const auto& te = kTables.encrypt;
    const uint8_t* s = kTables.sbox;
    const uint32_t* rk = key->roundKeys;
    uint32_t s0 = in.w[0] ^ rk[0], s1 = in.w[1] ^ rk[1], s2 = in.w[2] ^ rk[2], s3 = in.w[3] ^ rk[3];
    for (uint32_t round = 1; round < key->rounds; ++round) {
        rk += 4;
        uint32_t t0 =
            te[0][s0 >> 24] ^ te[1][(s1 >> 16) & 0xFF] ^ te[2][(s2 >> 8) & 0xFF] ^ te[3][s3 & 0xFF] ^ rk[0];
        uint32_t t1 =
            te[0][s1 >> 24] ^ te[1][(s2 >> 16) & 0xFF] ^ te[2][(s3 >> 8) & 0xFF] ^ te[3][s0 & 0xFF] ^ rk[1];
        uint32_t t2 =
            te[0][s2 >> 24] ^ te[1][(s3 >> 16) & 0xFF] ^ te[2][(s0 >> 8) & 0xFF] ^ te[3][s1 & 0xFF] ^ rk[2];
        uint32_t t3 =
            te[0][s3 >> 24] ^ te[1][(s0 >> 16) & 0xFF] ^ te[2][(s1 >> 8) & 0xFF] ^ te[3][s2 & 0xFF] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    Block out;
    out.w[0] = Column(s[s0 >> 24], s[(s1 >> 16) & 0xFF], s[(s2 >> 8) & 0xFF], s[s3 & 0xFF]) ^ rk[0];
    out.w[1] = Column(s[s1 >> 24], s[(s2 >> 16) & 0xFF], s[(s3 >> 8) & 0xFF], s[s0 & 0xFF]) ^ rk[1];
    out.w[2] = Column(s[s2 >> 24], s[(s3 >> 16) & 0xFF], s[(s0 >> 8) & 0xFF], s[s1 & 0xFF]) ^ rk[2];
    out.w[3] = Column(s[s3 >> 24], s[(s0 >> 16) & 0xFF], s[(s1 >> 8) & 0xFF], s[s2 & 0xFF]) ^ rk[3];
    return out;
}

Block DecryptBlock(const AesSoftKey* key, Block in)
{
    const auto& td = kTables.decrypt;
    const uint8_t* s = kTables.inverseSbox;
    const uint32_t* rk = key->roundKeys + 4 * key->rounds;
    uint32_t s0 = in.w[0] ^ rk[0], s1 = in.w[1] ^ rk[1], s2 = in.w[2] ^ rk[2], s3 = in.w[3] ^ rk[3];
    for (uint32_t round = 1; round < key->rounds; ++round) {
        rk -= 4;
        uint32_t t0 =
            td[0][s0 >> 24] ^ td[1][(s3 >> 16) & 0xFF] ^ td[2][(s2 >> 8) & 0xFF] ^ td[3][s1 & 0xFF] ^ rk[0];
        uint32_t t1 =
            td[0][s1 >> 24] ^ td[1][(s0 >> 16) & 0xFF] ^ td[2][(s3 >> 8) & 0xFF] ^ td[3][s2 & 0xFF] ^ rk[1];
        uint32_t t2 =
            td[0][s2 >> 24] ^ td[1][(s1 >> 16) & 0xFF] ^ td[2][(s0 >> 8) & 0xFF] ^ td[3][s3 & 0xFF] ^ rk[2];
        uint32_t t3 =
            td[0][s3 >> 24] ^ td[1][(s2 >> 16) & 0xFF] ^ td[2][(s1 >> 8) & 0xFF] ^ td[3][s0 & 0xFF] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk -= 4;
    Block out;
    out.w[0] = Column(s[s0 >> 24], s[(s3 >> 16) & 0xFF], s[(s2 >> 8) & 0xFF], s[s1 & 0xFF]) ^ rk[0];
    out.w[1] = Column(s[s1 >> 24], s[(s0 >> 16) & 0xFF], s[(s3 >> 8) & 0xFF], s[s2 & 0xFF]) ^ rk[1];
    out.w[2] = Column(s[s2 >> 24], s[(s1 >> 16) & 0xFF], s[(s0 >> 8) & 0xFF], s[s3 & 0xFF]) ^ rk[2];
    out.w[3] = Column(s[s3 >> 24], s[(s2 >> 16) & 0xFF], s[(s1 >> 8) & 0xFF], s[s0 & 0xFF]) ^ rk[3];
    return out;
}

} // namespace

AesSoftKey* AesSoftCreateKey()
{
    return new (std::nothrow) AesSoftKey{};
}

void AesSoftFreeKey(AesSoftKey* key)
{
    if (!key)
        return;
    SecureZeroMemory(key, sizeof(*key));
    delete key;
}

int AesSoftSetKey(AesSoftKey* key, const uint8_t* keyBytes, uint32_t keyBits, uint32_t direction)
{
    if (!key || !keyBytes || (keyBits != 128 && keyBits != 192 && keyBits != 256))
        return kResultFail;
    const uint32_t nk = keyBits / 32;
    const uint32_t rounds = nk + 6;
    const uint32_t words = 4 * (rounds + 1);
    uint32_t* w = key->roundKeys;
    for (uint32_t i = 0; i < nk; ++i)
        w[i] = Be32(keyBytes + 4 * i);
    for (uint32_t i = nk; i < words; ++i) {
        uint32_t temp = w[i - 1];
        if (i % nk == 0)
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (uint32_t(kRoundConstants[i / nk - 1]) << 24);
        else if (nk > 6 && i % nk == 4)
            temp = SubWord(temp);
        w[i] = w[i - nk] ^ temp;
    }
    if (direction != 0)
        for (uint32_t i = 4; i < 4 * rounds; ++i)
            w[i] = InverseMixColumn(w[i]);
    key->direction = direction != 0 ? 1 : 0;
    key->rounds = rounds;
    return kResultOk;
}

void AesSoftEcb(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output)
{
    for (uint32_t i = 0; i < n; ++i, input += 16, output += 16) {
        Block in = LoadBlock(input);
        StoreBlock(output, key->direction ? DecryptBlock(key, in) : EncryptBlock(key, in));
    }
}

void AesSoftCbc(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* iv)
{
    Block chain = LoadBlock(iv);
    for (uint32_t i = 0; i < n; ++i, input += 16, output += 16) {
        Block in = LoadBlock(input);
        if (key->direction) {
            StoreBlock(output, Xor(DecryptBlock(key, in), chain));
            chain = in;
        } else {
            chain = EncryptBlock(key, Xor(in, chain));
            StoreBlock(output, chain);
        }
    }
    StoreBlock(iv, chain);
}

void AesSoftCtr(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* counter)
{
    Block count = LoadBlock(counter);
    for (uint32_t i = 0; i < n; ++i, input += 16, output += 16) {
        StoreBlock(output, Xor(LoadBlock(input), EncryptBlock(key, count)));
        ++count.w[3];
    }
    StoreBlock(counter, count);
}
