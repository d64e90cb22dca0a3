// The brush workers on real brush sets in a temporary folder: listing with
// names and counts, brush data read and decoded again, decodes at each brush
// in the service's brush colour, images encoded as one-brush sets, and bad
// inputs (a missing set, a brush number out of range or malformed, a URI that
// names no set) answered with clean codes.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/layered/FrameContainerWriter.h"
#include "image/raster/Image.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "services/model/ImageUpdate.h"
#include "services/model/WorkerInterfaces.h"
#include "support/AbrWriter.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using quillset::CImageQuillset;
using quillset::CServiceQuillset;
using test::Bytes;

// Blue 0x30, green 0x60, red 0x90 as a COLORREF, and the pixel it becomes.
constexpr COLORREF kBwColour = 0x00306090;
constexpr uint32_t kBwPixel = 0x00906030u;

// Samples that differ in every row and column, and from brush to brush.
Bytes BwPattern(uint32_t width, uint32_t height, uint8_t seed)
{
    Bytes samples;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            samples.push_back(static_cast<uint8_t>(x * 41 + y * 13 + seed * 7 + 1));
    }
    return samples;
}

struct BwBrush
{
    uint32_t width;
    uint32_t height;
    uint8_t seed;
};

const BwBrush kBwBrushes[] = {{3, 2, 1}, {5, 4, 2}, {4, 6, 3}};

// A version-2 set of the three brushes above, raw samples.
Bytes BwVersion2Set()
{
    std::vector<Bytes> records;
    for (const BwBrush& brush : kBwBrushes)
        records.push_back(test::AbrSampledRecord(
            2, test::AbrSized(brush.width, brush.height,
                              test::AbrRaw(BwPattern(brush.width, brush.height, brush.seed)))));
    return test::AbrSet(2, records);
}

// A version-6 set (sub-version 2) of the same brushes, packed.
Bytes BwVersion6Set()
{
    std::vector<Bytes> brushes;
    for (const BwBrush& brush : kBwBrushes)
        brushes.push_back(test::AbrV6Brush(
            2, test::AbrSized(
                   brush.width, brush.height,
                   test::AbrPackRows(BwPattern(brush.width, brush.height, brush.seed), brush.width))));
    return test::AbrV6Set(2, {test::AbrSection("desc", {0, 0, 0, 0}), test::AbrSampSection(brushes)});
}

// The alpha bytes of a 32-bit image, top row first: the brush's samples.
Bytes BwAlpha(const CImage& image)
{
    Bytes samples;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            samples.push_back(
                static_cast<uint8_t>(image.GetPixelColor(x, image.GetHeight() - 1 - y, true) >> 24));
    }
    return samples;
}

// Every pixel's colour without alpha is the same one.
bool BwPaintedIn(const CImage& image, uint32_t pixel)
{
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if ((image.GetPixelColor(x, y, false) & 0x00FFFFFFu) != pixel)
                return false;
        }
    }
    return true;
}

CKnownPtr<IImageData> BwDataOf(const Bytes& bytes)
{
    CKnownPtr<IImageData> data(new CImageDataMemory());
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

Bytes BwBytesOf(IImageData* data)
{
    Bytes bytes(data->GetSize());
    data->Seek(0, 0, nullptr);
    if (!bytes.empty())
        bytes.resize(data->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

// A host that has a decoder for the brush extensions unless the test says
// otherwise; everything else as the fake answers it.
class CBwServiceManager : public test::CFakeServiceManager
{
public:
    bool decodesBrushes = true;

    int HasDecodeProvider(const wchar_t* extension) override
    {
        return decodesBrushes && extension != nullptr &&
                       (wcscmp(extension, L"abr") == 0 || wcscmp(extension, L"jbr") == 0)
                   ? 1
                   : 0;
    }
};

class BrushWorkers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.sections[L"Quillset"].ints[L"BrushColor"] = static_cast<int>(kBwColour);
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        m_source = Provider<ISourceProvider>(IID_ISourceProvider);
        m_data = Provider<IDataProvider>(IID_IDataProvider);
        m_decode = Provider<IDecodeProvider>(IID_IDecodeProvider);
        m_encode = Provider<IEncodeProvider>(IID_IEncodeProvider);
        ASSERT_TRUE(m_source && m_data && m_decode && m_encode);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
    }

    template <class T> T* Provider(const GUID& kind)
    {
        IProvider* provider = nullptr;
        return m_service->FindProvider(&kind, &provider) == 1 ? static_cast<T*>(provider) : nullptr;
    }

    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    static std::wstring Uri(const CString& path, const wchar_t* brush = nullptr)
    {
        std::wstring uri = std::wstring(L"quillset:///") + path.GetText();
        if (brush != nullptr)
            uri += std::wstring(L"?") + brush;
        return uri;
    }

    int List(const std::wstring& uri, test::CRecordingController& controller, bool withController = true)
    {
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_source->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owned(worker);
        if (withController)
            worker->SetController(&controller);
        return worker->Search(uri.c_str());
    }

    // The data worker's answer; bytes receives the data it handed out.
    int Read(const std::wstring& uri, Bytes& bytes, uint32_t flags = 0, IImageUpdate* update = nullptr,
             uint32_t* outFlags = nullptr)
    {
        IDataService* worker = nullptr;
        EXPECT_EQ(m_data->CreateService(&worker), 1);
        CKnownPtr<IDataService> owned(worker);
        worker->SetController(&m_dataController);
        IImageData* data = nullptr;
        CDataServiceParam param;
        param.uri = uri.c_str();
        param.data = &data;
        param.update = update;
        param.flags = flags;
        const int result = worker->Execute(&param);
        CKnownPtr<IImageData> read(data);
        if (read)
            bytes = BwBytesOf(read.Get());
        if (outFlags != nullptr)
            *outFlags = param.outFlags;
        return result;
    }

    // The decode worker's answer; image receives what it handed out.
    int Decode(const Bytes& bytes, const wchar_t* extension, uint32_t flags, const wchar_t* uri,
               CKnownPtr<IImage>& image, IImageUpdate* update = nullptr)
    {
        IDecodeService* worker = nullptr;
        EXPECT_EQ(m_decode->CreateService(&worker), 1);
        CKnownPtr<IDecodeService> owned(worker);
        worker->SetController(&m_decodeController);
        CKnownPtr<IImageData> data = BwDataOf(bytes);
        IImage* made = nullptr;
        CDecodeServiceParam param;
        param.uri = uri;
        param.data = data.Get();
        param.extension = extension;
        param.flags = flags;
        param.update = update;
        param.image = &made;
        const int result = worker->Decode(&param);
        image.Attach(made);
        return result;
    }

    static const CImage* ImageOf(const CKnownPtr<IImage>& image)
    {
        return image ? static_cast<CImageImpl*>(image.Get())->GetImage() : nullptr;
    }

    test::CTempFolder m_folder;
    test::CFakeSettings m_settings;
    CBwServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    test::CRecordingDataController m_dataController;
    test::CRecordingDecodeController m_decodeController;
    ISourceProvider* m_source = nullptr;
    IDataProvider* m_data = nullptr;
    IDecodeProvider* m_decode = nullptr;
    IEncodeProvider* m_encode = nullptr;
};

// ---- Listing ----

TEST_F(BrushWorkers, ListsEveryBrushInOrderUnderTheSetsTitle)
{
    struct SetRow
    {
        const wchar_t* file;
        Bytes bytes;
        const wchar_t* extension;
    };
    const SetRow rows[] = {
        {L"Soft.abr", BwVersion2Set(), L"abr"},
        {L"Wide.JBR", BwVersion6Set(), L"jbr"},
    };
    for (const SetRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.file));
        const CString path = Write(row.file, row.bytes);
        std::wstring title(row.file);
        title.resize(title.find(L'.'));
        test::CRecordingController controller;
        EXPECT_EQ(List(Uri(path), controller), kResultOk);
        ASSERT_EQ(controller.items.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const std::wstring brush = std::to_wstring(i + 1) + L"." + row.extension;
            EXPECT_EQ(controller.items[i].uri, Uri(path, brush.c_str()));
            EXPECT_EQ(controller.items[i].name, title + L"-" + brush);
            EXPECT_EQ(controller.items[i].extension, row.extension);
        }
        // The plain path lists the same brushes.
        test::CRecordingController plain;
        EXPECT_EQ(List(path.GetText(), plain), kResultOk);
        EXPECT_EQ(plain.Names(), controller.Names());
    }
}

TEST_F(BrushWorkers, ListingStopsWhenCancelledBetweenBrushes)
{
    const CString path = Write(L"Soft.abr", BwVersion2Set());
    test::CRecordingController controller;
    controller.cancelAfter = 1;
    EXPECT_EQ(List(Uri(path), controller), kResultCancelled);
    ASSERT_EQ(controller.items.size(), 1u);
    EXPECT_EQ(controller.items[0].uri, Uri(path, L"1.abr"));
}

TEST_F(BrushWorkers, ListsOneBrushOrRefusesItsNumber)
{
    const CString path = Write(L"Soft.abr", BwVersion2Set());
    struct BrushRow
    {
        const wchar_t* brush;
        int result;
        size_t listed;
    };
    const BrushRow rows[] = {
        {L"2.abr", kResultOk, 1},
        {L"003.ABR", kResultOk, 1},
        {L"4.abr", kResultNotFound, 0},
        {L"5.abr", kResultNotFound, 0},
        {L"0.abr", kResultFail, 0},
        {L"x.abr", kResultFail, 0},
        // Far beyond any int: malformed, never wrapped onto another brush.
        {L"4294967298.abr", kResultFail, 0},
        {L"99999999999999999999.abr", kResultFail, 0},
    };
    for (const BrushRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.brush));
        test::CRecordingController controller;
        EXPECT_EQ(List(Uri(path, row.brush), controller), row.result);
        ASSERT_EQ(controller.items.size(), row.listed);
    }
    test::CRecordingController controller;
    ASSERT_EQ(List(Uri(path, L"2.abr"), controller), kResultOk);
    EXPECT_EQ(controller.items[0].uri, Uri(path, L"2.abr"));
    EXPECT_EQ(controller.items[0].name, L"Soft-2.abr");
}

TEST_F(BrushWorkers, ListingAnswersCleanCodesForWhatIsNoBrushSet)
{
    const CString junk = Write(L"Junk.abr", {0x12, 0x34, 0x56, 0x78, 0x9A});
    const CString empty = Write(L"Empty.abr", {});
    const CString picture = Write(L"Picture.png", {0, 2, 0, 0});
    const CString missing = m_folder / L"Missing.abr";
    struct SearchRow
    {
        std::wstring uri;
        int result;
    };
    const SearchRow rows[] = {
        {Uri(junk), kResultOk}, // an invalid header lists as empty
        {Uri(empty), kResultOk},
        {Uri(missing), kResultNotSupported},
        {missing.GetText(), kResultNotSupported},
        {picture.GetText(), kResultNotSupported},
        {L"archive:///x.zip?a.png", kResultNotSupported},
        {L"", kResultNotSupported},
    };
    for (const SearchRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.uri.size());
        test::CRecordingController controller;
        EXPECT_EQ(List(row.uri, controller), row.result);
        EXPECT_TRUE(controller.items.empty());
    }
    const CString set = Write(L"Soft.abr", BwVersion2Set());
    test::CRecordingController unused;
    EXPECT_EQ(List(Uri(set), unused, false), kResultFail);
    ISourceService* worker = nullptr;
    ASSERT_EQ(m_source->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owned(worker);
    worker->SetController(&unused);
    EXPECT_EQ(worker->Search(nullptr), kResultFail);
}

TEST_F(BrushWorkers, BrushesAreListedOnlyWhileTheHostCanDecodeThem)
{
    const CString path = Write(L"Soft.abr", BwVersion2Set());
    m_manager.decodesBrushes = false;
    test::CRecordingController controller;
    EXPECT_EQ(List(Uri(path), controller), kResultOk);
    EXPECT_TRUE(controller.items.empty());
    EXPECT_EQ(List(Uri(path, L"2.abr"), controller), kResultOk);
    EXPECT_TRUE(controller.items.empty());
}

// A computed brush counts as a brush number of its set: it is listed, and its
// data and image fail cleanly while the sampled brushes after it keep their
// numbers.
TEST_F(BrushWorkers, AComputedBrushKeepsItsNumberAndFailsCleanly)
{
    const BwBrush& sampled = kBwBrushes[1];
    const Bytes record = test::AbrSampledRecord(
        2, test::AbrSized(sampled.width, sampled.height,
                          test::AbrRaw(BwPattern(sampled.width, sampled.height, sampled.seed))));
    const Bytes set = test::AbrSet(2, {record, test::AbrRecord(1, test::AbrComputedBody(19)), record});
    const CString path = Write(L"Mixed.abr", set);
    test::CRecordingController controller;
    EXPECT_EQ(List(Uri(path), controller), kResultOk);
    EXPECT_EQ(controller.Names(),
              (std::vector<std::wstring>{L"Mixed-1.abr", L"Mixed-2.abr", L"Mixed-3.abr"}));

    Bytes bytes;
    EXPECT_EQ(Read(Uri(path, L"2.abr"), bytes), kResultUnreadable);
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(Read(Uri(path, L"3.abr"), bytes), kResultOk);
    CKnownPtr<IImage> third;
    ASSERT_EQ(Decode(bytes, L"abr", 0, nullptr, third), kResultOk);
    EXPECT_EQ(BwAlpha(*ImageOf(third)), BwPattern(sampled.width, sampled.height, sampled.seed));
    CKnownPtr<IImage> computed;
    EXPECT_EQ(Decode(set, L"abr", kDecodeFlagWholeContainer, Uri(path, L"2.abr").c_str(), computed),
              kResultUnreadable);
    EXPECT_FALSE(computed);
}

// ---- Data ----

TEST_F(BrushWorkers, ABrushsDataIsAOneBrushSetOfItsSamples)
{
    const CString path = Write(L"Wide.abr", BwVersion6Set());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::wstring brush = std::to_wstring(i + 1) + L".abr";
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        update->SetMask(0);
        Bytes bytes;
        uint32_t outFlags = 0xFF;
        ASSERT_EQ(Read(Uri(path, brush.c_str()), bytes, 0, update.Get(), &outFlags), kResultOk);
        EXPECT_EQ(outFlags, 0u);
        EXPECT_EQ(update->GetFileSize(), static_cast<int64_t>(bytes.size()));
        EXPECT_EQ(update->GetMask() & kUpdateFileSize, kUpdateFileSize);

        // A version-2 set of one brush, its samples those of the set's brush.
        CMemoryStream stream;
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream.Seek(0, 0, nullptr);
        CImageQuillset again;
        EXPECT_EQ(again.GetBrushCount(&stream), 1);
        stream.Seek(0, 0, nullptr);
        uint16_t version = 0;
        uint16_t count = 0;
        EXPECT_TRUE(CImageQuillset::ReadHeader(&stream, &version, &count));
        EXPECT_EQ(version, 2);
        stream.Seek(0, 0, nullptr);
        ASSERT_EQ(again.LoadBrush(&stream, 0, 0, 0xFF000000u), kResultOk);
        EXPECT_EQ(again.GetWidth(), static_cast<int>(kBwBrushes[i].width));
        EXPECT_EQ(again.GetHeight(), static_cast<int>(kBwBrushes[i].height));
        EXPECT_EQ(BwAlpha(again), BwPattern(kBwBrushes[i].width, kBwBrushes[i].height, kBwBrushes[i].seed));
        // The brush colour stays out of the data.
        EXPECT_TRUE(BwPaintedIn(again, 0));
    }
}

TEST_F(BrushWorkers, TheWholeSetIsHandedOutWhenTheCallerTakesIt)
{
    const Bytes set = BwVersion2Set();
    const CString path = Write(L"Soft.abr", set);
    struct WholeRow
    {
        std::wstring uri;
        uint32_t flags;
        uint32_t outFlags;
    };
    const WholeRow rows[] = {
        {Uri(path), 0, 0},
        {Uri(path), kDataFlagWholeContainer, 0},
        {Uri(path, L"2.abr"), kDataFlagWholeContainer, kDataOutWholeContainer},
    };
    for (const WholeRow& row : rows) {
        SCOPED_TRACE(row.flags);
        Bytes bytes;
        uint32_t outFlags = 0;
        ASSERT_EQ(Read(row.uri, bytes, row.flags, nullptr, &outFlags), kResultOk);
        EXPECT_EQ(bytes, set);
        EXPECT_EQ(outFlags, row.outFlags);
    }
}

TEST_F(BrushWorkers, DataRequestsThatNameNoBrushFailCleanly)
{
    const CString path = Write(L"Soft.abr", BwVersion2Set());
    const CString junk = Write(L"Junk.abr", {0x12, 0x34, 0x56, 0x78});
    struct DataRow
    {
        std::wstring uri;
        int result;
    };
    const DataRow rows[] = {
        {path.GetText(), kResultFail}, // a plain path is the file system's
        {Uri(m_folder / L"Missing.abr"), kResultFail},
        {Uri(path, L"0.abr"), kResultFail},
        {Uri(path, L"99999999999999999999.abr"), kResultFail},
        {Uri(path, L"4.abr"), kResultMissingArgument}, // the codec's answer for an index outside the set
        {Uri(junk, L"1.abr"), kResultUnreadable},
        {L"quillset:///", kResultFail},
        {L"", kResultFail},
    };
    for (const DataRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.uri.size());
        Bytes bytes;
        EXPECT_EQ(Read(row.uri, bytes), row.result);
        EXPECT_TRUE(bytes.empty());
    }
    // No out pointer, and no request at all.
    IDataService* worker = nullptr;
    ASSERT_EQ(m_data->CreateService(&worker), 1);
    CKnownPtr<IDataService> owned(worker);
    const std::wstring uri = Uri(path, L"1.abr");
    CDataServiceParam param;
    param.uri = uri.c_str();
    EXPECT_EQ(worker->Execute(&param), kResultFail);
    EXPECT_LT(worker->Execute(nullptr), 0);
}

TEST_F(BrushWorkers, ACancelledBrushReadHandsOutNothing)
{
    const CString path = Write(L"Soft.abr", BwVersion2Set());
    m_dataController.cancelled = 1;
    Bytes bytes;
    EXPECT_EQ(Read(Uri(path, L"1.abr"), bytes), kResultCancelled);
    EXPECT_TRUE(bytes.empty());
    // The cancel routine was registered for the codec and removed again.
    ASSERT_FALSE(m_dataController.registrations.empty());
    EXPECT_FALSE(m_dataController.registrations.back());
    EXPECT_EQ(m_dataController.callback, nullptr);
}

// ---- Decode ----

TEST_F(BrushWorkers, DecodesEachBrushOfTheWholeSetInTheBrushColour)
{
    const Bytes set = BwVersion6Set();
    const CString path = Write(L"Wide.abr", set);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::wstring uri = Uri(path, (std::to_wstring(i + 1) + L".abr").c_str());
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        update->SetMask(0);
        CKnownPtr<IImage> image;
        ASSERT_EQ(Decode(set, L"abr", kDecodeFlagWholeContainer, uri.c_str(), image, update.Get()),
                  kResultOk);
        const CImage* brush = ImageOf(image);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetWidth(), static_cast<int>(kBwBrushes[i].width));
        EXPECT_EQ(brush->GetHeight(), static_cast<int>(kBwBrushes[i].height));
        EXPECT_EQ(BwAlpha(*brush), BwPattern(kBwBrushes[i].width, kBwBrushes[i].height, kBwBrushes[i].seed));
        EXPECT_TRUE(BwPaintedIn(*brush, kBwPixel));
        EXPECT_EQ(update->GetFrameCount(), 3);
        EXPECT_EQ(update->GetMask() & kUpdateFrameCount, kUpdateFrameCount);
    }
    // The whole set's URI, and data without the flag, give the first brush.
    CKnownPtr<IImage> first;
    ASSERT_EQ(Decode(set, L"abr", kDecodeFlagWholeContainer, Uri(path).c_str(), first), kResultOk);
    EXPECT_EQ(ImageOf(first)->GetWidth(), static_cast<int>(kBwBrushes[0].width));
    CKnownPtr<IImage> plain;
    ASSERT_EQ(Decode(set, L"ABR", 0, Uri(path, L"3.abr").c_str(), plain), kResultOk);
    EXPECT_EQ(ImageOf(plain)->GetWidth(), static_cast<int>(kBwBrushes[0].width));
}

TEST_F(BrushWorkers, ANewBrushColourTakesEffectAtTheNextDecode)
{
    const Bytes set = BwVersion2Set();
    CKnownPtr<IImage> before;
    ASSERT_EQ(Decode(set, L"abr", 0, nullptr, before), kResultOk);
    m_service->SetBrushColor(0x000000FF);
    CKnownPtr<IImage> after;
    ASSERT_EQ(Decode(set, L"abr", 0, nullptr, after), kResultOk);
    // Images already decoded keep their colour.
    EXPECT_TRUE(BwPaintedIn(*ImageOf(before), kBwPixel));
    EXPECT_TRUE(BwPaintedIn(*ImageOf(after), 0x00FF0000u));
}

TEST_F(BrushWorkers, ASizeOnlyDecodeReadsNoSamples)
{
    const Bytes set = BwVersion2Set();
    const CString path = Write(L"Soft.abr", set);
    CKnownPtr<IImage> image;
    ASSERT_EQ(Decode(set, L"abr", kDecodeFlagInfoOnly | kDecodeFlagWholeContainer,
                     Uri(path, L"2.abr").c_str(), image),
              kResultOk);
    const CImage* brush = ImageOf(image);
    ASSERT_NE(brush, nullptr);
    EXPECT_FALSE(brush->IsValid());
    int size[2] = {0, 0};
    EXPECT_EQ(image->GetSize(size), 1);
    EXPECT_EQ(size[0], static_cast<int>(kBwBrushes[1].width));
    EXPECT_EQ(size[1], static_cast<int>(kBwBrushes[1].height));
}

TEST_F(BrushWorkers, DecodeRequestsThatNameNoBrushFailCleanly)
{
    const Bytes set = BwVersion2Set();
    const CString path = Write(L"Soft.abr", set);
    const std::wstring missing = Uri(m_folder / L"Missing.abr", L"1.abr");
    const std::wstring zero = Uri(path, L"0.abr");
    const std::wstring huge = Uri(path, L"99999999999999999999.abr");
    const std::wstring beyond = Uri(path, L"4.abr");
    struct DecodeRow
    {
        Bytes bytes;
        const wchar_t* extension;
        uint32_t flags;
        const wchar_t* uri;
        int result;
    };
    const DecodeRow rows[] = {
        {set, L"png", 0, nullptr, kResultNotSupported},
        {set, L"", 0, nullptr, kResultNotSupported},
        {set, L"abr", kDecodeFlagWholeContainer, nullptr, kResultFail},
        {set, L"abr", kDecodeFlagWholeContainer, L"", kResultFail},
        {set, L"abr", kDecodeFlagWholeContainer, missing.c_str(), kResultFail},
        {set, L"abr", kDecodeFlagWholeContainer, zero.c_str(), kResultFail},
        {set, L"abr", kDecodeFlagWholeContainer, huge.c_str(), kResultFail},
        {set, L"abr", kDecodeFlagWholeContainer, beyond.c_str(), kResultMissingArgument},
        {{0x12, 0x34, 0x56, 0x78}, L"abr", 0, nullptr, kResultUnreadable},
        {{}, L"abr", 0, nullptr, kResultUnreadable},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.extension) << " " << row.flags);
        CKnownPtr<IImage> image;
        EXPECT_EQ(Decode(row.bytes, row.extension, row.flags, row.uri, image), row.result);
        EXPECT_FALSE(image);
    }
    CKnownPtr<IImage> image;
    EXPECT_EQ(Decode(set, nullptr, 0, nullptr, image), kResultFail);
    m_decodeController.cancelled = 1;
    EXPECT_EQ(Decode(set, L"abr", 0, nullptr, image), kResultCancelled);
    EXPECT_FALSE(image);
}

// ---- Encode ----

// A 24-bit image of greys in the image model's frame container.
CKnownPtr<IImageData> BwGreyContainer(int width, int height, std::vector<uint8_t>& greys)
{
    CImage image;
    EXPECT_TRUE(image.Create(width, height, 24));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t grey = static_cast<uint8_t>(x * 50 + y * 20 + 5);
            image.SetPixelColor(x, y, grey * 0x010101u, false);
        }
    }
    // The brush's samples run top row first; the image's rows bottom-up.
    greys.clear();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            greys.push_back(static_cast<uint8_t>(x * 50 + y * 20 + 5));
    }
    CKnownPtr<IImageData> data(new CImageDataMemory());
    CFrameContainerWriter writer;
    EXPECT_TRUE(writer.Open(data.Get(), false));
    EXPECT_TRUE(writer.BeginFrame());
    EXPECT_TRUE(image.WriteRawFrame(data.Get()));
    EXPECT_TRUE(writer.EndFrame());
    EXPECT_TRUE(writer.Close());
    data->Seek(0, 0, nullptr);
    return data;
}

TEST_F(BrushWorkers, EncodesAGreyImageAsAOneBrushSetOfInvertedGreys)
{
    for (const wchar_t* extension : {L"abr", L"JBR"}) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(extension));
        std::vector<uint8_t> greys;
        CKnownPtr<IImageData> source = BwGreyContainer(4, 3, greys);
        IEncodeService* worker = nullptr;
        ASSERT_EQ(m_encode->CreateService(&worker), 1);
        CKnownPtr<IEncodeService> owned(worker);
        CKnownPtr<IImageData> target(new CImageDataMemory());
        CEncodeServiceParam param;
        param.source = source.Get();
        param.extension = extension;
        param.destination = target.Get();
        ASSERT_EQ(worker->Encode(&param), kResultOk);

        const Bytes bytes = BwBytesOf(target.Get());
        CMemoryStream stream;
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream.Seek(0, 0, nullptr);
        CImageQuillset brush;
        EXPECT_EQ(brush.GetBrushCount(&stream), 1);
        stream.Seek(0, 0, nullptr);
        ASSERT_EQ(brush.LoadBrush(&stream, 0, 0, 0xFF000000u), kResultOk);
        ASSERT_EQ(brush.GetWidth(), 4);
        ASSERT_EQ(brush.GetHeight(), 3);
        Bytes expected;
        for (uint8_t grey : greys)
            expected.push_back(static_cast<uint8_t>(255 - grey));
        EXPECT_EQ(BwAlpha(brush), expected);
    }
}

TEST_F(BrushWorkers, EncodeRequestsItCannotServeFailCleanly)
{
    std::vector<uint8_t> greys;
    CKnownPtr<IImageData> source = BwGreyContainer(2, 2, greys);
    CKnownPtr<IImageData> notAContainer = BwDataOf(BwVersion2Set());
    CKnownPtr<IImageData> target(new CImageDataMemory());
    struct EncodeRow
    {
        IImageData* source;
        const wchar_t* extension;
        IImageData* destination;
        int result;
    };
    const EncodeRow rows[] = {
        {source.Get(), L"png", target.Get(), kResultNotSupported},
        {source.Get(), L"", target.Get(), kResultNotSupported},
        {nullptr, L"abr", target.Get(), kResultFail},
        {source.Get(), nullptr, target.Get(), kResultFail},
        {source.Get(), L"abr", nullptr, kResultFail},
        {notAContainer.Get(), L"abr", target.Get(), kResultFail},
    };
    for (const EncodeRow& row : rows) {
        SCOPED_TRACE(row.result);
        if (row.source != nullptr)
            row.source->Seek(0, 0, nullptr);
        IEncodeService* worker = nullptr;
        ASSERT_EQ(m_encode->CreateService(&worker), 1);
        CKnownPtr<IEncodeService> owned(worker);
        CEncodeServiceParam param;
        param.source = row.source;
        param.extension = row.extension;
        param.destination = row.destination;
        EXPECT_EQ(worker->Encode(&param), row.result);
        EXPECT_EQ(target->GetSize(), 0u);
    }
}

} // namespace
