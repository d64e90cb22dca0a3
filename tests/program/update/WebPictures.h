#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test {

// Small pictures as the update service might publish them, written by the
// codecs: 5 by 3 pixels each.
inline std::vector<uint8_t> WebPictureStreamBytes(CMemoryStream& stream)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

inline std::vector<uint8_t> WebPicturePng()
{
    CImagePNG png;
    EXPECT_TRUE(png.Create(5, 3, 24, false, true));
    CMemoryStream stream;
    EXPECT_EQ(png.Write(&stream, nullptr), 0);
    return WebPictureStreamBytes(stream);
}

inline std::vector<uint8_t> WebPictureJpeg()
{
    CImageJPG jpeg;
    EXPECT_TRUE(jpeg.Create(5, 3, 24, false, true));
    CMemoryStream stream;
    EXPECT_EQ(jpeg.Encode(&stream, 90), 0);
    return WebPictureStreamBytes(stream);
}

// A 1 by 1 24-bit Windows bitmap.
inline std::vector<uint8_t> WebPictureBmp()
{
    std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 4, 0,
                                0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0};
    bmp.resize(58, 0x7F);
    return bmp;
}

} // namespace test
