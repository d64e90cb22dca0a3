// Eight pixels at a time over 32-bit targets, each byte in its own 16-bit
// plane; four at a time into 24-bit targets, two pixels to a register. Every
// product of the formulas fits the lane it is computed in, and the divisions
// are done so that they cannot round differently from the integer ones: the
// divisions by 255 by shifts that are exact over the range they get, the
// division by b through a single-precision reciprocal whose error (checked
// for every b and every numerator up to 255 * 511) stays below the margin
// added.
#include "base/core/Platform.h"

#include "image/raster/BlendRows.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

inline uint32_t Div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Three-byte products need the exact rounding (the form above drifts there).
inline uint32_t Div255Wide(uint32_t x)
{
    return (x + 127) / 255;
}

inline uint32_t SourceAlpha(const uint8_t* source, int sourceBytes)
{
    return sourceBytes == 4 ? source[3] : 255;
}

void OverPixel(uint8_t* target, const uint8_t* source, int sourceBytes, uint32_t opacity)
{
    const uint32_t w = Div255(SourceAlpha(source, sourceBytes) * opacity);
    const uint32_t ad = target[3];
    const uint32_t b = w + ad - Div255(ad * w);
    if (b == 0) {
        std::memset(target, 0, 4);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = (Div255Wide(target[k] * ad * (255 - w)) + w * source[k]) / b;
        target[k] = static_cast<uint8_t>(std::min<uint32_t>(c, 255));
    }
    target[3] = static_cast<uint8_t>(b);
}

void OntoPixel(uint8_t* target, const uint8_t* source, int sourceBytes, uint32_t opacity)
{
    const uint32_t w = sourceBytes == 4 ? Div255(source[3] * opacity) : opacity;
    if (w == 0)
        return;
    if (w == 255) {
        std::memcpy(target, source, 3);
        return;
    }
    for (int k = 0; k < 3; ++k)
        target[k] = static_cast<uint8_t>((source[k] * w + target[k] * (255 - w)) >> 8);
}

// Twelve bytes, never more: the last pixel of an image may end its block.
inline __m128i Load12(const uint8_t* p)
{
    uint32_t tail;
    std::memcpy(&tail, p + 8, 4);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                              _mm_cvtsi32_si128(static_cast<int>(tail)));
}

inline void Store12(uint8_t* p, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    const uint32_t tail = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
    std::memcpy(p + 8, &tail, 4);
}

// Four packed three-byte pixels into the low three bytes of four lanes.
inline __m128i Widen(__m128i v)
{
    const __m128i m0 = _mm_setr_epi32(0x00FFFFFF, 0, 0, 0);
    const __m128i m1 = _mm_setr_epi32(0, 0x00FFFFFF, 0, 0);
    const __m128i m2 = _mm_setr_epi32(0, 0, 0x00FFFFFF, 0);
    const __m128i m3 = _mm_setr_epi32(0, 0, 0, 0x00FFFFFF);
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(v, m0), _mm_and_si128(_mm_slli_si128(v, 1), m1)),
        _mm_or_si128(_mm_and_si128(_mm_slli_si128(v, 2), m2), _mm_and_si128(_mm_slli_si128(v, 3), m3)));
}

// The reverse of Widen; the lanes' top bytes are dropped.
inline __m128i Narrow(__m128i v)
{
    const __m128i m0 = _mm_setr_epi32(0x00FFFFFF, 0, 0, 0);
    const __m128i m1 = _mm_setr_epi32(0, 0x00FFFFFF, 0, 0);
    const __m128i m2 = _mm_setr_epi32(0, 0, 0x00FFFFFF, 0);
    const __m128i m3 = _mm_setr_epi32(0, 0, 0, 0x00FFFFFF);
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(v, m0), _mm_srli_si128(_mm_and_si128(v, m1), 1)),
        _mm_or_si128(_mm_srli_si128(_mm_and_si128(v, m2), 2), _mm_srli_si128(_mm_and_si128(v, m3), 3)));
}

// Div255 for lanes below 65536.
inline __m128i Div255Lanes(__m128i x)
{
    const __m128i t = _mm_add_epi32(x, _mm_set1_epi32(128));
    return _mm_srli_epi32(_mm_add_epi32(t, _mm_srli_epi32(t, 8)), 8);
}

// The same on 16-bit lanes; no sum passes 65535.
inline __m128i Div255Words(__m128i x)
{
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// floor(y / 255) for y below 65281: (y + 1 + y / 256) / 256.
inline __m128i Quotient255Words(__m128i y)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_set1_epi16(1)), _mm_srli_epi16(y, 8)), 8);
}

// floor(y / 255) for y up to 255 * 255 in two instructions: y * 0x8081 / 2^23
// is exactly that over the range (checked for every y).
inline __m128i Quotient255Small(__m128i y)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(y, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Whether all eight pixels of two registers have alpha 255.
inline bool AllOpaque(__m128i first, __m128i second)
{
    const __m128i both = _mm_or_si128(_mm_and_si128(first, second), _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(both, _mm_set1_epi32(-1))) == 0xFFFF;
}

// Four source pixels with alpha at full opacity over four opaque target
// pixels. The weight is the source alpha itself, b is 255, and each colour
// is floor((d * (255 - a) + s * a) / 255): two pixels to a register, their
// bytes as 16-bit lanes, each pixel's alpha spread over its lanes; the alpha
// lanes end as 255.
inline __m128i OverOpaqueTarget(__m128i d, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i sl = _mm_unpacklo_epi8(s, zero);
    const __m128i sh = _mm_unpackhi_epi8(s, zero);
    const __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
    const __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
    const __m128i low = Quotient255Small(_mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, al)), _mm_mullo_epi16(sl, al)));
    const __m128i high = Quotient255Small(_mm_add_epi16(
        _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ah)), _mm_mullo_epi16(sh, ah)));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// One byte of eight pixels held in two registers, as 16-bit lanes.
template <int kShift> inline __m128i Plane(__m128i first, __m128i second)
{
    const __m128i byte = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(first, kShift), byte),
                           _mm_and_si128(_mm_srli_epi32(second, kShift), byte));
}

// Four source pixels as 32-bit lanes (a 24-bit source gets alpha 255).
inline __m128i LoadSource(const uint8_t* source, int sourceBytes)
{
    if (sourceBytes == 4)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    return _mm_or_si128(Widen(Load12(source)), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// One colour of eight pixels over a 32-bit target. The three-byte product
// d * ad * (255 - w) is split with t = ad * (255 - w) = 255 * qt + rt into
// d * qt + round(d * rt / 255), every term of which fits 16 bits, and so does
// the numerator (at most 255 * 255).
template <int kShift>
inline __m128i OverPlane(__m128i s0, __m128i s1, __m128i d0, __m128i d1, __m128i w, __m128i qt, __m128i rt,
                         __m128 inverseLow, __m128 inverseHigh)
{
    const __m128i dc = Plane<kShift>(d0, d1);
    const __m128i sc = Plane<kShift>(s0, s1);
    const __m128i kept =
        _mm_add_epi16(_mm_mullo_epi16(dc, qt),
                      Quotient255Words(_mm_add_epi16(_mm_mullo_epi16(dc, rt), _mm_set1_epi16(127))));
    const __m128i n = _mm_add_epi16(kept, _mm_mullo_epi16(w, sc));
    // 1/2048 lifts exact quotients that the reciprocal left just below an
    // integer, and is less than any fractional part (1/b) minus the error.
    const __m128i zero = _mm_setzero_si128();
    const __m128 margin = _mm_set1_ps(1.0f / 2048);
    const __m128i low = _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(n, zero)), inverseLow), margin));
    const __m128i high = _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(n, zero)), inverseHigh), margin));
    return _mm_min_epi16(_mm_packs_epi32(low, high), _mm_set1_epi16(255));
}

// The loop invariants of one row over a 32-bit target.
struct OverRow
{
    __m128i op;
    // At full opacity a 32-bit source's weight is its alpha (Div255(a * 255)
    // is a), which the opaque-target step below uses directly.
    bool alphaIsWeight;
};

inline OverRow MakeOverRow(int sourceBytes, uint32_t opacity)
{
    return {_mm_set1_epi16(static_cast<short>(opacity)), sourceBytes == 4 && opacity == 255};
}

// Eight pixels over a 32-bit target. Always inlined, also into the AVX2 loop,
// which hands it the steps it has no wide form for.
__attribute__((always_inline)) inline void OverEight(uint8_t* target, const uint8_t* source, int sourceBytes,
                                                     const OverRow& row)
{
    const __m128i op = row.op;
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool alphaIsWeight = row.alphaIsWeight;
    const __m128i s0 = LoadSource(source, sourceBytes);
    const __m128i s1 = LoadSource(source + 4 * sourceBytes, sourceBytes);
    __m128i* out = reinterpret_cast<__m128i*>(target);
    if (alphaIsWeight) {
        const __m128i d0 = _mm_loadu_si128(out);
        const __m128i d1 = _mm_loadu_si128(out + 1);
        if (AllOpaque(d0, d1)) {
            _mm_storeu_si128(out, OverOpaqueTarget(d0, s0));
            _mm_storeu_si128(out + 1, OverOpaqueTarget(d1, s1));
            return;
        }
    }
    const __m128i w = Div255Words(_mm_mullo_epi16(Plane<24>(s0, s1), op));
    // Opaque cover: the source colour with alpha 255.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(w, full)) == 0xFFFF) {
        _mm_storeu_si128(out, _mm_or_si128(s0, opaque));
        _mm_storeu_si128(out + 1, _mm_or_si128(s1, opaque));
        return;
    }
    const __m128i d0 = _mm_loadu_si128(out);
    const __m128i d1 = _mm_loadu_si128(out + 1);
    const __m128i ad = Plane<24>(d0, d1);
    // Nothing over pixels that have alpha: they stay exactly as they are.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(w, zero), _mm_cmpeq_epi16(ad, zero))) == 0)
        return;
    // Over an opaque target the formula loses its division by b: b is
    // 255 and d * 255 * (255 - w) / 255 is exactly d * (255 - w), so each
    // colour is floor((d * (255 - w) + s * w) / 255), at most 255 * 255.
    // Two pixels to a register, their four bytes as 16-bit lanes, each
    // pixel's w spread over its lanes; the alpha lanes end as 255.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(ad, full)) == 0xFFFF) {
        const __m128i wLow = _mm_unpacklo_epi16(w, w);
        const __m128i wHigh = _mm_unpackhi_epi16(w, w);
        const auto mix = [&](__m128i d, __m128i s, __m128i spread) {
            const __m128i dw = _mm_unpacklo_epi8(d, zero);
            const __m128i sw = _mm_unpacklo_epi8(s, zero);
            const __m128i dh = _mm_unpackhi_epi8(d, zero);
            const __m128i sh = _mm_unpackhi_epi8(s, zero);
            const __m128i w0 = _mm_unpacklo_epi32(spread, spread);
            const __m128i w1 = _mm_unpackhi_epi32(spread, spread);
            const __m128i low = Quotient255Words(
                _mm_add_epi16(_mm_mullo_epi16(dw, _mm_sub_epi16(full, w0)), _mm_mullo_epi16(sw, w0)));
            const __m128i high = Quotient255Words(
                _mm_add_epi16(_mm_mullo_epi16(dh, _mm_sub_epi16(full, w1)), _mm_mullo_epi16(sh, w1)));
            return _mm_or_si128(_mm_packus_epi16(low, high), opaque);
        };
        _mm_storeu_si128(out, mix(d0, s0, wLow));
        _mm_storeu_si128(out + 1, mix(d1, s1, wHigh));
        return;
    }
    const __m128i t = _mm_mullo_epi16(ad, _mm_sub_epi16(full, w));
    const __m128i qt = Quotient255Words(t);
    const __m128i rt = _mm_sub_epi16(t, _mm_mullo_epi16(qt, full));
    const __m128i b = _mm_sub_epi16(_mm_add_epi16(w, ad), Div255Words(_mm_mullo_epi16(ad, w)));
    // b = 0 makes the reciprocal infinite; those pixels are cleared below.
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 inverseLow = _mm_div_ps(one, _mm_cvtepi32_ps(_mm_unpacklo_epi16(b, zero)));
    const __m128 inverseHigh = _mm_div_ps(one, _mm_cvtepi32_ps(_mm_unpackhi_epi16(b, zero)));
    const __m128i blue = OverPlane<0>(s0, s1, d0, d1, w, qt, rt, inverseLow, inverseHigh);
    const __m128i green = OverPlane<8>(s0, s1, d0, d1, w, qt, rt, inverseLow, inverseHigh);
    const __m128i red = OverPlane<16>(s0, s1, d0, d1, w, qt, rt, inverseLow, inverseHigh);
    // Planes back to pixels: B..R.. and G..A.. bytes, interleaved twice.
    const __m128i blueRed = _mm_packus_epi16(blue, red);
    const __m128i greenAlpha = _mm_packus_epi16(green, b);
    const __m128i blueGreen = _mm_unpacklo_epi8(blueRed, greenAlpha);
    const __m128i redAlpha = _mm_unpackhi_epi8(blueRed, greenAlpha);
    const __m128i clear = _mm_cmpeq_epi16(b, zero);
    _mm_storeu_si128(
        out, _mm_andnot_si128(_mm_unpacklo_epi16(clear, clear), _mm_unpacklo_epi16(blueGreen, redAlpha)));
    _mm_storeu_si128(
        out + 1, _mm_andnot_si128(_mm_unpackhi_epi16(clear, clear), _mm_unpackhi_epi16(blueGreen, redAlpha)));
}

void OverRowSse2(uint8_t* target, const uint8_t* source, int sourceBytes, int count, uint32_t opacity)
{
    const OverRow row = MakeOverRow(sourceBytes, opacity);
    int x = 0;
    for (; x + 8 <= count; x += 8, source += 8 * sourceBytes, target += 32)
        OverEight(target, source, sourceBytes, row);
    for (; x < count; ++x, source += sourceBytes, target += 4)
        OverPixel(target, source, sourceBytes, opacity);
}

// The AVX2 loop below widens only the step that dominates real blending:
// a 32-bit source at full opacity over opaque target pixels, the same
// floor((d * (255 - a) + s * a) / 255) as OverOpaqueTarget on eight pixels.
// Everything else goes through OverEight, compiled here with the VEX
// encoding, so the registers' upper halves never meet legacy SSE code.
__attribute__((target("avx2"))) inline __m256i OverOpaqueTargetWide(__m256i d, __m256i s)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    // Each pixel's alpha byte copied into the four 16-bit lanes of its bytes,
    // for the pixels that unpacklo and unpackhi take from each 128-bit half.
    const __m256i spreadLow = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1,
                                               3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i spreadHigh =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1, 11,
                         -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i divisor = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i al = _mm256_shuffle_epi8(s, spreadLow);
    const __m256i ah = _mm256_shuffle_epi8(s, spreadHigh);
    const __m256i low =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, al)),
                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), al));
    const __m256i high =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ah)),
                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), ah));
    // unpack and pack both work within each 128-bit half, so the pixels come
    // back in their order.
    const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(low, divisor), 7),
                                               _mm256_srli_epi16(_mm256_mulhi_epu16(high, divisor), 7));
    return _mm256_or_si256(packed, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

__attribute__((target("avx2"))) void OverRowAvx2(uint8_t* target, const uint8_t* source, int sourceBytes,
                                                 int count, uint32_t opacity)
{
    const OverRow row = MakeOverRow(sourceBytes, opacity);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= count; x += 8, source += 8 * sourceBytes, target += 32) {
        if (row.alphaIsWeight) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
            __m256i* out = reinterpret_cast<__m256i*>(target);
            // Alpha 255 everywhere covers whatever is below.
            if (_mm256_testc_si256(s, alpha)) {
                _mm256_storeu_si256(out, s);
                continue;
            }
            const __m256i d = _mm256_loadu_si256(out);
            if (_mm256_testc_si256(d, alpha)) {
                // Alpha 0 everywhere leaves opaque pixels as they are.
                if (!_mm256_testz_si256(s, alpha))
                    _mm256_storeu_si256(out, OverOpaqueTargetWide(d, s));
                continue;
            }
        }
        OverEight(target, source, sourceBytes, row);
    }
    for (; x < count; ++x, source += sourceBytes, target += 4)
        OverPixel(target, source, sourceBytes, opacity);
}

// CPUID leaf 1, ECX: bit 27 the system has turned XSAVE on (so XGETBV works),
// bit 28 the processor has AVX.
constexpr uint32_t kOsXsaveBit = 1u << 27;
constexpr uint32_t kAvxBit = 1u << 28;
// CPUID leaf 7, EBX bit 5: AVX2.
constexpr uint32_t kAvx2Bit = 1u << 5;
// XCR0 bits 1 and 2: the system saves the XMM registers and the upper
// halves of the YMM registers across thread switches.
constexpr uint64_t kXcr0VectorState = 6;

bool QueryAvx2()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    const uint32_t highestLeaf = eax;
    if (highestLeaf < 7)
        return false;
    __cpuid(1, eax, ebx, ecx, edx);
    const uint32_t leaf1Ecx = ecx;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    const uint32_t leaf7Ebx = ebx;
    uint64_t xcr0 = 0;
    // XGETBV faults unless the system has turned XSAVE on.
    if (leaf1Ecx & kOsXsaveBit) {
        uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        xcr0 = uint64_t(high) << 32 | low;
    }
    return IsAvx2Processor(highestLeaf, leaf1Ecx, leaf7Ebx, xcr0);
}

bool HasAvx2()
{
    static const bool answer = QueryAvx2();
    return answer;
}

// -1 until the first row picks, then the BlendRowPath in use. Atomic so that
// rows blended on several threads before any choice cannot tear it; they
// would all choose the same.
std::atomic<int> g_path{-1};

} // namespace

bool IsAvx2Processor(uint32_t highestLeaf, uint32_t leaf1Ecx, uint32_t leaf7Ebx, uint64_t xcr0)
{
    if (highestLeaf < 7 || (leaf7Ebx & kAvx2Bit) == 0 || (leaf1Ecx & kAvxBit) == 0)
        return false;
    // Unlike the XMM registers, which every 64-bit Windows saves, the YMM
    // upper halves are saved only by a system that has turned XSAVE on and
    // says so in XCR0; elsewhere another thread would clobber them.
    return (leaf1Ecx & kOsXsaveBit) != 0 && (xcr0 & kXcr0VectorState) == kXcr0VectorState;
}

BlendRowPath GetBlendRowPath()
{
    int path = g_path.load(std::memory_order_acquire);
    if (path < 0) {
        int expected = -1;
        g_path.compare_exchange_strong(expected,
                                       static_cast<int>(HasAvx2() ? BlendRowPath::Avx2 : BlendRowPath::Sse2),
                                       std::memory_order_acq_rel);
        path = g_path.load(std::memory_order_acquire);
    }
    return static_cast<BlendRowPath>(path);
}

bool ForceBlendRowPath(BlendRowPath path)
{
    if (path == BlendRowPath::Avx2 && !HasAvx2())
        return false;
    g_path.store(static_cast<int>(path), std::memory_order_release);
    return true;
}

void BlendRowOver32(uint8_t* target, const uint8_t* source, int sourceBytes, int count, uint32_t opacity)
{
    if (GetBlendRowPath() == BlendRowPath::Avx2)
        OverRowAvx2(target, source, sourceBytes, count, opacity);
    else
        OverRowSse2(target, source, sourceBytes, count, opacity);
}

void BlendRowOnto24(uint8_t* target, const uint8_t* source, int sourceBytes, int count, uint32_t opacity)
{
    if (sourceBytes == 3 && opacity == 0)
        return;
    if (sourceBytes == 3 && opacity == 255) {
        std::memmove(target, source, static_cast<size_t>(count) * 3);
        return;
    }
    const __m128i op = _mm_set1_epi32(static_cast<int>(opacity));
    const __m128i full = _mm_set1_epi32(255);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= count; x += 4, source += 4 * sourceBytes, target += 12) {
        __m128i s;
        __m128i w;
        if (sourceBytes == 4) {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
            w = Div255Lanes(_mm_mullo_epi16(_mm_srli_epi32(s, 24), op));
        } else {
            s = Widen(Load12(source));
            w = op;
        }
        const __m128i none = _mm_cmpeq_epi32(w, zero);
        const __m128i opaque = _mm_cmpeq_epi32(w, full);
        if (_mm_movemask_epi8(none) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            Store12(target, Narrow(s));
            continue;
        }
        const __m128i d = Widen(Load12(target));
        // Each pixel's weight in all four 16-bit lanes of its colour bytes.
        const __m128i w16 = _mm_or_si128(w, _mm_slli_epi32(w, 16));
        const __m128i nw = _mm_sub_epi16(_mm_set1_epi16(255), w16);
        const __m128i wLow = _mm_unpacklo_epi32(w16, w16);
        const __m128i wHigh = _mm_unpackhi_epi32(w16, w16);
        const __m128i nwLow = _mm_unpacklo_epi32(nw, nw);
        const __m128i nwHigh = _mm_unpackhi_epi32(nw, nw);
        // s * w + d * (255 - w) is at most 255 * 255: no 16-bit lane overflows.
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), wLow),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), nwLow)),
                                           8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), wHigh),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), nwHigh)),
                           8);
        __m128i out = _mm_packus_epi16(low, high);
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        Store12(target, Narrow(out));
    }
    for (; x < count; ++x, source += sourceBytes, target += 3)
        OntoPixel(target, source, sourceBytes, opacity);
}
