#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CBGRAImage;

// One colour as the colour sliders edit it: red, green, blue (mode 0) or hue
// in degrees, saturation and value in percent (mode 1), always with an
// alpha. Colours enter and leave as BGRA colours (0xAARRGGBB). Every
// conversion goes through the image library's HSV maths, which truncates, so
// a round trip through the other model can come out a little darker; the
// sliders keep the numbers as typed for that reason.
class CColorValue
{
public:
    enum : int
    {
        kModeRGB = 0,
        kModeHSV = 1,
    };

    CColorValue() = default;

    int GetMode() const { return m_mode; }
    uint32_t ToBGRA() const;
    // Keeps the mode.
    void SetFromBGRA(uint32_t color);
    // Channels 0-2 red, green, blue; 3 alpha; 4-6 hue, saturation, value,
    // converted from the other model when the mode differs; others 0.
    int GetComponent(int channel) const;
    // Stored without clamping (callers clamp through CColorChannel). A
    // channel of the other model is converted there, replaced and converted
    // back; channels above 6 are ignored.
    void SetComponent(int channel, int number);
    void ToRGB(CColorValue& target) const;
    void ToHSV(CColorValue& target) const;
    void SetModeRGB();
    void SetModeHSV();

    bool operator==(const CColorValue& other) const = default;

private:
    int32_t m_mode = kModeRGB;
    int32_t m_component1 = 0;
    int32_t m_component2 = 0;
    int32_t m_component3 = 0;
    int32_t m_alpha = 0;
};

// One editable component of a CColorValue: which channel, the value it
// belongs to and its current number (the position).
class CColorChannel
{
public:
    enum : int
    {
        kRed = 0,
        kGreen = 1,
        kBlue = 2,
        kAlpha = 3,
        kHue = 4,
        kSaturation = 5,
        kValue = 6,
    };

    explicit CColorChannel(int channel = kRed) : m_channel(channel) {}
    CColorChannel(int channel, const CColorValue& value);

    int GetChannel() const { return m_channel; }
    int GetMin() const { return 0; }
    int GetMax() const;
    // A blank for a channel outside the table.
    const wchar_t* GetLetter() const;
    CColorValue& GetValue() { return m_value; }
    const CColorValue& GetValue() const { return m_value; }
    void SetValue(const CColorValue& value);
    int GetPosition() const { return m_position; }
    // Clamped to GetMin..GetMax and written into the value.
    void SetPosition(int number);
    // The channel's gradient over the whole 32-bit image: the channel's
    // number rising from the left, the other components as they are; alpha
    // over a checkerboard of 4-pixel squares.
    void FillGradient(CBGRAImage& image) const;

private:
    int32_t m_channel;
    CColorValue m_value;
    int32_t m_position = 0;
};
