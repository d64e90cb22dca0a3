// IImage and IMultiLayerImage through CImageImpl and CMultiLayerImageImpl:
// identities, the fixed slot order, measuring, drawing, transforms, saving,
// attributes and layer management.
#include "base/core/Platform.h"

#include "image/interface/ImageImpl.h"
#include "image/interface/MultiLayerImageImpl.h"

#include "image/raster/Image.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/data/ImageDataMemory.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Picture pixel (x, y), top-down, of the test images: every pixel differs.
uint32_t PatternColor(int x, int y, uint32_t seed)
{
    return (seed * 0x1F3D5B79u + static_cast<uint32_t>(x) * 0x00402010u +
            static_cast<uint32_t>(y) * 0x00105020u) &
           0xFFFFFF;
}

// A 24-bit image (or 32-bit with opaque alpha) painted with PatternColor.
CImage* NewPatternImage(int width, int height, uint32_t seed = 1, uint32_t bits = 24)
{
    CImage* image = new CImage(width, height, bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image->SetPixelColor(x, height - 1 - y, 0xFF000000u | PatternColor(x, y, seed), true);
    }
    return image;
}

// Resample mode 1 of CImage::Resize.
constexpr int kResampleNearest = 1;

uint32_t At(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

// Counts its destruction, so a test can see who deleted a layer and when.
class CCountedImage : public CImage
{
public:
    CCountedImage(int* destroyed, int width, int height) : CImage(width, height, 24), m_destroyed(destroyed)
    {}
    ~CCountedImage() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

class CCountedAttributes : public CImageAttributes
{
public:
    explicit CCountedAttributes(int* destroyed) : m_destroyed(destroyed) {}

protected:
    ~CCountedAttributes() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Releases an IKnown object when the test leaves the scope, pass or fail.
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

private:
    T* m_object;
};

CImageImpl* NewSingle(CImage* image)
{
    CImageImpl* impl = new CImageImpl();
    impl->SetImage(image);
    return impl;
}

CMultiLayerImageImpl* NewLayered(int layers, int width = 4, int height = 3)
{
    CMultiLayerImageImpl* impl = new CMultiLayerImageImpl();
    for (int i = 0; i < layers; ++i)
        impl->AddLayer(NewPatternImage(width, height, 10 + i));
    return impl;
}

using test::Canvas;

// An IImageData whose stream accepts nothing: a full disk.
class CRefusingData : public IImageData
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    uint32_t GetSize() override { return 0; }
    uint32_t GetPosition() override { return 0; }
    bool IsEOF() override { return true; }
    bool Seek(int64_t, int, uint64_t* position) override
    {
        if (position != nullptr)
            *position = 0;
        return true;
    }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t) override { return false; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return true; }
    bool Close() override { return true; }
};

uint32_t U32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The bytes an image saved into memory data.
std::vector<uint8_t> SavedBytes(IImage* image, int* result)
{
    Owned<CImageDataMemory> data(new CImageDataMemory());
    *result = image->Save(data.get());
    std::vector<uint8_t> bytes(data->GetSize());
    if (!bytes.empty())
        std::memcpy(bytes.data(), data->GetBuffer(), bytes.size());
    return bytes;
}

// The container's directory read straight from its bytes, so the test does
// not depend on the reader it would check: frame offsets, count and the
// stored current index.
struct Directory
{
    bool valid = false;
    uint32_t count = 0;
    int32_t current = 0;
    std::vector<uint32_t> offsets;
};

Directory ReadDirectory(const std::vector<uint8_t>& bytes)
{
    Directory directory;
    if (bytes.size() < 8 + 24 + 12 || std::memcmp(bytes.data(), "QOZM\0\0\0\0", 8) != 0)
        return directory;
    const uint8_t* trailer = bytes.data() + bytes.size() - 12;
    if (std::memcmp(trailer, "QOZM", 4) != 0 || U32(trailer + 4) != bytes.size())
        return directory;
    const uint32_t offset = U32(trailer + 8);
    if (offset + 24 > bytes.size())
        return directory;
    const uint8_t* header = bytes.data() + offset;
    directory.count = U32(header + 4);
    directory.current = static_cast<int32_t>(U32(header + 12));
    for (uint32_t i = 0; i < directory.count; ++i) {
        const size_t entry = offset + 24 + size_t(i) * 12;
        if (entry + 12 > bytes.size())
            return directory;
        directory.offsets.push_back(U32(bytes.data() + entry + 4));
    }
    directory.valid = true;
    return directory;
}

TEST(ImageInterfaceTest, QueryInterfaceAnswersTheImplementedInterfacesOnly)
{
    GUID nearlyIImage = IID_IImage;
    nearlyIImage.Data4[7] ^= 1;

    Owned<CImageImpl> single(NewSingle(NewPatternImage(2, 2)));
    Owned<CMultiLayerImageImpl> layered(NewLayered(2));

    struct Case
    {
        const char* name;
        IImage* image;
        GUID iid;
        int expected;
        void* expectedOut;
    } cases[] = {
        {"single IKnown", single.get(), IID_IKnown, 1, static_cast<IImage*>(single.get())},
        {"single IImage", single.get(), IID_IImage, 1, static_cast<IImage*>(single.get())},
        {"single IMultiLayerImage", single.get(), IID_IMultiLayerImage, 0, nullptr},
        {"single one bit off", single.get(), nearlyIImage, 0, nullptr},
        {"single IImageData", single.get(), IID_IImageData, 0, nullptr},
        {"layered IKnown", layered.get(), IID_IKnown, 1, static_cast<IMultiLayerImage*>(layered.get())},
        {"layered IImage", layered.get(), IID_IImage, 1, static_cast<IMultiLayerImage*>(layered.get())},
        {"layered IMultiLayerImage", layered.get(), IID_IMultiLayerImage, 1,
         static_cast<IMultiLayerImage*>(layered.get())},
        {"layered null GUID", layered.get(), GUID{}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* sentinel = reinterpret_cast<void*>(0x1234);
        void* out = sentinel;
        EXPECT_EQ(c.image->QueryInterface(c.iid, &out), c.expected);
        EXPECT_EQ(out, c.expected ? c.expectedOut : sentinel);
        EXPECT_EQ(c.image->QueryInterface(c.iid, nullptr), c.expected);
    }
}

// Plug-ins built separately call by position, so the slots are read straight
// from the table. On x64 a member function takes this as its first argument.
using QueryFn = int (*)(void*, const GUID*, void**);
using VoidFn = void (*)(void*);
using IntFn = int (*)(void*);
using UintFn = uint32_t (*)(void*);
using IntArgFn = int (*)(void*, int);
using SizeFn = int (*)(void*, int*);
using DrawFn = int (*)(void*, HDC, const RECT*, const RECT*, const uint32_t*, int, int, DrawCache*);
using SaveFn = int (*)(void*, IImageData*);
using ResizeFn = int (*)(void*, int, int, int, bool, bool, void*, IImage**);
using GetSetFn = IAttributes* (*)(void*);
using SetSetFn = void (*)(void*, IAttributes*);
using GetAttributeFn = IAttribute* (*)(void*, int);
using ResizeIntoFn = int (*)(void*, CMultiLayerImageImpl*, int, int, int, bool, bool, void*);
using LayerFn = int (*)(void*, CImage*, int);

template <class Fn> Fn Slot(void* object, int index)
{
    return reinterpret_cast<Fn>((*reinterpret_cast<void***>(object))[index]);
}

// Calls slots 0 to 18 of an image whose first layer is 4 x 3, 24 bits, 300
// by 72 dpi, with one attribute of id 26 and frame count frames.
void CheckImageSlots(IImage* image, int frames, uint32_t memory)
{
    void* self = image;
    void* out = nullptr;
    EXPECT_EQ(Slot<QueryFn>(self, 0)(self, &IID_IImage, &out), 1);
    EXPECT_EQ(out, self);
    int size[2] = {};
    EXPECT_EQ(Slot<SizeFn>(self, 2)(self, size), 1);
    EXPECT_EQ(size[0], 4);
    EXPECT_EQ(size[1], 3);
    Canvas canvas(4, 3);
    ASSERT_TRUE(canvas.IsValid());
    const RECT whole = {0, 0, 4, 3};
    EXPECT_EQ(
        Slot<DrawFn>(self, 3)(self, canvas.Dc(), &whole, nullptr, nullptr, 0, CImage::kDrawNearest, nullptr),
        1);
    EXPECT_EQ(Slot<UintFn>(self, 4)(self), memory);
    EXPECT_EQ(Slot<SaveFn>(self, 5)(self, nullptr), -1);
    EXPECT_EQ(Slot<IntFn>(self, 6)(self), 300);
    EXPECT_EQ(Slot<IntFn>(self, 7)(self), 72);
    EXPECT_EQ(Slot<IntFn>(self, 8)(self), 24);
    EXPECT_EQ(Slot<IntFn>(self, 9)(self), 0);
    EXPECT_EQ(Slot<IntFn>(self, 10)(self), frames);

    Slot<VoidFn>(self, 14)(self); // Cancel; Rotate and Flip clear it again.
    EXPECT_EQ(Slot<IntArgFn>(self, 12)(self, 90), 1);
    EXPECT_EQ(Slot<SizeFn>(self, 2)(self, size), 1);
    EXPECT_EQ(size[0], 3);
    EXPECT_EQ(Slot<IntArgFn>(self, 12)(self, 270), 1);
    EXPECT_EQ(Slot<IntArgFn>(self, 13)(self, 1), 1);
    EXPECT_EQ(Slot<IntArgFn>(self, 13)(self, 1), 1);

    IImage* resized = nullptr;
    EXPECT_EQ(Slot<ResizeFn>(self, 11)(self, 8, 6, kResampleNearest, false, true, nullptr, &resized), 1);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->GetSize(size), 1);
    EXPECT_EQ(size[0], 8);
    resized->Release();

    IAttributes* set = Slot<GetSetFn>(self, 15)(self);
    ASSERT_NE(set, nullptr);
    IAttribute* clone = Slot<GetAttributeFn>(self, 18)(self, kAttributeArtist);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, set->Find(kAttributeArtist));
    clone->Release();
    EXPECT_EQ(Slot<GetSetFn>(self, 17)(self), set); // DetachAttributes
    EXPECT_EQ(Slot<GetSetFn>(self, 15)(self), nullptr);
    Slot<SetSetFn>(self, 16)(self, set);
    EXPECT_EQ(Slot<GetSetFn>(self, 15)(self), set);
}

CImage* NewSlotImage(int* destroyed)
{
    CImage* image = new CCountedImage(destroyed, 4, 3);
    image->SetXDpi(300);
    image->SetYDpi(72);
    return image;
}

IAttributes* NewArtistSet()
{
    CImageAttributes* set = new CImageAttributes();
    set->Add(new CImageAttributeString(kAttributeArtist, L"slot"));
    return set;
}

TEST(ImageInterfaceTest, SingleImageOperationsSitInTheirFixedSlots)
{
    int destroyed = 0;
    CImage* image = NewSlotImage(&destroyed);
    image->SetFrameCount(5);
    CImageImpl* impl = NewSingle(image);
    impl->SetAttributes(NewArtistSet());
    CheckImageSlots(impl, 5, 40 + 3 * 12);
    Slot<VoidFn>(impl, 1)(impl);
    EXPECT_EQ(destroyed, 1);
}

TEST(ImageInterfaceTest, MultiLayerOperationsSitInTheirFixedSlots)
{
    int destroyed = 0;
    CMultiLayerImageImpl* impl = new CMultiLayerImageImpl();
    impl->AddLayer(NewSlotImage(&destroyed));
    impl->AddLayer(NewSlotImage(&destroyed));
    impl->SetAttributes(NewArtistSet());
    IMultiLayerImage* image = impl;
    void* self = image;
    CheckImageSlots(image, 2, 2 * (40 + 3 * 12));

    EXPECT_EQ(Slot<IntFn>(self, 19)(self), 2);  // GetLayerCount
    EXPECT_EQ(Slot<IntFn>(self, 20)(self), -1); // GetCurrentLayer
    EXPECT_EQ(Slot<IntArgFn>(self, 21)(self, 1), 1);
    EXPECT_EQ(Slot<IntFn>(self, 20)(self), 1);

    // The implementation's own operations follow its destructor (22, 23).
    CMultiLayerImageImpl* target = new CMultiLayerImageImpl();
    EXPECT_EQ(Slot<ResizeIntoFn>(self, 24)(self, target, 2, 2, kResampleNearest, false, true, nullptr), 1);
    EXPECT_EQ(target->GetLayerCount(), 2);
    target->Release();
    CImage* layer = impl->GetFirstLayer();
    EXPECT_EQ(Slot<LayerFn>(self, 25)(self, layer, 90), 1);
    EXPECT_EQ(layer->GetWidth(), 3);
    EXPECT_EQ(Slot<LayerFn>(self, 26)(self, layer, 0), 1);
    EXPECT_EQ(Slot<LayerFn>(self, 25)(self, nullptr, 90), 0);

    Slot<VoidFn>(self, 1)(self);
    EXPECT_EQ(destroyed, 2);
}

TEST(ImageInterfaceTest, GetSizeReportsPixelsOrAUsableDeclaredSize)
{
    struct Case
    {
        const char* name;
        bool pixels;
        int declaredWidth;
        int declaredHeight;
        int expected;
        int width;
        int height;
    } cases[] = {
        {"pixels", true, 0, 0, 1, 5, 2},
        {"header only", false, 640, 480, 1, 640, 480},
        {"header only, width 0", false, 0, 480, 0, 0, 0},
        {"header only, height 0", false, 640, 0, 0, 0, 0},
        // A hostile header's negative side is no usable size either.
        {"header only, negative height", false, 640, -480, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage* image = c.pixels ? NewPatternImage(5, 2) : new CImage();
        image->SetDeclaredWidth(c.declaredWidth);
        image->SetDeclaredHeight(c.declaredHeight);
        Owned<CImageImpl> impl(NewSingle(image));
        int size[2] = {-7, -7};
        EXPECT_EQ(impl->GetSize(size), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ(size[0], c.width);
            EXPECT_EQ(size[1], c.height);
        }
        EXPECT_EQ(impl->GetSize(nullptr), 0);
    }

    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    int size[2] = {};
    EXPECT_EQ(layered->GetSize(size), 0);
    layered->AddLayer(NewPatternImage(6, 4));
    layered->AddLayer(NewPatternImage(9, 9));
    EXPECT_EQ(layered->GetSize(size), 1);
    EXPECT_EQ(size[0], 6);
    EXPECT_EQ(size[1], 4);
}

TEST(ImageInterfaceTest, MeasuresComeFromTheImageOrLayerZero)
{
    CImage* first = NewPatternImage(4, 3, 1, 32);
    first->SetXDpi(300);
    first->SetYDpi(72);
    CImage* second = NewPatternImage(4, 3, 2, 24);
    second->SetXDpi(96);
    second->SetYDpi(96);
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    layered->AddLayer(first);
    layered->AddLayer(second);

    CImage* palette = new CImage(4, 3, 8);
    palette->SetXDpi(300);
    palette->SetYDpi(72);
    palette->SetTransparentIndex(3);
    palette->SetFrameCount(0);
    Owned<CImageImpl> single(NewSingle(palette));

    struct Case
    {
        const char* name;
        IImage* image;
        int bits;
        int transparency;
        int frames;
        uint32_t memory;
    } cases[] = {
        {"single 8-bit with a transparent index", single.get(), 8, 1, 1, 40 + 1024 + 3 * 4},
        {"layered, 32-bit layer 0", layered.get(), 32, 1, 2, (40 + 3 * 16) + (40 + 3 * 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image->GetXDpi(), 300);
        EXPECT_EQ(c.image->GetYDpi(), 72);
        EXPECT_EQ(c.image->GetBitCount(), c.bits);
        EXPECT_EQ(c.image->HasTransparency(), c.transparency);
        EXPECT_EQ(c.image->GetFrameCount(), c.frames);
        EXPECT_EQ(c.image->GetMemorySize(), c.memory);
    }

    // Frame counts beyond 1 pass through.
    palette->SetFrameCount(7);
    EXPECT_EQ(single->GetFrameCount(), 7);
    Owned<CMultiLayerImageImpl> three(NewLayered(3));
    EXPECT_EQ(three->GetFrameCount(), 3);
}

TEST(ImageInterfaceTest, EmptyObjectsAnswerNeutralResults)
{
    Owned<CImageImpl> single(new CImageImpl());
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    Canvas canvas(2, 2);
    const RECT whole = {0, 0, 2, 2};
    Owned<CImageDataMemory> data(new CImageDataMemory());

    struct Case
    {
        const char* name;
        IImage* image;
        uint32_t memory;
        int transforms; // Rotate and Flip: nothing to do is done for no layer
    } cases[] = {
        {"single without image", single.get(), 0xFFFFFFFFu, 0},
        {"layered without layers", layered.get(), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int size[2] = {};
        EXPECT_EQ(c.image->GetSize(size), 0);
        EXPECT_EQ(c.image->Draw(canvas.Dc(), &whole, nullptr, nullptr, 0, 0, nullptr), 0);
        EXPECT_EQ(c.image->GetMemorySize(), c.memory);
        EXPECT_EQ(c.image->Save(data.get()), -1);
        EXPECT_EQ(c.image->GetXDpi(), 0);
        EXPECT_EQ(c.image->GetYDpi(), 0);
        EXPECT_EQ(c.image->GetBitCount(), 0);
        EXPECT_EQ(c.image->HasTransparency(), 0);
        EXPECT_EQ(c.image->GetFrameCount(), 0);
        EXPECT_EQ(c.image->Rotate(90), c.transforms);
        EXPECT_EQ(c.image->Flip(1), c.transforms);
        c.image->Cancel();
        EXPECT_EQ(c.image->GetAttribute(kAttributeHistogramLuminance), nullptr);
        EXPECT_EQ(c.image->GetAttribute(kAttributeArtist), nullptr);
        IImage* out = nullptr;
        EXPECT_EQ(c.image->Resize(2, 2, 0, false, true, nullptr, nullptr), c.transforms);
        // Nothing to resize still gives an empty copy for the layered image.
        const int resized = c.image->Resize(2, 2, 0, false, true, nullptr, &out);
        EXPECT_EQ(resized, c.transforms);
        if (out != nullptr)
            out->Release();
    }
    EXPECT_EQ(data->GetSize(), 0u);
}

TEST(ImageInterfaceTest, DrawShowsTheImageOrLayerZero)
{
    Owned<CImageImpl> single(NewSingle(NewPatternImage(4, 3, 1)));
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    layered->AddLayer(NewPatternImage(4, 3, 2));
    layered->AddLayer(NewPatternImage(4, 3, 3));

    struct Case
    {
        const char* name;
        IImage* image;
        uint32_t seed;
    } cases[] = {{"single", single.get(), 1}, {"layered", layered.get(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 3);
        ASSERT_TRUE(canvas.IsValid());
        const RECT whole = {0, 0, 4, 3};
        ASSERT_EQ(c.image->Draw(canvas.Dc(), &whole, nullptr, nullptr, 0, CImage::kDrawNearest, nullptr), 1);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(canvas.At(x, y), PatternColor(x, y, c.seed)) << x << "," << y;
        }
        // A source rectangle picks the part shown: the right column, stretched.
        const RECT column = {3, 0, 4, 3};
        ASSERT_EQ(c.image->Draw(canvas.Dc(), &whole, &column, nullptr, 0, CImage::kDrawNearest, nullptr), 1);
        EXPECT_EQ(canvas.At(0, 1), PatternColor(3, 1, c.seed));
        // No destination is a refusal, not a crash.
        EXPECT_EQ(c.image->Draw(canvas.Dc(), nullptr, nullptr, nullptr, 0, 0, nullptr), 0);
    }
}

TEST(ImageInterfaceTest, ResizeInPlaceOrIntoANewObject)
{
    CImage* source = NewPatternImage(4, 3, 1);
    Owned<CImageImpl> single(NewSingle(source));
    single->SetAttributes(NewArtistSet());

    IImage* out = nullptr;
    ASSERT_EQ(single->Resize(8, 6, kResampleNearest, false, true, nullptr, &out), 1);
    Owned<IImage> resized(out);
    int size[2] = {};
    ASSERT_EQ(resized->GetSize(size), 1);
    EXPECT_EQ(size[0], 8);
    EXPECT_EQ(size[1], 6);
    EXPECT_EQ(resized->GetAttributes(), nullptr);
    EXPECT_EQ(resized->QueryInterface(IID_IMultiLayerImage, nullptr), 0);
    // The source is untouched.
    EXPECT_EQ(source->GetWidth(), 4);
    EXPECT_EQ(At(*source, 3, 2), PatternColor(3, 2, 1));
    EXPECT_NE(single->GetAttributes(), nullptr);

    // keep-aspect fits the box; without allow-enlarge a larger box changes nothing.
    ASSERT_EQ(single->Resize(2, 2, 0, true, false, nullptr, nullptr), 1);
    ASSERT_EQ(single->GetSize(size), 1);
    EXPECT_EQ(size[0], 2);
    EXPECT_EQ(size[1], 1);
    ASSERT_EQ(single->Resize(20, 20, 0, true, false, nullptr, nullptr), 1);
    ASSERT_EQ(single->GetSize(size), 1);
    EXPECT_EQ(size[0], 2);
}

TEST(ImageInterfaceTest, ResizeToNothingFailsAndChangesNothing)
{
    Owned<CImageImpl> single(NewSingle(NewPatternImage(4, 3)));
    Owned<CMultiLayerImageImpl> layered(NewLayered(2));
    struct Size
    {
        int width;
        int height;
        bool keepAspect;
    } sizes[] = {{0, 0, false}, {0, 0, true}, {0, 3, false}, {-4, 3, false}, {4, -1, true}};
    IImage* images[] = {single.get(), layered.get()};
    for (IImage* image : images) {
        for (const Size& s : sizes) {
            SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
            IImage* out = reinterpret_cast<IImage*>(0x1234);
            EXPECT_EQ(image->Resize(s.width, s.height, 0, s.keepAspect, true, nullptr, &out), 0);
            EXPECT_EQ(out, reinterpret_cast<IImage*>(0x1234));
            EXPECT_EQ(image->Resize(s.width, s.height, 0, s.keepAspect, true, nullptr, nullptr), 0);
            int size[2] = {};
            ASSERT_EQ(image->GetSize(size), 1);
            EXPECT_EQ(size[0], 4);
            EXPECT_EQ(size[1], 3);
        }
    }
}

TEST(ImageInterfaceTest, MultiLayerResizeReachesEveryLayerAndKeepsTheCurrentIndex)
{
    Owned<CMultiLayerImageImpl> layered(NewLayered(3));
    layered->SetCurrentLayer(2);
    layered->SetAttributes(NewArtistSet());

    IImage* out = nullptr;
    ASSERT_EQ(layered->Resize(2, 6, kResampleNearest, false, true, nullptr, &out), 1);
    Owned<IImage> resized(out);
    IMultiLayerImage* copy = nullptr;
    ASSERT_EQ(resized->QueryInterface(IID_IMultiLayerImage, reinterpret_cast<void**>(&copy)), 1);
    EXPECT_EQ(copy->GetLayerCount(), 3);
    EXPECT_EQ(copy->GetCurrentLayer(), 2);
    EXPECT_EQ(copy->GetAttributes(), nullptr);
    auto* copyImpl = static_cast<CMultiLayerImageImpl*>(copy);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copyImpl->GetLayer(i)->GetWidth(), 2);
        EXPECT_EQ(copyImpl->GetLayer(i)->GetHeight(), 6);
        // Nearest neighbour halves the columns: the copy's column 1 is
        // the source's column 2.
        EXPECT_EQ(At(*copyImpl->GetLayer(i), 1, 0), PatternColor(2, 0, 10 + i));
        EXPECT_EQ(layered->GetLayer(i)->GetWidth(), 4);
    }

    ASSERT_EQ(layered->Resize(8, 6, 0, false, true, nullptr, nullptr), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layered->GetLayer(i)->GetWidth(), 8);
    EXPECT_EQ(layered->GetCurrentLayer(), 2);
}

TEST(ImageInterfaceTest, ResizeLayersIntoRefusesItsOwnObject)
{
    // Appending to the array being walked would read moved storage.
    Owned<CMultiLayerImageImpl> layered(NewLayered(8));
    EXPECT_EQ(layered->ResizeLayersInto(layered.get(), 2, 2, 0, false, true, nullptr), 0);
    EXPECT_EQ(layered->ResizeLayersInto(nullptr, 2, 2, 0, false, true, nullptr), 0);
    EXPECT_EQ(layered->GetLayerCount(), 8);
}

// The picture of a 4 x 3 pattern after each transform, as a function from
// the result's (x, y) to the source's (x, y).
struct Transform
{
    const char* name;
    bool rotate;
    int argument;
    int width;
    int height;
    void (*source)(int x, int y, int* sx, int* sy);
};

const Transform kTransforms[] = {
    {"rotate 90", true, 90, 3, 4,
     [](int x, int y, int* sx, int* sy) {
         *sx = y;
         *sy = 2 - x;
     }},
    {"rotate 180", true, 180, 4, 3,
     [](int x, int y, int* sx, int* sy) {
         *sx = 3 - x;
         *sy = 2 - y;
     }},
    {"rotate 270", true, 270, 3, 4,
     [](int x, int y, int* sx, int* sy) {
         *sx = 3 - y;
         *sy = x;
     }},
    {"rotate 45 changes nothing", true, 45, 4, 3,
     [](int x, int y, int* sx, int* sy) {
         *sx = x;
         *sy = y;
     }},
    {"rotate 0 changes nothing", true, 0, 4, 3,
     [](int x, int y, int* sx, int* sy) {
         *sx = x;
         *sy = y;
     }},
    {"flip horizontal", false, 1, 4, 3,
     [](int x, int y, int* sx, int* sy) {
         *sx = 3 - x;
         *sy = y;
     }},
    {"flip vertical", false, 0, 4, 3,
     [](int x, int y, int* sx, int* sy) {
         *sx = x;
         *sy = 2 - y;
     }},
};

void ExpectTransformed(const CImage& image, const Transform& t, uint32_t seed)
{
    ASSERT_EQ(image.GetWidth(), t.width);
    ASSERT_EQ(image.GetHeight(), t.height);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            int sx = 0;
            int sy = 0;
            t.source(x, y, &sx, &sy);
            EXPECT_EQ(At(image, x, y), PatternColor(sx, sy, seed)) << x << "," << y;
        }
    }
}

TEST(ImageInterfaceTest, RotateAndFlipTurnTheImageAndEveryLayer)
{
    for (const Transform& t : kTransforms) {
        SCOPED_TRACE(t.name);
        Owned<CImageImpl> single(NewSingle(NewPatternImage(4, 3, 1)));
        Owned<CMultiLayerImageImpl> layered(NewLayered(2));
        IImage* images[] = {single.get(), layered.get()};
        for (IImage* image : images) {
            // A cancel left over from an earlier operation must not stop this one.
            image->Cancel();
            EXPECT_EQ(t.rotate ? image->Rotate(t.argument) : image->Flip(t.argument), 1);
        }
        ExpectTransformed(*single->GetImage(), t, 1);
        EXPECT_FALSE(single->GetImage()->IsCancelled());
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ExpectTransformed(*layered->GetLayer(i), t, 10 + i);
        }
    }
}

TEST(ImageInterfaceTest, CancelReachesTheImageAndEveryLayerAndResizeClearsIt)
{
    Owned<CImageImpl> single(NewSingle(NewPatternImage(4, 3)));
    Owned<CMultiLayerImageImpl> layered(NewLayered(3));
    single->Cancel();
    layered->Cancel();
    EXPECT_TRUE(single->GetImage()->IsCancelled());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(layered->GetLayer(i)->IsCancelled());
    // The flag really stops the raster operation behind the interface.
    EXPECT_FALSE(single->GetImage()->Resample(8, 6, 0));

    IImage* out = nullptr;
    EXPECT_EQ(single->Resize(8, 6, 0, false, true, nullptr, &out), 1);
    Owned<IImage> copy(out);
    EXPECT_EQ(single->Resize(8, 6, 0, false, true, nullptr, nullptr), 1);
    EXPECT_EQ(layered->Resize(8, 6, 0, false, true, nullptr, &out), 1);
    Owned<IImage> layeredCopy(out);
    EXPECT_EQ(layered->Resize(8, 6, 0, false, true, nullptr, nullptr), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layered->GetLayer(i)->GetWidth(), 8);
}

TEST(ImageInterfaceTest, AttributeSetIsHeldReplacedAndDetached)
{
    IImage* images[] = {NewSingle(NewPatternImage(2, 2)), NewLayered(1)};
    for (IImage* image : images) {
        int destroyed = 0;
        auto* first = new CCountedAttributes(&destroyed);
        first->Add(new CImageAttributeInteger(kAttributeIsoSpeed, 100));
        image->SetAttributes(first);
        EXPECT_EQ(image->GetAttributes(), first);
        EXPECT_EQ(image->GetAttributes(), first); // still the image's

        // Setting the set already held keeps it alive.
        image->SetAttributes(first);
        EXPECT_EQ(destroyed, 0);
        IAttribute* iso = image->GetAttribute(kAttributeIsoSpeed);
        ASSERT_NE(iso, nullptr);
        EXPECT_EQ(*static_cast<const int32_t*>(iso->GetValue()), 100);
        iso->Release();

        auto* second = new CCountedAttributes(&destroyed);
        image->SetAttributes(second);
        EXPECT_EQ(destroyed, 1); // the first was released
        EXPECT_EQ(image->DetachAttributes(), second);
        EXPECT_EQ(image->GetAttributes(), nullptr);
        EXPECT_EQ(image->DetachAttributes(), nullptr);
        EXPECT_EQ(image->GetAttribute(kAttributeIsoSpeed), nullptr);
        second->Release(); // the caller owns it now
        EXPECT_EQ(destroyed, 2);

        image->SetAttributes(new CCountedAttributes(&destroyed));
        image->SetAttributes(nullptr);
        EXPECT_EQ(destroyed, 3);

        // Releasing the image releases the set it still holds.
        image->SetAttributes(new CCountedAttributes(&destroyed));
        image->Release();
        EXPECT_EQ(destroyed, 4);
    }
}

TEST(ImageInterfaceTest, GetAttributeClonesTheFirstOfAnIdAndLeavesTheSet)
{
    Owned<CImageImpl> single(NewSingle(NewPatternImage(2, 2)));
    CImageAttributes* set = new CImageAttributes();
    set->Add(new CImageAttributeString(kAttributeArtist, L"first"));
    set->Add(new CImageAttributeString(kAttributeArtist, L"second"));
    single->SetAttributes(set);

    IAttribute* clone = single->GetAttribute(kAttributeArtist);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(clone->GetValue()), L"first");
    EXPECT_NE(clone, set->Find(kAttributeArtist));
    clone->Release();
    ASSERT_NE(set->Find(kAttributeArtist), nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(set->Find(kAttributeArtist)->GetValue()), L"first");
    EXPECT_EQ(single->GetAttribute(kAttributeSoftware), nullptr);
}

std::vector<uint32_t> Counts(IAttribute* attribute)
{
    std::vector<uint32_t> counts(256);
    if (attribute != nullptr && attribute->GetValueSize() == 1024)
        std::memcpy(counts.data(), attribute->GetValue(), 1024);
    return counts;
}

TEST(ImageInterfaceTest, HistogramAttributesCountTheChosenChannel)
{
    // Picture, top row: white, pure red; bottom row: white, grey 0x404040.
    CImage* image = new CImage(2, 2, 24);
    image->SetPixelColor(0, 1, 0xFFFFFF, false);
    image->SetPixelColor(1, 1, 0xFF0000, false);
    image->SetPixelColor(0, 0, 0xFFFFFF, false);
    image->SetPixelColor(1, 0, 0x404040, false);
    Owned<CImageImpl> single(NewSingle(image));

    // Palette images count the colour of each pixel's entry.
    CImage* palette = new CImage(2, 1, 8);
    palette->SetPaletteColor(0, 0x0000FF);
    palette->SetPaletteColor(1, 0x00FF00);
    palette->SetPixelIndex(0, 0, 0);
    palette->SetPixelIndex(1, 0, 1);
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    layered->AddLayer(palette);
    layered->AddLayer(NewPatternImage(5, 5));

    // Red alone: (306 x 255) >> 10 = 76.
    struct Case
    {
        const char* name;
        IImage* image;
        int id;
        std::vector<std::pair<int, uint32_t>> counts;
    } cases[] = {
        {"luminance", single.get(), kAttributeHistogramLuminance, {{255, 2}, {76, 1}, {0x40, 1}}},
        {"blue", single.get(), kAttributeHistogramBlue, {{255, 2}, {0, 1}, {0x40, 1}}},
        {"green", single.get(), kAttributeHistogramGreen, {{255, 2}, {0, 1}, {0x40, 1}}},
        {"red", single.get(), kAttributeHistogramRed, {{255, 3}, {0x40, 1}}},
        {"palette blue", layered.get(), kAttributeHistogramBlue, {{255, 1}, {0, 1}}},
        {"palette green", layered.get(), kAttributeHistogramGreen, {{255, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IAttribute* attribute = c.image->GetAttribute(c.id);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->GetId(), c.id);
        EXPECT_EQ(attribute->GetType(), kAttributeTypeBinary);
        EXPECT_EQ(attribute->GetValueSize(), 1024u);
        std::vector<uint32_t> expected(256);
        for (const auto& [value, count] : c.counts)
            expected[value] = count;
        EXPECT_EQ(Counts(attribute), expected);
        attribute->Release();
    }

    // A white 2 x 2 image: all four at 255.
    CImage* white = new CImage(2, 2, 24);
    white->Clear(0xFF);
    Owned<CImageImpl> whiteImage(NewSingle(white));
    for (int id : {kAttributeHistogramLuminance, kAttributeHistogramBlue}) {
        IAttribute* attribute = whiteImage->GetAttribute(id);
        std::vector<uint32_t> expected(256);
        expected[255] = 4;
        EXPECT_EQ(Counts(attribute), expected);
        if (attribute != nullptr)
            attribute->Release();
    }

    // No pixels: no histogram.
    Owned<CImageImpl> headerOnly(NewSingle(new CImage()));
    EXPECT_EQ(headerOnly->GetAttribute(kAttributeHistogramRed), nullptr);
}

TEST(ImageInterfaceTest, SetCurrentLayerClampsToTheLayers)
{
    struct Case
    {
        int layers;
        int index;
        int stored;
    } cases[] = {
        {3, -5, 0}, {3, 7, 2}, {3, 3, 2}, {3, 1, 1}, {0, 0, -1}, {0, -5, -1}, {0, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " on " << c.layers);
        Owned<CMultiLayerImageImpl> layered(NewLayered(c.layers));
        EXPECT_EQ(layered->GetCurrentLayer(), -1);
        EXPECT_EQ(layered->SetCurrentLayer(c.index), 1);
        EXPECT_EQ(layered->GetCurrentLayer(), c.stored);
    }
}

TEST(ImageInterfaceTest, LayerOperationsCheckTheirIndexAndOwnership)
{
    int destroyed = 0;
    Owned<CMultiLayerImageImpl> layered(new CMultiLayerImageImpl());
    CImage* a = new CCountedImage(&destroyed, 1, 1);
    CImage* b = new CCountedImage(&destroyed, 2, 2);
    CImage* c = new CCountedImage(&destroyed, 3, 3);

    EXPECT_EQ(layered->AddLayer(nullptr), 0);
    EXPECT_EQ(layered->GetFirstLayer(), nullptr);
    EXPECT_EQ(layered->AddLayer(b), 1);
    EXPECT_EQ(layered->InsertLayer(0, a), 1);
    EXPECT_EQ(layered->InsertLayer(2, c), 1); // at the count: appends
    EXPECT_EQ(layered->GetLayerCount(), 3);
    EXPECT_EQ(layered->GetFirstLayer(), a);
    EXPECT_EQ(layered->GetLayer(2), c);

    struct Refusal
    {
        const char* name;
        int result;
    } refusals[] = {
        {"insert past the end", layered->InsertLayer(4, a)},
        {"insert before 0", layered->InsertLayer(-1, a)},
        {"insert null", layered->InsertLayer(0, nullptr)},
        {"remove past the end", layered->RemoveLayer(3)},
        {"remove negative", layered->RemoveLayer(-1)},
        {"detach past the end", layered->DetachLayer(3)},
        {"replace past the end", layered->ReplaceLayer(3, a)},
        {"replace negative", layered->ReplaceLayer(-1, a)},
        {"replace with null", layered->ReplaceLayer(0, nullptr)},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.result, 0);
    }
    EXPECT_EQ(layered->GetLayerCount(), 3);
    EXPECT_EQ(destroyed, 0);

    // The current index is never moved by the layer operations.
    layered->SetCurrentLayer(2);
    EXPECT_EQ(layered->GetCurrentLayerImage(), c);

    // Replacing a layer by itself keeps it alive.
    EXPECT_EQ(layered->ReplaceLayer(1, b), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(layered->GetLayer(1)->GetWidth(), 2);

    CImage* d = new CCountedImage(&destroyed, 4, 4);
    EXPECT_EQ(layered->ReplaceLayer(1, d), 1);
    EXPECT_EQ(destroyed, 1); // b
    EXPECT_EQ(layered->GetLayer(1), d);
    EXPECT_EQ(layered->GetLayerCount(), 3);

    EXPECT_EQ(layered->DetachLayer(0), 1);
    EXPECT_EQ(destroyed, 1); // a is the caller's again
    delete a;
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(layered->GetCurrentLayer(), 2);
    // Index 2 now lies past the two layers left.
    EXPECT_EQ(layered->GetCurrentLayerImage(), nullptr);

    EXPECT_EQ(layered->RemoveLayer(0), 1);
    EXPECT_EQ(destroyed, 3); // d
    EXPECT_EQ(layered->GetFirstLayer(), c);
    layered->Release();
    *layered.out() = nullptr;
    EXPECT_EQ(destroyed, 4);
}

TEST(ImageInterfaceTest, SetImageAndAttachImageOwnership)
{
    int destroyed = 0;
    CImageImpl* impl = new CImageImpl();
    CImage* first = new CCountedImage(&destroyed, 2, 2);
    impl->SetImage(first);
    impl->SetImage(first); // the image already held stays alive
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(impl->GetBitCount(), 24);
    impl->SetImage(new CCountedImage(&destroyed, 3, 3));
    EXPECT_EQ(destroyed, 1);
    impl->Release();
    EXPECT_EQ(destroyed, 2);

    // A wrapper around an image the caller keeps.
    CCountedImage kept(&destroyed, 4, 3);
    CImageImpl* wrapper = new CImageImpl();
    CImage* previous = new CCountedImage(&destroyed, 1, 1);
    wrapper->SetImage(previous);
    wrapper->AttachImage(&kept); // the previous image is not deleted
    EXPECT_EQ(destroyed, 2);
    int size[2] = {};
    EXPECT_EQ(wrapper->GetSize(size), 1);
    EXPECT_EQ(size[0], 4);
    wrapper->AttachImage(nullptr);
    wrapper->Release();
    EXPECT_EQ(destroyed, 2);
    delete previous;
}

TEST(ImageInterfaceTest, SaveWritesAContainerOfRawFrames)
{
    CImage* image = NewPatternImage(4, 3, 1);
    image->SetXDpi(300);
    image->SetYDpi(72);
    Owned<CImageImpl> single(NewSingle(image));
    int result = -2;
    std::vector<uint8_t> bytes = SavedBytes(single.get(), &result);
    EXPECT_EQ(result, 0);
    Directory directory = ReadDirectory(bytes);
    ASSERT_TRUE(directory.valid);
    ASSERT_EQ(directory.count, 1u);
    EXPECT_EQ(directory.current, 0);
    ASSERT_EQ(directory.offsets[0], 8u);
    const uint8_t* frame = bytes.data() + 8;
    EXPECT_EQ(U32(frame), 60u);
    EXPECT_EQ(U32(frame + 12), 4u);
    EXPECT_EQ(U32(frame + 16), 3u);
    EXPECT_EQ(U32(frame + 20), 300u);
    EXPECT_EQ(U32(frame + 24), 72u);
    EXPECT_EQ(U32(frame + 36), 0u); // raw payload
    EXPECT_EQ(U32(frame + 44), image->GetDibSize());
    // The pixel rows follow the 40-byte DIB header.
    EXPECT_EQ(std::memcmp(frame + 60 + 40, image->GetBits(), image->GetImageSize()), 0);

    // Three layers, current index never set: -1 goes into the directory.
    Owned<CMultiLayerImageImpl> layered(NewLayered(3));
    bytes = SavedBytes(layered.get(), &result);
    EXPECT_EQ(result, 0);
    directory = ReadDirectory(bytes);
    ASSERT_TRUE(directory.valid);
    EXPECT_EQ(directory.count, 3u);
    EXPECT_EQ(directory.current, -1);
    for (uint32_t i = 0; i < directory.count; ++i) {
        SCOPED_TRACE(i);
        const uint8_t* layerFrame = bytes.data() + directory.offsets[i];
        const CImage* layer = layered->GetLayer(static_cast<int>(i));
        EXPECT_EQ(U32(layerFrame + 44), layer->GetDibSize());
        EXPECT_EQ(std::memcmp(layerFrame + 60 + 40, layer->GetBits(), layer->GetImageSize()), 0);
    }

    layered->SetCurrentLayer(1);
    bytes = SavedBytes(layered.get(), &result);
    EXPECT_EQ(ReadDirectory(bytes).current, 1);
}

TEST(ImageInterfaceTest, SaveReportsEveryFailure)
{
    Owned<CImageImpl> single(NewSingle(NewPatternImage(4, 3)));
    Owned<CMultiLayerImageImpl> layered(NewLayered(2));
    Owned<CRefusingData> full(new CRefusingData());
    IImage* images[] = {single.get(), layered.get()};
    for (IImage* image : images) {
        EXPECT_EQ(image->Save(nullptr), -1);
        // A stream that takes nothing must not look like a saved file.
        EXPECT_EQ(image->Save(full.get()), -1);
    }
}

} // namespace
