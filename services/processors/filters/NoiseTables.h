#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CRandom;

// The tables of one gradient-noise generator (Perlin's classic noise): a
// permutation of 0 to 255 and random gradients in one, two and three
// dimensions, each table 514 entries long with entries 256 to 513 repeating
// 0 to 257 so that lattice lookups never wrap. The tables lie in one block
// in that order; filters embed it or allocate it per run.
//
// The generator is the caller's: the same seed gives the same tables, and
// nothing here reads the clock.
class CNoiseTables
{
public:
    static constexpr int kSize = 256;
    static constexpr int kEntries = kSize + kSize + 2;

    // Fills the tables from random; the generator carries on from where the
    // tables left it.
    void Init(CRandom& random);

    // Noise in one, two and three dimensions, 0 at every lattice point.
    // Coordinates that are not finite give 0.
    float Noise1(float x) const;
    float Noise2(float x, float y) const;
    float Noise3(float x, float y, float z) const;

    int permutation[kEntries] = {};
    float gradient3[kEntries][3] = {};
    float gradient2[kEntries][2] = {};
    float gradient1[kEntries] = {};
};
