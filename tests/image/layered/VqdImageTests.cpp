// .vqd containers opened as image objects (one frame: IImage, several:
// IMultiLayerImage), their EXIF resolution and attributes, and any IImage
// turned back into a raster image.
#include "base/core/Platform.h"

#include "image/layered/VqdImageDecoder.h"

#include "image/metadata/Attribute.h"
#include "image/layered/FrameContainerWriter.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "base/core/Result.h"
#include "image/interface/MultiLayerImageImpl.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using test::PutBe16;
using test::PutBe32;

uint32_t PatternColor(int x, int y, uint32_t seed)
{
    return (seed * 0x1F3D5B79u + static_cast<uint32_t>(x) * 0x00402010u +
            static_cast<uint32_t>(y) * 0x00105020u) &
           0xFFFFFF;
}

CImage* NewPatternImage(int width, int height, uint32_t seed)
{
    CImage* image = new CImage(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image->SetPixelColor(x, height - 1 - y, PatternColor(x, y, seed), false);
    }
    image->SetXDpi(150);
    image->SetYDpi(150);
    return image;
}

void ExpectPattern(const CImage* image, int width, int height, uint32_t seed)
{
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), width);
    ASSERT_EQ(image->GetHeight(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(image->GetPixelColor(x, height - 1 - y, false) & 0xFFFFFF, PatternColor(x, y, seed))
                << x << "," << y;
        }
    }
}

template <class T> class Owned
{
public:
    explicit Owned(T* object = nullptr) : m_object(object) {}
    ~Owned()
    {
        if (m_object != nullptr)
            m_object->Release();
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }
    T** out() { return &m_object; }
    Stream* stream() const { return static_cast<Stream*>(m_object); }

private:
    T* m_object;
};

// Writes frames as a container from position 0 and rewinds.
void WriteContainer(CImageDataMemory* data, CImageArray* frames, int kind, int currentIndex = 0)
{
    CVQDImageDataHelper helper(static_cast<Stream*>(data), kind, 90);
    ASSERT_EQ(helper.EncodeFrames(frames, currentIndex, 0, 0), 0);
    ASSERT_TRUE(data->Seek(0, 0, nullptr));
}

int Decode(CImageDataHelper& helper, IImage** out, uint32_t flags = 0)
{
    CVqdImageDecoder decoder(helper);
    return decoder.Decode(out, flags);
}

TEST(VqdImageTest, OneFrameGivesAnImageAndSeveralALayeredImage)
{
    struct Case
    {
        const char* name;
        int frames;
        int kind;
        bool vqdHelper; // decode through CVQDImageDataHelper, else the raw helper
    } cases[] = {
        {"one raw frame, raw helper", 1, kVqdPayloadRaw, false},
        {"three raw frames, raw helper", 3, kVqdPayloadRaw, false},
        {"one PNG frame", 1, kVqdPayloadPng, true},
        {"three PNG frames", 3, kVqdPayloadPng, true},
        {"three raw frames, frame codec", 3, kVqdPayloadRaw, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageArray frames;
        for (int i = 0; i < c.frames; ++i)
            frames.Add(NewPatternImage(4 + i, 3, 20 + i));
        Owned<CImageDataMemory> data(new CImageDataMemory());
        // The saved current index is not applied on reading.
        WriteContainer(data.get(), &frames, c.kind, 1);

        CImageDataHelper raw(data.stream());
        CVQDImageDataHelper vqd(data.stream());
        Owned<IImage> image;
        ASSERT_EQ(Decode(c.vqdHelper ? static_cast<CImageDataHelper&>(vqd) : raw, image.out()), 0);
        ASSERT_NE(image.get(), nullptr);

        IMultiLayerImage* layered = nullptr;
        const int isLayered = image->QueryInterface(IID_IMultiLayerImage, reinterpret_cast<void**>(&layered));
        EXPECT_EQ(image->GetFrameCount(), c.frames);
        EXPECT_EQ(image->GetXDpi(), 150);
        int size[2] = {};
        ASSERT_EQ(image->GetSize(size), 1);
        EXPECT_EQ(size[0], 4);
        EXPECT_EQ(size[1], 3);
        if (c.frames == 1) {
            EXPECT_EQ(isLayered, 0);
            ExpectPattern(static_cast<CImageImpl*>(image.get())->GetImage(), 4, 3, 20);
        } else {
            ASSERT_EQ(isLayered, 1);
            EXPECT_EQ(layered->GetLayerCount(), c.frames);
            EXPECT_EQ(layered->GetCurrentLayer(), -1);
            auto* impl = static_cast<CMultiLayerImageImpl*>(layered);
            for (int i = 0; i < c.frames; ++i) {
                SCOPED_TRACE(i);
                ExpectPattern(impl->GetLayer(i), 4 + i, 3, 20 + i);
            }
        }
    }
}

TEST(VqdImageTest, SavedObjectsDecodeBackToTheSameKind)
{
    Owned<CImageImpl> single(new CImageImpl());
    single->SetImage(NewPatternImage(5, 2, 7));
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    layered->AddLayer(NewPatternImage(3, 3, 8));
    layered->AddLayer(NewPatternImage(2, 4, 9));
    layered->SetCurrentLayer(1);

    IImage* images[] = {single.get(), layered.get()};
    for (IImage* source : images) {
        Owned<CImageDataMemory> data(new CImageDataMemory());
        ASSERT_EQ(source->Save(data.get()), 0);
        ASSERT_TRUE(data->Seek(0, 0, nullptr));
        CImageDataHelper helper(data.stream());
        Owned<IImage> copy;
        ASSERT_EQ(Decode(helper, copy.out()), 0);
        EXPECT_EQ(copy->QueryInterface(IID_IMultiLayerImage, nullptr),
                  source->QueryInterface(IID_IMultiLayerImage, nullptr));
        EXPECT_EQ(copy->GetFrameCount(), source->GetFrameCount());
        EXPECT_EQ(copy->GetMemorySize(), source->GetMemorySize());
    }
}

TEST(VqdImageTest, HeaderOnlyDecodeReportsTheDeclaredSize)
{
    CImageArray frames;
    frames.Add(NewPatternImage(6, 5, 1));
    Owned<CImageDataMemory> data(new CImageDataMemory());
    WriteContainer(data.get(), &frames, kVqdPayloadPng);
    CVQDImageDataHelper helper(data.stream());
    Owned<IImage> image;
    ASSERT_EQ(Decode(helper, image.out(), kDecodeHeaderOnly), 0);
    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 6);
    EXPECT_EQ(size[1], 5);
    EXPECT_EQ(image->GetXDpi(), 150);
    EXPECT_EQ(image->GetMemorySize(), 0u); // no pixels were read
}

TEST(VqdImageTest, InvalidInputProducesNoImage)
{
    Owned<CImageDataMemory> empty(new CImageDataMemory());
    CImageArray none;
    WriteContainer(empty.get(), &none, kVqdPayloadRaw); // valid, without frames

    Owned<CImageDataMemory> junk(new CImageDataMemory());
    const char text[] = "QOZM\0\0\0\0 this is no container at all";
    junk->Write(text, sizeof text);
    junk->Seek(0, 0, nullptr);

    CImageArray one;
    one.Add(NewPatternImage(2, 2, 1));
    Owned<CImageDataMemory> valid(new CImageDataMemory());
    WriteContainer(valid.get(), &one, kVqdPayloadRaw);

    IImage* const untouched = reinterpret_cast<IImage*>(0x1234);
    struct Case
    {
        const char* name;
        Stream* stream;
        bool withOut;
        int expected;
    } cases[] = {
        {"no out", valid.stream(), false, kResultMissingArgument},
        {"no stream", nullptr, true, kResultMissingArgument},
        {"container without frames", empty.stream(), true, kResultUnreadable},
        {"no container", junk.stream(), true, kResultUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageDataHelper helper(c.stream);
        IImage* out = untouched;
        EXPECT_EQ(Decode(helper, c.withOut ? &out : nullptr), c.expected);
        EXPECT_EQ(out, untouched);
    }
}

TEST(VqdImageTest, AnUndecodablePayloadAnswersItsDecodersCode)
{
    const char garbage[] = "certainly neither a PNG nor a JPEG stream";

    struct Case
    {
        const char* name;
        uint32_t kind;
        CImage* reference;
    } cases[] = {
        {"PNG", kVqdPayloadPng, new CImagePNG()},
        {"JPEG", kVqdPayloadJpeg, new CImageJPG()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the codec itself answers for these bytes.
        Owned<CImageDataMemory> alone(new CImageDataMemory());
        alone->Write(garbage, sizeof garbage);
        alone->Seek(0, 0, nullptr);
        const int expected = c.reference->Decode(alone.stream(), 0);
        delete c.reference;
        ASSERT_LT(expected, 0);

        for (bool goodFirstFrame : {false, true}) {
            SCOPED_TRACE(goodFirstFrame ? "second of two frames" : "only frame");
            Owned<CImageDataMemory> data(new CImageDataMemory());
            CFrameContainerWriter writer;
            ASSERT_TRUE(writer.Open(data.stream(), false));
            if (goodFirstFrame) {
                CImage* good = NewPatternImage(2, 2, 3);
                ASSERT_TRUE(writer.BeginFrame());
                ASSERT_TRUE(good->WriteRawFrame(data.stream()));
                ASSERT_TRUE(writer.EndFrame());
                delete good;
            }
            VqdFrameHeader header;
            header.width = 2;
            header.height = 2;
            header.payloadKind = c.kind;
            header.payloadSize = sizeof garbage;
            ASSERT_TRUE(writer.BeginFrame());
            ASSERT_TRUE(WriteFrameHeader(data.stream(), header));
            ASSERT_EQ(data->Write(garbage, sizeof garbage), sizeof garbage);
            ASSERT_TRUE(writer.EndFrame());
            ASSERT_TRUE(writer.Close());
            ASSERT_TRUE(data->Seek(0, 0, nullptr));

            CVQDImageDataHelper helper(data.stream());
            IImage* out = nullptr;
            EXPECT_EQ(Decode(helper, &out), expected);
            EXPECT_EQ(out, nullptr);
        }
    }
}

// Big-endian EXIF builder: an APP1 data block (its own length first) with
// one directory.
struct ExifEntry
{
    uint16_t tag;
    uint16_t type; // 3 short, 5 rational, 11 float
    uint32_t first;
    uint32_t second; // the rational's denominator
};

std::vector<uint8_t> ExifBlock(const std::vector<ExifEntry>& entries)
{
    std::vector<uint8_t> tiff = {'M', 'M', 0, 42};
    PutBe32(tiff, 8);
    const uint32_t dataStart = 8 + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    std::vector<uint8_t> values;
    PutBe16(tiff, static_cast<uint32_t>(entries.size()));
    for (const ExifEntry& e : entries) {
        PutBe16(tiff, e.tag);
        PutBe16(tiff, e.type);
        PutBe32(tiff, 1);
        if (e.type == 5) {
            PutBe32(tiff, dataStart + static_cast<uint32_t>(values.size()));
            PutBe32(values, e.first);
            PutBe32(values, e.second);
        } else if (e.type == 3) {
            PutBe16(tiff, e.first);
            PutBe16(tiff, 0);
        } else {
            PutBe32(tiff, e.first);
        }
    }
    PutBe32(tiff, 0);
    tiff.insert(tiff.end(), values.begin(), values.end());

    std::vector<uint8_t> block;
    const uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0};
    PutBe16(block, 2 + sizeof exif + static_cast<uint32_t>(tiff.size()));
    block.insert(block.end(), exif, exif + sizeof exif);
    block.insert(block.end(), tiff.begin(), tiff.end());
    return block;
}

TEST(VqdImageTest, ExifBlockGivesResolutionAndAttributes)
{
    constexpr uint32_t kInfinity = 0x7F800000u;
    constexpr uint32_t kNaN = 0x7FC00000u;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> block;
        int xDpi;
        int yDpi;
        bool attributes;
    } cases[] = {
        {"72/1 per inch", ExifBlock({{282, 5, 72, 1}, {283, 5, 72, 1}, {296, 3, 2, 0}}), 72, 72, true},
        {"28.35 per centimetre", ExifBlock({{282, 5, 2835, 100}, {283, 5, 11812, 100}, {296, 3, 3, 0}}), 72,
         300, true},
        {"no unit keeps the frame's", ExifBlock({{282, 5, 72, 1}}), 150, 150, true},
        // Outside data that no int holds: the frame's resolution stays.
        {"an infinite and a NaN float",
         ExifBlock({{282, 11, kInfinity, 0}, {283, 11, kNaN, 0}, {296, 3, 2, 0}}), 150, 150, true},
        {"beyond an int", ExifBlock({{282, 5, 0xFFFFFFFFu, 1}, {283, 5, 600, 1}, {296, 3, 2, 0}}), 150, 600,
         true},
        {"not EXIF", {0, 8, 'J', 'F', 'I', 'F', 0, 0}, 150, 150, false},
    };
    for (const Case& c : cases) {
        for (int frames : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << frames << " frame(s)");
            CImageArray array;
            for (int i = 0; i < frames; ++i)
                array.Add(NewPatternImage(4, 3, 5 + i));
            ASSERT_TRUE(array[0]->SetExtraBlock(c.block.data()));
            Owned<CImageDataMemory> data(new CImageDataMemory());
            WriteContainer(data.get(), &array, kVqdPayloadRaw);

            CImageDataHelper helper(data.stream());
            Owned<IImage> image;
            ASSERT_EQ(Decode(helper, image.out()), 0); // metadata never fails a decode
            EXPECT_EQ(image->GetXDpi(), c.xDpi);
            EXPECT_EQ(image->GetYDpi(), c.yDpi);
            EXPECT_EQ(image->GetAttributes() != nullptr, c.attributes);
            if (c.attributes && c.xDpi == 72) {
                IAttribute* resolution = image->GetAttribute(kAttributeXResolution);
                EXPECT_NE(resolution, nullptr);
                if (resolution != nullptr)
                    resolution->Release();
            }
        }
    }
}

TEST(VqdImageTest, ApplyFrameMetadataNeedsAnImageASourceAndAnExtraBlock)
{
    std::vector<uint8_t> block = ExifBlock({{282, 5, 96, 1}, {296, 3, 2, 0}});
    CImage withBlock(2, 2, 24);
    ASSERT_TRUE(withBlock.SetExtraBlock(block.data()));
    CImage withoutBlock(2, 2, 24);
    Owned<CImageImpl> image(new CImageImpl());

    EXPECT_FALSE(CVqdImageDecoder::ApplyFrameMetadata(nullptr, &withBlock));
    EXPECT_FALSE(CVqdImageDecoder::ApplyFrameMetadata(image.get(), nullptr));
    EXPECT_FALSE(CVqdImageDecoder::ApplyFrameMetadata(image.get(), &withoutBlock));
    EXPECT_EQ(image->GetAttributes(), nullptr);
    EXPECT_TRUE(CVqdImageDecoder::ApplyFrameMetadata(image.get(), &withBlock));
    EXPECT_NE(image->GetAttributes(), nullptr);
    EXPECT_EQ(withBlock.GetXDpi(), 96);
}

TEST(VqdImageTest, ImageToCImageGivesTheImageOrTheFirstLayer)
{
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    CImage* first = NewPatternImage(4, 3, 11);
    first->SetXDpi(300);
    first->SetYDpi(72);
    layered->AddLayer(first);
    layered->AddLayer(NewPatternImage(5, 5, 12));
    CImage target;
    ASSERT_TRUE(CVqdImageDecoder::ImageToCImage(layered.get(), &target));
    ExpectPattern(&target, 4, 3, 11);
    EXPECT_EQ(target.GetXDpi(), 300);
    EXPECT_EQ(target.GetYDpi(), 72);

    Owned<CImageImpl> single(new CImageImpl());
    single->SetImage(NewPatternImage(3, 2, 13));
    ASSERT_TRUE(CVqdImageDecoder::ImageToCImage(single.get(), &target));
    ExpectPattern(&target, 3, 2, 13);

    Owned<CImageImpl> empty(new CImageImpl());
    CImage untouched(1, 1, 24);
    EXPECT_FALSE(CVqdImageDecoder::ImageToCImage(empty.get(), &untouched));
    EXPECT_FALSE(CVqdImageDecoder::ImageToCImage(nullptr, &untouched));
    EXPECT_FALSE(CVqdImageDecoder::ImageToCImage(single.get(), nullptr));
}

} // namespace
