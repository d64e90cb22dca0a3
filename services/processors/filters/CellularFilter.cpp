#include "base/core/Platform.h"

#include "services/processors/filters/CellularFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

CCellularFilter::CCellularFilter(CRandom& random) : m_random(random.Next() + 1)
{
    m_noise.Init(random);
    // How many points a cube of the random grid holds: a Poisson
    // distribution of mean 2.5 laid out over 8192 entries.
    float factorial = 1.0f;
    float total = 0.0f;
    for (int n = 0; n < 10; ++n) {
        if (n > 1)
            factorial *= static_cast<float>(n);
        const float probability = std::pow(2.5f, static_cast<float>(n)) * std::exp(-2.5f) / factorial;
        const int start = static_cast<int>(total * 8192.0f);
        total += probability;
        const int end = static_cast<int>(total * 8192.0f);
        for (int i = start; i < end && i < 8192; ++i)
            m_probabilities[i] = static_cast<uint8_t>(n);
    }
    // The sum stops short of 1: the last few entries take the largest count.
    for (int i = static_cast<int>(total * 8192.0f); i < 8192; ++i)
        m_probabilities[i] = 9;
}

bool CCellularFilter::FilterPixels(int width, int height, const uint32_t* in, uint32_t* out)
{
    if (width <= 0 || height <= 0 || !in || !out)
        return false;
    m_cubeSeed = m_random.Next() + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out[static_cast<size_t>(y) * width + x] = GetPixel(x, y, in, width, height);
    }
    return true;
}

float CCellularFilter::Evaluate(float x, float y)
{
    for (Point& result : m_results)
        result = Point{std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f, 0.0f};
    // Cube indices far from the origin cannot be told apart in a float;
    // such a point has no neighbours worth finding.
    if (!(std::fabs(x) < 1e9f && std::fabs(y) < 1e9f))
        return 0.0f;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);

    float d = CheckCube(fx, fy, ix, iy);
    if (d > fy)
        d = CheckCube(fx, fy + 1.0f, ix, iy - 1);
    if (d > 1.0f - fy)
        d = CheckCube(fx, fy - 1.0f, ix, iy + 1);
    if (d > fx) {
        CheckCube(fx + 1.0f, fy, ix - 1, iy);
        if (d > fy)
            d = CheckCube(fx + 1.0f, fy + 1.0f, ix - 1, iy - 1);
        if (d > 1.0f - fy)
            d = CheckCube(fx + 1.0f, fy - 1.0f, ix - 1, iy + 1);
    }
    if (d > 1.0f - fx) {
        d = CheckCube(fx - 1.0f, fy, ix + 1, iy);
        if (d > fy)
            d = CheckCube(fx - 1.0f, fy + 1.0f, ix + 1, iy - 1);
        if (d > 1.0f - fy)
            CheckCube(fx - 1.0f, fy - 1.0f, ix + 1, iy + 1);
    }

    float t = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A coefficient of 0 adds nothing, even for a point never found.
        if (coefficients[i] != 0.0f)
            t += coefficients[i] * m_results[i].distance;
    }
    if (angleCoefficient != 0.0f) {
        float a = std::atan2(y - m_results[0].y, x - m_results[0].x);
        if (a < 0.0f)
            a += 6.28318531f;
        t += a / (4.0f * 3.14159265f) * angleCoefficient;
    }
    if (gradientCoefficient != 0.0f) {
        const float sum = m_results[0].dy + m_results[0].dx;
        if (sum != 0.0f)
            t += gradientCoefficient / sum;
    }
    return t;
}

float CCellularFilter::CheckCube(float fx, float fy, int cubeX, int cubeY)
{
    CRandom random(m_cubeSeed);
    int points = 0;
    switch (gridType) {
    case kSquare:
    case kHexagonal:
        points = 1;
        break;
    case kOctagonal:
    case kTriangular:
        points = 2;
        break;
    default:
        points = m_probabilities[random.Next() & 8191];
        break;
    }
    if (points < 1)
        return m_results[2].distance;

    const float r = randomness;
    for (int i = 0; i < points; ++i) {
        float px = 0.0f;
        float py = 0.0f;
        float weight = 1.0f;
        switch (gridType) {
        case kRandom:
            px = static_cast<float>(random.NextDouble());
            py = static_cast<float>(random.NextDouble());
            break;
        case kSquare:
            px = 0.5f;
            py = 0.5f;
            if (r != 0.0f) {
                px = r * (static_cast<float>(random.NextDouble()) - 0.5f) + 0.5f;
                py = r * (static_cast<float>(random.NextDouble()) - 0.5f) + 0.5f;
            }
            break;
        case kHexagonal: {
            py = (cubeX & 1) != 0 ? 0.5f : 0.0f;
            px = 0.75f;
            if (r != 0.0f) {
                const float t = (static_cast<float>(cubeY) + py) * 271.0f;
                px = 0.75f + r * m_noise.Noise2((static_cast<float>(cubeX) + 0.75f) * 271.0f, t);
                py += r * m_noise.Noise2((static_cast<float>(cubeX) + px) * 271.0f + 89.0f, t + 137.0f);
            }
            break;
        }
        case kOctagonal: {
            const float q = i == 0 ? 0.207f : 0.707f;
            if (i != 0)
                weight = 1.6f;
            px = q;
            py = q;
            if (r != 0.0f) {
                const float t = (static_cast<float>(cubeY) + q) * 271.0f;
                px = q + r * m_noise.Noise2((static_cast<float>(cubeX) + q) * 271.0f, t);
                py = q + r * m_noise.Noise2((static_cast<float>(cubeX) + px) * 271.0f + 89.0f, t + 137.0f);
            }
            break;
        }
        case kTriangular: {
            const bool even = (cubeY & 1) == 0;
            if (i == 0) {
                px = even ? 0.25f : 0.75f;
                py = 0.35f;
            } else {
                px = even ? 0.75f : 0.25f;
                py = 0.65f;
            }
            if (r != 0.0f) {
                const float t = (static_cast<float>(cubeY) + py) * 271.0f;
                px += r * m_noise.Noise2((static_cast<float>(cubeX) + px) * 271.0f, t);
                py += r * m_noise.Noise2((static_cast<float>(cubeX) + px) * 271.0f + 89.0f, t + 137.0f);
            }
            break;
        }
        default:
            break;
        }

        const float dx = std::fabs(fx - px) * weight;
        const float dy = std::fabs(fy - py) * weight;
        float distance;
        if (distancePower == 1.0f) {
            distance = dx + dy;
        } else if (distancePower == 2.0f || !(distancePower > 0.0f)) {
            distance = std::sqrt(dx * dx + dy * dy);
        } else {
            distance =
                std::pow(std::pow(dy, distancePower) + std::pow(dx, distancePower), 1.0f / distancePower);
        }

        const Point found{distance, static_cast<float>(cubeX) + px, static_cast<float>(cubeY) + py, dx, dy};
        if (distance < m_results[0].distance) {
            m_results[2] = m_results[1];
            m_results[1] = m_results[0];
            m_results[0] = found;
        } else if (distance < m_results[1].distance) {
            m_results[2] = m_results[1];
            m_results[1] = found;
        } else if (distance < m_results[2].distance) {
            m_results[2] = found;
        }
    }
    return m_results[2].distance;
}
