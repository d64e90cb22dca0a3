#include "base/core/Platform.h"

#include "window/colors/ColorValue.h"

#include "image/color/ColorMath.h"
#include "image/raster/BGRAImage.h"

namespace {

struct ChannelInfo
{
    const wchar_t* letter;
    int maximum;
};

constexpr ChannelInfo kChannels[] = {
    {L"R", 255}, {L"G", 255}, {L"B", 255}, {L"A", 255}, {L"H", 360}, {L"S", 100}, {L"V", 100},
};
constexpr int kChannelCount = static_cast<int>(sizeof(kChannels) / sizeof(kChannels[0]));

uint32_t PackBGRA(int red, int green, int blue, int alpha)
{
    return (static_cast<uint32_t>(alpha & 0xFF) << 24) | (static_cast<uint32_t>(red & 0xFF) << 16) |
           (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

} // namespace

uint32_t CColorValue::ToBGRA() const
{
    int red = m_component1, green = m_component2, blue = m_component3;
    if (m_mode == kModeHSV)
        HSVToRGB(m_component1, m_component2, m_component3, &red, &green, &blue);
    return PackBGRA(red, green, blue, m_alpha);
}

void CColorValue::SetFromBGRA(uint32_t color)
{
    const int red = static_cast<int>((color >> 16) & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>(color & 0xFF);
    if (m_mode == kModeHSV) {
        RGBToHSV(red, green, blue, &m_component1, &m_component2, &m_component3);
    } else {
        m_component1 = red;
        m_component2 = green;
        m_component3 = blue;
    }
    m_alpha = static_cast<int>(color >> 24);
}

int CColorValue::GetComponent(int channel) const
{
    if (channel == CColorChannel::kAlpha)
        return m_alpha;
    int components[3] = {m_component1, m_component2, m_component3};
    if (channel >= CColorChannel::kRed && channel <= CColorChannel::kBlue) {
        if (m_mode == kModeHSV)
            HSVToRGB(m_component1, m_component2, m_component3, &components[0], &components[1],
                     &components[2]);
        return components[channel];
    }
    if (channel >= CColorChannel::kHue && channel <= CColorChannel::kValue) {
        if (m_mode != kModeHSV)
            RGBToHSV(m_component1, m_component2, m_component3, &components[0], &components[1],
                     &components[2]);
        return components[channel - CColorChannel::kHue];
    }
    return 0;
}

void CColorValue::SetComponent(int channel, int number)
{
    if (channel == CColorChannel::kAlpha) {
        m_alpha = number;
        return;
    }
    int32_t* own[3] = {&m_component1, &m_component2, &m_component3};
    const bool rgbChannel = channel >= CColorChannel::kRed && channel <= CColorChannel::kBlue;
    const bool hsvChannel = channel >= CColorChannel::kHue && channel <= CColorChannel::kValue;
    if (!rgbChannel && !hsvChannel)
        return;
    const int index = rgbChannel ? channel : channel - CColorChannel::kHue;
    if (rgbChannel == (m_mode != kModeHSV)) {
        *own[index] = number;
        return;
    }
    int other[3];
    if (rgbChannel) {
        HSVToRGB(m_component1, m_component2, m_component3, &other[0], &other[1], &other[2]);
        other[index] = number;
        RGBToHSV(other[0], other[1], other[2], &m_component1, &m_component2, &m_component3);
    } else {
        RGBToHSV(m_component1, m_component2, m_component3, &other[0], &other[1], &other[2]);
        other[index] = number;
        HSVToRGB(other[0], other[1], other[2], &m_component1, &m_component2, &m_component3);
    }
}

void CColorValue::ToRGB(CColorValue& target) const
{
    if (m_mode == kModeRGB) {
        target = *this;
        return;
    }
    target.m_mode = kModeRGB;
    target.SetFromBGRA(ToBGRA());
}

void CColorValue::ToHSV(CColorValue& target) const
{
    if (m_mode == kModeHSV) {
        target = *this;
        return;
    }
    target.m_mode = kModeHSV;
    target.SetFromBGRA(ToBGRA());
}

void CColorValue::SetModeRGB()
{
    if (m_mode == kModeRGB)
        return;
    const uint32_t color = ToBGRA();
    m_mode = kModeRGB;
    SetFromBGRA(color);
}

void CColorValue::SetModeHSV()
{
    if (m_mode == kModeHSV)
        return;
    const uint32_t color = ToBGRA();
    m_mode = kModeHSV;
    SetFromBGRA(color);
}

CColorChannel::CColorChannel(int channel, const CColorValue& value)
    : m_channel(channel), m_value(value), m_position(value.GetComponent(channel))
{}

int CColorChannel::GetMax() const
{
    return m_channel >= 0 && m_channel < kChannelCount ? kChannels[m_channel].maximum : 255;
}

const wchar_t* CColorChannel::GetLetter() const
{
    return m_channel >= 0 && m_channel < kChannelCount ? kChannels[m_channel].letter : L" ";
}

void CColorChannel::SetValue(const CColorValue& value)
{
    m_value = value;
    m_position = value.GetComponent(m_channel);
}

void CColorChannel::SetPosition(int number)
{
    const int maximum = GetMax();
    m_position = number < 0 ? 0 : (number > maximum ? maximum : number);
    m_value.SetComponent(m_channel, m_position);
}

void CColorChannel::FillGradient(CBGRAImage& image) const
{
    if (!image.IsValid() || image.GetBitCount() != 32)
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Every row of a column has the same colour except for the alpha
    // channel's checkerboard, so each column is computed once.
    if (m_channel >= kRed && m_channel <= kAlpha) {
        CColorValue rgb;
        m_value.ToRGB(rgb);
        const int red = rgb.GetComponent(kRed);
        const int green = rgb.GetComponent(kGreen);
        const int blue = rgb.GetComponent(kBlue);
        for (int x = 0; x < width; ++x) {
            const int t = static_cast<int>(static_cast<int64_t>(x) * 255 / width);
            if (m_channel == kAlpha) {
                const int a = t + (t >> 7);
                // The two shades of the checkerboard with the colour over them.
                const uint32_t overWhite =
                    PackBGRA((255 * (256 - a) + a * red) >> 8, (255 * (256 - a) + a * green) >> 8,
                             (255 * (256 - a) + a * blue) >> 8, 255);
                const uint32_t overGrey =
                    PackBGRA((239 * (256 - a) + a * red) >> 8, (239 * (256 - a) + a * green) >> 8,
                             (239 * (256 - a) + a * blue) >> 8, 255);
                for (int row = 0; row < height; ++row)
                    image.SetPixel(x, row, ((x ^ row) & 4) ? overWhite : overGrey);
                continue;
            }
            uint32_t color = 0;
            if (m_channel == kRed)
                color = PackBGRA(t, green, blue, 255);
            else if (m_channel == kGreen)
                color = PackBGRA(red, t, blue, 255);
            else
                color = PackBGRA(red, green, t, 255);
            for (int row = 0; row < height; ++row)
                image.SetPixel(x, row, color);
        }
        return;
    }
    CColorValue hsv;
    m_value.ToHSV(hsv);
    for (int x = 0; x < width; ++x) {
        int hue = hsv.GetComponent(kHue);
        int saturation = hsv.GetComponent(kSaturation);
        int value = hsv.GetComponent(kValue);
        if (m_channel == kHue)
            hue = static_cast<int>(static_cast<int64_t>(x) * 360 / width);
        else if (m_channel == kSaturation)
            saturation = static_cast<int>(static_cast<int64_t>(x) * 100 / width);
        else if (m_channel == kValue)
            value = static_cast<int>(static_cast<int64_t>(x) * 100 / width);
        int red = 0, green = 0, blue = 0;
        HSVToRGB(hue, saturation, value, &red, &green, &blue);
        const uint32_t color = PackBGRA(red, green, blue, 255);
        for (int row = 0; row < height; ++row)
            image.SetPixel(x, row, color);
    }
}
