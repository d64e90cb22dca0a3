// Image objects made inside a separately linked library and used here through
// their interfaces alone, as the program uses a plug-in's images: every call
// goes through the object's table into the library's own copy of the image
// model, and Release deletes the object inside the library that made it.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/layered/VqdImageDecoder.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using CreateFn = IImage* (*)();
using CountFn = int (*)();
using BlockFn = int (*)(const void*);

// The module's picture: pixel (x, y), top-down, of layer layer. Repeated
// from the module so that the pixels are checked independently of it.
uint32_t ModulePixel(int x, int y, int layer)
{
    return (0x102030u * static_cast<uint32_t>(layer + 1) + 0x400000u * static_cast<uint32_t>(x) +
            0x000050u * static_cast<uint32_t>(y)) &
           0xFFFFFF;
}

using test::Canvas;

// An attribute set of this program, handed to a module's image.
class CCountedAttributes : public CImageAttributes
{
public:
    explicit CCountedAttributes(int* destroyed) : m_destroyed(destroyed) {}

protected:
    ~CCountedAttributes() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// How the module's 4 x 3 picture reaches a width x height canvas.
enum class Scaling
{
    // Drawn at its own size, or stretched by the nearest-neighbour draw,
    // which takes column floor(x * 4 / width) and, from the top, row
    // max(1, floor((y + 1) * 3 / height)) - 1.
    Draw,
    // Resized with the nearest-neighbour resample (column floor(x * 4 /
    // width), bottom-up row floor(row * 3 / height)), then drawn at its size.
    Resample,
};

void ExpectModulePicture(IImage* image, int width, int height, int layer, Scaling scaling = Scaling::Draw)
{
    Canvas canvas(width, height);
    ASSERT_TRUE(canvas.IsValid());
    const RECT whole = {0, 0, width, height};
    ASSERT_EQ(image->Draw(canvas.Dc(), &whole, nullptr, nullptr, 0, CImage::kDrawNearest, nullptr), 1);
    for (int y = 0; y < height; ++y) {
        const int row = scaling == Scaling::Draw ? std::max(1, (y + 1) * 3 / height) - 1
                                                 : 2 - (height - 1 - y) * 3 / height;
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(canvas.At(x, y), ModulePixel(x * 4 / width, row, layer)) << x << "," << y;
    }
}

class ImageModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The build hands over a host path in UTF-8; Wine maps an absolute
        // one onto its drive for the file system root.
        const std::string path = PIXAVON_TEST_IMAGE_MODULE;
        const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
        ASSERT_GT(length, 0);
        std::wstring wide(static_cast<size_t>(length), L'\0');
        ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length), length);
        for (wchar_t& c : wide) {
            if (c == L'/')
                c = L'\\';
        }
        m_module = LoadLibraryW(wide.c_str());
        ASSERT_NE(m_module, nullptr) << "cannot load " << path << ", error " << GetLastError();
        m_createImage = Resolve<CreateFn>("CreateTestImage");
        m_createLayered = Resolve<CreateFn>("CreateTestLayeredImage");
        m_liveObjects = Resolve<CountFn>("GetTestImageLiveObjects");
        m_heapBlocks = Resolve<CountFn>("GetTestImageHeapBlocks");
        m_isModuleBlock = Resolve<BlockFn>("IsTestImageModuleBlock");
        ASSERT_TRUE(m_createImage && m_createLayered && m_liveObjects && m_heapBlocks && m_isModuleBlock);
        ASSERT_EQ(m_liveObjects(), 0);
        ASSERT_EQ(m_heapBlocks(), 0);
    }

    void TearDown() override
    {
        if (m_module != nullptr) {
            EXPECT_TRUE(FreeLibrary(m_module));
        }
    }

    template <class Fn> Fn Resolve(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

    // The object lives on the module's own heap until its Release.
    void ExpectModuleObject(IImage* image)
    {
        EXPECT_EQ(m_isModuleBlock(image), 1);
        EXPECT_EQ(m_liveObjects(), 1);
        EXPECT_EQ(m_heapBlocks(), 1);
    }

    // Release ran the module's destructor and freed the module's block.
    void ExpectDeletedByTheModule()
    {
        EXPECT_EQ(m_liveObjects(), 0);
        EXPECT_EQ(m_heapBlocks(), 0);
    }

    HMODULE m_module = nullptr;
    CreateFn m_createImage = nullptr;
    CreateFn m_createLayered = nullptr;
    CountFn m_liveObjects = nullptr;
    CountFn m_heapBlocks = nullptr;
    BlockFn m_isModuleBlock = nullptr;
};

TEST_F(ImageModuleTest, SingleImageIsUsedThroughItsInterfaceAndDeletedByItsModule)
{
    IImage* image = m_createImage();
    ASSERT_NE(image, nullptr);
    ExpectModuleObject(image);

    void* part = nullptr;
    EXPECT_EQ(image->QueryInterface(IID_IImage, &part), 1);
    EXPECT_EQ(part, image);
    EXPECT_EQ(image->QueryInterface(IID_IKnown, nullptr), 1);
    part = nullptr;
    EXPECT_EQ(image->QueryInterface(IID_IMultiLayerImage, &part), 0);
    EXPECT_EQ(part, nullptr);

    int size[2] = {};
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 4);
    EXPECT_EQ(size[1], 3);
    EXPECT_EQ(image->GetXDpi(), 300);
    EXPECT_EQ(image->GetYDpi(), 72);
    EXPECT_EQ(image->GetBitCount(), 24);
    EXPECT_EQ(image->HasTransparency(), 0);
    EXPECT_EQ(image->GetFrameCount(), 1);
    EXPECT_EQ(image->GetMemorySize(), 40u + 3 * 12);
    ExpectModulePicture(image, 4, 3, 0);
    ExpectModulePicture(image, 8, 6, 0);

    // Attributes: the set stays the module's; the clone is ours to release,
    // which again runs the module's code.
    IAttributes* set = image->GetAttributes();
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->Find(kAttributeArtist), nullptr);
    IAttribute* artist = image->GetAttribute(kAttributeArtist);
    ASSERT_NE(artist, nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(artist->GetValue()), L"module");
    artist->Release();
    IAttribute* histogram = image->GetAttribute(kAttributeHistogramRed);
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->GetValueSize(), 1024u);
    uint32_t counts[256];
    std::memcpy(counts, histogram->GetValue(), sizeof counts);
    uint32_t total = 0;
    for (uint32_t count : counts)
        total += count;
    EXPECT_EQ(total, 12u);
    EXPECT_EQ(counts[(ModulePixel(0, 0, 0) >> 16) & 0xFF], 3u); // one column, three rows
    histogram->Release();

    // A resized copy is a new object of the module; the source stays.
    IImage* resized = nullptr;
    ASSERT_EQ(image->Resize(8, 6, 1, false, true, nullptr, &resized), 1);
    ASSERT_NE(resized, nullptr);
    ASSERT_EQ(resized->GetSize(size), 1);
    EXPECT_EQ(size[0], 8);
    EXPECT_EQ(size[1], 6);
    EXPECT_EQ(resized->GetAttributes(), nullptr);
    ExpectModulePicture(resized, 8, 6, 0, Scaling::Resample);
    resized->Release();
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 4);

    // Transforms in place, with a cancel left over from before.
    image->Cancel();
    ASSERT_EQ(image->Rotate(90), 1);
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 3);
    EXPECT_EQ(size[1], 4);
    ASSERT_EQ(image->Rotate(270), 1);
    ASSERT_EQ(image->Flip(1), 1);
    ASSERT_EQ(image->Flip(1), 1);
    ExpectModulePicture(image, 4, 3, 0);
    ASSERT_EQ(image->Resize(2, 2, 0, true, false, nullptr, nullptr), 1);
    ASSERT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], 2);
    EXPECT_EQ(size[1], 1);

    EXPECT_EQ(m_liveObjects(), 1);
    image->Release();
    ExpectDeletedByTheModule();
}

TEST_F(ImageModuleTest, MultiLayerImageAnswersItsOwnInterface)
{
    IImage* image = m_createLayered();
    ASSERT_NE(image, nullptr);
    ExpectModuleObject(image);

    IMultiLayerImage* layered = nullptr;
    ASSERT_EQ(image->QueryInterface(IID_IMultiLayerImage, reinterpret_cast<void**>(&layered)), 1);
    ASSERT_EQ(static_cast<IImage*>(layered), image);
    EXPECT_EQ(layered->GetLayerCount(), 2);
    EXPECT_EQ(layered->GetFrameCount(), 2);
    EXPECT_EQ(layered->GetCurrentLayer(), -1);
    EXPECT_EQ(layered->SetCurrentLayer(5), 1);
    EXPECT_EQ(layered->GetCurrentLayer(), 1);
    EXPECT_EQ(layered->GetMemorySize(), 2 * (40u + 3 * 12));
    ExpectModulePicture(layered, 4, 3, 0); // layer 0 is what is drawn

    IImage* resized = nullptr;
    ASSERT_EQ(layered->Resize(8, 6, 1, false, true, nullptr, &resized), 1);
    IMultiLayerImage* resizedLayers = nullptr;
    ASSERT_EQ(resized->QueryInterface(IID_IMultiLayerImage, reinterpret_cast<void**>(&resizedLayers)), 1);
    EXPECT_EQ(resizedLayers->GetLayerCount(), 2);
    EXPECT_EQ(resizedLayers->GetCurrentLayer(), 1);
    ExpectModulePicture(resized, 8, 6, 0, Scaling::Resample);
    resized->Release();

    // Every layer turns; the raster image of any IImage is its first layer.
    ASSERT_EQ(layered->Rotate(180), 1);
    ASSERT_EQ(layered->Rotate(180), 1);
    CImage first;
    ASSERT_TRUE(CVqdImageDecoder::ImageToCImage(layered, &first));
    ASSERT_EQ(first.GetWidth(), 4);
    ASSERT_EQ(first.GetHeight(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(first.GetPixelColor(x, 2 - y, false) & 0xFFFFFF, ModulePixel(x, y, 0));
    }
    EXPECT_EQ(first.GetXDpi(), 300);

    layered->Release();
    ExpectDeletedByTheModule();
}

TEST_F(ImageModuleTest, SetHandedToAModuleImageIsReleasedThroughItsOwnTable)
{
    // Our set goes to the module's image; the image's Release calls the
    // set's Release, which runs this program's destructor on our heap.
    int destroyed = 0;
    IImage* image = m_createImage();
    ASSERT_NE(image, nullptr);
    auto* ours = new CCountedAttributes(&destroyed);
    ours->Add(new CImageAttributeInteger(kAttributeIsoSpeed, 400));
    image->SetAttributes(ours); // the module's set is released by the module
    EXPECT_EQ(image->GetAttributes(), ours);
    IAttribute* iso = image->GetAttribute(kAttributeIsoSpeed);
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(*static_cast<const int32_t*>(iso->GetValue()), 400);
    iso->Release();
    EXPECT_EQ(destroyed, 0);
    image->Release();
    EXPECT_EQ(destroyed, 1);
    ExpectDeletedByTheModule();

    // A set taken out with DetachAttributes is the caller's to release.
    image = m_createImage();
    ASSERT_NE(image, nullptr);
    IAttributes* detached = image->DetachAttributes();
    ASSERT_NE(detached, nullptr);
    image->Release();
    ExpectDeletedByTheModule();
    EXPECT_NE(detached->Find(kAttributeArtist), nullptr);
    detached->Release();
}

TEST_F(ImageModuleTest, ModuleImageSavesIntoThisProgramsData)
{
    IImage* image = m_createImage();
    ASSERT_NE(image, nullptr);
    // The data object is ours; the module writes through its Stream table.
    CImageDataMemory* data = new CImageDataMemory();
    EXPECT_EQ(image->Save(data), 0);
    EXPECT_GT(data->GetSize(), 8u + 60u + 40u + 36u);
    data->Release();

    CImage copy;
    ASSERT_TRUE(CVqdImageDecoder::ImageToCImage(image, &copy));
    image->Release();
    ExpectDeletedByTheModule();
    ASSERT_EQ(copy.GetWidth(), 4);
    ASSERT_EQ(copy.GetHeight(), 3);
    EXPECT_EQ(copy.GetXDpi(), 300);
    EXPECT_EQ(copy.GetYDpi(), 72);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(copy.GetPixelColor(x, 2 - y, false) & 0xFFFFFF, ModulePixel(x, y, 0));
    }
}

} // namespace
