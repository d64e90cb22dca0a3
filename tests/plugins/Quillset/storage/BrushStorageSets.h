#pragma once

// Brush sets for the storage tests, made in the test: version-1 and
// version-2 sets with sampled brushes in known patterns, names, spacing and
// computed records (tests/support/AbrWriter.h), version-6 sets, brush images
// to add, and readers that take a written set apart again with the codec.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "plugins/Quillset/format/BrushRecord.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "support/AbrWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brushstoragetest {

using test::Bytes;

// Samples that differ in every row and column, and from seed to seed.
inline Bytes Samples(uint32_t width, uint32_t height, uint8_t seed)
{
    Bytes samples;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            samples.push_back(static_cast<uint8_t>(x * 37 + y * 11 + seed * 29 + 3));
    }
    return samples;
}

// A sampled record of a w x h brush with samples of seed.
inline Bytes Sampled(uint16_t version, uint32_t width, uint32_t height, uint8_t seed,
                     const std::u16string& name = u"", uint16_t spacing = 25)
{
    test::AbrBrush brush = test::AbrSized(width, height, test::AbrRaw(Samples(width, height, seed)));
    brush.name = name;
    brush.spacing = spacing;
    return test::AbrSampledRecord(version, brush);
}

inline Bytes Computed(uint16_t diameter)
{
    return test::AbrRecord(1, test::AbrComputedBody(diameter));
}

// A version-2 set of count brushes, 3 + i wide and 2 + i high, seeds from
// seed on.
inline Bytes PlainSet(int count, uint8_t seed = 1)
{
    std::vector<Bytes> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Sampled(2, 3 + i, 2 + i, static_cast<uint8_t>(seed + i)));
    return test::AbrSet(2, records);
}

// A version-6 set of count packed brushes (sub-version 2).
inline Bytes Version6Set(int count, uint8_t seed = 1)
{
    std::vector<Bytes> brushes;
    for (int i = 0; i < count; ++i) {
        const uint32_t width = 4 + i;
        const uint32_t height = 3 + i;
        brushes.push_back(test::AbrV6Brush(
            2, test::AbrSized(
                   width, height,
                   test::AbrPackRows(Samples(width, height, static_cast<uint8_t>(seed + i)), width))));
    }
    return test::AbrV6Set(2, {test::AbrSection("desc", {0, 0, 0, 0}), test::AbrSampSection(brushes)});
}

// A 32-bit brush image whose alpha, top row first, is Samples(seed).
inline std::unique_ptr<quillset::CImageQuillset> Brush(uint32_t width, uint32_t height, uint8_t seed)
{
    auto image = std::make_unique<quillset::CImageQuillset>();
    EXPECT_TRUE(image->Create(width, height, 32));
    const Bytes samples = Samples(width, height, seed);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            image->SetPixelColor(static_cast<int>(x), static_cast<int>(height - 1 - y),
                                 static_cast<uint32_t>(samples[y * width + x]) << 24, true);
    }
    return image;
}

// A list of brushes of the given seeds, each 5 x 4.
inline void FillBrushes(CImageArray& list, const std::vector<uint8_t>& seeds)
{
    for (uint8_t seed : seeds)
        EXPECT_TRUE(list.Add(Brush(5, 4, seed).release()));
}

// The bytes of a version-2 set the codec writes for brushes of the seeds.
inline Bytes CodecSet(const std::vector<uint8_t>& seeds)
{
    CImageArray list;
    FillBrushes(list, seeds);
    CMemoryStream stream;
    quillset::CImageQuillset writer;
    EXPECT_TRUE(writer.SaveSet(&stream, &list));
    const auto* begin = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(begin, begin + stream.GetSize());
}

// text appended to path.
inline CString Joined(const CString& path, const wchar_t* text)
{
    CString joined(path);
    joined += text;
    return joined;
}

inline CKnownPtr<IImageData> DataOf(const Bytes& bytes)
{
    CKnownPtr<IImageData> data(new CImageDataMemory());
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

inline Bytes FileBytes(const wchar_t* path)
{
    return test::CTempFolder::ReadBytes(path);
}

// The records of a version-1 or version-2 set.
inline quillset::BrushRecordSet Records(const Bytes& bytes)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    quillset::CImageQuillset reader;
    quillset::BrushRecordSet set;
    EXPECT_EQ(reader.ReadRecords(&stream, &set), 0);
    return set;
}

// A record as it stands in a set: type, length and body.
inline Bytes RecordBytes(const quillset::BrushRecord& record)
{
    return test::AbrRecord(record.type, record.body);
}

// The records of a set file, each as stored.
inline std::vector<Bytes> StoredRecords(const wchar_t* path)
{
    std::vector<Bytes> stored;
    for (const quillset::BrushRecord& record : Records(FileBytes(path)).records)
        stored.push_back(RecordBytes(record));
    return stored;
}

inline int BrushCount(const wchar_t* path)
{
    CFileStream stream;
    if (!stream.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return -1;
    quillset::CImageQuillset reader;
    return reader.GetBrushCount(&stream);
}

// The samples of brush index of a set file, top row first; empty when it
// does not read.
inline Bytes BrushSamples(const wchar_t* path, int index)
{
    CFileStream stream;
    if (!stream.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return {};
    quillset::CImageQuillset image;
    if (image.LoadBrush(&stream, 0, index, 0xFF000000u) != 0)
        return {};
    Bytes samples;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            samples.push_back(
                static_cast<uint8_t>(image.GetPixelColor(x, image.GetHeight() - 1 - y, true) >> 24));
    }
    return samples;
}

// The names in folder other than the ones given: what a change left behind.
inline std::vector<std::wstring> StrayFiles(const test::CTempFolder& folder,
                                            const std::vector<std::wstring>& expected)
{
    std::vector<std::wstring> stray;
    for (const std::wstring& name : test::ListFolder(folder.Path())) {
        bool known = false;
        for (const std::wstring& wanted : expected)
            known = known || _wcsicmp(name.c_str(), wanted.c_str()) == 0;
        if (!known)
            stray.push_back(name);
    }
    return stray;
}

} // namespace brushstoragetest
