#include "base/core/Platform.h"

#include "services/processors/filters/NoiseTables.h"

#include "base/system/Random.h"

#include <cmath>
#include <utility>

namespace {

// One gradient component: ((r mod 512) - 256) / 256, in [-1, 1).
float Component(CRandom& random)
{
    return static_cast<float>(random.Next() % 512 - 256) / 256.0f;
}

// The lattice cell of one coordinate: its two corner indices, the offsets
// from them and the smoothing weight. The coordinate is shifted by 4096 so
// that small negative inputs truncate like positive ones.
struct Lattice
{
    int b0;
    int b1;
    float r0;
    float r1;
    float s;
};

Lattice Locate(float c)
{
    Lattice lattice{0, 1, 0.0f, -1.0f, 0.0f};
    const float t = c + 4096.0f;
    if (!std::isfinite(t))
        return lattice;
    const float whole = std::trunc(t);
    // Only the low eight bits of the integer part matter; fmod keeps huge
    // coordinates from overflowing the conversion.
    const int low = static_cast<int>(std::fmod(whole, 256.0f));
    lattice.b0 = low & 255;
    lattice.b1 = (lattice.b0 + 1) & 255;
    lattice.r0 = t - whole;
    lattice.r1 = lattice.r0 - 1.0f;
    lattice.s = lattice.r0 * lattice.r0 * (3.0f - 2.0f * lattice.r0);
    return lattice;
}

float Mix(float s, float u, float v)
{
    return u + s * (v - u);
}

bool AllFinite(float x, float y, float z)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

} // namespace

void CNoiseTables::Init(CRandom& random)
{
    for (int i = 0; i < kSize; ++i) {
        permutation[i] = i;
        gradient1[i] = Component(random);
        // A gradient of length 0 has no direction: it is drawn again.
        for (;;) {
            const float x = Component(random);
            const float y = Component(random);
            const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
            if (length == 0.0)
                continue;
            const float scale = static_cast<float>(length);
            gradient2[i][0] = x / scale;
            gradient2[i][1] = y / scale;
            break;
        }
        for (;;) {
            const float x = Component(random);
            const float y = Component(random);
            const float z = Component(random);
            const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                            static_cast<double>(z) * z);
            if (length == 0.0)
                continue;
            const float scale = static_cast<float>(length);
            gradient3[i][0] = x / scale;
            gradient3[i][1] = y / scale;
            gradient3[i][2] = z / scale;
            break;
        }
    }
    for (int j = kSize - 1; j >= 0; --j) {
        const int k = random.Next() % kSize;
        std::swap(permutation[j], permutation[k]);
    }
    for (int i = 0; i < kSize + 2; ++i) {
        permutation[kSize + i] = permutation[i];
        gradient1[kSize + i] = gradient1[i];
        gradient2[kSize + i][0] = gradient2[i][0];
        gradient2[kSize + i][1] = gradient2[i][1];
        gradient3[kSize + i][0] = gradient3[i][0];
        gradient3[kSize + i][1] = gradient3[i][1];
        gradient3[kSize + i][2] = gradient3[i][2];
    }
}

float CNoiseTables::Noise1(float x) const
{
    if (!std::isfinite(x))
        return 0.0f;
    const Lattice lx = Locate(x);
    const float u = lx.r0 * gradient1[permutation[lx.b0]];
    const float v = lx.r1 * gradient1[permutation[lx.b1]];
    return 2.3f * Mix(lx.s, u, v);
}

float CNoiseTables::Noise2(float x, float y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.0f;
    const Lattice lx = Locate(x);
    const Lattice ly = Locate(y);
    const int i = permutation[lx.b0];
    const int j = permutation[lx.b1];
    const int b00 = permutation[i + ly.b0];
    const int b10 = permutation[j + ly.b0];
    const int b01 = permutation[i + ly.b1];
    const int b11 = permutation[j + ly.b1];

    float u = lx.r0 * gradient2[b00][0] + ly.r0 * gradient2[b00][1];
    float v = lx.r1 * gradient2[b10][0] + ly.r0 * gradient2[b10][1];
    const float a = Mix(lx.s, u, v);
    u = lx.r0 * gradient2[b01][0] + ly.r1 * gradient2[b01][1];
    v = lx.r1 * gradient2[b11][0] + ly.r1 * gradient2[b11][1];
    const float b = Mix(lx.s, u, v);
    return 1.5f * Mix(ly.s, a, b);
}

float CNoiseTables::Noise3(float x, float y, float z) const
{
    if (!AllFinite(x, y, z))
        return 0.0f;
    const Lattice lx = Locate(x);
    const Lattice ly = Locate(y);
    const Lattice lz = Locate(z);
    const int i = permutation[lx.b0];
    const int j = permutation[lx.b1];
    const int b00 = permutation[i + ly.b0];
    const int b10 = permutation[j + ly.b0];
    const int b01 = permutation[i + ly.b1];
    const int b11 = permutation[j + ly.b1];

    const auto at = [this](int index, float rx, float ry, float rz) {
        const float* q = gradient3[index];
        return rx * q[0] + ry * q[1] + rz * q[2];
    };
    float u = at(b00 + lz.b0, lx.r0, ly.r0, lz.r0);
    float v = at(b10 + lz.b0, lx.r1, ly.r0, lz.r0);
    float a = Mix(lx.s, u, v);
    u = at(b01 + lz.b0, lx.r0, ly.r1, lz.r0);
    v = at(b11 + lz.b0, lx.r1, ly.r1, lz.r0);
    float b = Mix(lx.s, u, v);
    const float c = Mix(ly.s, a, b);

    u = at(b00 + lz.b1, lx.r0, ly.r0, lz.r1);
    v = at(b10 + lz.b1, lx.r1, ly.r0, lz.r1);
    a = Mix(lx.s, u, v);
    u = at(b01 + lz.b1, lx.r0, ly.r1, lz.r1);
    v = at(b11 + lz.b1, lx.r1, ly.r1, lz.r1);
    b = Mix(lx.s, u, v);
    const float d = Mix(ly.s, a, b);
    return 1.5f * Mix(lz.s, c, d);
}
