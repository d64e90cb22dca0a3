// The Basic encoder: every writer read back by the landed decoders, the
// per-request options over the service's settings, the EXIF block of
// photographs, the frame-container writer and sources it must refuse.
#include "base/core/Platform.h"

#include "services/basic/EncodeServiceBasic.h"

#include "base/core/Result.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/VQDImageDataHelper.h"
#include "image/data/ImageDataHelper.h"
#include "image/interface/ImageImpl.h"
#include "image/layered/FrameContainerReader.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/ImageArray.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/basic/EncodeProviderBasic.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using test::Bytes;

// Calls the cancel function as soon as one is registered, as a user who
// cancels while the worker runs.
class CCancellingController : public IDataServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override
    {
        if (callback != nullptr) {
            ++sets;
            callback(context);
        } else {
            ++clears;
        }
        return 0;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int sets = 0;
    int clears = 0;
};

// A frame container of the image (raw frames, extra block included), as the
// host makes from the image it saves.
Bytes Container(CImage& image)
{
    CMemoryStream stream;
    CImageDataHelper helper(&stream);
    EXPECT_TRUE(helper.EncodeImage(&image));
    return test::StreamBytes(stream);
}

uint32_t At(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

class EncodeServiceTest : public ::testing::Test
{
protected:
    int Encode(const wchar_t* extension, const Bytes& source, Bytes& output, uint32_t options = 90,
               int32_t metadataFlags = 0, uint32_t background = 0xFFFFFFFFu,
               IDataServiceController* controller = nullptr)
    {
        IEncodeService* raw = nullptr;
        EXPECT_EQ(m_encoder->CreateService(&raw), 1);
        CKnownPtr<IEncodeService> worker(raw);
        worker->SetController(controller);
        CKnownPtr<CImageDataMemory> in = test::MemoryData(source);
        CKnownPtr<CImageDataMemory> out(new CImageDataMemory);
        CEncodeServiceParam param;
        param.source = in.Get();
        param.extension = extension;
        param.backgroundColor = background;
        param.options = options;
        param.metadataFlags = metadataFlags;
        param.destination = out.Get();
        const int result = worker->Encode(&param);
        output.assign(out->GetBuffer(), out->GetBuffer() + out->GetSize());
        return result;
    }

    // The landed decoder of the extension.
    CKnownPtr<IImage> Decode(const wchar_t* extension, const Bytes& bytes)
    {
        IDecodeService* raw = nullptr;
        EXPECT_EQ(m_decoder->CreateService(&raw), 1);
        CKnownPtr<IDecodeService> worker(raw);
        CKnownPtr<CImageDataMemory> data = test::MemoryData(bytes);
        IImage* image = nullptr;
        CDecodeServiceParam param;
        param.data = data.Get();
        param.extension = extension;
        param.image = &image;
        EXPECT_EQ(worker->Decode(&param), 0) << extension;
        return CKnownPtr<IImage>(image);
    }

    static CImage* Picture(IImage* image) { return static_cast<CImageImpl*>(image)->GetImage(); }

    CBasicServiceAccess m_access;
    CKnownPtr<CEncodeProviderBasic> m_encoder{new CEncodeProviderBasic(nullptr, &m_access)};
    CKnownPtr<CDecodeProviderBasic> m_decoder{new CDecodeProviderBasic(nullptr, &m_access)};
};

struct WriterCase
{
    const wchar_t* extension;
    const wchar_t* decodeAs;
    int tolerance;
};

TEST_F(EncodeServiceTest, EveryWriterGivesAFileItsDecoderReadsBack)
{
    const WriterCase cases[] = {
        {L"bmp", L"bmp", 0},   {L"jpg", L"jpg", 40}, {L"JPEG", L"jpg", 40}, {L"jpe", L"jpg", 40},
        {L"jfif", L"jpg", 40}, {L"png", L"png", 0},  {L"gif", L"gif", 0},   {L"ico", L"ico", 0},
        {L"cur", L"cur", 0},   {L"pcx", L"pcx", 0},  {L"tga", L"tga", 0},   {L"webp", L"webp", 48},
    };
    CImage picture;
    test::FillQuadrants(picture, 32, 32);
    const Bytes source = Container(picture);
    for (const WriterCase& c : cases) {
        Bytes output;
        ASSERT_EQ(Encode(c.extension, source, output), 0) << c.extension;
        CKnownPtr<IImage> image = Decode(c.decodeAs, output);
        ASSERT_TRUE(image) << c.extension;
        const CImage* decoded = Picture(image.Get());
        ASSERT_EQ(decoded->GetWidth(), 32) << c.extension;
        ASSERT_EQ(decoded->GetHeight(), 32) << c.extension;
        EXPECT_TRUE(Near(At(*decoded, 8, 8), test::kQuadRed, c.tolerance)) << c.extension;
        EXPECT_TRUE(Near(At(*decoded, 24, 8), test::kQuadGreen, c.tolerance)) << c.extension;
        EXPECT_TRUE(Near(At(*decoded, 8, 24), test::kQuadBlue, c.tolerance)) << c.extension;
        EXPECT_TRUE(Near(At(*decoded, 24, 24), test::kQuadWhite, c.tolerance)) << c.extension;
    }
}

TEST_F(EncodeServiceTest, IconAndCursorWritersWriteTheirOwnFileKinds)
{
    CImage picture;
    test::FillQuadrants(picture, 16, 16);
    const Bytes source = Container(picture);
    Bytes icon, cursor;
    ASSERT_EQ(Encode(L"ico", source, icon), 0);
    ASSERT_EQ(Encode(L"cur", source, cursor), 0);
    // The directory header's type word: 1 icon, 2 cursor.
    ASSERT_GE(icon.size(), 6u);
    ASSERT_GE(cursor.size(), 6u);
    EXPECT_EQ(icon[2], 1);
    EXPECT_EQ(cursor[2], 2);
}

struct AlphaCase
{
    const char* what;
    uint32_t choice; // options' high word
    int setting;     // "TransparentBitmap"
    bool alpha;
};

TEST_F(EncodeServiceTest, BitmapsKeepAlphaByRequestElseBySettingAndFlattenOnTheBackground)
{
    const AlphaCase cases[] = {
        {"the setting on", 0, 1, true},
        {"the setting off", 0, 0, false},
        {"request off over the setting", 1, 1, false},
        {"request on over the setting", 2, 0, true},
        {"any higher request is on", 3, 0, true},
    };
    CImage picture;
    picture.Create(8, 8, 32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.SetPixelColor(x, y, 0xFF00FF00u, true);
    // One pixel fully transparent, one half.
    picture.SetPixelColor(1, 1, 0x00FF0000u, true);
    picture.SetPixelColor(2, 2, 0x80FF0000u, true);
    const Bytes source = Container(picture);
    const uint32_t background = 0xFF0000FFu;
    for (const AlphaCase& c : cases) {
        m_access.GetSettings().transparentBitmap = c.setting;
        Bytes output;
        ASSERT_EQ(Encode(L"bmp", source, output, (c.choice << 16) | 90, 0, background), 0) << c.what;
        ASSERT_GT(output.size(), 30u);
        // biBitCount of the 40-byte header.
        EXPECT_EQ(output[28], c.alpha ? 32 : 24) << c.what;
        CImageBMP bmp;
        CKnownPtr<CImageDataMemory> data = test::MemoryData(output);
        ASSERT_EQ(bmp.Read(data.Get(), 0, true), 0) << c.what;
        if (c.alpha) {
            EXPECT_EQ(bmp.GetAlpha(1, 1), 0) << c.what;
            EXPECT_EQ(bmp.GetAlpha(2, 2), 0x80) << c.what;
        } else {
            // Flattened on the request's background colour.
            EXPECT_EQ(bmp.GetPixelColor(1, 1, false) & 0xFFFFFF, background & 0xFFFFFF) << c.what;
            EXPECT_EQ(bmp.GetPixelColor(3, 3, false) & 0xFFFFFF, 0x00FF00u) << c.what;
        }
    }
}

TEST_F(EncodeServiceTest, JpegQualityComesFromTheOptionsLowWordWithZeroMeaningNinety)
{
    CImage picture;
    picture.Create(64, 64, 24);
    uint32_t seed = 12345;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            seed = seed * 1103515245u + 12345u;
            picture.SetPixelColor(x, y, seed >> 8, false);
        }
    const Bytes source = Container(picture);
    Bytes low, high, zero, ninety, withChoice;
    ASSERT_EQ(Encode(L"jpg", source, low, 10), 0);
    ASSERT_EQ(Encode(L"jpg", source, high, 95), 0);
    ASSERT_EQ(Encode(L"jpg", source, zero, 0), 0);
    ASSERT_EQ(Encode(L"jpg", source, ninety, 90), 0);
    // The high word is no quality.
    ASSERT_EQ(Encode(L"jpg", source, withChoice, (5u << 16) | 90), 0);
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(zero, ninety);
    EXPECT_EQ(withChoice, ninety);
}

struct ExifCase
{
    const char* what;
    int width;
    int height;
    int32_t metadataFlags;
    bool exif;
};

TEST_F(EncodeServiceTest, PhotographsKeepTheirExifBlockUprightUnlessSmallOrAskedNot)
{
    const ExifCase cases[] = {
        {"400 by 400", 400, 400, 0, true},
        {"399 by 400 is too small", 399, 400, 0, false},
        {"the request leaves it out", 400, 400, kEncodeOmitExif, false},
    };
    for (const ExifCase& c : cases) {
        // Orientation 6: the decoder turns the picture upright and marks the
        // block it keeps as upright.
        const Bytes jpeg = test::WithExif(test::QuadrantJpeg(c.width, c.height), test::Orientation(6));
        CKnownPtr<IImage> decoded = Decode(L"jpg", jpeg);
        ASSERT_TRUE(decoded) << c.what;
        CKnownPtr<CImageDataMemory> saved(new CImageDataMemory);
        ASSERT_EQ(decoded->Save(saved.Get()), 0) << c.what;
        const Bytes source(saved->GetBuffer(), saved->GetBuffer() + saved->GetSize());

        Bytes output;
        ASSERT_EQ(Encode(L"jpg", source, output, 90, c.metadataFlags), 0) << c.what;
        CKnownPtr<CImageDataMemory> written = test::MemoryData(output);
        CJpegSegments segments;
        ASSERT_TRUE(segments.Read(written.Get(), CJpegSegments::kReadExif)) << c.what;
        EXPECT_EQ(segments.HasExif(), c.exif) << c.what;
        if (c.exif) {
            EXPECT_EQ(segments.GetExifInfo()->orientation, 1) << c.what;
        }
        // Read again, the file is upright whatever the block says.
        CKnownPtr<IImage> again = Decode(L"jpg", output);
        ASSERT_TRUE(again) << c.what;
        EXPECT_EQ(Picture(again.Get())->GetWidth(), c.height) << c.what;
        EXPECT_EQ(At(*Picture(again.Get()), 2, 2), At(*Picture(decoded.Get()), 2, 2)) << c.what;
    }
}

TEST_F(EncodeServiceTest, ABrokenExifBlockLeavesThePlainJpegStanding)
{
    CImageJPG picture;
    test::FillQuadrants(picture, 400, 400);
    // An extra block whose own length says 2: no segment can be made of it.
    const BYTE block[] = {0x00, 0x02, 0x00, 0x00};
    ASSERT_TRUE(picture.SetExtraBlock(block));
    Bytes output;
    ASSERT_EQ(Encode(L"jpg", Container(picture), output), 0);
    CKnownPtr<CImageDataMemory> written = test::MemoryData(output);
    CJpegSegments segments;
    ASSERT_TRUE(segments.Read(written.Get(), CJpegSegments::kReadExif));
    EXPECT_FALSE(segments.HasExif());
    EXPECT_TRUE(Decode(L"jpg", output));
}

uint32_t FirstPayloadKind(const Bytes& container)
{
    CKnownPtr<CImageDataMemory> data = test::MemoryData(container);
    CImageDataHelper helper(data.Get());
    VqdFrameHeader header;
    EXPECT_TRUE(helper.ReadFirstFrameHeader(&header));
    return header.payloadKind;
}

TEST_F(EncodeServiceTest, FrameContainersAreCopiedOrReencodedByRequestElseBySetting)
{
    CImageArray frames;
    for (const SIZE size : {SIZE{20, 10}, SIZE{10, 20}}) {
        CImage* frame = new CImage;
        test::FillQuadrants(*frame, size.cx, size.cy);
        ASSERT_TRUE(frames.Add(frame));
    }
    CMemoryStream stream;
    CImageDataHelper writer(&stream);
    ASSERT_EQ(writer.EncodeFrames(&frames, 0, 0, 0), 0);
    const Bytes source = test::StreamBytes(stream);

    struct Case
    {
        const char* what;
        uint32_t choice;
        int setting;
        int kind; // -1: an exact copy
    } cases[] = {
        {"kind 0 by request copies", 1, 2, -1},
        {"kind 0 by setting copies", 0, 0, -1},
        {"PNG by setting", 0, 1, int(kVqdPayloadPng)},
        {"JPEG by request over the setting", 3, 1, int(kVqdPayloadJpeg)},
    };
    for (const Case& c : cases) {
        m_access.GetSettings().vqdFormat = c.setting;
        Bytes output;
        ASSERT_EQ(Encode(L"vqd", source, output, (c.choice << 16) | 90), 0) << c.what;
        if (c.kind < 0) {
            EXPECT_EQ(output, source) << c.what;
            continue;
        }
        EXPECT_EQ(FirstPayloadKind(output), uint32_t(c.kind)) << c.what;
        CKnownPtr<CImageDataMemory> data = test::MemoryData(output);
        CVQDImageDataHelper reader(data.Get());
        CImageArray decoded;
        ASSERT_EQ(reader.DecodeFrames(&decoded, 0), 0) << c.what;
        ASSERT_EQ(decoded.GetSize(), 2) << c.what;
        EXPECT_EQ(decoded.GetAt(1)->GetWidth(), 10) << c.what;
        EXPECT_EQ(decoded.GetAt(1)->GetHeight(), 20) << c.what;
    }
}

TEST_F(EncodeServiceTest, CancellingAFrameContainerReencodeAnswersCancelled)
{
    CImage picture;
    test::FillQuadrants(picture, 16, 16);
    CCancellingController controller;
    Bytes output;
    EXPECT_EQ(Encode(L"vqd", Container(picture), output, (3u << 16) | 90, 0, 0xFFFFFFFFu, &controller),
              kResultCancelled);
    // Every callback set was cleared again.
    EXPECT_GE(controller.sets, 1);
    EXPECT_EQ(controller.sets, controller.clears);
}

TEST_F(EncodeServiceTest, RequestsThatCannotBeServedAnswerTheirCodes)
{
    CImage picture;
    test::FillQuadrants(picture, 8, 8);
    const Bytes source = Container(picture);
    Bytes output;
    EXPECT_EQ(Encode(L"xyz", source, output), kResultNotSupported);
    EXPECT_EQ(Encode(L"dib", source, output), kResultNotSupported);

    // Bytes that are no frame container, and a container cut short.
    const Bytes notContainer = test::QuadrantJpeg(8, 8);
    const Bytes truncated(source.begin(), source.begin() + source.size() / 2);
    for (const wchar_t* extension :
         {L"bmp", L"jpg", L"png", L"gif", L"ico", L"cur", L"pcx", L"tga", L"webp"}) {
        EXPECT_EQ(Encode(extension, notContainer, output), kResultFail) << extension;
        EXPECT_EQ(Encode(extension, truncated, output), kResultFail) << extension;
        EXPECT_EQ(Encode(extension, Bytes(), output), kResultFail) << extension;
    }
    // Nothing to copy for a raw container copy.
    m_access.GetSettings().vqdFormat = 0;
    EXPECT_EQ(Encode(L"vqd", Bytes(), output), kResultUnavailable);

    IEncodeService* raw = nullptr;
    ASSERT_EQ(m_encoder->CreateService(&raw), 1);
    CKnownPtr<IEncodeService> worker(raw);
    CKnownPtr<CImageDataMemory> data = test::MemoryData(source);
    CEncodeServiceParam param;
    param.source = data.Get();
    param.extension = L"png";
    EXPECT_EQ(worker->Encode(&param), kResultFail);
    param.destination = data.Get();
    param.extension = nullptr;
    EXPECT_EQ(worker->Encode(&param), kResultFail);
}

TEST_F(EncodeServiceTest, TheProviderClaimsItsExtensionsButNotJfif)
{
    for (const wchar_t* extension :
         {L"bmp", L"jpg", L"JPEG", L"png", L"gif", L"ico", L"cur", L"jpe", L"pcx", L"tga", L"vqd", L"webp"})
        EXPECT_EQ(m_encoder->IsSupported(extension), 1) << extension;
    for (const wchar_t* extension : {L"jfif", L"dib", L"psd", L"", L"xyz"})
        EXPECT_EQ(m_encoder->IsSupported(extension), 0) << extension;
    EXPECT_EQ(m_encoder->IsSupported(nullptr), 0);
    EXPECT_EQ(m_encoder->CreateService(nullptr), 0);
}

} // namespace
