// Thumbnails of small files that declare huge pictures, through the reading
// routines with the Basic data and decode providers: each answers a picture
// within the thumbnail box or the too-large code, and never decodes the
// declared size in full on the way.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/codecs/ImageWebP.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/basic/EncryptedTestSupport.h"
#include "services/basic/HugeImageFiles.h"
#include "services/bases/WorkerBases.h"
#include "services/imaging/ImageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test::AnimatedWebP;
using test::Bytes;
using test::FlatColourJpeg;
using test::FlatGreyProgressiveJpeg;

struct ThumbnailOutcome
{
    int result = 0;
    int width = 0;
    int height = 0;
};

class HugeThumbnails : public ::testing::Test
{
protected:
    ThumbnailOutcome Load(const wchar_t* name, const wchar_t* type, const Bytes& bytes)
    {
        const CString path = m_files / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        const SIZE size{kBox, kBox};
        IImage* raw = nullptr;
        ThumbnailOutcome outcome;
        outcome.result =
            LoadThumbnailFile(&m_manager, nullptr, nullptr, path, nullptr, 1, type, &size, nullptr, &raw);
        CKnownPtr<IImage> image(raw);
        int measured[2] = {};
        if (image && image->GetSize(measured) != 0) {
            outcome.width = measured[0];
            outcome.height = measured[1];
        }
        return outcome;
    }

    static constexpr int kBox = 256;
    test::CTempFolder m_files;
    test::CTempFolder m_cache;
    CBasicServiceAccess m_access;
    test::CCachingManager m_manager{&m_access};

    void SetUp() override { m_manager.settings.strings[L"CachePath"] = m_cache.Path().GetText(); }
};

// A picture within the box, or the too-large code without one.
void ExpectSmallOrTooLarge(const ThumbnailOutcome& outcome, const char* what)
{
    if (outcome.result == kResultTooLarge)
        return;
    ASSERT_EQ(outcome.result, kResultOk) << what;
    EXPECT_GE(outcome.width, 1) << what;
    EXPECT_GE(outcome.height, 1) << what;
    EXPECT_LE(outcome.width, 256) << what;
    EXPECT_LE(outcome.height, 256) << what;
}

TEST_F(HugeThumbnails, ABaselineJpegClaimingTwentyThousandSquareGivesASmallPicture)
{
    const ThumbnailOutcome outcome = Load(L"claims.jpg", L"jpg", FlatColourJpeg(20000, 20000));
    ASSERT_EQ(outcome.result, kResultOk);
    EXPECT_EQ(outcome.width, kBox);
    EXPECT_EQ(outcome.height, kBox);
}

TEST_F(HugeThumbnails, AProgressiveGreyJpegClaimingTwentyTwoThousandSquareGivesASmallPicture)
{
    // Its coefficients alone would take almost a gigabyte at any scale; its
    // DC scan gives the 1/8 picture (2750 x 2750) for a fraction of that.
    const ThumbnailOutcome outcome = Load(L"claims.jpg", L"jpg", FlatGreyProgressiveJpeg(22000, 22000));
    ASSERT_EQ(outcome.result, kResultOk);
    ExpectSmallOrTooLarge(outcome, "progressive grey");
    EXPECT_EQ(outcome.width, kBox);
}

TEST_F(HugeThumbnails, AProgressiveJpegOfModestSizeStillGivesItsThumbnail)
{
    const ThumbnailOutcome outcome = Load(L"modest.jpg", L"jpg", FlatGreyProgressiveJpeg(1200, 800));
    ExpectSmallOrTooLarge(outcome, "modest progressive");
    EXPECT_EQ(outcome.result, kResultOk);
}

TEST_F(HugeThumbnails, AnAnimatedWebPOfAVeryWideCanvasGivesASmallFirstFrame)
{
    const ThumbnailOutcome outcome = Load(L"wide.webp", L"webp", AnimatedWebP(2752579, 45));
    ExpectSmallOrTooLarge(outcome, "wide canvas");
    EXPECT_EQ(outcome.result, kResultOk);
}

TEST(HugeThumbnailWorker, AnAnimatedWebPOfAVeryWideCanvasIsReducedByTheThumbnailWorker)
{
    // The worker itself answers the reduced first frame: the routines' full
    // decode is never reached for it.
    CBasicServiceAccess access;
    CKnownPtr<CDecodeProviderBasic> provider(new CDecodeProviderBasic(nullptr, &access));
    IDecodeService* raw = nullptr;
    ASSERT_EQ(provider->CreateThumbnailService(&raw), 1);
    CKnownPtr<IDecodeService> worker(raw);
    CKnownPtr<CImageDataMemory> data = test::MemoryData(AnimatedWebP(2752579, 45));
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    IImage* image = nullptr;
    CDecodeServiceParam param;
    param.data = data.Get();
    param.extension = L"webp";
    param.wantedWidth = 256;
    param.wantedHeight = 256;
    param.update = update.Get();
    param.image = &image;
    ASSERT_EQ(worker->Decode(&param), kResultOk);
    CKnownPtr<IImage> owned(image);
    int measured[2] = {};
    ASSERT_EQ(owned->GetSize(measured), 1);
    EXPECT_EQ(measured[0], 256);
    EXPECT_EQ(measured[1], 1);
    ASSERT_NE(update->GetMask() & kUpdateImageSize, 0u);
    EXPECT_EQ(*update->GetImageSize(), uint64_t(45) << 32 | 2752579);
}

TEST_F(HugeThumbnails, StillAndAnimatedWebPsOfModestSizeGiveTheirThumbnails)
{
    CImageWebP still;
    test::FillQuadrants(still, 600, 400);
    CMemoryStream stream;
    ASSERT_EQ(still.Encode(&stream, 80.0f), 0);
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"still", test::StreamBytes(stream)},
        {"animated", AnimatedWebP(640, 480)},
    };
    for (const auto& c : cases) {
        const ThumbnailOutcome outcome = Load(L"modest.webp", L"webp", c.file);
        ASSERT_EQ(outcome.result, kResultOk) << c.what;
        EXPECT_LE(outcome.width, kBox) << c.what;
        EXPECT_LE(outcome.height, kBox) << c.what;
    }
}

// A thumbnail decoder that read a header declaring width x height and then
// could not reduce the picture, as one that meets a layout it has no reduced
// road for.
class CHeaderOnlyThumbnailer : public CDecodeServiceBase
{
public:
    CHeaderOnlyThumbnailer(uint32_t width, uint32_t height)
        : CDecodeServiceBase(nullptr), m_width(width), m_height(height)
    {}

protected:
    int OnDecode(CDecodeServiceParam& param) override
    {
        if (param.update != nullptr) {
            const uint64_t size = uint64_t(m_width) | uint64_t(m_height) << 32;
            param.update->SetImageSize(&size);
            param.update->SetMask(param.update->GetMask() | kUpdateImageSize);
        }
        return kResultUnreadable;
    }

private:
    uint32_t m_width;
    uint32_t m_height;
};

// The Basic decoders behind that thumbnail decoder, counting the full
// decodes the routines ask for.
class CGivingUpDecodeProvider final : public IDecodeProvider
{
public:
    CGivingUpDecodeProvider(CBasicServiceAccess* access, uint32_t width, uint32_t height)
        : m_basic(new CDecodeProviderBasic(nullptr, access)), m_width(width), m_height(height)
    {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IProvider) &&
            !IsEqualGUID(iid, IID_IDecodeProvider))
            return 0;
        if (object != nullptr)
            *object = static_cast<IDecodeProvider*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return m_basic->GetName(); }
    const wchar_t* GetDescription() override { return m_basic->GetDescription(); }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override { return m_basic->GetKind(kind); }
    IService* GetService() override { return nullptr; }

    int IsSupported(const wchar_t* extension) override { return m_basic->IsSupported(extension); }
    int HasCapability(int capability, const wchar_t* extension) override
    {
        return capability == kDecodeCapabilityThumbnail ? 1 : m_basic->HasCapability(capability, extension);
    }
    int CreateService(IDecodeService** worker) override
    {
        ++fullDecodes;
        return m_basic->CreateService(worker);
    }
    int CreateThumbnailService(IDecodeService** worker) override
    {
        *worker = new CHeaderOnlyThumbnailer(m_width, m_height);
        return 1;
    }

    int fullDecodes = 0;

private:
    ~CGivingUpDecodeProvider() = default;

    CKnownPtr<CDecodeProviderBasic> m_basic;
    uint32_t m_width;
    uint32_t m_height;
};

class CGivingUpManager : public test::CCachingManager
{
public:
    CGivingUpManager(CBasicServiceAccess* access, IDecodeProvider* provider)
        : test::CCachingManager(access), m_provider(provider)
    {}
    IDecodeProvider* FindDecodeProvider(const wchar_t* extension) override
    {
        return m_provider->IsSupported(extension) != 0 ? m_provider : nullptr;
    }

private:
    IDecodeProvider* m_provider;
};

// When the thumbnail decoder read the header but gave no picture, the
// routines decode the file in full only while the declared size stays
// within 24 megapixels: a tiny file may declare any size, and a full decode
// of it would cost what the declared picture costs.
TEST(HugeThumbnailFallback, AFullDecodeIsTakenOnlyForADeclaredSizeWithinTheCap)
{
    struct Case
    {
        const char* what;
        uint32_t width;
        uint32_t height;
        int expected;
        int fullDecodes;
    };
    const Case cases[] = {
        {"exactly 24 megapixels", 8192, 3072, kResultOk, 1},
        {"modest", 64, 48, kResultOk, 1},
        {"one row past 24 megapixels", 8192, 3073, kResultTooLarge, 0},
        {"twenty thousand square", 20000, 20000, kResultTooLarge, 0},
        {"very wide", 2752579, 45, kResultTooLarge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CTempFolder files;
        test::CTempFolder cache;
        CBasicServiceAccess access;
        CKnownPtr<CGivingUpDecodeProvider> provider(new CGivingUpDecodeProvider(&access, c.width, c.height));
        CGivingUpManager manager(&access, provider.Get());
        manager.settings.strings[L"CachePath"] = cache.Path().GetText();
        // The file itself is a small real picture, which the full decode
        // reads without trouble.
        const CString path = files / L"photo.jpg";
        ASSERT_TRUE(test::CTempFolder::WriteBytes(path, test::QuadrantJpeg(64, 48)));
        const SIZE box{256, 256};
        IImage* raw = nullptr;
        const int result =
            LoadThumbnailFile(&manager, nullptr, nullptr, path, nullptr, 1, L"jpg", &box, nullptr, &raw);
        CKnownPtr<IImage> image(raw);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(provider->fullDecodes, c.fullDecodes);
        EXPECT_EQ(image.Get() != nullptr, c.expected == kResultOk);
        if (image) {
            int measured[2] = {};
            ASSERT_NE(image->GetSize(measured), 0);
            EXPECT_LE(measured[0], 256);
            EXPECT_LE(measured[1], 256);
        }
    }
}

} // namespace
