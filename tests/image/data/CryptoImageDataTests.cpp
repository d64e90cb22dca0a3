#include "base/core/Platform.h"

#include "base/crypto/AesContext.h"
#include "image/data/CryptoInputImageData.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/data/SubStreamImageData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kBegin = 0;
constexpr int kEnd = 2;

constexpr uint8_t kKey[kAesKeySize] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                       0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};
// The last word close to wrapping, so the block counters carry.
constexpr uint8_t kIv[kAesBlockSize] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7,
                                        0xF8, 0xF9, 0xFA, 0xFB, 0xFF, 0xFF, 0xFF, 0xF0};

std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 0)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 13 + seed) % 251);
    return bytes;
}

// Enciphers with the counter of block 0 at the start of the bytes.
std::vector<uint8_t> Encipher(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> padded(plain);
    padded.resize((plain.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize);
    std::vector<uint8_t> out(padded.size());
    CAesContext cipher;
    EXPECT_TRUE(cipher.SetKey(kKey, kIv));
    const uint32_t length = static_cast<uint32_t>(padded.size());
    EXPECT_EQ(cipher.Process(padded.data(), length, out.data(), length), length);
    out.resize(plain.size());
    return out;
}

CImageDataMemory* NewMemoryData(const std::vector<uint8_t>& bytes)
{
    CImageDataMemory* data = new CImageDataMemory();
    EXPECT_EQ(data->Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    EXPECT_TRUE(data->Seek(0, kBegin, nullptr));
    return data;
}

// Inner image data that counts how often it is released and closed.
class CCountingImageData : public CImageDataMemory
{
public:
    struct Counts
    {
        int releases = 0;
        int closes = 0;
    };

    explicit CCountingImageData(Counts* counts, const std::vector<uint8_t>& bytes = Pattern(64))
        : m_counts(counts)
    {
        Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        Seek(0, kBegin, nullptr);
    }

    void Release() override
    {
        ++m_counts->releases;
        CImageDataMemory::Release();
    }

    bool Close() override
    {
        ++m_counts->closes;
        return CImageDataMemory::Close();
    }

private:
    Counts* m_counts;
};

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t length)
{
    offset = std::min(offset, bytes.size());
    length = std::min(length, bytes.size() - offset);
    return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + length);
}

std::vector<uint8_t> ReadBytes(Stream* stream, uint32_t count)
{
    std::vector<uint8_t> bytes(count);
    bytes.resize(stream->Read(bytes.data(), count));
    return bytes;
}

// The two wrappers, each set up over the given inner object the simplest way.
struct Wrapper
{
    const char* name;
    std::function<IImageData*(IImageData* inner, bool* initialised)> make;
};

const Wrapper kWrappers[] = {
    {"sub-stream",
     [](IImageData* inner, bool* initialised) -> IImageData* {
         CSubStreamImageData* data = new CSubStreamImageData();
         *initialised = data->Init(inner);
         return data;
     }},
    {"crypto",
     [](IImageData* inner, bool* initialised) -> IImageData* {
         CCryptoInputImageData* data = new CCryptoInputImageData();
         *initialised = data->Init(inner, kKey, kIv);
         return data;
     }},
};

IImageData* Detach(IImageData* data)
{
    if (CSubStreamImageData* sub = dynamic_cast<CSubStreamImageData*>(data))
        return sub->Detach();
    return dynamic_cast<CCryptoInputImageData*>(data)->Detach();
}

TEST(SubStreamImageDataTest, WindowOfMemoryData)
{
    const std::vector<uint8_t> bytes = Pattern(100);
    CSubStreamImageData* data = new CSubStreamImageData();
    CImageDataMemory* inner = NewMemoryData(bytes);
    ASSERT_TRUE(data->Init(inner, 10, 30));
    Stream* stream = data;
    EXPECT_EQ(stream->GetSize(), 30u);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(inner->GetPosition(), 10u);

    // A read asking for more than the window delivers the window only.
    EXPECT_EQ(ReadBytes(stream, 50), Slice(bytes, 10, 30));
    EXPECT_TRUE(stream->IsEOF());
    EXPECT_EQ(ReadBytes(stream, 1), std::vector<uint8_t>());
    uint8_t value = 0;
    EXPECT_FALSE(stream->ReadByte(&value));

    uint64_t position = 0;
    ASSERT_TRUE(stream->Seek(-5, kEnd, &position));
    EXPECT_EQ(position, 25u);
    EXPECT_EQ(ReadBytes(stream, 10), Slice(bytes, 35, 5));

    // Seeks beyond either end stay inside the window.
    ASSERT_TRUE(stream->Seek(1000, kBegin, &position));
    EXPECT_EQ(position, 30u);
    ASSERT_TRUE(stream->Seek(-1000, kEnd, &position));
    EXPECT_EQ(position, 0u);
    EXPECT_TRUE(stream->ReadByte(&value));
    EXPECT_EQ(value, bytes[10]);

    // Writing a bounded window stops at its end and leaves the bytes after it.
    ASSERT_TRUE(stream->Seek(-2, kEnd, nullptr));
    const uint8_t patch[4] = {1, 2, 3, 4};
    EXPECT_EQ(stream->Write(patch, 4), 2u);
    ASSERT_TRUE(inner->Seek(38, kBegin, nullptr));
    EXPECT_EQ(ReadBytes(inner, 3), (std::vector<uint8_t>{1, 2, bytes[40]}));
    data->Release();
}

TEST(SubStreamImageDataTest, WindowFromCurrentPosition)
{
    const std::vector<uint8_t> bytes = Pattern(100, 9);
    struct Case
    {
        const char* name;
        bool bounded;
        uint64_t length;
        uint32_t size;
        uint32_t readable;
    } cases[] = {
        {"to the end", false, 0, 40, 40},
        {"bounded inside", true, 25, 25, 25},
        // The window claims its length; reads stop at the inner end.
        {"bounded past the end", true, 100, 100, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageDataMemory* inner = NewMemoryData(bytes);
        ASSERT_TRUE(inner->Seek(60, kBegin, nullptr));
        CSubStreamImageData* data = new CSubStreamImageData();
        ASSERT_TRUE(c.bounded ? data->Init(inner, c.length) : data->Init(inner));
        EXPECT_EQ(data->GetSize(), c.size);
        EXPECT_EQ(data->GetPosition(), 0u);
        EXPECT_EQ(ReadBytes(data, 200), Slice(bytes, 60, c.readable));
        data->Release();
    }
}

class CryptoInputImageDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_plain = Pattern(10003, 5);
        std::vector<uint8_t> file = {'h', 'e', 'a', 'd', 'e', 'r', '!'};
        const std::vector<uint8_t> cipher = Encipher(m_plain);
        ASSERT_NE(cipher, m_plain);
        file.insert(file.end(), cipher.begin(), cipher.end());
        file.insert(file.end(), {9, 9, 9, 9, 9});

        CSubStreamImageData* window = new CSubStreamImageData();
        CImageDataMemory* inner = NewMemoryData(file);
        ASSERT_TRUE(window->Init(inner, 7, m_plain.size()));
        m_data = new CCryptoInputImageData();
        ASSERT_TRUE(m_data->Init(window, kKey, kIv));
    }

    void TearDown() override
    {
        if (m_data)
            m_data->Release();
    }

    std::vector<uint8_t> m_plain;
    CCryptoInputImageData* m_data = nullptr;
};

TEST_F(CryptoInputImageDataTest, DeciphersWindowInChunksOfAnySize)
{
    Stream* stream = m_data;
    EXPECT_EQ(stream->GetSize(), m_plain.size());
    // Sizes that cross the 16-byte blocks and the 4096-byte buffer anywhere.
    for (uint32_t chunk : {1u, 7u, 16u, 17u, 33u, 4095u, 4097u, 20000u}) {
        SCOPED_TRACE(chunk);
        ASSERT_TRUE(stream->Seek(0, kBegin, nullptr));
        std::vector<uint8_t> all;
        while (true) {
            std::vector<uint8_t> part = ReadBytes(stream, chunk);
            if (part.empty())
                break;
            all.insert(all.end(), part.begin(), part.end());
        }
        EXPECT_EQ(all, m_plain);
        EXPECT_TRUE(stream->IsEOF());
        EXPECT_EQ(stream->GetPosition(), m_plain.size());
    }
}

TEST_F(CryptoInputImageDataTest, DeciphersFromAnyPosition)
{
    Stream* stream = m_data;
    for (uint32_t position : {0u, 5u, 15u, 16u, 20u, 4095u, 4096u, 4100u, 10000u, 10002u}) {
        SCOPED_TRACE(position);
        uint64_t reported = 0;
        ASSERT_TRUE(stream->Seek(position, kBegin, &reported));
        EXPECT_EQ(reported, position);
        EXPECT_EQ(stream->GetPosition(), position);
        uint8_t value = 0;
        ASSERT_TRUE(stream->ReadByte(&value));
        EXPECT_EQ(value, m_plain[position]);
        EXPECT_EQ(ReadBytes(stream, 37), Slice(m_plain, position + 1, 37));
    }
}

TEST_F(CryptoInputImageDataTest, IsReadOnly)
{
    const uint8_t bytes[3] = {1, 2, 3};
    EXPECT_EQ(m_data->Write(bytes, 3), 0u);
    EXPECT_FALSE(m_data->WriteByte(1));
    EXPECT_FALSE(m_data->Flush());
    EXPECT_FALSE(m_data->SetEndOfStream());
    EXPECT_EQ(m_data->GetSize(), m_plain.size());
}

TEST(CryptoImageDataTest, QueryInterfaceAnswersForIKnownAndIImageDataOnly)
{
    for (const Wrapper& w : kWrappers) {
        for (bool initialise : {false, true}) {
            SCOPED_TRACE(w.name);
            SCOPED_TRACE(initialise ? "initialised" : "empty");
            bool initialised = false;
            IImageData* data =
                initialise ? w.make(new CImageDataMemory(), &initialised) : w.make(nullptr, &initialised);
            EXPECT_EQ(initialised, initialise);
            void* out = nullptr;
            EXPECT_EQ(data->QueryInterface(IID_IImageData, &out), 1);
            EXPECT_EQ(out, data);
            out = nullptr;
            EXPECT_EQ(data->QueryInterface(IID_IKnown, &out), 1);
            EXPECT_EQ(out, static_cast<IKnown*>(data));
            EXPECT_EQ(data->QueryInterface(IID_IImageData, nullptr), 1);
            for (const GUID& other : {IID_IImage, GUID{}}) {
                void* untouched = &out;
                out = untouched;
                EXPECT_EQ(data->QueryInterface(other, &out), 0);
                EXPECT_EQ(out, untouched);
            }
            data->Release();
        }
    }
}

TEST(CryptoImageDataTest, ReleaseReleasesInnerOnce)
{
    for (const Wrapper& w : kWrappers) {
        for (bool closeFirst : {false, true}) {
            SCOPED_TRACE(w.name);
            SCOPED_TRACE(closeFirst ? "closed first" : "released open");
            CCountingImageData::Counts counts;
            bool initialised = false;
            IImageData* data = w.make(new CCountingImageData(&counts), &initialised);
            ASSERT_TRUE(initialised);
            if (closeFirst) {
                EXPECT_TRUE(data->Close());
                EXPECT_EQ(counts.closes, 1);
                EXPECT_EQ(counts.releases, 0);
                // Closed, the object answers with failure results.
                EXPECT_EQ(ReadBytes(data, 4), std::vector<uint8_t>());
                EXPECT_EQ(data->GetSize(), 0u);
            }
            data->Release();
            EXPECT_EQ(counts.releases, 1);
        }
    }
}

TEST(CryptoImageDataTest, ChainReleasesEveryLevelOnce)
{
    CCountingImageData::Counts counts;
    CSubStreamImageData* window = new CSubStreamImageData();
    ASSERT_TRUE(window->Init(new CCountingImageData(&counts), 4, 16));
    CCryptoInputImageData* data = new CCryptoInputImageData();
    ASSERT_TRUE(data->Init(window, kKey, kIv));
    EXPECT_TRUE(data->Close());
    EXPECT_EQ(counts.closes, 1);
    data->Release();
    EXPECT_EQ(counts.releases, 1);
}

TEST(CryptoImageDataTest, FailedInitLeavesInnerWithCaller)
{
    struct Case
    {
        const char* name;
        std::function<bool(IImageData* inner)> init;
    } cases[] = {
        {"crypto without key",
         [](IImageData* inner) {
             CCryptoInputImageData* data = new CCryptoInputImageData();
             bool ok = data->Init(inner, nullptr, kIv);
             data->Release();
             return ok;
         }},
        {"crypto without iv",
         [](IImageData* inner) {
             CCryptoInputImageData* data = new CCryptoInputImageData();
             bool ok = data->Init(inner, kKey, nullptr);
             data->Release();
             return ok;
         }},
        {"window at an unreachable offset",
         [](IImageData* inner) {
             CSubStreamImageData* data = new CSubStreamImageData();
             bool ok = data->Init(inner, uint64_t(1) << 33, 10);
             data->Release();
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCountingImageData::Counts counts;
        CCountingImageData* inner = new CCountingImageData(&counts);
        EXPECT_FALSE(c.init(inner));
        EXPECT_EQ(counts.releases, 0);
        EXPECT_EQ(counts.closes, 0);
        // Still alive and usable by its owner.
        EXPECT_EQ(inner->GetSize(), 64u);
        inner->Release();
        EXPECT_EQ(counts.releases, 1);
    }
}

TEST(CryptoImageDataTest, NullInnerIsRefused)
{
    CSubStreamImageData* window = new CSubStreamImageData();
    EXPECT_FALSE(window->Init(nullptr));
    EXPECT_FALSE(window->Init(nullptr, 10));
    EXPECT_FALSE(window->Init(nullptr, 0, 10));
    EXPECT_EQ(window->GetSize(), 0u);
    EXPECT_TRUE(window->IsEOF());
    window->Release();

    CCryptoInputImageData* data = new CCryptoInputImageData();
    EXPECT_FALSE(data->Init(nullptr, kKey, kIv));
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_TRUE(data->Close());
    data->Release();
}

TEST(CryptoImageDataTest, SecondInitKeepsFirstInnerAndLeavesSecondWithCaller)
{
    for (const Wrapper& w : kWrappers) {
        SCOPED_TRACE(w.name);
        CCountingImageData::Counts first;
        CCountingImageData::Counts second;
        bool initialised = false;
        IImageData* data = w.make(new CCountingImageData(&first, Pattern(64, 1)), &initialised);
        ASSERT_TRUE(initialised);
        CCountingImageData* other = new CCountingImageData(&second, Pattern(200, 2));
        bool again = false;
        if (CSubStreamImageData* sub = dynamic_cast<CSubStreamImageData*>(data))
            again = sub->Init(other) || sub->Init(other, 5) || sub->Init(other, 0, 5);
        else
            again = dynamic_cast<CCryptoInputImageData*>(data)->Init(other, kKey, kIv);
        EXPECT_FALSE(again);
        // Still over the first object.
        EXPECT_EQ(data->GetSize(), 64u);
        data->Release();
        EXPECT_EQ(first.releases, 1);
        EXPECT_EQ(second.releases, 0);
        other->Release();
        EXPECT_EQ(second.releases, 1);
    }
}

TEST(CryptoImageDataTest, DetachHandsInnerBackAndStopsUsingIt)
{
    for (const Wrapper& w : kWrappers) {
        SCOPED_TRACE(w.name);
        CCountingImageData::Counts counts;
        CCountingImageData* inner = new CCountingImageData(&counts);
        bool initialised = false;
        IImageData* data = w.make(inner, &initialised);
        ASSERT_TRUE(initialised);
        EXPECT_EQ(Detach(data), inner);
        EXPECT_EQ(Detach(data), nullptr);
        // The caller may now delete the inner object; this one must not reach it.
        inner->Release();
        EXPECT_EQ(counts.releases, 1);
        EXPECT_EQ(ReadBytes(data, 4), std::vector<uint8_t>());
        EXPECT_EQ(data->GetSize(), 0u);
        EXPECT_EQ(data->GetPosition(), 0u);
        EXPECT_TRUE(data->IsEOF());
        EXPECT_FALSE(data->Seek(0, kBegin, nullptr));
        EXPECT_TRUE(data->Close());
        EXPECT_EQ(counts.closes, 0);
        data->Release();
        EXPECT_EQ(counts.releases, 1);
    }
}

} // namespace
