#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/BitmapFileWriter.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWebP.h"
#include "base/core/Result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A memory stream that takes every byte but whose Flush can be made to fail,
// as a buffered file whose last bytes do not reach the disk. It notes how
// much had been written at the last Flush.
class CFlushStream : public CMemoryStream
{
public:
    explicit CFlushStream(bool flushFails) : m_flushFails(flushFails) {}

    bool Flush() override
    {
        ++flushes;
        sizeAtLastFlush = GetSize();
        return !m_flushFails && CMemoryStream::Flush();
    }

    int flushes = 0;
    uint32_t sizeAtLastFlush = 0;

private:
    bool m_flushFails;
};

void Fill(CImage& image)
{
    ASSERT_TRUE(image.Create(24, 16, 24));
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 24; ++x)
            image.SetPixelColor(x, row, 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(row * 15) << 8 | 0x40,
                                false);
}

// A packed DIB: a 40-byte header and 4 x 2 pixels of 24 bits.
std::vector<uint8_t> PackedDib()
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = 4;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::vector<uint8_t> dib(sizeof(header) + 2 * 12, 0x5A);
    std::memcpy(dib.data(), &header, sizeof(header));
    return dib;
}

struct Writer
{
    const char* name;
    // True when the writer reported the whole file written.
    std::function<bool(Stream*)> write;
};

// Every writer flushes after its last byte and reports a failed flush: a
// buffered file whose end never reached the disk is not a written file.
TEST(EncoderFlush, EveryWriterReportsAFailedFinalFlush)
{
    const Writer writers[] = {
        {"BMP",
         [](Stream* s) {
             CImageBMP i;
             Fill(i);
             return i.Encode(s, false) == kResultOk;
         }},
        {"bitmap file writer",
         [](Stream* s) {
             CBitmapFileWriter writer;
             const std::vector<uint8_t> dib = PackedDib();
             return writer.Attach(s) && writer.WritePackedDib(dib.data(), dib.size());
         }},
        {"GIF",
         [](Stream* s) {
             CImageGIF i;
             Fill(i);
             return i.Encode(s) == kResultOk;
         }},
        {"PNG",
         [](Stream* s) {
             CImagePNG i;
             Fill(i);
             return i.Encode(s) == kResultOk;
         }},
        {"JPEG",
         [](Stream* s) {
             CImageJPG i;
             Fill(i);
             return i.Encode(s, 90) == kResultOk;
         }},
        {"PCX",
         [](Stream* s) {
             CImagePCX i;
             Fill(i);
             return i.Encode(s) == kResultOk;
         }},
        {"TGA",
         [](Stream* s) {
             CImageTGA i;
             Fill(i);
             return i.Encode(s) == kResultOk;
         }},
        {"ICO",
         [](Stream* s) {
             CImageIcon i;
             Fill(i);
             return i.Encode(s, CImageIcon::kTypeIcon) == kResultOk;
         }},
        {"WebP",
         [](Stream* s) {
             CImageWebP i;
             Fill(i);
             return i.Encode(s, 80.0f) == kResultOk;
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        CFlushStream good(false);
        ASSERT_TRUE(writer.write(&good));
        EXPECT_GT(good.flushes, 0);
        // The flush that counts comes after the last byte.
        EXPECT_EQ(good.sizeAtLastFlush, good.GetSize());

        CFlushStream failing(true);
        EXPECT_FALSE(writer.write(&failing));
    }
}

} // namespace
