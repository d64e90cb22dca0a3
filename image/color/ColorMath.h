#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Conversions of single colours between the representations the program uses
// and between colour models, and the compositing of two pixels. Every
// function is pure.
//
// Representations:
// - BGRA colour: blue in bits 0-7, green 8-15, red 16-23, alpha 24-31 (the
//   pixel format of 32-bit images).
// - COLORREF: red in bits 0-7, green 8-15, blue 16-23.
// - Packed HSL: lightness in bits 0-7, saturation 8-15, hue 16-23 (a circle
//   of 0 to 255 for 0 to 360 degrees), alpha 24-31.
// - Packed XYZ, YIQ and YUV: the first component in bits 16-23, the second in
//   8-15, the third in 0-7, alpha 24-31.
// - Pixels of the compositing functions: 4 bytes in memory order blue, green,
//   red, alpha.
//
// The exact rounding of every conversion is part of its contract (colour
// pickers and filters show these values), so the arithmetic follows fixed
// precisions: the XYZ, YIQ, YUV and HSL conversions work in single precision,
// HSV and Lab in double. Out parameters may be null.

// Bytes 0 and 2 exchanged, byte 1 kept, byte 3 cleared: a COLORREF to a BGRA
// colour without alpha, and back.
uint32_t SwapRedBlue(uint32_t color);
// A COLORREF as a BGRA colour with alpha 255.
uint32_t ColorRefToOpaqueQuad(COLORREF color);
// rgb receives red, green, blue.
void ColorToBytes(uint32_t color, uint8_t* rgb);
// From red, green, blue; alpha 255.
uint32_t BytesToOpaqueColor(const uint8_t* rgb);

// source composited over destination (neither premultiplied).
void BlendOver(const uint8_t* source, const uint8_t* destination, uint8_t* result);
// The mix of p and q where weight (0..255; values outside are clamped) is the
// share of q.
void MixColors(const uint8_t* p, const uint8_t* q, int weight, uint8_t* result);
// The pixel with the key colour taken out into transparency.
void ColorToAlpha(const uint8_t* key, const uint8_t* pixel, uint8_t* result);

// C, M, Y, K of 0..255 each.
void CMYKToRGB(int c, int m, int y, int k, int* red, int* green, int* blue);

// Alpha is kept in both directions.
uint32_t HSLToRGB(uint32_t hsl);
uint32_t RGBToHSL(uint32_t color);
// One component (0..1) of HSLToRGB for a hue in degrees (any angle).
float HueToComponent(float m1, float m2, float hue);

// Hue in degrees (any angle), saturation and value in percent (clamped to
// 0..100); components 0..255.
void HSVToRGB(int hue, int saturation, int value, int* red, int* green, int* blue);
// Components 0..255; hue 0..359, saturation and value 0..100.
void RGBToHSV(int red, int green, int blue, int* hue, int* saturation, int* value);

// L of 0..255 for 0..100, a and b signed; components clamped to 0..255.
void LabToRGB(int lightness, int a, int b, int* red, int* green, int* blue);

uint32_t RGBToXYZ(uint32_t color);
uint32_t XYZToRGB(uint32_t xyz);
uint32_t RGBToYIQ(uint32_t color);
uint32_t YIQToRGB(uint32_t yiq);
uint32_t RGBToYUV(uint32_t color);
uint32_t YUVToRGB(uint32_t yuv);
