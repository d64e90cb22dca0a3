#include "base/core/Platform.h"

#include "services/processors/ProcessorText.h"

#include "base/system/FallbackText.h"

#include <atomic>

namespace {

// The English texts, in string-number order.
constexpr CTextEntry kEnglishTexts[] = {
    {1649, L"Add Text"},
    {1650, L"Add text to the image."},
    {1651, L"Contrast"},
    {1652, L"Adjust the image contrast."},
    {1653, L"Gamma"},
    {1654, L"Adjust gamma parameter of the image."},
    {1657, L"Hue Saturation Lightness"},
    {1658, L"Adjust the hue, saturation and lightness of the image."},
    {1659, L"Rotate"},
    {1660, L"Rotate the image of any angle."},
    {1661, L"Threshold"},
    {1662, L"Threshold the image."},
    {1663, L"Noise"},
    {1664, L"Add noise to the image."},
    {1665, L"Blur"},
    {1666, L"Make the image blurer."},
    {1667, L"Soften"},
    {1668, L"Soften the image."},
    {1669, L"Sharpen"},
    {1670, L"Sharpen the image."},
    {1673, L"Contour"},
    {1674, L"Make contour effect."},
    {1675, L"Edge"},
    {1676, L"Make edge effect."},
    {1677, L"Gray"},
    {1678, L"Make the image to gray scale."},
    {1679, L"Negative"},
    {1680, L"Make the image negative."},
    {1681, L"Add Image"},
    {1682, L"Add another image to the image."},
    {1684, L"Previewing..."},
    {1696, L"Red Green Blue"},
    {1697, L"Adjust the red, green and blue channels of the image."},
    {1704, L"Ratio"},
    {1705, L"Adjust the aspect ratio of the image."},
    {1854, L"Image Size"},
    {1855, L"Enable you to adjust image to the desired size."},
    {1928, L"Texture"},
    {1929, L"Figure"},
    {1976, L"Double click to zoom; Drag to move."},
    {1987, L"Opacity"},
    {1988, L"Adjust the opacity of the image."},
    {2008, L"Skew"},
    {2009, L"Skew image in vertical or horizontal direction."},
    {2010, L"Distort"},
    {2011, L"Colors"},
    {2012, L"Erode"},
    {2013, L"Apply erode filter to the image."},
    {2014, L"Dilate"},
    {2015, L"Apply dilate filter to the image."},
    {2016, L"Gaussian Blur"},
    {2017, L"Apply gaussian blur to the image."},
    {2019, L"Effects"},
    {2020, L"Jitter"},
    {2021, L"Jitter the image by adding a random offset to each pixel in the image."},
    {2022, L"Blur"},
    {2023, L"Median"},
    {2024, L"Adjusts the intensity of each pixel to the median of its surrounding pixels."},
    {2025, L"Adaptive Opacity"},
    {2026, L"Adjusts the opacity of each pixel according its brightness."},
    {2027, L"Background"},
    {2028, L"Invert Opacity"},
    {2029, L"Invert the opacity of each pixel."},
    {2031, L"Split Channel"},
    {2032, L"Split out a single color channel."},
    {2034, L"Background Color"},
    {2035, L"Set the background color of a transparent image."},
    {2064, L"Unsharp Mask"},
    {2065, L"Sharpen the image with Unsharp Mask filter."},
    {2066, L"Background Strip"},
    {2067, L"Strip the specified background color."},
    {2068, L"Shadow"},
    {2069, L"Add shadow of the foreground by stripping background."},
    {2073, L"Mosaic"},
    {2074, L"Create mosaic effect."},
    {2075, L"Water Ripple"},
    {2076, L"Create water ripple on the image."},
    {2077, L"Ripple"},
    {2078, L"Create horizontal or vertical ripple in the image."},
    {2079, L"Marble"},
    {2080, L"Create marble effect in the image."},
    {2081, L"Oil"},
    {2082, L"Create oil paiting effect."},
    {2083, L"Punch"},
    {2084, L"Create punch effect on the image."},
    {2085, L"Whirl"},
    {2086, L"Create whirl effect on the image."},
    {2087, L"Emboss"},
    {2088, L"Create emboss effect."},
    {2089, L"Diffuse"},
    {2090, L"Create diffuse effect."},
    {2091, L"Caustics"},
    {2092, L"Add caustics effect."},
    {2093, L"Crystallize"},
    {2094, L"Create crystallize effect."},
    {2095, L"Random"},
    {2096, L"Square"},
    {2097, L"Hexagonal"},
    {2098, L"Octagonal"},
    {2099, L"Triangular"},
    {2128, L"Perspective"},
    {2129, L"Apply perspective transformation to the image."},
    {2146, L"Border"},
    {2147, L"Expand or shrink the image borders."},
};

std::atomic<const CModule*> g_textModule{nullptr};

} // namespace

void SetProcessorTextModule(const CModule* module)
{
    g_textModule.store(module);
}

bool LoadProcessorText(UINT id, CString& text)
{
    return LoadTextWithFallback(g_textModule.load(), id, kEnglishTexts, text);
}
