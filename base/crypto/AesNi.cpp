// AES on the processor's AES instructions. Only the functions marked
// AES_TARGET use them, so this file builds for, and the rest of the program
// runs on, any x86-64; the selection calls in here only when CPUID reports the
// feature. Nothing beyond SSE2 and AES is needed, so the AES bit, with the
// system's support for the XMM registers, is all there is to check.
//
// An AES round instruction has a latency of several cycles but the processor
// can start one or two per cycle, so blocks that do not depend on each other
// (ECB, CBC decryption, CTR) go through the rounds eight at a time.
#include "base/core/Platform.h"

#include "base/crypto/Aes.h"

#include <cstring>
#include <malloc.h>
#include <wmmintrin.h>

#define AES_TARGET __attribute__((target("aes")))
#define AES_INLINE __attribute__((target("aes"), always_inline)) inline

struct alignas(16) AesHwKey
{
    // Up to 15 round keys; a decryption schedule has InvMixColumns applied to
    // round keys 1 to rounds - 1 and is used from the last key down.
    uint8_t roundKeys[256];
    uint32_t keyBits;
    uint32_t direction;
};

namespace {

// The argument of every block routine.
struct AesBlockRequest
{
    const uint8_t* input;
    uint8_t* output;
    const uint8_t* roundKeys;
    uint8_t* chain; // the IV for CBC, the counter block for CTR, null for ECB
    uint32_t count;
};

constexpr int kWide = 8;

uint32_t RoundsFor(uint32_t keyBits)
{
    return keyBits == 256 ? 14 : keyBits == 192 ? 12 : 10;
}

AES_INLINE __m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

AES_INLINE void Store(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Unaligned loads into locals: the compiler keeps them in registers or in an
// aligned spill area, so the caller's round keys may sit anywhere.
template <int Nr> AES_INLINE void LoadRoundKeys(const uint8_t* roundKeys, __m128i (&k)[Nr + 1])
{
#pragma GCC unroll 16
    for (int r = 0; r <= Nr; ++r)
        k[r] = Load(roundKeys + 16 * r);
}

template <int Nr, int N> AES_INLINE void Encrypt(__m128i (&b)[N], const __m128i (&k)[Nr + 1])
{
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = _mm_xor_si128(b[i], k[0]);
#pragma GCC unroll 16
    for (int r = 1; r < Nr; ++r)
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i)
            b[i] = _mm_aesenc_si128(b[i], k[r]);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = _mm_aesenclast_si128(b[i], k[Nr]);
}

template <int Nr, int N> AES_INLINE void Decrypt(__m128i (&b)[N], const __m128i (&k)[Nr + 1])
{
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = _mm_xor_si128(b[i], k[Nr]);
#pragma GCC unroll 16
    for (int r = Nr - 1; r > 0; --r)
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i)
            b[i] = _mm_aesdec_si128(b[i], k[r]);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = _mm_aesdeclast_si128(b[i], k[0]);
}

template <int Nr, int N, bool Decrypting>
AES_INLINE void EcbStep(const __m128i (&k)[Nr + 1], const uint8_t*& in, uint8_t*& out)
{
    __m128i b[N];
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = Load(in + 16 * i);
    if constexpr (Decrypting)
        Decrypt<Nr, N>(b, k);
    else
        Encrypt<Nr, N>(b, k);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        Store(out + 16 * i, b[i]);
    in += 16 * N;
    out += 16 * N;
}

template <int Nr, bool Decrypting> AES_TARGET void Ecb(const AesBlockRequest& request)
{
    __m128i k[Nr + 1];
    LoadRoundKeys<Nr>(request.roundKeys, k);
    const uint8_t* in = request.input;
    uint8_t* out = request.output;
    uint32_t n = request.count;
    for (; n >= kWide; n -= kWide)
        EcbStep<Nr, kWide, Decrypting>(k, in, out);
    for (; n > 0; --n)
        EcbStep<Nr, 1, Decrypting>(k, in, out);
}

template <int Nr> AES_TARGET void CbcEncrypt(const AesBlockRequest& request)
{
    __m128i k[Nr + 1];
    LoadRoundKeys<Nr>(request.roundKeys, k);
    const uint8_t* in = request.input;
    uint8_t* out = request.output;
    // Each block needs the one before, so there is nothing to interleave.
    __m128i chain[1] = {Load(request.chain)};
    for (uint32_t n = request.count; n > 0; --n, in += 16, out += 16) {
        chain[0] = _mm_xor_si128(chain[0], Load(in));
        Encrypt<Nr, 1>(chain, k);
        Store(out, chain[0]);
    }
    Store(request.chain, chain[0]);
}

template <int Nr, int N>
AES_INLINE void CbcDecryptStep(const __m128i (&k)[Nr + 1], __m128i& chain, const uint8_t*& in, uint8_t*& out)
{
    __m128i c[N], b[N];
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        b[i] = c[i] = Load(in + 16 * i);
    Decrypt<Nr, N>(b, k);
    // All ciphertext is loaded before the first store, so output may be input.
    Store(out, _mm_xor_si128(b[0], chain));
#pragma GCC unroll 8
    for (int i = 1; i < N; ++i)
        Store(out + 16 * i, _mm_xor_si128(b[i], c[i - 1]));
    chain = c[N - 1];
    in += 16 * N;
    out += 16 * N;
}

template <int Nr> AES_TARGET void CbcDecrypt(const AesBlockRequest& request)
{
    __m128i k[Nr + 1];
    LoadRoundKeys<Nr>(request.roundKeys, k);
    const uint8_t* in = request.input;
    uint8_t* out = request.output;
    __m128i chain = Load(request.chain);
    uint32_t n = request.count;
    for (; n >= kWide; n -= kWide)
        CbcDecryptStep<Nr, kWide>(k, chain, in, out);
    for (; n > 0; --n)
        CbcDecryptStep<Nr, 1>(k, chain, in, out);
    Store(request.chain, chain);
}

template <int Nr, int N>
AES_INLINE void CtrStep(const __m128i (&k)[Nr + 1], __m128i prefix, uint32_t& counter, const uint8_t*& in,
                        uint8_t*& out)
{
    __m128i b[N];
    // Only the last four bytes count, big-endian; built with SSE2 so that no
    // later instruction set is needed.
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) {
        int word = static_cast<int>(__builtin_bswap32(counter + static_cast<uint32_t>(i)));
        b[i] = _mm_or_si128(prefix, _mm_slli_si128(_mm_cvtsi32_si128(word), 12));
    }
    Encrypt<Nr, N>(b, k);
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i)
        Store(out + 16 * i, _mm_xor_si128(b[i], Load(in + 16 * i)));
    counter += N;
    in += 16 * N;
    out += 16 * N;
}

template <int Nr> AES_TARGET void Ctr(const AesBlockRequest& request)
{
    __m128i k[Nr + 1];
    LoadRoundKeys<Nr>(request.roundKeys, k);
    const uint8_t* in = request.input;
    uint8_t* out = request.output;
    const __m128i prefix = _mm_and_si128(Load(request.chain), _mm_set_epi32(0, -1, -1, -1));
    uint32_t counter;
    memcpy(&counter, request.chain + 12, 4);
    counter = __builtin_bswap32(counter);
    uint32_t n = request.count;
    for (; n >= kWide; n -= kWide)
        CtrStep<Nr, kWide>(k, prefix, counter, in, out);
    if (n >= 4) {
        CtrStep<Nr, 4>(k, prefix, counter, in, out);
        n -= 4;
    }
    for (; n > 0; --n)
        CtrStep<Nr, 1>(k, prefix, counter, in, out);
    counter = __builtin_bswap32(counter);
    memcpy(request.chain + 12, &counter, 4);
}

using BlockRoutine = void (*)(const AesBlockRequest&);

// Indexed by rounds / 2 - 5: 128-, 192-, 256-bit keys.
constexpr BlockRoutine kEcbEncrypt[3] = {Ecb<10, false>, Ecb<12, false>, Ecb<14, false>};
constexpr BlockRoutine kEcbDecrypt[3] = {Ecb<10, true>, Ecb<12, true>, Ecb<14, true>};
constexpr BlockRoutine kCbcEncrypt[3] = {CbcEncrypt<10>, CbcEncrypt<12>, CbcEncrypt<14>};
constexpr BlockRoutine kCbcDecrypt[3] = {CbcDecrypt<10>, CbcDecrypt<12>, CbcDecrypt<14>};
constexpr BlockRoutine kCtr[3] = {Ctr<10>, Ctr<12>, Ctr<14>};

int RoutineIndex(const AesHwKey* key)
{
    return static_cast<int>(RoundsFor(key->keyBits) / 2 - 5);
}

// SubWord of each 32-bit word of the key schedule. AESKEYGENASSIST applies
// the S-box to dword 1 (and rotates a copy); the round constant stays out of
// it so that one immediate serves every round.
AES_TARGET uint32_t SubWord(uint32_t word)
{
    __m128i v = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>(word)), 0);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_aeskeygenassist_si128(v, 0)));
}

AES_TARGET void InverseMixRoundKeys(uint8_t* roundKeys, uint32_t rounds)
{
    for (uint32_t r = 1; r < rounds; ++r)
        Store(roundKeys + 16 * r, _mm_aesimc_si128(Load(roundKeys + 16 * r)));
}

} // namespace

AesHwKey* AesHwCreateKey()
{
    void* memory = _aligned_malloc(sizeof(AesHwKey), alignof(AesHwKey));
    if (!memory)
        return nullptr;
    memset(memory, 0, sizeof(AesHwKey));
    return static_cast<AesHwKey*>(memory);
}

void AesHwFreeKey(AesHwKey* key)
{
    if (!key)
        return;
    SecureZeroMemory(key, sizeof(*key));
    _aligned_free(key);
}

int AesHwSetKey(AesHwKey* key, const uint8_t* keyBytes, uint32_t keyBits, uint32_t direction)
{
    if (!key || !keyBytes || (keyBits != 128 && keyBits != 192 && keyBits != 256))
        return kResultFail;
    const uint32_t nk = keyBits / 32;
    const uint32_t rounds = nk + 6;
    const uint32_t words = 4 * (rounds + 1);
    // Words in memory order: byte 0 of a word is its low byte, so RotWord is a
    // right rotation and the round constant goes into the low byte.
    uint32_t w[60];
    memcpy(w, keyBytes, 4 * nk);
    uint32_t roundConstant = 1;
    for (uint32_t i = nk; i < words; ++i) {
        uint32_t temp = w[i - 1];
        if (i % nk == 0) {
            temp = SubWord((temp >> 8) | (temp << 24)) ^ roundConstant;
            roundConstant = (roundConstant << 1) ^ ((roundConstant & 0x80) ? 0x11B : 0);
        } else if (nk > 6 && i % nk == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - nk] ^ temp;
    }
    memcpy(key->roundKeys, w, 4 * words);
    SecureZeroMemory(w, sizeof(w));
    if (direction != 0)
        InverseMixRoundKeys(key->roundKeys, rounds);
    key->keyBits = keyBits;
    key->direction = direction != 0 ? 1 : 0;
    return kResultOk;
}

void AesHwEcb(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output)
{
    AesBlockRequest request{input, output, key->roundKeys, nullptr, n};
    (key->direction ? kEcbDecrypt : kEcbEncrypt)[RoutineIndex(key)](request);
}

void AesHwCbc(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* iv)
{
    AesBlockRequest request{input, output, key->roundKeys, iv, n};
    (key->direction ? kCbcDecrypt : kCbcEncrypt)[RoutineIndex(key)](request);
}

void AesHwCtr(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* counter)
{
    AesBlockRequest request{input, output, key->roundKeys, counter, n};
    kCtr[RoutineIndex(key)](request);
}
