#include "base/core/Platform.h"

#include "services/basic/DecodeServiceBasic.h"

#include "base/core/Result.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWMF.h"
#include "image/codecs/ImageWebP.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/MultiLayerImageImpl.h"
#include "image/metadata/ExifInfo.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/ImageArray.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/model/ImageUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Bytes;

// Records what reaches the colour conversion instead of converting.
class CRecordingAccess : public CBasicServiceAccess
{
public:
    bool ApplyColorProfile(CImage& image, const void* profile, uint32_t size) override
    {
        const auto* p = static_cast<const uint8_t*>(profile);
        profiles.emplace_back(p, p + size);
        return true;
    }
    std::vector<Bytes> profiles;
};

// A controller that says cancelled when asked.
class CTestDecodeController : public IDecodeServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return cancelled; }
    int SetCancelCallback(CancelCallback callback, void*) override
    {
        callbackSets += callback != nullptr ? 1 : 0;
        return 0;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int cancelled = 0;
    int callbackSets = 0;
};

struct DecodeOutcome
{
    int result = 0;
    CKnownPtr<IImage> image;
};

class DecodeServiceTest : public ::testing::Test
{
protected:
    DecodeOutcome Decode(const wchar_t* extension, const Bytes& bytes, uint32_t flags = 0, int width = 0,
                         int height = 0, IImageUpdate* update = nullptr, bool thumbnail = false)
    {
        IDecodeService* raw = nullptr;
        if (thumbnail)
            m_provider->CreateThumbnailService(&raw);
        else
            m_provider->CreateService(&raw);
        CKnownPtr<IDecodeService> worker(raw);
        EXPECT_TRUE(worker);
        worker->SetController(&m_controller);
        CKnownPtr<CImageDataMemory> data = test::MemoryData(bytes);
        IImage* image = nullptr;
        CDecodeServiceParam param;
        param.data = data.Get();
        param.extension = extension;
        param.wantedWidth = width;
        param.wantedHeight = height;
        param.flags = flags;
        param.update = update;
        param.image = &image;
        DecodeOutcome outcome;
        outcome.result = worker->Decode(&param);
        outcome.image.Attach(image);
        return outcome;
    }

    static CImage* Picture(IImage* image) { return static_cast<CImageImpl*>(image)->GetImage(); }

    CRecordingAccess m_access;
    CTestDecodeController m_controller;
    CKnownPtr<CDecodeProviderBasic> m_provider{new CDecodeProviderBasic(nullptr, &m_access)};
};

Bytes FileBytes(const std::string& path)
{
    Bytes bytes = test::ReadFileBytes(path);
    EXPECT_FALSE(bytes.empty()) << path;
    return bytes;
}

Bytes PcxFile()
{
    CImagePCX pcx;
    test::FillQuadrants(pcx, 12, 6);
    CMemoryStream stream;
    EXPECT_EQ(pcx.Encode(&stream), 0);
    return test::StreamBytes(stream);
}

Bytes TgaFile()
{
    CImageTGA tga;
    test::FillQuadrants(tga, 12, 6);
    CMemoryStream stream;
    EXPECT_EQ(tga.Encode(&stream), 0);
    return test::StreamBytes(stream);
}

Bytes EmfFile()
{
    const RECT frame{0, 0, 1000, 500};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    Rectangle(dc, 0, 0, 40, 20);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

Bytes VqdFile(int frames)
{
    CImageArray images;
    for (int i = 0; i < frames; ++i) {
        auto* frame = new CImage;
        test::FillQuadrants(*frame, 12 + i, 6);
        images.Add(frame);
    }
    CMemoryStream stream;
    CVQDImageDataHelper helper(&stream);
    EXPECT_EQ(helper.EncodeFrames(&images, 0, 0, 0), 0);
    return test::StreamBytes(stream);
}

// The file decoded by its codec directly: the size the worker must give.
SIZE CodecSize(CImage& codec, const Bytes& bytes)
{
    CKnownPtr<CImageDataMemory> data = test::MemoryData(bytes);
    EXPECT_EQ(codec.Decode(data.Get(), 0), 0);
    return codec.GetSize();
}

TEST_F(DecodeServiceTest, EveryExtensionDecodesAsItsCodecDoes)
{
    using test::ReferenceImage;
    using test::TestData;
    const Bytes jpeg = FileBytes(ReferenceImage("jpeg/testorig.jpg"));
    const Bytes bmp = FileBytes(ReferenceImage("jpeg/vgl_6434_0018a.bmp"));
    const Bytes png = FileBytes(ReferenceImage("pngsuite/basn2c08.png"));
    const Bytes gif = FileBytes(TestData("gif/disposal.gif"));
    const Bytes ico = FileBytes(TestData("ico/bits24.ico"));
    const Bytes cur = FileBytes(TestData("ico/cursor.cur"));
    const Bytes psd = FileBytes(TestData("psd/rgb8.psd"));
    const Bytes webp = FileBytes(ReferenceImage("webp/test.webp"));
    const Bytes pcx = PcxFile();
    const Bytes tga = TgaFile();
    const Bytes emf = EmfFile();
    const struct
    {
        const wchar_t* extension;
        const Bytes& bytes;
        std::function<CImage*()> codec;
    } cases[] = {
        {L"jpg", jpeg, [] { return new CImageJPG; }},   {L"jpeg", jpeg, [] { return new CImageJPG; }},
        {L"jpe", jpeg, [] { return new CImageJPG; }},   {L"jfif", jpeg, [] { return new CImageJPG; }},
        {L"JPG", jpeg, [] { return new CImageJPG; }},   {L"JpEg", jpeg, [] { return new CImageJPG; }},
        {L"bmp", bmp, [] { return new CImageBMP; }},    {L"dib", bmp, [] { return new CImageBMP; }},
        {L"png", png, [] { return new CImagePNG; }},    {L"PNG", png, [] { return new CImagePNG; }},
        {L"gif", gif, [] { return new CImageGIF; }},    {L"ico", ico, [] { return new CImageIcon; }},
        {L"cur", cur, [] { return new CImageIcon; }},   {L"psd", psd, [] { return new CImagePSD; }},
        {L"webp", webp, [] { return new CImageWebP; }}, {L"pcx", pcx, [] { return new CImagePCX; }},
        {L"tga", tga, [] { return new CImageTGA; }},    {L"emf", emf, [] { return new CImageWMF; }},
        {L"wmf", emf, [] { return new CImageWMF; }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CImage> codec(c.codec());
        const SIZE expected = CodecSize(*codec, c.bytes);
        ASSERT_GT(expected.cx, 0) << c.extension;
        EXPECT_TRUE(m_provider->IsSupported(c.extension)) << c.extension;
        DecodeOutcome outcome = Decode(c.extension, c.bytes);
        ASSERT_EQ(outcome.result, 0) << c.extension;
        int size[2] = {};
        ASSERT_EQ(outcome.image->GetSize(size), 1) << c.extension;
        EXPECT_EQ(size[0], expected.cx) << c.extension;
        EXPECT_EQ(size[1], expected.cy) << c.extension;
        EXPECT_TRUE(Picture(outcome.image.Get())->IsValid()) << c.extension;
    }
}

TEST_F(DecodeServiceTest, FrameContainersGiveOneImageOrLayers)
{
    DecodeOutcome single = Decode(L"vqd", VqdFile(1));
    ASSERT_EQ(single.result, 0);
    EXPECT_EQ(single.image->QueryInterface(IID_IMultiLayerImage, nullptr), 0);
    EXPECT_EQ(single.image->GetFrameCount(), 1);

    DecodeOutcome layered = Decode(L"VQD", VqdFile(3));
    ASSERT_EQ(layered.result, 0);
    IMultiLayerImage* layers = nullptr;
    ASSERT_EQ(layered.image->QueryInterface(IID_IMultiLayerImage, reinterpret_cast<void**>(&layers)), 1);
    EXPECT_EQ(layers->GetLayerCount(), 3);
    EXPECT_EQ(layers->GetCurrentLayer(), 0);
}

TEST_F(DecodeServiceTest, RequestsThatCannotBeServedAnswerTheirCodes)
{
    const Bytes jpeg = test::QuadrantJpeg(16, 8);
    EXPECT_EQ(Decode(L"xyz", jpeg).result, kResultNotSupported);
    EXPECT_EQ(Decode(L"", jpeg).result, kResultNotSupported);
    EXPECT_EQ(Decode(L"jpgjpgjpgjpgjpgjpgjpg", jpeg).result, kResultNotSupported);
    EXPECT_FALSE(m_provider->IsSupported(nullptr));
    EXPECT_FALSE(m_provider->IsSupported(L"tif"));
    m_controller.cancelled = 1;
    EXPECT_EQ(Decode(L"jpg", jpeg).result, kResultCancelled);
    m_controller.cancelled = 0;

    IDecodeService* raw = nullptr;
    ASSERT_EQ(m_provider->CreateService(&raw), 1);
    CKnownPtr<IDecodeService> worker(raw);
    EXPECT_EQ(worker->Decode(nullptr), kResultFail);
    CDecodeServiceParam missingData;
    IImage* image = nullptr;
    missingData.extension = L"jpg";
    missingData.image = &image;
    EXPECT_EQ(worker->Decode(&missingData), kResultFail);
    EXPECT_EQ(m_provider->CreateService(nullptr), 0);
}

TEST_F(DecodeServiceTest, CapabilitiesFollowTheExtension)
{
    const struct
    {
        int capability;
        const wchar_t* extension;
        int expected;
    } cases[] = {
        {kDecodeCapabilityThumbnail, L"jpg", 1},       {kDecodeCapabilityThumbnail, L"JPEG", 1},
        {kDecodeCapabilityThumbnail, L"jpe", 0},       {kDecodeCapabilityThumbnail, L"jfif", 0},
        {kDecodeCapabilityThumbnail, L"png", 0},       {kDecodeCapabilityColorManagement, L"png", 1},
        {kDecodeCapabilityColorManagement, L"ico", 0}, {kDecodeCapabilityColorManagement, L"CUR", 0},
        {kDecodeCapabilityColorManagement, L"", 0},    {kDecodeCapabilityReadsItself, L"jpg", 0},
        {kDecodeCapabilityWholeContainer, L"vqd", 0},  {kDecodeCapabilityThumbnail, L"webp", 1},
        {kDecodeCapabilityThumbnail, L"WebP", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_provider->HasCapability(c.capability, c.extension), c.expected)
            << c.capability << " " << static_cast<const void*>(c.extension);
    EXPECT_EQ(m_provider->HasCapability(kDecodeCapabilityThumbnail, nullptr), 0);
}

TEST_F(DecodeServiceTest, DataOfAnotherFormatRecordsWhatItReallyIs)
{
    const Bytes png = FileBytes(test::ReferenceImage("pngsuite/basn2c08.png"));
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Decode(L"jpg", png, 0, 0, 0, update.Get()).result, kResultUnreadable);
    EXPECT_STREQ(update->GetFormat(), L"png");
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);

    // Bytes of no known format: still -25, and no format claimed.
    CKnownPtr<CImageUpdate> unknown(new CImageUpdate);
    EXPECT_EQ(Decode(L"jpg", Bytes(64, 0x5A), 0, 0, 0, unknown.Get()).result, kResultUnreadable);
    EXPECT_EQ(unknown->GetMask() & kUpdateFormat, 0u);
}

TEST_F(DecodeServiceTest, InformationOnlyGivesTheSizeWithoutPixels)
{
    for (const wchar_t* extension : {L"jpg", L"png"}) {
        const Bytes bytes = extension[0] == L'j' ? test::QuadrantJpeg(40, 20)
                                                 : FileBytes(test::ReferenceImage("pngsuite/basn2c08.png"));
        DecodeOutcome outcome = Decode(extension, bytes, kDecodeFlagInfoOnly);
        ASSERT_EQ(outcome.result, 0) << extension;
        int size[2] = {};
        EXPECT_EQ(outcome.image->GetSize(size), 1) << extension;
        EXPECT_GT(size[0], 0);
        EXPECT_FALSE(Picture(outcome.image.Get())->IsValid()) << extension;
    }
}

TEST_F(DecodeServiceTest, GifAndIconFilesRecordTheirFrameCounts)
{
    const struct
    {
        const wchar_t* extension;
        std::string file;
        std::function<CImage*()> codec;
    } cases[] = {
        {L"gif", test::TestData("gif/disposal.gif"), [] { return new CImageGIF; }},
        {L"gif", test::TestData("gif/single.gif"), [] { return new CImageGIF; }},
        {L"ico", test::TestData("ico/bits24.ico"), [] { return new CImageIcon; }},
    };
    for (const auto& c : cases) {
        const Bytes bytes = FileBytes(c.file);
        std::unique_ptr<CImage> codec(c.codec());
        CodecSize(*codec, bytes);
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        ASSERT_EQ(Decode(c.extension, bytes, 0, 0, 0, update.Get()).result, 0) << c.file;
        EXPECT_NE(update->GetMask() & kUpdateFrameCount, 0u) << c.file;
        EXPECT_EQ(update->GetFrameCount(), codec->GetFrameCount()) << c.file;
    }
}

// The colour at the centre of each quadrant of a top-down picture, as
// top-left, top-right, bottom-left, bottom-right.
std::vector<uint32_t> Quadrants(const CImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    std::vector<uint32_t> colors;
    for (int y : {h / 4, h * 3 / 4}) {
        for (int x : {w / 4, w * 3 / 4})
            colors.push_back(image.GetPixelColor(x, h - 1 - y, false) & 0xFFFFFF);
    }
    return colors;
}

// Each channel within the JPEG's loss of the pure colour.
bool NearColor(uint32_t actual, uint32_t expected)
{
    for (int shift : {0, 8, 16}) {
        const int a = (actual >> shift) & 0xFF;
        const int e = (expected >> shift) & 0xFF;
        if (a - e > 48 || e - a > 48)
            return false;
    }
    return true;
}

void ExpectQuadrants(const CImage& image, const std::vector<uint32_t>& expected, const std::string& what)
{
    const std::vector<uint32_t> actual = Quadrants(image);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(NearColor(actual[i], expected[i]))
            << what << " quadrant " << i << ": " << std::hex << actual[i] << " not " << expected[i];
}

using test::kQuadBlue;
using test::kQuadGreen;
using test::kQuadRed;
using test::kQuadWhite;

struct OrientationCase
{
    int orientation;
    bool swapsSides;
    std::vector<uint32_t> upright; // top-left, top-right, bottom-left, bottom-right
};

const OrientationCase kOrientations[] = {
    {1, false, {kQuadRed, kQuadGreen, kQuadBlue, kQuadWhite}},
    {2, false, {kQuadGreen, kQuadRed, kQuadWhite, kQuadBlue}},
    {3, false, {kQuadWhite, kQuadBlue, kQuadGreen, kQuadRed}},
    {4, false, {kQuadBlue, kQuadWhite, kQuadRed, kQuadGreen}},
    {5, true, {kQuadRed, kQuadBlue, kQuadGreen, kQuadWhite}},
    {6, true, {kQuadBlue, kQuadRed, kQuadWhite, kQuadGreen}},
    {7, true, {kQuadWhite, kQuadGreen, kQuadBlue, kQuadRed}},
    {8, true, {kQuadGreen, kQuadWhite, kQuadRed, kQuadBlue}},
};
const std::vector<uint32_t> kAsStored = {kQuadRed, kQuadGreen, kQuadBlue, kQuadWhite};

// The orientation the image's kept EXIF block states; 0 for none.
int KeptOrientation(const CImage& image)
{
    const uint32_t size = image.GetExtraBlockSize();
    if (image.GetExtraBlock() == nullptr || size < 2)
        return -1;
    Bytes copy(image.GetExtraBlock() + 2, image.GetExtraBlock() + size);
    ExifInfo info{};
    if (!ParseExif(&info, copy.data(), static_cast<uint32_t>(copy.size())))
        return -1;
    return info.orientation;
}

TEST_F(DecodeServiceTest, EveryOrientationComesOutUprightAndStatesOneAfterwards)
{
    const Bytes plain = test::QuadrantJpeg(64, 32);
    for (const OrientationCase& c : kOrientations) {
        const Bytes file = test::WithExif(plain, test::Orientation(c.orientation));
        for (int automatic : {1, 0}) {
            m_access.GetSettings().autoOrientation = automatic;
            const std::string what =
                "orientation " + std::to_string(c.orientation) + " auto " + std::to_string(automatic);
            DecodeOutcome outcome = Decode(L"jpg", file);
            ASSERT_EQ(outcome.result, 0) << what;
            const CImage& image = *Picture(outcome.image.Get());
            const bool turned = automatic == 1 && c.swapsSides;
            EXPECT_EQ(image.GetWidth(), turned ? 32 : 64) << what;
            ExpectQuadrants(image, automatic == 1 ? c.upright : kAsStored, what);
            // The kept block describes the picture as it now stands; the
            // attribute set keeps what the file said.
            const bool changed = automatic == 1 && c.orientation > 1;
            EXPECT_EQ(KeptOrientation(image), changed ? 1 : c.orientation) << what;
            EXPECT_NE(outcome.image->GetAttributes(), nullptr) << what;
        }
    }
}

TEST_F(DecodeServiceTest, AFileWrittenFromATurnedImageIsNotTurnedAgain)
{
    // What the encoder does with a decoded image: the fresh pixels, with the
    // kept EXIF block in front of them.
    const Bytes file = test::WithExif(test::QuadrantJpeg(64, 32), test::Orientation(6));
    DecodeOutcome first = Decode(L"jpg", file);
    ASSERT_EQ(first.result, 0);
    CImageJPG upright;
    ASSERT_TRUE(upright.Copy(*Picture(first.image.Get()), true, true));
    CMemoryStream fresh;
    ASSERT_EQ(upright.Encode(&fresh, 100), 0);
    fresh.Seek(0, 0, nullptr);
    CJpegSegments segments;
    ASSERT_TRUE(segments.SetExifSegmentFromBlock(upright.GetExtraBlock(), upright.GetExtraBlockSize()));
    ASSERT_TRUE(segments.Read(&fresh, CJpegSegments::kReadCompressedData));
    CMemoryStream rewritten;
    ASSERT_TRUE(segments.Write(&rewritten));

    DecodeOutcome second = Decode(L"jpg", test::StreamBytes(rewritten));
    ASSERT_EQ(second.result, 0);
    const CImage& again = *Picture(second.image.Get());
    EXPECT_EQ(again.GetWidth(), 32);
    ExpectQuadrants(again, kOrientations[5].upright, "rewritten file");
}

TEST_F(DecodeServiceTest, AnUnturnedImageKeepsTheFilesOrientationInItsBlock)
{
    // Without automatic turning the block must still tell other readers how
    // to show the picture.
    m_access.GetSettings().autoOrientation = 0;
    DecodeOutcome outcome = Decode(L"jpg", test::WithExif(test::QuadrantJpeg(64, 32), test::Orientation(8)));
    ASSERT_EQ(outcome.result, 0);
    EXPECT_EQ(KeptOrientation(*Picture(outcome.image.Get())), 8);
}

TEST_F(DecodeServiceTest, ExifResolutionBecomesDotsPerInch)
{
    const Bytes plain = test::QuadrantJpeg(16, 8);
    const struct
    {
        uint32_t x, y;
        int unit;
        int xDpi, yDpi;
    } cases[] = {{300, 150, 2, 300, 150}, {118, 59, 3, 300, 150}};
    for (const auto& c : cases) {
        test::ExifFields fields;
        fields.xResolution = c.x;
        fields.yResolution = c.y;
        fields.unit = c.unit;
        DecodeOutcome outcome = Decode(L"jpg", test::WithExif(plain, fields));
        ASSERT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.image->GetXDpi(), c.xDpi) << c.unit;
        EXPECT_EQ(outcome.image->GetYDpi(), c.yDpi) << c.unit;
    }
}

// The profile split into APP2 chunks (a segment holds less than 64 KiB).
Bytes WithIcc(const Bytes& jpeg, const Bytes& profile)
{
    constexpr size_t kChunk = 60000;
    const size_t chunks = (profile.size() + kChunk - 1) / kChunk;
    Bytes file = jpeg;
    // Each chunk goes right after the start marker, so the last goes first.
    for (size_t i = chunks; i-- > 0;) {
        Bytes payload;
        test::PutText(payload, "ICC_PROFILE");
        test::PutU8(payload, 0);
        test::PutU8(payload, static_cast<uint32_t>(i + 1));
        test::PutU8(payload, static_cast<uint32_t>(chunks));
        const size_t end = std::min(profile.size(), (i + 1) * kChunk);
        payload.insert(payload.end(), profile.begin() + i * kChunk, profile.begin() + end);
        file = test::InsertSegment(file, 0xE2, payload);
    }
    return file;
}

TEST_F(DecodeServiceTest, TheEmbeddedProfileReachesTheConversionOnlyWhenAsked)
{
    const Bytes profile = FileBytes(test::ReferenceImage("jpeg/test1.icc"));
    const Bytes file = WithIcc(test::QuadrantJpeg(16, 8), profile);
    ASSERT_EQ(Decode(L"jpg", file).result, 0);
    EXPECT_TRUE(m_access.profiles.empty());
    ASSERT_EQ(Decode(L"jpg", file, kDecodeFlagColorManagement).result, 0);
    ASSERT_EQ(m_access.profiles.size(), 1u);
    EXPECT_EQ(m_access.profiles[0], profile);
    // A file without a profile converts nothing.
    ASSERT_EQ(Decode(L"jpg", test::QuadrantJpeg(16, 8), kDecodeFlagColorManagement).result, 0);
    EXPECT_EQ(m_access.profiles.size(), 1u);
}

TEST(DecodeServiceLiveColorTest, TheSystemConversionLeavesAUsablePicture)
{
    // Wine's colour engine may or may not convert; either way the picture
    // stays whole.
    CKnownPtr<CDecodeProviderBasic> provider(new CDecodeProviderBasic(nullptr));
    IDecodeService* raw = nullptr;
    ASSERT_EQ(provider->CreateService(&raw), 1);
    CKnownPtr<IDecodeService> worker(raw);
    const Bytes profile = test::ReadFileBytes(test::ReferenceImage("jpeg/test1.icc"));
    ASSERT_FALSE(profile.empty());
    CKnownPtr<CImageDataMemory> data = test::MemoryData(WithIcc(test::QuadrantJpeg(16, 8), profile));
    IImage* image = nullptr;
    CDecodeServiceParam param;
    param.data = data.Get();
    param.extension = L"jpg";
    param.flags = kDecodeFlagColorManagement;
    param.image = &image;
    ASSERT_EQ(worker->Decode(&param), 0);
    CKnownPtr<IImage> owned(image);
    int size[2] = {};
    ASSERT_EQ(owned->GetSize(size), 1);
    EXPECT_EQ(size[0], 16);
    EXPECT_EQ(size[1], 8);
    const CImage* picture = static_cast<CImageImpl*>(owned.Get())->GetImage();
    ASSERT_TRUE(picture->IsValid());
    // The test profile is no display profile, so the colours may move far;
    // the picture must not be blanked by the conversion.
    uint32_t any = 0;
    for (uint32_t color : Quadrants(*picture))
        any |= color;
    EXPECT_NE(any, 0u);
}

TEST_F(DecodeServiceTest, HostileJpegAndExifInputFailsCleanly)
{
    const Bytes good = test::QuadrantJpeg(64, 32);
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes headerOnly = {0xFF, 0xD8, 0xFF};
    // A directory that claims more entries than the block holds, and one
    // whose value offset points far outside.
    Bytes lyingCount = test::ExifPayload(test::Orientation(6));
    lyingCount[6 + 8] = 0xFF;
    lyingCount[6 + 9] = 0x7F;
    test::ExifFields resolution;
    resolution.xResolution = 300;
    resolution.yResolution = 300;
    Bytes lyingOffset = test::ExifPayload(resolution);
    lyingOffset[6 + 8 + 2 + 8] = 0xF0;
    lyingOffset[6 + 8 + 2 + 11] = 0x7F;
    Bytes shortExif = test::ExifPayload(test::Orientation(6));
    shortExif.resize(12);
    const struct
    {
        const char* what;
        Bytes file;
        bool decodes;
    } cases[] = {
        {"half a file", truncated, false},
        {"only a start marker", headerOnly, false},
        {"nothing", Bytes{}, false},
        {"an EXIF directory with an absurd count", test::InsertSegment(good, 0xE1, lyingCount), true},
        {"an EXIF value far outside its block", test::InsertSegment(good, 0xE1, lyingOffset), true},
        {"an EXIF block cut after its header", test::InsertSegment(good, 0xE1, shortExif), true},
    };
    for (const auto& c : cases) {
        for (bool thumbnail : {false, true}) {
            DecodeOutcome outcome = Decode(L"jpg", c.file, 0, 50, 50, nullptr, thumbnail);
            if (c.decodes) {
                ASSERT_EQ(outcome.result, 0) << c.what;
                // A directory that could not be read turns nothing.
                EXPECT_EQ(Picture(outcome.image.Get())->GetWidth() >=
                              Picture(outcome.image.Get())->GetHeight(),
                          true)
                    << c.what;
            } else if (outcome.result != 0) {
                EXPECT_EQ(outcome.result, kResultUnreadable) << c.what;
                EXPECT_FALSE(outcome.image) << c.what;
            }
        }
    }
}

TEST(ExifOrientationBlockTest, WritingTheOrientationStaysInsideTheBlock)
{
    const Bytes payload = test::ExifPayload(test::Orientation(6));
    // The entry's value ends at byte 6 + 8 + 2 + 12.
    const size_t entryEnd = 6 + 8 + 2 + 12;
    for (size_t cut = 0; cut <= payload.size(); ++cut) {
        // Sentinels after the block must survive whatever is written.
        Bytes buffer(payload.begin(), payload.begin() + cut);
        buffer.insert(buffer.end(), 16, 0xA5);
        const bool written = SetExifOrientation(buffer.data(), static_cast<uint32_t>(cut), 1);
        EXPECT_EQ(written, cut >= entryEnd) << cut;
        for (size_t i = cut; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xA5) << cut;
    }
    // A parsed block (tag number blanked) takes the orientation again; values
    // outside 1 to 8 are refused.
    Bytes parsed = payload;
    ExifInfo info{};
    ASSERT_TRUE(ParseExif(&info, parsed.data(), static_cast<uint32_t>(parsed.size())));
    EXPECT_FALSE(SetExifOrientation(parsed.data(), static_cast<uint32_t>(parsed.size()), 9));
    EXPECT_FALSE(SetExifOrientation(parsed.data(), static_cast<uint32_t>(parsed.size()), 0));
    ASSERT_TRUE(SetExifOrientation(parsed.data(), static_cast<uint32_t>(parsed.size()), 3));
    ExifInfo again{};
    ASSERT_TRUE(ParseExif(&again, parsed.data(), static_cast<uint32_t>(parsed.size())));
    EXPECT_EQ(again.orientation, 3);
    // Without an orientation entry nothing is added.
    Bytes none = test::ExifPayload(test::Orientation(0));
    EXPECT_FALSE(SetExifOrientation(none.data(), static_cast<uint32_t>(none.size()), 1));
}

// ---- The thumbnail worker ----

TEST_F(DecodeServiceTest, ThumbnailsPreferTheEmbeddedPictureForSmallRequests)
{
    CImageJPG small;
    test::FillQuadrants(small, 20, 10);
    test::ExifFields fields;
    fields.thumbnail = test::EncodeJpeg(small);
    const Bytes withThumbnail = test::WithExif(test::QuadrantJpeg(400, 300), fields);
    const Bytes withoutThumbnail = test::WithExif(test::QuadrantJpeg(400, 300), test::Orientation(1));
    const struct
    {
        const char* what;
        const Bytes& file;
        int width, height;
        bool embedded;
    } cases[] = {
        {"50 by 50 with a thumbnail", withThumbnail, 50, 50, true},
        {"160 by 160 with a thumbnail", withThumbnail, 160, 160, true},
        {"200 by 150 skips the thumbnail", withThumbnail, 200, 150, false},
        {"161 by 100 skips the thumbnail", withThumbnail, 161, 100, false},
        {"50 by 50 without a thumbnail", withoutThumbnail, 50, 50, false},
    };
    for (const auto& c : cases) {
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        DecodeOutcome outcome = Decode(L"jpg", c.file, 0, c.width, c.height, update.Get(), true);
        ASSERT_EQ(outcome.result, 0) << c.what;
        const CImage& image = *Picture(outcome.image.Get());
        if (c.embedded) {
            EXPECT_EQ(image.GetWidth(), 20) << c.what;
            EXPECT_EQ(image.GetHeight(), 10) << c.what;
            EXPECT_EQ(update->GetMask() & kUpdateImageSize, 0u) << c.what;
        } else {
            // Reduced, but never below 96 on the side that needs less
            // reduction.
            EXPECT_LT(image.GetWidth(), 400) << c.what;
            EXPECT_GE(image.GetHeight(), 96) << c.what;
            ASSERT_NE(update->GetMask() & kUpdateImageSize, 0u) << c.what;
            EXPECT_EQ(*update->GetImageSize(), uint64_t(300) << 32 | 400) << c.what;
        }
        EXPECT_NE(outcome.image->GetAttributes(), nullptr) << c.what;
    }
}

TEST_F(DecodeServiceTest, ThumbnailsAreTurnedUprightOnBothRoads)
{
    CImageJPG small;
    test::FillQuadrants(small, 20, 10);
    test::ExifFields embedded;
    embedded.orientation = 6;
    embedded.thumbnail = test::EncodeJpeg(small);
    const Bytes withThumbnail = test::WithExif(test::QuadrantJpeg(400, 200), embedded);
    const Bytes withoutThumbnail = test::WithExif(test::QuadrantJpeg(400, 200), test::Orientation(6));
    for (int automatic : {1, 0}) {
        m_access.GetSettings().autoOrientation = automatic;
        for (const Bytes* file : {&withThumbnail, &withoutThumbnail}) {
            DecodeOutcome outcome = Decode(L"JPG", *file, 0, 100, 100, nullptr, true);
            ASSERT_EQ(outcome.result, 0);
            const CImage& image = *Picture(outcome.image.Get());
            EXPECT_EQ(image.GetWidth() < image.GetHeight(), automatic == 1) << automatic;
            ExpectQuadrants(image, automatic == 1 ? kOrientations[5].upright : kAsStored, "thumbnail");
        }
    }
}

TEST_F(DecodeServiceTest, WebPThumbnailsAreFittedInTheBoxAndRecordTheDeclaredSize)
{
    CImageWebP still;
    test::FillQuadrants(still, 600, 300);
    CMemoryStream stream;
    ASSERT_EQ(still.Encode(&stream, 90.0f), 0);
    const Bytes file = test::StreamBytes(stream);
    const struct
    {
        const char* what;
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"a square box", 200, 200, 200, 100},
        {"a tall box", 100, 300, 100, 50},
        {"below the smallest side", 20, 20, 96, 48},
        {"a box larger than the picture", 1000, 1000, 600, 300},
    };
    for (const auto& c : cases) {
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        DecodeOutcome outcome = Decode(L"webp", file, 0, c.width, c.height, update.Get(), true);
        ASSERT_EQ(outcome.result, 0) << c.what;
        const CImage& image = *Picture(outcome.image.Get());
        EXPECT_EQ(image.GetWidth(), c.expectedWidth) << c.what;
        EXPECT_EQ(image.GetHeight(), c.expectedHeight) << c.what;
        ASSERT_NE(update->GetMask() & kUpdateImageSize, 0u) << c.what;
        EXPECT_EQ(*update->GetImageSize(), uint64_t(300) << 32 | 600) << c.what;
    }
    EXPECT_EQ(Decode(L"webp", test::QuadrantJpeg(16, 8), 0, 50, 50, nullptr, true).result, kResultUnreadable);
}

TEST_F(DecodeServiceTest, TheThumbnailWorkerServesOnlyJpgAndJpeg)
{
    const Bytes jpeg = test::QuadrantJpeg(16, 8);
    for (const wchar_t* extension : {L"jpe", L"jfif", L"png", L"bmp"})
        EXPECT_EQ(Decode(extension, jpeg, 0, 50, 50, nullptr, true).result, kResultNotSupported);
    EXPECT_EQ(Decode(L"Jpeg", jpeg, 0, 50, 50, nullptr, true).result, 0);
    EXPECT_EQ(
        Decode(L"jpg", FileBytes(test::ReferenceImage("pngsuite/basn2c08.png")), 0, 50, 50, nullptr, true)
            .result,
        kResultUnreadable);
}

} // namespace
