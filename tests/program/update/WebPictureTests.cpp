// The service's background picture: PNG or JPEG by their signature bytes,
// each through its own codec, and nothing else.
#include "base/core/Platform.h"

#include "program/update/WebPicture.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"

#include "program/update/WebPictures.h"
#include "support/GifFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

using WebPictureBytes = std::vector<uint8_t>;
using test::WebPictureBmp;
using test::WebPictureJpeg;
using test::WebPicturePng;

IImage* DecodeWebPictureBytes(const WebPictureBytes& bytes)
{
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    EXPECT_TRUE(data);
    if (!bytes.empty()) {
        EXPECT_EQ(data->Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    return DecodeWebPicture(data.Get());
}

WebPictureBytes WebPictureHead(const WebPictureBytes& bytes, size_t count)
{
    return WebPictureBytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(count));
}

TEST(WebPicture, PngAndJpegDecodeToTheirSize)
{
    for (const WebPictureBytes& bytes : {WebPicturePng(), WebPictureJpeg()}) {
        CKnownPtr<IImage> image(DecodeWebPictureBytes(bytes));
        ASSERT_TRUE(image);
        int size[2] = {};
        ASSERT_EQ(image->GetSize(size), 1);
        EXPECT_EQ(size[0], 5);
        EXPECT_EQ(size[1], 3);
    }
}

TEST(WebPicture, EveryOtherFormatAndEveryBrokenFileIsRefused)
{
    const WebPictureBytes png = WebPicturePng();
    const WebPictureBytes jpeg = WebPictureJpeg();
    WebPictureBytes pngHeadOnly = WebPictureHead(png, 8);
    WebPictureBytes pngRubbish = WebPictureHead(png, 8);
    pngRubbish.resize(200, 0x41);
    const struct
    {
        const char* what;
        WebPictureBytes bytes;
    } cases[] = {
        {"GIF", test::MakeGif(4, 4, {{1, 0}})},
        {"BMP", WebPictureBmp()},
        {"PNG cut in its header", WebPictureHead(png, 20)},
        {"PNG signature alone", pngHeadOnly},
        {"PNG signature then rubbish", pngRubbish},
        {"JPEG cut in its header", WebPictureHead(jpeg, 6)},
        {"JPEG start of image without a marker", {0xFF, 0xD8, 0x00, 0x00}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKnownPtr<IImage> image(DecodeWebPictureBytes(c.bytes));
        EXPECT_FALSE(image);
    }
    EXPECT_EQ(DecodeWebPicture(nullptr), nullptr);
}

TEST(WebPicture, TheSignatureBytesDecideTheKind)
{
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
    const uint8_t pngLineEndsChanged[] = {0x89, 'P', 'N', 'G', 0x0A, 0x0A, 0x1A, 0x0A};
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_EQ(SniffWebPicture(png, sizeof(png)), EWebPictureKind::kPng);
    EXPECT_EQ(SniffWebPicture(jpeg, sizeof(jpeg)), EWebPictureKind::kJpeg);
    EXPECT_EQ(SniffWebPicture(png, 7), EWebPictureKind::kNone);
    EXPECT_EQ(SniffWebPicture(jpeg, 2), EWebPictureKind::kNone);
    EXPECT_EQ(SniffWebPicture(pngLineEndsChanged, sizeof(pngLineEndsChanged)), EWebPictureKind::kNone);
    EXPECT_EQ(SniffWebPicture(gif, sizeof(gif)), EWebPictureKind::kNone);
    EXPECT_EQ(SniffWebPicture(nullptr, 8), EWebPictureKind::kNone);
}

} // namespace
