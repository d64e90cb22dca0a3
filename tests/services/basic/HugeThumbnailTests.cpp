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
#include "services/imaging/ImageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test::Bytes;

void PutBe16(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}

void AppendLe(Bytes& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendChunk(Bytes& bytes, const char* tag, const Bytes& payload)
{
    bytes.insert(bytes.end(), tag, tag + 4);
    AppendLe(bytes, static_cast<uint32_t>(payload.size()), 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0)
        bytes.push_back(0);
}

// The offset of the first marker segment of that kind, or 0.
size_t FindMarker(const Bytes& jpeg, uint8_t marker)
{
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    }
    return 0;
}

// A small flat file whose frame header claims width x height; its few blocks
// of data are all it carries.
Bytes ClaimingJpeg(const CImageJPG& picture, uint32_t width, uint32_t height, bool progressive)
{
    Bytes jpeg = test::EncodeJpeg(picture, 75);
    const size_t frame = FindMarker(jpeg, 0xC0);
    EXPECT_NE(frame, 0u);
    if (frame == 0)
        return jpeg;
    PutBe16(jpeg, frame + 5, height);
    PutBe16(jpeg, frame + 7, width);
    if (progressive) {
        // A first progressive scan holds the DC coefficients only.
        jpeg[frame + 1] = 0xC2;
        const size_t scan = FindMarker(jpeg, 0xDA);
        EXPECT_NE(scan, 0u);
        if (scan == 0)
            return jpeg;
        const size_t components = jpeg[scan + 4];
        const size_t spectral = scan + 5 + 2 * components;
        jpeg[spectral] = 0;
        jpeg[spectral + 1] = 0;
        jpeg[spectral + 2] = 0;
    }
    return jpeg;
}

Bytes FlatColourJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 24);
    picture.FillRect(0, 0, 64, 64, 0x808080);
    return ClaimingJpeg(picture, width, height, false);
}

Bytes FlatGreyProgressiveJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 8);
    picture.SetGrayPalette();
    picture.FillRect(0, 0, 64, 64, 0);
    return ClaimingJpeg(picture, width, height, true);
}

// An animated container of one small frame at the top left of a canvas of
// canvasWidth x canvasHeight.
Bytes AnimatedWebP(uint32_t canvasWidth, uint32_t canvasHeight)
{
    CImageWebP frame;
    test::FillQuadrants(frame, 16, 16);
    CMemoryStream still;
    EXPECT_EQ(frame.Encode(&still, 75.0f), 0);
    const Bytes stillBytes = test::StreamBytes(still);
    // The still file's one chunk (VP8 ) follows its 12-byte RIFF header.
    const Bytes bitstream(stillBytes.begin() + 12, stillBytes.end());

    Bytes header;
    AppendLe(header, 0x02, 4); // animation
    AppendLe(header, canvasWidth - 1, 3);
    AppendLe(header, canvasHeight - 1, 3);
    Bytes animation;
    AppendLe(animation, 0, 4); // background
    AppendLe(animation, 0, 2); // endless
    Bytes frameChunk;
    AppendLe(frameChunk, 0, 3); // x / 2
    AppendLe(frameChunk, 0, 3); // y / 2
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 100, 3); // duration
    frameChunk.push_back(0);
    frameChunk.insert(frameChunk.end(), bitstream.begin(), bitstream.end());

    Bytes body;
    body.insert(body.end(), {'W', 'E', 'B', 'P'});
    AppendChunk(body, "VP8X", header);
    AppendChunk(body, "ANIM", animation);
    AppendChunk(body, "ANMF", frameChunk);
    Bytes file;
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    AppendLe(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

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

TEST_F(HugeThumbnails, AProgressiveGreyJpegClaimingTwentyTwoThousandSquareIsTooLarge)
{
    // Its coefficients alone would take almost a gigabyte at any scale.
    const ThumbnailOutcome outcome = Load(L"claims.jpg", L"jpg", FlatGreyProgressiveJpeg(22000, 22000));
    EXPECT_EQ(outcome.result, kResultTooLarge);
    EXPECT_EQ(outcome.width, 0);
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

} // namespace
