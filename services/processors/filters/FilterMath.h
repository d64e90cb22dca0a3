#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CNoiseTables;

// Scalar helpers shared by the texture and displacement filters. Colours
// are BGRA words: blue in bits 0-7, then green, red and alpha. Every helper
// answers a defined value for any finite input; a modulus by zero answers
// 0 instead of dividing.
class CFilterMath
{
public:
    static int Clamp(int a, int low, int high);
    static float Clamp(float a, float low, float high);
    // 0..255.
    static int ClampByte(int a);
    static float ClampByte(float a);

    // 0 below a, 1 from b on, the curve t^2 (3 - 2t) between.
    static float SmoothStep(float a, float b, float x);
    // a - trunc(a / b) * b, made non-negative by adding b.
    static float Mod(float a, float b);
    static double Mod(double a, double b);
    static int Mod(int a, int b);
    // Rises from 0 to 1 over the first half of each unit step and falls back
    // over the second.
    static float Triangle(float x);
    // (b - a) * t + a, truncated toward zero.
    static int Lerp(float t, int a, int b);
    static float LerpFloat(float t, float a, float b);
    // Lerp on each of blue, green, red and alpha.
    static uint32_t LerpColors(float t, uint32_t c1, uint32_t c2);
    // (red + green + blue) / 3, integer division.
    static int Brightness(uint32_t color);
    static int Mean(uint8_t a, uint8_t b, uint8_t c);

    static float Bias(float a, float b);
    static float Gain(float a, float b);
    static float CircleUp(float x);
    static float CircleDown(float x);
    static float Step(float a, float x);
    static float Pulse(float a, float b, float x);
    static float SmoothPulse(float a1, float a2, float b1, float b2, float x);

    static float Noise1(const CNoiseTables& tables, float x);
    static float Noise2(const CNoiseTables& tables, float x, float y);
    static float Noise3(const CNoiseTables& tables, float x, float y, float z);
    // Sums of |noise(f x, f y)| / f over f = 1, 2, 4, ... while f <= octaves.
    static float Turbulence2(const CNoiseTables& tables, float x, float y, float octaves);
    static float Turbulence3(const CNoiseTables& tables, float x, float y, float z, float octaves);
};
