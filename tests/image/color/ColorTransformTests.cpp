#include "base/core/Platform.h"

#include "image/color/ColorTransform.h"

#include "image/raster/Image.h"
#include "image/codecs/CodecTestFiles.h"

#include <gtest/gtest.h>

#include <icm.h>

#include <cstdlib>
#include <vector>

namespace {

// LCS_sRGB, spelled as its value: the header writes it as a multi-character
// literal.
constexpr DWORD kSrgbColorSpace = 0x73524742;

std::vector<uint8_t> SrgbProfile()
{
    HMODULE module = LoadLibraryW(L"mscms.dll");
    using Fn = BOOL(WINAPI*)(PCWSTR, DWORD, PWSTR, PDWORD);
    Fn get = module ? reinterpret_cast<Fn>(
                          reinterpret_cast<void*>(GetProcAddress(module, "GetStandardColorSpaceProfileW")))
                    : nullptr;
    WCHAR path[520] = {};
    DWORD size = sizeof path;
    if (!get || !get(nullptr, kSrgbColorSpace, path, &size))
        return {};
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

void FillPattern(CImage& image)
{
    for (int row = 0; row < image.GetHeight(); ++row)
        for (int x = 0; x < image.GetWidth(); ++x)
            image.SetPixelColor(x, row,
                                (static_cast<uint32_t>(x * 40 + row) << 24) | (x * 30u << 16) |
                                    (row * 50u << 8) | 0x40u,
                                true);
}

TEST(ColorTransformTest, MissingOrCorruptProfilesMakeNoTransform)
{
    CColorTransform transform;
    const uint8_t junk[200] = {1, 2, 3};
    EXPECT_FALSE(transform.CreateFromProfile(nullptr, 100, INTENT_PERCEPTUAL));
    EXPECT_FALSE(transform.CreateFromProfile(junk, 0, INTENT_PERCEPTUAL));
    EXPECT_FALSE(transform.CreateFromProfile(junk, sizeof junk, INTENT_PERCEPTUAL));
    EXPECT_FALSE(transform.IsValid());
    EXPECT_FALSE(transform.CreateToProfile(junk, sizeof junk, INTENT_PERCEPTUAL));
    EXPECT_FALSE(transform.CreateBetweenProfiles(junk, sizeof junk, nullptr, 10, INTENT_PERCEPTUAL));
    EXPECT_FALSE(transform.IsValid());
    CImage image(4, 4, 24);
    EXPECT_FALSE(transform.Apply(&image));
}

TEST(ColorTransformTest, SrgbToSrgbKeepsPixelsAlphaAndFields)
{
    const std::vector<uint8_t> srgb = SrgbProfile();
    if (srgb.empty()) {
        GTEST_SKIP() << "no sRGB profile";
    }
    CColorTransform transform;
    ASSERT_TRUE(
        transform.CreateFromProfile(srgb.data(), static_cast<uint32_t>(srgb.size()), INTENT_PERCEPTUAL));
    EXPECT_TRUE(
        transform.CreateToProfile(srgb.data(), static_cast<uint32_t>(srgb.size()), INTENT_PERCEPTUAL));
    ASSERT_TRUE(transform.IsValid());

    for (uint32_t bits : {24u, 32u}) {
        SCOPED_TRACE(bits);
        CImage image(5, 3, bits);
        FillPattern(image);
        image.SetXDpi(300);
        image.SetYDpi(150);
        image.SetFrameCount(4);
        image.SetFrameIndex(2);
        image.SetDeclaredWidth(10);
        CImage original(image, true, false);
        // Translated as whole pixels: no bytes shift between neighbours and
        // the fourth byte of a 32-bit pixel comes back unchanged.
        ASSERT_TRUE(transform.Apply(&image));
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 5; ++x) {
                const uint32_t before = original.GetPixelColor(x, row, true);
                const uint32_t after = image.GetPixelColor(x, row, true);
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(static_cast<int>((after >> shift) & 0xFF),
                                static_cast<int>((before >> shift) & 0xFF), 3)
                        << x << "," << row;
                if (bits == 32) {
                    EXPECT_EQ(after >> 24, before >> 24);
                }
            }
        EXPECT_EQ(image.GetXDpi(), 300);
        EXPECT_EQ(image.GetYDpi(), 150);
        EXPECT_EQ(image.GetFrameCount(), 4);
        EXPECT_EQ(image.GetFrameIndex(), 2);
        EXPECT_EQ(image.GetDeclaredWidth(), 10);
    }
}

TEST(ColorTransformTest, ApplyIntoATargetLeavesTheSource)
{
    const std::vector<uint8_t> srgb = SrgbProfile();
    const std::vector<uint8_t> icc = test::ReadFileBytes(test::ReferenceImage("jpeg/test1.icc"));
    if (srgb.empty()) {
        GTEST_SKIP() << "no sRGB profile";
    }
    CColorTransform transform;
    const bool made = !icc.empty() && transform.CreateBetweenProfiles(
                                          icc.data(), static_cast<uint32_t>(icc.size()), srgb.data(),
                                          static_cast<uint32_t>(srgb.size()), INTENT_PERCEPTUAL);
    if (!made) {
        ASSERT_TRUE(
            transform.CreateFromProfile(srgb.data(), static_cast<uint32_t>(srgb.size()), INTENT_PERCEPTUAL));
    }
    CImage image(4, 2, 24);
    FillPattern(image);
    image.SetXDpi(200);
    CImage original(image, true, false);
    CImage target;
    ASSERT_TRUE(transform.Apply(&image, &target));
    EXPECT_EQ(target.GetWidth(), 4);
    EXPECT_EQ(target.GetXDpi(), 200);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(image.GetPixelColor(x, 1, false), original.GetPixelColor(x, 1, false));
}

TEST(ColorTransformTest, PaletteImagesAreRefused)
{
    const std::vector<uint8_t> srgb = SrgbProfile();
    if (srgb.empty()) {
        GTEST_SKIP() << "no sRGB profile";
    }
    CColorTransform transform;
    ASSERT_TRUE(
        transform.CreateFromProfile(srgb.data(), static_cast<uint32_t>(srgb.size()), INTENT_PERCEPTUAL));
    CImage image(4, 4, 8);
    image.SetGrayPalette();
    image.SetPixelIndex(1, 1, 77);
    EXPECT_FALSE(transform.Apply(&image));
    EXPECT_EQ(image.GetPixelIndex(1, 1), 77);
    CImage empty;
    EXPECT_FALSE(transform.Apply(&empty));
    EXPECT_FALSE(transform.Apply(nullptr));
    transform.Release();
    EXPECT_FALSE(transform.IsValid());
}

} // namespace
