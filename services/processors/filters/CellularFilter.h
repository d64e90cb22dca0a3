#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/filters/NoiseTables.h"
#include "services/processors/filters/WholeImageFilter.h"

#include <cstdint>

// A cellular texture: feature points scattered over a grid of unit cubes,
// and for any point of the plane the three nearest of them. Subclasses turn
// that into pixels through GetPixel.
//
// Random feature points (the random grid, and the square grid with some
// randomness) come from a generator seeded afresh for every cube from one
// seed drawn at the start of each run, so every cube of a run draws the same
// points and two runs draw different ones; the seed comes from the caller's
// generator, never from the clock.
class CCellularFilter : public CWholeImageFilter
{
public:
    enum GridType
    {
        kRandom = 0,
        kSquare = 1,
        kHexagonal = 2,
        kOctagonal = 3,
        kTriangular = 4,
    };

    struct Point
    {
        float distance;
        float x;
        float y;
        float dx;
        float dy;
    };

    // The noise tables, the probability table and the generator are seeded
    // from random.
    explicit CCellularFilter(CRandom& random);

    // out[y * width + x] = GetPixel(x, y) for every pixel, rows from the top.
    bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out) override;
    virtual uint32_t GetPixel(int x, int y, const uint32_t* in, int width, int height) = 0;

    // Finds the nearest feature points to (x, y) and answers the weighted
    // sum of their distances (with the angle and gradient terms).
    float Evaluate(float x, float y);
    // Visits the cube at (cubeX, cubeY) for a point at (fx, fy) relative to
    // it; answers the third-nearest distance so far.
    float CheckCube(float fx, float fy, int cubeX, int cubeY);

    const Point& GetResult(int index) const { return m_results[index]; }
    uint8_t GetProbability(int index) const { return m_probabilities[index & 8191]; }

    // Minkowski power of the distance: 1 city block, 2 straight line; a
    // power that is not positive counts as 2.
    float distancePower = 2.0f;
    float coefficients[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    float angleCoefficient = 0.0f;
    float randomness = 0.0f;
    int gridType = kHexagonal;
    float gradientCoefficient = 0.0f;

protected:
    CNoiseTables m_noise;

private:
    CRandom m_random;
    int m_cubeSeed = 1;
    uint8_t m_probabilities[8192] = {};
    Point m_results[3] = {};
};
