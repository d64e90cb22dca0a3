#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "base/streams/MemoryStream.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test::Bytes;
using Helper = CCryptoStreamHelper;

constexpr wchar_t kPassword[] = L"Pixavon-Test";

Bytes Pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
    return bytes;
}

// Image data that records its release, so a test can tell who released it.
class CWatchedImageData : public CImageDataMemory
{
public:
    CWatchedImageData(const Bytes& bytes, bool* released) : m_released(released)
    {
        Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        Seek(0, 0, nullptr);
    }
    void Release() override
    {
        *m_released = true;
        CImageDataMemory::Release();
    }

private:
    bool* m_released;
};

Bytes EncryptedFile(const Bytes& plain)
{
    Helper helper;
    EXPECT_TRUE(helper.Initialize(kPassword, L"Holiday"));
    CMemoryStream source;
    source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CMemoryStream target;
    EXPECT_EQ(helper.EncryptFile(&source, &target, nullptr), 0);
    Bytes file(target.GetSize());
    target.Seek(0, 0, nullptr);
    target.Read(file.data(), static_cast<uint32_t>(file.size()));
    return file;
}

TEST(CryptoStreamHelperImageData, DecodersReadPlainBytesAfterTheHeader)
{
    const Bytes plain = Pattern(10000);
    bool released = false;
    auto* file = new CWatchedImageData(EncryptedFile(plain), &released);

    // The way the Basic service opens an encrypted image.
    uint8_t header[Helper::kHeaderSize];
    ASSERT_TRUE(Helper::ReadHeader(file, header));
    ASSERT_TRUE(Helper::CheckPassword(kPassword, header));
    IImageData* data = nullptr;
    ASSERT_EQ(Helper::CreateCryptoImageData(file, kPassword, header + 32, &data), 0);
    ASSERT_NE(data, nullptr);

    EXPECT_EQ(data->GetSize(), plain.size());
    Bytes read(plain.size());
    EXPECT_EQ(data->Read(read.data(), static_cast<uint32_t>(read.size())), plain.size());
    EXPECT_EQ(read, plain);
    // Decoders seek back and forth.
    uint8_t byte = 0;
    ASSERT_TRUE(data->Seek(4321, 0, nullptr));
    ASSERT_TRUE(data->ReadByte(&byte));
    EXPECT_EQ(byte, plain[4321]);

    EXPECT_FALSE(released);
    data->Release();
    EXPECT_TRUE(released);
}

TEST(CryptoStreamHelperImageData, AFailedSetUpLeavesTheSourceWithTheCaller)
{
    bool released = false;
    auto* file = new CWatchedImageData(EncryptedFile(Pattern(100)), &released);
    uint8_t header[Helper::kHeaderSize];
    ASSERT_TRUE(Helper::ReadHeader(file, header));

    IImageData* data = reinterpret_cast<IImageData*>(1);
    EXPECT_EQ(Helper::CreateCryptoImageData(file, kPassword, nullptr, &data), -1);
    EXPECT_EQ(Helper::CreateCryptoImageData(file, nullptr, header + 32, &data), -1);
    EXPECT_EQ(Helper::CreateCryptoImageData(nullptr, kPassword, header + 32, &data), -1);
    EXPECT_EQ(Helper::CreateCryptoImageData(file, kPassword, header + 32, nullptr), -1);
    EXPECT_EQ(data, reinterpret_cast<IImageData*>(1));
    EXPECT_FALSE(released);
    // Still usable, still where it was.
    EXPECT_EQ(file->GetPosition(), 80u);
    file->Release();
    EXPECT_TRUE(released);
}

} // namespace
