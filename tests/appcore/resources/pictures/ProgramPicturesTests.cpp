// The program's own pictures, made from the icon theme at build time: every
// strip loads at every size with one square picture per command, no picture
// is a flat block of one colour, the clear parts are what the image lists'
// black mask colour expects, and the icons hold each size they promise.
#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The ids the program gives its icons in its own resource script, which the
// test program repeats in ProgramPictures.rc.
constexpr UINT kProgramIcon = 50;
constexpr UINT kDocumentIcon = 51;

struct Pixel
{
    BYTE blue, green, red, alpha;
};

// A bitmap as top-down 32-bit pixels, with its shape; empty when it cannot
// be read.
std::vector<Pixel> ReadPixels(HBITMAP bitmap, BITMAP& shape)
{
    shape = BITMAP{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(shape), &shape) != sizeof(shape))
        return {};
    std::vector<Pixel> pixels(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shape.bmWidth;
    info.bmiHeader.biHeight = -shape.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    CClientDC screen(nullptr);
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight), pixels.data(), &info,
                  DIB_RGB_COLORS) != shape.bmHeight)
        return {};
    return pixels;
}

// The bitmap resource as top-down 32-bit pixels; empty when it does not load.
std::vector<Pixel> LoadStrip(UINT id, BITMAP& shape)
{
    CGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return ReadPixels(bitmap.Get(), shape);
}

// Distinct colours of the pixels that show (alpha above zero) in one square
// cell of a strip.
size_t CellColours(const std::vector<Pixel>& pixels, int stripWidth, int size, int cell)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = cell * size; x < (cell + 1) * size; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * stripWidth + x];
            if (p.alpha != 0)
                colours.insert(uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue);
        }
    }
    return colours.size();
}

struct StripCase
{
    UINT id;
    int size;
    int count;
    const char* name;
};

// Each size's ten strips in the order the program indexes them, and the
// number of commands each one carries.
std::vector<StripCase> ToolStrips()
{
    const int counts[10] = {19, 11, 4, 2, 2, 2, 2, 3, 4, 5};
    const struct
    {
        int size;
        UINT ids[10];
    } sizes[] = {
        {16, {359, 390, 367, 361, 365, 363, 364, 362, 360, 366}},
        {24, {109, 391, 210, 358, 213, 333, 209, 354, 355, 356}},
        {32, {412, 421, 413, 420, 414, 416, 415, 417, 418, 419}},
        {48, {422, 431, 423, 430, 424, 426, 425, 427, 428, 429}},
    };
    std::vector<StripCase> cases;
    for (const auto& size : sizes) {
        for (int strip = 0; strip < 10; ++strip)
            cases.push_back({size.ids[strip], size.size, counts[strip], "tool strip"});
    }
    return cases;
}

const StripCase kScreenStrips[] = {
    {380, 27, 4, "navigation, normal"}, {381, 27, 4, "navigation, disabled"},
    {384, 27, 4, "navigation, hot"},    {382, 27, 4, "navigation, pressed"},
    {387, 18, 3, "help, normal"},       {389, 18, 3, "help, disabled"},
    {388, 18, 3, "help, hot"},          {386, 18, 3, "help, pressed"},
    {394, 27, 4, "carousel, normal"},   {396, 27, 4, "carousel, disabled"},
    {395, 27, 4, "carousel, hot"},      {393, 27, 4, "carousel, pressed"},
    {198, 16, 1, "Go button"},
};

// Checks the strip and answers how many of its pixels are clear.
int CheckStrip(const StripCase& c)
{
    SCOPED_TRACE(testing::Message() << c.name << " " << c.id << " at " << c.size);
    BITMAP shape{};
    const std::vector<Pixel> pixels = LoadStrip(c.id, shape);
    EXPECT_FALSE(pixels.empty());
    EXPECT_EQ(shape.bmBitsPixel, 32);
    EXPECT_EQ(shape.bmHeight, c.size);
    // The loaders count a strip's pictures as its width over its height.
    EXPECT_EQ(shape.bmHeight != 0 ? shape.bmWidth / shape.bmHeight : 0, c.count);
    if (pixels.empty() || shape.bmHeight != c.size || shape.bmWidth != c.size * c.count)
        return 0;
    EXPECT_EQ(shape.bmWidth % shape.bmHeight, 0);
    for (int cell = 0; cell < c.count; ++cell) {
        // A picture, not a flat block: a few colours is what a hand-drawn
        // outline with a gradient gives at 16 pixels.
        EXPECT_GE(CellColours(pixels, shape.bmWidth, c.size, cell), 6u) << "picture " << cell;
    }
    int clear = 0, colouredClear = 0, blackShown = 0;
    for (const Pixel& p : pixels) {
        // Without alpha drawing the image lists mask black: a clear pixel
        // must be black, and a visible one must not be.
        const bool black = (p.red | p.green | p.blue) == 0;
        clear += p.alpha == 0 ? 1 : 0;
        colouredClear += p.alpha == 0 && !black ? 1 : 0;
        blackShown += p.alpha != 0 && black ? 1 : 0;
    }
    EXPECT_EQ(colouredClear, 0) << "clear pixels that keep a colour";
    EXPECT_EQ(blackShown, 0) << "shown pixels of the mask colour";
    return clear;
}

TEST(ProgramPictures, EveryToolStripLoadsAtEverySizeWithOnePicturePerCommand)
{
    std::map<int, int> clearBySize;
    for (const StripCase& c : ToolStrips())
        clearBySize[c.size] += CheckStrip(c);
    // Some pictures fill their square, but the theme's shapes leave clear
    // ground around most: the transparency came through.
    for (const auto& [size, clear] : clearBySize)
        EXPECT_GT(clear, size * size * 10) << size;
}

TEST(ProgramPictures, TheScreenBarsStripsInEachKindAndTheGoButtonLoadWithTheirPictures)
{
    for (const StripCase& c : kScreenStrips)
        EXPECT_GT(CheckStrip(c), 0) << c.name;
}

TEST(ProgramPictures, TheScreenBarsDisabledKindIsGreyAndTheOthersAreNot)
{
    const struct
    {
        UINT id;
        bool grey;
    } cases[] = {{381, true},  {389, true},  {396, true},  {380, false},
                 {384, false}, {382, false}, {387, false}, {394, false}};
    for (const auto& c : cases) {
        BITMAP shape{};
        const std::vector<Pixel> pixels = LoadStrip(c.id, shape);
        ASSERT_FALSE(pixels.empty()) << c.id;
        int coloured = 0;
        for (const Pixel& p : pixels) {
            const int spread = std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
            coloured += p.alpha != 0 && spread > 8 ? 1 : 0;
        }
        if (c.grey) {
            EXPECT_EQ(coloured, 0) << c.id;
        } else {
            EXPECT_GT(coloured, 0) << c.id;
        }
    }
}

// The sizes an icon group lists (a 256-pixel image is listed as 0).
std::set<int> GroupSizes(UINT id)
{
#pragma pack(push, 2)
    struct GroupEntry
    {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    std::set<int> sizes;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (found == nullptr)
        return sizes;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const DWORD length = SizeofResource(module, found);
    if (bytes == nullptr || length < 6)
        return sizes;
    const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
    for (WORD k = 0; k < count && 6 + (k + 1) * sizeof(GroupEntry) <= length; ++k) {
        const auto* entry = reinterpret_cast<const GroupEntry*>(bytes + 6 + k * sizeof(GroupEntry));
        sizes.insert(entry->width == 0 ? 256 : entry->width);
    }
    return sizes;
}

// Distinct visible colours of an icon drawn at its size, and its width.
size_t IconColours(HICON icon, int& width)
{
    ICONINFO info{};
    width = 0;
    if (!GetIconInfo(icon, &info))
        return 0;
    CGdiObject<HBITMAP> colour(info.hbmColor), mask(info.hbmMask);
    BITMAP shape{};
    const std::vector<Pixel> pixels = ReadPixels(colour.Get(), shape);
    if (pixels.empty())
        return 0;
    width = shape.bmWidth;
    std::set<uint32_t> colours;
    for (const Pixel& p : pixels) {
        if (p.alpha != 0)
            colours.insert(uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue);
    }
    return colours.size();
}

struct IconCase
{
    UINT id;
    std::set<int> sizes;
    const char* name;
};

TEST(ProgramPictures, EveryIconHoldsEachOfItsSizesAndLoadsAtThemAsAPicture)
{
    const IconCase cases[] = {
        {kProgramIcon, {16, 32, 48, 256}, "program"},
        {kDocumentIcon, {16, 32, 48, 256}, "document"},
        {228, {16, 32}, "update component"},
        {219, {16, 32}, "file"},
        {203, {16, 32}, "folder"},
        {369, {16, 32}, "mail"},
        {408, {16, 32}, "new file"},
        {361, {16, 32}, "new folder"},
        {215, {16, 32}, "address"},
        {201, {16}, "searching"},
        {199, {16}, "loading"},
        {370, {12, 16}, "tab strip left"},
        {371, {12, 16}, "tab strip right"},
        {229, {16, 32}, "category"},
        {230, {16, 32}, "property"},
        {231, {16, 32}, "hot key"},
        {245, {16, 32}, "favorite"},
        {362, {16, 32}, "checked mark"},
        {363, {16, 32}, "unchecked mark"},
        {364, {16, 32}, "partly checked mark"},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupSizes(c.id), c.sizes);
        for (int size : c.sizes) {
            CIcon icon(static_cast<HICON>(
                LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), IMAGE_ICON, size, size, 0)));
            ASSERT_TRUE(icon) << size;
            int width = 0;
            EXPECT_GE(IconColours(icon.Get(), width), 6u) << size;
            EXPECT_EQ(width, size);
        }
    }
}

TEST(ProgramPictures, TheBannerAndTheStylePreviewsArePicturesOfTheirSizes)
{
    const struct
    {
        UINT id;
        int width, height;
    } cases[] = {{kBannerPicture, 480, 60}, {kWizardPicture1, 216, 196}, {kWizardPicture2, 216, 196}};
    for (const auto& c : cases) {
        std::unique_ptr<CImage> image;
        ASSERT_TRUE(LoadResourceImage(c.id, image)) << c.id;
        EXPECT_EQ(image->GetWidth(), c.width) << c.id;
        EXPECT_EQ(image->GetHeight(), c.height) << c.id;
        std::set<uint32_t> colours;
        for (int y = 0; y < image->GetHeight(); y += 3) {
            for (int x = 0; x < image->GetWidth(); x += 3)
                colours.insert(image->GetPixelColor(x, y, false) & 0xFFFFFF);
        }
        EXPECT_GT(colours.size(), 50u) << c.id;
    }
}

// The two styles' previews show different frames: the classic one light,
// the modern one dark, measured over the whole picture.
TEST(ProgramPictures, TheClassicPreviewIsLighterThanTheModernOne)
{
    const auto brightness = [](UINT id) {
        std::unique_ptr<CImage> image;
        if (!LoadResourceImage(id, image))
            return -1.0;
        double sum = 0;
        int count = 0;
        for (int y = 0; y < image->GetHeight(); y += 2) {
            for (int x = 0; x < image->GetWidth(); x += 2) {
                const uint32_t colour = image->GetPixelColor(x, y, false);
                sum += ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF);
                ++count;
            }
        }
        return sum / (3.0 * count);
    };
    const double classic = brightness(kWizardPicture1);
    const double modern = brightness(kWizardPicture2);
    ASSERT_GE(classic, 0);
    ASSERT_GE(modern, 0);
    EXPECT_GT(classic, modern + 40);
}

} // namespace
