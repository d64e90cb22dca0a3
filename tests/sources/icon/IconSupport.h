#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataMemory.h"
#include "services/model/WorkerInterfaces.h"
#include "sources/common/SourceTestSupport.h"
#include "support/ByteWriter.h"

#include <memory>
#include <string>
#include <vector>

// Icon and cursor files put together byte by byte, the pictures the tests
// compare them by, and the controllers that record what the Icon service
// hands over.
namespace icon_test {

using test::Bytes;

// A colour that varies with every channel, for (x, row) of a picture with
// seed s.
inline uint32_t Shade(int x, int row, int seed)
{
    uint32_t h =
        static_cast<uint32_t>(x + 7 * seed) * 2654435761u ^ static_cast<uint32_t>(row + seed) * 40503u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// One bitmap entry's data: the 40-byte header with the doubled height, a
// grey ramp palette for 8 bits and less, the colour rows bottom-up and the
// AND mask (its bits set where transparentEvery divides x + row; 0: none).
inline Bytes BitmapEntry(int size, int bits, int seed, int transparentEvery = 0)
{
    Bytes out;
    const uint32_t colors = bits <= 8 ? (1u << bits) : 0;
    const uint32_t stride = (static_cast<uint32_t>(size) * bits + 31) / 32 * 4;
    const uint32_t maskStride = (static_cast<uint32_t>(size) + 31) / 32 * 4;
    test::CByteWriter header;
    header.Le32(40).Le32(size).Le32(size * 2).Le16(1).Le16(bits).Le32(0).Le32(stride * size).Le32(0).Le32(0);
    header.Le32(0).Le32(0);
    test::PutBytes(out, header.Take());
    for (uint32_t i = 0; i < colors; ++i) {
        const uint32_t level = colors > 1 ? i * 255 / (colors - 1) : 0;
        test::PutU8(out, level);
        test::PutU8(out, 255 - level);
        test::PutU8(out, (level * 7 + seed) & 0xFF);
        test::PutU8(out, 0);
    }
    for (int row = 0; row < size; ++row) {
        Bytes line(stride, 0);
        for (int x = 0; x < size; ++x) {
            const uint32_t value = Shade(x, row, seed);
            if (bits == 4) {
                line[x / 2] |= static_cast<uint8_t>((value & 0xF) << ((x & 1) ? 0 : 4));
            } else if (bits == 8) {
                line[x] = static_cast<uint8_t>(value);
            } else {
                const int bytes = bits / 8;
                for (int b = 0; b < bytes; ++b)
                    line[x * bytes + b] = static_cast<uint8_t>(value >> (8 * b));
                // Alpha stays clear of 0 so no pixel hides behind the mask.
                if (bits == 32)
                    line[x * 4 + 3] = static_cast<uint8_t>(0x40 | (value >> 24));
            }
        }
        test::PutBytes(out, line);
    }
    for (int row = 0; row < size; ++row) {
        Bytes line(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            if (transparentEvery > 0 && (x + row) % transparentEvery == 0)
                line[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
        test::PutBytes(out, line);
    }
    return out;
}

// A PNG stream of a size x size 32-bit picture made by the project's own
// encoder.
inline Bytes PngEntry(int size, int seed)
{
    CImagePNG image;
    image.Create(size, size, 32);
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x)
            image.SetPixelColor(x, row, Shade(x, row, seed) | 0xFF000000u, true);
    }
    CMemoryStream stream;
    if (image.Encode(&stream) != 0)
        return {};
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

struct Entry
{
    // 256 is written as 0.
    int size;
    int bits;
    Bytes data;
    int hotX = 0;
    int hotY = 0;
};

// A whole file of type 1 (icon) or 2 (cursor): header, directory, data.
inline Bytes IconFile(const std::vector<Entry>& entries, int type = 1)
{
    test::CByteWriter file;
    file.Le16(0).Le16(type).Le16(static_cast<uint32_t>(entries.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const Entry& entry : entries) {
        const uint32_t side = entry.size >= 256 ? 0 : static_cast<uint32_t>(entry.size);
        file.U8(side).U8(side).U8(entry.bits <= 8 ? (1u << entry.bits) & 0xFF : 0).U8(0);
        if (type == 2)
            file.Le16(entry.hotX).Le16(entry.hotY);
        else
            file.Le16(1).Le16(entry.bits);
        file.Le32(static_cast<uint32_t>(entry.data.size())).Le32(offset);
        offset += static_cast<uint32_t>(entry.data.size());
    }
    Bytes out = file.Take();
    for (const Entry& entry : entries)
        test::PutBytes(out, entry.data);
    return out;
}

// Five images of mixed sizes and depths, the last a 256-pixel PNG entry.
inline Bytes MixedIconFile()
{
    return IconFile({{16, 4, BitmapEntry(16, 4, 1, 5)},
                     {32, 8, BitmapEntry(32, 8, 2, 7)},
                     {48, 24, BitmapEntry(48, 24, 3)},
                     {32, 32, BitmapEntry(32, 32, 4)},
                     {256, 32, PngEntry(256, 5)}});
}

// A cursor of two images with their hot spots.
inline Bytes CursorFile()
{
    return IconFile({{32, 8, BitmapEntry(32, 8, 6, 3), 5, 7}, {16, 4, BitmapEntry(16, 4, 7), 1, 2}}, 2);
}

// What a viewer shows of each pixel: transparent pixels as 0, whatever
// colour their palette entry holds.
inline std::vector<uint32_t> Visible(const CImage& image)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasPalette() && image.GetTransparentIndex() >= 0 &&
                image.GetPixelIndex(x, row) == image.GetTransparentIndex()) {
                pixels.push_back(0);
                continue;
            }
            uint32_t color = image.GetPixelColor(x, row, true);
            if (!image.IsAlpha())
                color |= 0xFF000000u;
            pixels.push_back((color >> 24) == 0 ? 0 : color);
        }
    }
    return pixels;
}

// The entry at index of a file's bytes, decoded; null when it does not
// decode.
inline std::unique_ptr<CImageIcon> DecodeEntry(const Bytes& file, int index)
{
    CMemoryStream stream;
    if (!file.empty())
        stream.Write(file.data(), static_cast<uint32_t>(file.size()));
    stream.Seek(0, 0, nullptr);
    auto icon = std::make_unique<CImageIcon>();
    if (icon->DecodeEntry(&stream, 0, index) != 0)
        return nullptr;
    return icon;
}

inline int EntryCount(const Bytes& file)
{
    CMemoryStream stream;
    if (!file.empty())
        stream.Write(file.data(), static_cast<uint32_t>(file.size()));
    stream.Seek(0, 0, nullptr);
    return CImageIcon::GetEntryCount(&stream);
}

// The bytes as image data at its start, owned by the caller.
inline CKnownPtr<IImageData> DataOf(const Bytes& bytes)
{
    CKnownPtr<IImageData> data(new CImageDataMemory());
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

inline Bytes BytesOf(IImageData* data)
{
    Bytes bytes(data->GetSize());
    data->Seek(0, 0, nullptr);
    if (!bytes.empty())
        bytes.resize(data->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

struct FoundItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring format;
    std::wstring extension;
    int64_t fileSize;
};

// Records every item the listing hands over, in order; cancels once
// cancelAfter items arrived (-1: never).
class CListingController : public test::CSourceTestController
{
public:
    std::vector<FoundItem> items;

protected:
    void Record(IImageSource* source) override
    {
        items.push_back({source->GetUri(), source->GetName(), source->GetFormat(), source->GetExtension(),
                         source->GetFileSize()});
    }
};

// Writes each event of a watch as one line and owns what it was handed.
class CWatchController : public IMonitorServiceController
{
public:
    std::vector<std::wstring> events;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int ItemAdded(IImageSource* source) override
    {
        m_owned.emplace_back(source);
        events.push_back(L"added " + std::wstring(source->GetUri()) + L" " + source->GetName());
        return 0;
    }
    int ItemRemoved(const wchar_t* uri) override
    {
        events.push_back(L"removed " + std::wstring(uri));
        return 0;
    }
    int ItemChanged(const wchar_t* uri, IImageUpdate* update) override
    {
        m_owned.emplace_back(update);
        wchar_t mask[16];
        swprintf(mask, 16, L"0x%x", update->GetMask());
        events.push_back(L"changed " + std::wstring(uri) + L" > " + update->GetUri() + L" " +
                         update->GetName() + L" " + mask);
        return 0;
    }

private:
    std::vector<CKnownPtr<IKnown>> m_owned;
};

} // namespace icon_test
