// The Basic attribute reader: EXIF attribute sets of JPEG files, sizes of
// the other formats without their pixels, encrypted files through a
// deciphering stream, and requests it must refuse.
#include "base/core/Platform.h"

#include "services/basic/AttributeServiceBasic.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageTGA.h"
#include "image/data/ImageDataHelper.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/ImageAttributes.h"
#include "services/basic/AttributeProviderBasic.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/model/ImageUpdate.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using test::Bytes;

class CPasswordAccess : public CBasicServiceAccess
{
public:
    int IsEncryptionEnabled() override { return 1; }
    int LookupPassword(const wchar_t*, CString& password) override
    {
        if (known.empty())
            return 0;
        password = known.c_str();
        return 1;
    }
    int AskPassword(HWND, const wchar_t*, CString&) override
    {
        ++asks;
        return 0;
    }
    std::wstring known;
    int asks = 0;
};

Bytes ReadFixture(const char* name)
{
    std::ifstream file(std::string(PIXAVON_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <class TCodec> Bytes Written(int width, int height)
{
    TCodec image;
    test::FillQuadrants(image, width, height);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream), 0);
    return test::StreamBytes(stream);
}

Bytes WrittenBmp(int width, int height)
{
    CImageBMP image;
    test::FillQuadrants(image, width, height);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream, false), 0);
    return test::StreamBytes(stream);
}

Bytes WrittenContainer(int width, int height)
{
    CImage image;
    test::FillQuadrants(image, width, height);
    CMemoryStream stream;
    CImageDataHelper helper(&stream);
    EXPECT_TRUE(helper.EncodeImage(&image));
    return test::StreamBytes(stream);
}

struct Outcome
{
    int result = 0;
    CKnownPtr<IAttributes> attributes;
};

class AttributeServiceTest : public ::testing::Test
{
protected:
    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    Outcome Read(const wchar_t* path, const wchar_t* extension, IImageUpdate* update)
    {
        IAttributeService* raw = nullptr;
        EXPECT_EQ(m_provider->CreateService(&raw), 1);
        CKnownPtr<IAttributeService> worker(raw);
        IAttributes* attributes = nullptr;
        CAttributeServiceParam param;
        param.uri = path;
        param.extension = extension;
        param.update = update;
        param.attributes = &attributes;
        Outcome outcome;
        outcome.result = worker->Execute(&param);
        outcome.attributes.Attach(attributes);
        return outcome;
    }

    // Width and height as the landed decoder gives them.
    static void DecodedSize(const wchar_t* extension, const Bytes& bytes, int size[2])
    {
        CKnownPtr<CDecodeProviderBasic> provider(new CDecodeProviderBasic(nullptr, nullptr));
        IDecodeService* raw = nullptr;
        ASSERT_EQ(provider->CreateService(&raw), 1);
        CKnownPtr<IDecodeService> worker(raw);
        CKnownPtr<CImageDataMemory> data = test::MemoryData(bytes);
        IImage* image = nullptr;
        CDecodeServiceParam param;
        param.data = data.Get();
        param.extension = extension;
        param.image = &image;
        ASSERT_EQ(worker->Decode(&param), 0) << extension;
        CKnownPtr<IImage> owned(image);
        ASSERT_EQ(owned->GetSize(size), 1);
    }

    static uint64_t Packed(int width, int height)
    {
        return uint32_t(width) | uint64_t(uint32_t(height)) << 32;
    }

    test::CTempFolder m_folder;
    CPasswordAccess m_access;
    CKnownPtr<CAttributeProviderBasic> m_provider{new CAttributeProviderBasic(nullptr, &m_access)};
};

TEST_F(AttributeServiceTest, AJpegWithExifGivesItsAttributeSetAndNoSize)
{
    test::ExifFields fields = test::Orientation(6);
    fields.xResolution = 300;
    fields.yResolution = 300;
    const CString path = Write(L"photo.jpg", test::WithExif(test::QuadrantJpeg(40, 20), fields));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    const Outcome outcome = Read(path, L"JPG", update.Get());
    EXPECT_EQ(outcome.result, 0);
    ASSERT_TRUE(outcome.attributes);
    EXPECT_EQ(update->GetMask() & kUpdateImageSize, 0u);
}

TEST_F(AttributeServiceTest, AJpegWithoutExifGivesOnlyItsSizeAndNeedsARecordForIt)
{
    const CString path = Write(L"plain.jpg", test::QuadrantJpeg(40, 20));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    const Outcome outcome = Read(path, L"jpg", update.Get());
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.attributes);
    ASSERT_NE(update->GetMask() & kUpdateImageSize, 0u);
    EXPECT_EQ(*update->GetImageSize(), Packed(40, 20));
    EXPECT_EQ(Read(path, L"jpg", nullptr).result, kResultFail);
}

TEST_F(AttributeServiceTest, ATruncatedExifBlockFallsBackToTheSize)
{
    // "Exif", two zeros, a TIFF header whose first directory lies far past
    // the segment's end.
    const Bytes payload = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 0xF0, 0xFF, 0, 0};
    const CString path = Write(L"cut.jpg", test::InsertSegment(test::QuadrantJpeg(24, 16), 0xE1, payload));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    const Outcome outcome = Read(path, L"jpg", update.Get());
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.attributes);
    EXPECT_EQ(*update->GetImageSize(), Packed(24, 16));
}

struct SizeCase
{
    const wchar_t* name;
    const wchar_t* extension;
    Bytes bytes;
};

TEST_F(AttributeServiceTest, OtherFormatsGiveTheSizeTheirDecoderReads)
{
    const SizeCase cases[] = {
        {L"a.bmp", L"bmp", WrittenBmp(24, 16)},
        {L"a.png", L"png", Written<CImagePNG>(24, 16)},
        {L"a.pcx", L"pcx", Written<CImagePCX>(24, 16)},
        {L"a.tga", L"tga", Written<CImageTGA>(24, 16)},
        {L"a.gif", L"gif", ReadFixture("gif/single.gif")},
        {L"a.ico", L"ico", ReadFixture("ico/bits24.ico")},
        {L"a.cur", L"cur", ReadFixture("ico/cursor.cur")},
        {L"a.psd", L"psd", ReadFixture("psd/rgba8.psd")},
        {L"a.vqd", L"VQD", WrittenContainer(24, 16)},
    };
    for (const SizeCase& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.extension;
        int size[2] = {};
        DecodedSize(c.extension, c.bytes, size);
        const CString path = Write(c.name, c.bytes);
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        const Outcome outcome = Read(path, c.extension, update.Get());
        EXPECT_EQ(outcome.result, 0) << c.extension;
        EXPECT_FALSE(outcome.attributes) << c.extension;
        ASSERT_NE(update->GetMask() & kUpdateImageSize, 0u) << c.extension;
        EXPECT_EQ(*update->GetImageSize(), Packed(size[0], size[1])) << c.extension;
        // Only the size can be given, and there is nowhere to put it.
        EXPECT_EQ(Read(path, c.extension, nullptr).result, kResultFail) << c.extension;
    }
}

TEST_F(AttributeServiceTest, RequestsThatCannotBeServedAnswerTheirCodes)
{
    const CString jpeg = Write(L"a.jpg", test::QuadrantJpeg(8, 8));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    EXPECT_EQ(Read(m_folder / L"missing.jpg", L"jpg", update.Get()).result, kResultNotFound);
    EXPECT_EQ(Read(jpeg, L"webp", update.Get()).result, kResultFail);
    EXPECT_EQ(Read(jpeg, L"dib", update.Get()).result, kResultFail);
    EXPECT_EQ(Read(jpeg, L"", update.Get()).result, kResultFail);
    EXPECT_EQ(Read(L"", L"jpg", update.Get()).result, kResultFail);
    // A file that is not what its name says: the codec's code.
    const CString fake = Write(L"fake.png", test::QuadrantJpeg(8, 8));
    EXPECT_LT(Read(fake, L"png", update.Get()).result, 0);
    const CString shortContainer = Write(L"short.vqd", Bytes{1, 2, 3});
    EXPECT_EQ(Read(shortContainer, L"vqd", update.Get()).result, kResultUnavailable);

    IAttributeService* raw = nullptr;
    ASSERT_EQ(m_provider->CreateService(&raw), 1);
    CKnownPtr<IAttributeService> worker(raw);
    CAttributeServiceParam param;
    param.uri = jpeg;
    param.extension = L"jpg";
    EXPECT_EQ(worker->Execute(&param), kResultFail);
    EXPECT_EQ(worker->Execute(nullptr), kResultFail);
}

TEST_F(AttributeServiceTest, TheProviderServesExistingFilesOfItsFifteenExtensions)
{
    const CString jpeg = Write(L"a.jpg", test::QuadrantJpeg(8, 8));
    const CString webp = Write(L"a.webp", Bytes{'R', 'I', 'F', 'F'});
    EXPECT_EQ(m_provider->IsSupported(jpeg, L"jpg"), 1);
    EXPECT_EQ(m_provider->IsSupported(jpeg, L"JFIF"), 1);
    EXPECT_EQ(m_provider->IsSupported(webp, L"webp"), 0);
    EXPECT_EQ(m_provider->IsSupported(m_folder.Path(), L"jpg"), 0);
    EXPECT_EQ(m_provider->IsSupported(m_folder / L"missing.jpg", L"jpg"), 0);
    EXPECT_EQ(m_provider->IsSupported(jpeg, L""), 0);
    EXPECT_EQ(m_provider->IsSupported(jpeg, nullptr), 0);
    EXPECT_EQ(m_provider->CreateService(nullptr), 0);
}

TEST_F(AttributeServiceTest, EncryptedFilesAreReadThroughTheirPasswordAndMarkedEncrypted)
{
    const Bytes plain = test::WithExif(test::QuadrantJpeg(40, 20), test::Orientation(3));
    CCryptoStreamHelper helper;
    ASSERT_TRUE(helper.Initialize(L"right", L"album"));
    CMemoryStream source;
    source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CMemoryStream target;
    ASSERT_EQ(helper.EncryptFile(&source, &target, nullptr), 0);
    const CString path = Write(L"secret.jpg", test::StreamBytes(target));

    m_access.known = L"right";
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    Outcome outcome = Read(path, L"jpg", update.Get());
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.attributes);

    // No password fits: -22, after the record learnt the file is encrypted.
    m_access.known = L"";
    CKnownPtr<CImageUpdate> refused(CImageUpdate::Create());
    outcome = Read(path, L"jpg", refused.Get());
    EXPECT_EQ(outcome.result, kResultPassword);
    EXPECT_FALSE(outcome.attributes);
    EXPECT_NE(refused->GetMask() & kUpdateItemFlags, 0u);
    uint32_t mask = 0;
    EXPECT_EQ(refused->GetItemFlags(&mask) & kItemFlagEncrypted, kItemFlagEncrypted);
    EXPECT_GE(m_access.asks, 1);
}

} // namespace
