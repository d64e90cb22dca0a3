#include "base/system/Random.h"

#include <cmath>
#include <ctime>

CRandom::CRandom() : m_state(MakeSeed()) {}

CRandom::CRandom(int seed) : m_state(NormalizeSeed(seed)) {}

int CRandom::NormalizeSeed(int64_t seed)
{
    // A state of 0 would stay 0 for ever (Next would answer -1 each time) and
    // a negative one would give negative draws.
    int64_t state = seed % 2147483647;
    if (state < 0)
        state += 2147483647;
    return state == 0 ? 1 : static_cast<int>(state);
}

int CRandom::MakeSeed()
{
    // clock() is 0 right after the process starts; a factor of 0 would seed
    // every early generator with the same state, so it counts as 1.
    clock_t ticks = clock();
    if (ticks <= 0)
        ticks = 1;
    const uint64_t mix =
        static_cast<uint64_t>(static_cast<int64_t>(time(nullptr))) * static_cast<uint64_t>(ticks);
    return static_cast<int>(mix % 2147483646u) + 1;
}

int CRandom::Next()
{
    m_state = static_cast<int32_t>(int64_t{m_state} * m_multiplier % m_modulus);
    return m_state - 1;
}

double CRandom::NextDouble()
{
    return Next() / 2147483645.0;
}

bool CRandom::NextBool()
{
    return NextDouble() > 0.5;
}

int CRandom::NextInt(int n)
{
    // n + 1 in floating point, so that n = INT_MAX does not overflow.
    const double range = static_cast<double>(n) + 1.0;
    const double k = std::floor(NextDouble() * range);
    if (k >= range)
        return n;
    return static_cast<int>(k);
}
