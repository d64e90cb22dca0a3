#include "base/core/Platform.h"

#include "image/data/ImageData.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataIStream.h"
#include "image/data/ImageDataMemory.h"
#include "image/data/ImageDataStorageStream.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kBegin = 0;
constexpr int kCurrent = 1;
constexpr int kEnd = 2;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 0)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
    return bytes;
}

// The current reference count of a COM object, without changing it.
ULONG RefCount(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// A fresh temporary file name, deleted again when the object goes.
class CTempPath
{
public:
    CTempPath()
    {
        wchar_t folder[MAX_PATH];
        wchar_t name[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"pxd", 0, name);
        m_path = name;
    }
    ~CTempPath() { DeleteFileW(m_path.c_str()); }
    const wchar_t* Get() const { return m_path.c_str(); }

private:
    std::wstring m_path;
};

IStream* NewMemoryStream(const std::vector<uint8_t>& bytes)
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return nullptr;
    ULONG written = 0;
    if (!bytes.empty())
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER zero = {};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    return stream;
}

// A compound file holding one stream whose image bytes start after a
// 12-byte record, as the thumbnail cache writes them.
class ImageDataStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = StgCreateDocfile(m_file.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                      &m_storage);
        ASSERT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
        hr = m_storage->CreateStream(L"image", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     &m_stream);
        ASSERT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
        m_record = Pattern(12, 100);
        m_image = Pattern(100);
        ULONG written = 0;
        m_stream->Write(m_record.data(), 12, &written);
        m_stream->Write(m_image.data(), 100, &written);
    }

    void TearDown() override
    {
        if (m_stream != nullptr)
            m_stream->Release();
        if (m_storage != nullptr)
            m_storage->Release();
    }

    uint64_t InnerPosition()
    {
        LARGE_INTEGER zero = {};
        ULARGE_INTEGER position = {};
        m_stream->Seek(zero, STREAM_SEEK_CUR, &position);
        return position.QuadPart;
    }

    uint64_t InnerSize()
    {
        STATSTG stat = {};
        m_stream->Stat(&stat, STATFLAG_NONAME);
        return stat.cbSize.QuadPart;
    }

    // A data object that borrows m_stream (the fixture releases it).
    CImageDataStorageStream* Borrow() { return new CImageDataStorageStream(m_storage, m_stream, false, 12); }

    CTempPath m_file;
    IStorage* m_storage = nullptr;
    IStream* m_stream = nullptr;
    std::vector<uint8_t> m_record;
    std::vector<uint8_t> m_image;
};

TEST(ImageDataTest, QueryInterfaceAnswersForIKnownAndIImageDataOnly)
{
    // {2CAF949E-DDF7-4AC9-B407-0993CAD6D674}: IImage, which no data object is.
    const GUID iidImage = {0x2CAF949E, 0xDDF7, 0x4AC9, {0xB4, 0x07, 0x09, 0x93, 0xCA, 0xD6, 0xD6, 0x74}};
    IStream* stream = NewMemoryStream({});
    ASSERT_NE(stream, nullptr);

    struct Case
    {
        const char* name;
        std::function<IImageData*()> make;
    } cases[] = {
        {"memory", [] { return new CImageDataMemory(); }},
        {"file", [] { return new CImageDataFile(); }},
        {"COM stream", [stream] { return new CImageDataIStream(stream, false); }},
        {"storage stream", [stream] { return new CImageDataStorageStream(nullptr, stream, false, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IImageData* data = c.make();
        void* out = nullptr;
        EXPECT_EQ(data->QueryInterface(IID_IImageData, &out), 1);
        EXPECT_EQ(out, data);
        out = nullptr;
        EXPECT_EQ(data->QueryInterface(IID_IKnown, &out), 1);
        EXPECT_EQ(out, static_cast<IKnown*>(data));
        void* untouched = &out;
        out = untouched;
        EXPECT_EQ(data->QueryInterface(iidImage, &out), 0);
        EXPECT_EQ(out, untouched);
        EXPECT_EQ(data->QueryInterface(IID_IImageData, nullptr), 1);
        data->Release();
    }
    stream->Release();
}

TEST(ImageDataTest, MemoryRoundTripAndContiguousBuffer)
{
    CImageDataMemory* data = new CImageDataMemory();
    Stream* stream = data; // how readers and writers see it
    EXPECT_EQ(data->GetBuffer(), nullptr);

    const std::vector<uint8_t> bytes = Pattern(10000);
    EXPECT_EQ(stream->Write(bytes.data(), 10000), 10000u);
    EXPECT_EQ(stream->GetSize(), 10000u);
    EXPECT_TRUE(stream->IsEOF());
    uint64_t position = 99;
    ASSERT_TRUE(stream->Seek(0, kBegin, &position));
    EXPECT_EQ(position, 0u);

    std::vector<uint8_t> back(10000);
    EXPECT_EQ(stream->Read(back.data(), 10000), 10000u);
    EXPECT_EQ(back, bytes);

    const uint8_t* buffer = data->GetBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::memcmp(buffer, bytes.data(), bytes.size()), 0);

    // The stream stays usable after flattening.
    ASSERT_TRUE(stream->Seek(-2, kEnd, nullptr));
    uint8_t value = 0;
    EXPECT_TRUE(stream->ReadByte(&value));
    EXPECT_EQ(value, bytes[9998]);
    EXPECT_TRUE(stream->WriteByte(7));
    EXPECT_EQ(stream->GetSize(), 10000u);
    data->Release();
}

TEST(ImageDataTest, FileOpensOnceAndClosesOnRelease)
{
    CTempPath first;
    CTempPath second;
    const std::vector<uint8_t> bytes = Pattern(300);

    CImageDataFile* data = new CImageDataFile();
    EXPECT_FALSE(data->IsOpen());
    // A closed object answers with the file's failure results.
    uint8_t value = 0;
    EXPECT_EQ(data->Write(bytes.data(), 1), 0u);
    EXPECT_FALSE(data->ReadByte(&value));
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_FALSE(data->Close());

    ASSERT_TRUE(
        data->Open(first.Get(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(
        data->Open(second.Get(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(data->Write(bytes.data(), 300), 300u);
    EXPECT_EQ(data->GetSize(), 300u);
    EXPECT_TRUE(data->Flush());
    EXPECT_FALSE(data->Seek(0, 3, nullptr));
    uint64_t position = 0;
    ASSERT_TRUE(data->Seek(-100, kEnd, &position));
    EXPECT_EQ(position, 200u);
    EXPECT_TRUE(data->SetEndOfStream());
    EXPECT_EQ(data->GetSize(), 200u);
    EXPECT_TRUE(data->IsEOF());
    data->Release();

    // The first file got the bytes and its handle is gone (it was opened
    // without sharing); the second was never touched.
    HANDLE file = CreateFileW(first.Get(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::vector<uint8_t> back(300);
    DWORD read = 0;
    ReadFile(file, back.data(), 300, &read, nullptr);
    CloseHandle(file);
    ASSERT_EQ(read, 200u);
    back.resize(200);
    EXPECT_EQ(back, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200));

    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    ASSERT_TRUE(GetFileAttributesExW(second.Get(), GetFileExInfoStandard, &attributes));
    EXPECT_EQ(attributes.nFileSizeLow, 0u);
}

TEST(ImageDataTest, ComStreamOperations)
{
    IStream* com = NewMemoryStream(Pattern(50));
    ASSERT_NE(com, nullptr);
    CImageDataIStream* data = new CImageDataIStream(com, false);
    Stream* stream = data;

    EXPECT_EQ(stream->GetSize(), 50u);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_FALSE(stream->IsEOF());

    struct SeekCase
    {
        int64_t offset;
        int origin;
        bool ok;
        uint64_t position;
    } seeks[] = {
        {10, kBegin, true, 10}, {5, kCurrent, true, 15},          {-5, kEnd, true, 45}, {0, 3, false, 45},
        {-1, -1, false, 45},    {-1, kBegin, false, 45}, // before the start
        {-51, kEnd, false, 45}, {INT64_MAX, kCurrent, false, 45},
    };
    for (const SeekCase& s : seeks) {
        SCOPED_TRACE(s.origin);
        uint64_t reported = 12345;
        EXPECT_EQ(stream->Seek(s.offset, s.origin, &reported), s.ok);
        EXPECT_EQ(reported, s.ok ? s.position : 12345u); // untouched on failure
        EXPECT_EQ(stream->GetPosition(), s.position);
    }

    uint8_t bytes[10] = {};
    EXPECT_EQ(stream->Read(bytes, 10), 5u); // only 5 left
    EXPECT_EQ(bytes[0], Pattern(50)[45]);
    EXPECT_TRUE(stream->IsEOF());
    EXPECT_EQ(stream->Read(nullptr, 10), 0u);
    EXPECT_EQ(stream->Write(bytes, 0), 0u);
    uint8_t value = 0;
    EXPECT_FALSE(stream->ReadByte(&value));

    EXPECT_TRUE(stream->WriteByte(0xEE));
    EXPECT_EQ(stream->GetSize(), 51u);
    ASSERT_TRUE(stream->Seek(20, kBegin, nullptr));
    EXPECT_TRUE(stream->SetEndOfStream());
    EXPECT_EQ(stream->GetSize(), 20u);
    EXPECT_TRUE(stream->Flush());

    // Not owned: neither Close nor Release lets go of the COM stream.
    const ULONG references = RefCount(com);
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(RefCount(com), references);
    EXPECT_EQ(data->GetStream(), com);
    EXPECT_EQ(stream->GetSize(), 20u);
    data->Release();
    EXPECT_EQ(RefCount(com), references);
    EXPECT_EQ(com->Release(), 0u);
}

TEST(ImageDataTest, OwnedComStreamIsReleasedOnceByClose)
{
    IStream* com = NewMemoryStream(Pattern(8));
    ASSERT_NE(com, nullptr);
    com->AddRef(); // the test's own reference, to watch the count
    const ULONG references = RefCount(com);

    CImageDataIStream* data = new CImageDataIStream(com, true);
    EXPECT_TRUE(data->Close());
    EXPECT_EQ(RefCount(com), references - 1);
    EXPECT_EQ(data->GetStream(), nullptr);
    EXPECT_TRUE(data->Close()); // a second Close releases nothing more
    data->Release();
    EXPECT_EQ(RefCount(com), references - 1);
    EXPECT_EQ(com->Release(), 0u);

    // Without Close, Release lets go of it.
    com = NewMemoryStream({});
    com->AddRef();
    (new CImageDataIStream(com, true))->Release();
    EXPECT_EQ(com->Release(), 0u);
}

TEST(ImageDataTest, WithoutAComStreamEveryOperationFails)
{
    CImageDataIStream* data = new CImageDataIStream(nullptr, true);
    uint8_t value = 1;
    uint64_t position = 77;
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_EQ(data->GetPosition(), 0u);
    EXPECT_TRUE(data->IsEOF());
    EXPECT_FALSE(data->Seek(0, kBegin, &position));
    EXPECT_EQ(position, 77u);
    EXPECT_EQ(data->Read(&value, 1), 0u);
    EXPECT_EQ(data->Write(&value, 1), 0u);
    EXPECT_FALSE(data->ReadByte(&value));
    EXPECT_FALSE(data->WriteByte(value));
    EXPECT_FALSE(data->Flush());
    EXPECT_FALSE(data->SetEndOfStream());
    EXPECT_TRUE(data->Close());
    data->Release();
}

TEST_F(ImageDataStorageTest, PositionsCountFromTheBase)
{
    CImageDataStorageStream* data = Borrow();
    Stream* stream = data;

    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(InnerPosition(), 12u);

    uint64_t position = 99;
    ASSERT_TRUE(stream->Seek(0, kBegin, &position));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(InnerPosition(), 12u);

    ASSERT_TRUE(stream->Seek(-20, kEnd, &position));
    EXPECT_EQ(position, 80u);
    EXPECT_EQ(stream->GetPosition(), 80u);

    ASSERT_TRUE(stream->Seek(5, kCurrent, &position));
    EXPECT_EQ(position, 85u);

    // Seeks that would land in the record stop at the base.
    struct Case
    {
        int64_t offset;
        int origin;
    } intoRecord[] = {{-55, kCurrent}, {-1, kBegin}, {-12, kBegin}, {-110, kEnd}};
    for (const Case& c : intoRecord) {
        SCOPED_TRACE(c.offset);
        ASSERT_TRUE(stream->Seek(50, kBegin, nullptr));
        position = 99;
        ASSERT_TRUE(stream->Seek(c.offset, c.origin, &position));
        EXPECT_EQ(position, 0u);
        EXPECT_EQ(InnerPosition(), 12u);
        EXPECT_EQ(stream->GetPosition(), 0u);
    }

    // Seeks before the stream itself, past what 64 bits hold, or from an
    // unknown origin fail and leave everything where it was.
    Case refused[] = {{-13, kBegin},       {-113, kEnd},      {-200, kCurrent},
                      {INT64_MAX, kBegin}, {INT64_MIN, kEnd}, {0, 3}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.offset);
        ASSERT_TRUE(stream->Seek(50, kBegin, nullptr));
        position = 99;
        EXPECT_FALSE(stream->Seek(c.offset, c.origin, &position));
        EXPECT_EQ(position, 99u);
        EXPECT_EQ(stream->GetPosition(), 50u);
    }

    data->Release();
}

TEST_F(ImageDataStorageTest, SizeCoversOnlyTheImageBytes)
{
    CImageDataStorageStream* data = Borrow();
    Stream* stream = data;

    // A reader that reads GetSize bytes from the start gets exactly the
    // image: the record before the base is not counted.
    ASSERT_EQ(stream->GetSize(), 100u);
    std::vector<uint8_t> bytes(stream->GetSize());
    EXPECT_EQ(stream->Read(bytes.data(), stream->GetSize()), 100u);
    EXPECT_EQ(bytes, m_image);
    EXPECT_TRUE(stream->IsEOF());
    ASSERT_TRUE(stream->Seek(-1, kEnd, nullptr));
    EXPECT_FALSE(stream->IsEOF());
    data->Release();

    // A stream no longer than its base holds no image bytes.
    ULARGE_INTEGER size;
    size.QuadPart = 7;
    ASSERT_TRUE(SUCCEEDED(m_stream->SetSize(size)));
    data = Borrow();
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_EQ(data->GetPosition(), 0u);
    EXPECT_TRUE(data->IsEOF());
    data->Release();
}

TEST_F(ImageDataStorageTest, CuttingAndWritingKeepTheRecord)
{
    CImageDataStorageStream* data = Borrow();
    Stream* stream = data;

    ASSERT_TRUE(stream->Seek(30, kBegin, nullptr));
    EXPECT_TRUE(stream->SetEndOfStream());
    EXPECT_EQ(stream->GetSize(), 30u);
    EXPECT_EQ(InnerSize(), 42u); // the 12-byte record survives

    ASSERT_TRUE(stream->Seek(0, kBegin, nullptr));
    EXPECT_TRUE(stream->WriteByte(0xAA));
    data->Release();

    LARGE_INTEGER zero = {};
    m_stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    uint8_t bytes[13] = {};
    ULONG read = 0;
    m_stream->Read(bytes, 13, &read);
    ASSERT_EQ(read, 13u);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 12), m_record);
    EXPECT_EQ(bytes[12], 0xAA);
}

TEST_F(ImageDataStorageTest, HoldsTheStorageUntilClosed)
{
    const ULONG references = RefCount(m_storage);
    CImageDataStorageStream* data = Borrow();
    EXPECT_EQ(RefCount(m_storage), references + 1);
    EXPECT_TRUE(data->Close());
    EXPECT_EQ(RefCount(m_storage), references);
    EXPECT_TRUE(data->Close());
    EXPECT_EQ(RefCount(m_storage), references);
    data->Release();
    EXPECT_EQ(RefCount(m_storage), references);

    // The usual form: the object owns the stream and is the last holder of
    // both, so Release lets go of the stream and then of the storage.
    IStream* stream = m_stream;
    m_stream = nullptr;
    IStorage* storage = m_storage;
    m_storage = nullptr;
    data = new CImageDataStorageStream(storage, stream, true, 12);
    EXPECT_EQ(storage->Release(), 1u); // only the object's reference is left
    std::vector<uint8_t> bytes(100);
    EXPECT_EQ(data->Read(bytes.data(), 100), 100u);
    EXPECT_EQ(bytes, m_image);
    data->Release();
}

} // namespace
