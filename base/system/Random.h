#pragma once

#include <cstdint>

// The Park-Miller minimal standard generator: state = state * 16807 mod
// (2^31 - 1). Good enough for shuffling, random transitions and positions; it
// is not a cryptographic generator.
//
// One owner at a time: a generator is never shared between threads.
class CRandom
{
public:
    // Seeded by MakeSeed.
    CRandom();
    // Seeded with the given state. The generator only works on states 1 to
    // 2^31 - 2, so other seeds are first reduced modulo 2^31 - 1 (a
    // multiple of it, 0 included, becomes 1).
    explicit CRandom(int seed);

    // 0 to 2147483645: the new state minus 1.
    int Next();
    // Next() / 2147483645.0: 0.0 to 1.0, both included.
    double NextDouble();
    // NextDouble() > 0.5.
    bool NextBool();
    // 0 to n, both included, for n >= 0.
    int NextInt(int n);

    // A state from 1 to 2147483646 made from the calendar time and the
    // processor time used so far.
    static int MakeSeed();

private:
    static int NormalizeSeed(int64_t seed);

    int32_t m_modulus = 2147483647;
    int32_t m_multiplier = 16807;
    int32_t m_state;
};
