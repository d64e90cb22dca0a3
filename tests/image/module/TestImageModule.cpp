// A library that makes image objects the way a plug-in does and hands them
// out as IImage pointers. Its objects live on a private heap of this module,
// so only this module's own delete, reached through Release, can free them:
// a delete on the caller's side would hand a foreign block to the caller's
// allocator. The counters let the caller see both the destructors and the
// frees happen here.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/MultiLayerImageImpl.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace {

std::atomic<int> g_liveObjects{0};
std::atomic<int> g_heapBlocks{0};

HANDLE ModuleHeap()
{
    static HANDLE heap = HeapCreate(0, 0, 0);
    return heap;
}

// An image object allocated from and freed to this module's private heap,
// counted while it lives.
template <class Base> class CModuleObject : public Base
{
public:
    CModuleObject() { ++g_liveObjects; }

    static void* operator new(size_t size) noexcept
    {
        void* block = HeapAlloc(ModuleHeap(), 0, size);
        if (block != nullptr)
            ++g_heapBlocks;
        return block;
    }
    static void operator delete(void* block) noexcept
    {
        if (block != nullptr && HeapFree(ModuleHeap(), 0, block))
            --g_heapBlocks;
    }

protected:
    ~CModuleObject() override { --g_liveObjects; }
};

// Picture pixel (x, y), top-down, of the images made here. The test program
// repeats this formula so that it checks the pixels independently.
uint32_t ModulePixel(int x, int y, int layer)
{
    return 0x102030u * static_cast<uint32_t>(layer + 1) + 0x400000u * static_cast<uint32_t>(x) +
           0x000050u * static_cast<uint32_t>(y);
}

CImage* NewModuleImage(int layer)
{
    CImage* image = new (std::nothrow) CImage(4, 3, 24);
    if (image == nullptr)
        return nullptr;
    if (!image->IsValid()) {
        delete image;
        return nullptr;
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            image->SetPixelColor(x, 2 - y, ModulePixel(x, y, layer) & 0xFFFFFF, false);
    }
    image->SetXDpi(300);
    image->SetYDpi(72);
    return image;
}

IAttributes* NewModuleAttributes()
{
    CImageAttributes* set = new (std::nothrow) CImageAttributes();
    if (set == nullptr)
        return nullptr;
    IAttribute* artist = new (std::nothrow) CImageAttributeString(kAttributeArtist, L"module");
    if (artist != nullptr && !set->Add(artist))
        artist->Release();
    return set;
}

} // namespace

// A 4 x 3, 24-bit image with known pixels, 300 by 72 dpi, and an attribute
// set with the artist "module". Null when memory runs out.
extern "C" __declspec(dllexport) IImage* CreateTestImage()
{
    CImage* image = NewModuleImage(0);
    if (image == nullptr)
        return nullptr;
    auto* object = new CModuleObject<CImageImpl>();
    if (object == nullptr) {
        delete image;
        return nullptr;
    }
    object->SetImage(image);
    object->SetAttributes(NewModuleAttributes());
    return object;
}

// The same picture as two layers (layer 1 with its own colours), as the
// IImage part of an IMultiLayerImage.
extern "C" __declspec(dllexport) IImage* CreateTestLayeredImage()
{
    auto* object = new CModuleObject<CMultiLayerImageImpl>();
    if (object == nullptr)
        return nullptr;
    for (int layer = 0; layer < 2; ++layer) {
        CImage* image = NewModuleImage(layer);
        if (image == nullptr || !object->AddLayer(image)) {
            delete image;
            object->Release();
            return nullptr;
        }
    }
    object->SetAttributes(NewModuleAttributes());
    return static_cast<IMultiLayerImage*>(object);
}

// Objects made by the two functions above that are not yet destroyed.
extern "C" __declspec(dllexport) int GetTestImageLiveObjects()
{
    return g_liveObjects.load();
}

// Blocks of this module's private heap not yet freed.
extern "C" __declspec(dllexport) int GetTestImageHeapBlocks()
{
    return g_heapBlocks.load();
}

// 1 when block is a live allocation of this module's private heap.
extern "C" __declspec(dllexport) int IsTestImageModuleBlock(const void* block)
{
    return block != nullptr && HeapValidate(ModuleHeap(), 0, block) ? 1 : 0;
}
