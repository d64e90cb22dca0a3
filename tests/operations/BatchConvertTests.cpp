// Batch convert over real files: transformation and processor chain, running
// numbers, on location with and without the original, and names that must
// never leave the folder or overwrite what the conflict action keeps.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/ImplementerBatchConvert.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ItemInterfaces.h"
#include "support/FakeStorageServices.h"
#include "support/MemoryData.h"
#include "support/ScriptedDataProvider.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::CTempFolder;

void WriteImage(const CString& path, const wchar_t* format, int width, int height)
{
    CImage image(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    ASSERT_TRUE(image.IsValid());
    ASSERT_EQ(EncodeImageFile(image, path, format, 90, true), kResultOk);
}

SIZE DecodedSize(const CString& path)
{
    std::unique_ptr<CImage> image;
    if (DecodeImageFile(path, false, image) != kResultOk)
        return SIZE{-1, -1};
    return SIZE{image->GetWidth(), image->GetHeight() < 0 ? -image->GetHeight() : image->GetHeight()};
}

std::vector<std::wstring> FileNames(const CString& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    CString pattern = folder;
    pattern += L"*";
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// A processor that records the size of every picture it is given, in the
// order of the calls, and makes it one pixel narrower; a refusing one
// answers 0.
class CRecordingService final : public IProcessorService
{
public:
    CRecordingService(std::vector<std::wstring>* log, const wchar_t* tag, bool refuse)
        : m_log(log), m_tag(tag), m_refuse(refuse)
    {}

    int QueryInterface(const GUID&, void**) override { return kResultNotSupported; }
    void Release() override { delete this; }
    IProcessor* GetProcessor() override { return nullptr; }
    int ShowOptions(HWND, IImageData*) override { return 0; }
    IProcessorService* Clone() override { return new CRecordingService(m_log, m_tag.c_str(), m_refuse); }
    void SetController(IController*) override {}
    int Apply(IImageData* data) override
    {
        CImage image;
        CImageDataHelper reader(static_cast<Stream*>(data));
        if (!data->Seek(0, 0, nullptr) || reader.DecodeImage(&image, 0) < 0)
            return 0;
        m_log->push_back(m_tag + L" " + std::to_wstring(image.GetWidth()) + L"x" +
                         std::to_wstring(image.GetHeight() < 0 ? -image.GetHeight() : image.GetHeight()));
        if (m_refuse)
            return 0;
        CImage narrower(static_cast<uint32_t>(image.GetWidth() - 1),
                        static_cast<uint32_t>(image.GetHeight() < 0 ? -image.GetHeight() : image.GetHeight()),
                        24);
        CImageDataHelper writer(static_cast<Stream*>(data));
        if (!data->Seek(0, 0, nullptr) || !writer.EncodeImage(&narrower) || !data->SetEndOfStream())
            return 0;
        return 1;
    }

private:
    ~CRecordingService() override = default;

    std::vector<std::wstring>* m_log;
    std::wstring m_tag;
    bool m_refuse;
};

class BatchConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteImage(folder / L"a.png", L"png", 8, 6);
        WriteImage(folder / L"b.bmp", L"bmp", 5, 2);
        std::vector<uint8_t> cut = CTempFolder::ReadBytes(folder / L"a.png");
        cut.resize(20);
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"cut.png", cut));
    }

    std::vector<CItemReference> Items(std::initializer_list<const wchar_t*> names)
    {
        std::vector<CItemReference> items;
        int index = 0;
        for (const wchar_t* name : names) {
            CItemReference item;
            item.index = index++;
            item.uri = folder / name;
            item.name = name;
            items.push_back(std::move(item));
        }
        return items;
    }

    int Run(const CBatchConvertOption& option, std::initializer_list<const wchar_t*> names,
            CImplementerBatchConvert& convert)
    {
        convert.SetOption(option);
        convert.SetItems(Items(names));
        return convert.RunDirect();
    }

    CTempFolder folder;
    CTempFolder output;
};

TEST_F(BatchConvertTest, RunningNumbersAreUsedUpByEveryNamedItemEvenOneThatFails)
{
    struct Case
    {
        int next;
        int zeros;
        std::vector<std::wstring> written;
        int nextAfter;
    };
    const Case cases[] = {
        {7, 3, {L"IMG_007.jpg", L"IMG_009.jpg"}, 10},
        {12, 0, {L"IMG_12.jpg", L"IMG_14.jpg"}, 15},
        {5, -2, {L"IMG_5.jpg", L"IMG_7.jpg"}, 8},
    };
    for (const Case& c : cases) {
        CTempFolder target;
        CBatchConvertOption option;
        option.format = L"jpg";
        option.targetFolder = target.Path();
        option.rename = true;
        option.prefix = L"IMG_";
        option.nextIndex = c.next;
        option.leadingZeros = c.zeros;
        CImplementerBatchConvert convert;
        EXPECT_EQ(Run(option, {L"a.png", L"cut.png", L"b.bmp"}, convert), kResultOk);
        EXPECT_EQ(convert.GetFailedCount(), 1);
        EXPECT_EQ(FileNames(target.Path()), c.written) << c.next;
        EXPECT_EQ(convert.GetOption().nextIndex, c.nextAfter);
        EXPECT_EQ(DecodedSize(target / c.written[1].c_str()).cx, 5);
    }
}

TEST_F(BatchConvertTest, TheTransformationAndThenTheChainRunBeforeEncoding)
{
    std::vector<std::wstring> log;
    CBatchConvertOption option;
    option.format = L"png";
    option.targetFolder = output.Path();
    option.transformation.SetPercent(50);
    option.transformation.SetRotation(90);
    option.transformation.processors.Add(new CRecordingService(&log, L"first", false));
    option.transformation.processors.Add(new CRecordingService(&log, L"second", false));
    CImplementerBatchConvert convert;
    EXPECT_EQ(Run(option, {L"a.png"}, convert), kResultOk);
    EXPECT_EQ(convert.GetFailedCount(), 0);
    // 8 x 6 halved is 4 x 3, turned 3 x 4; each processor takes a column.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"first 3x4", L"second 2x4"}));
    const SIZE written = DecodedSize(output / L"a.png");
    EXPECT_EQ(written.cx, 1);
    EXPECT_EQ(written.cy, 4);
    // The run used clones: the caller's chain is still its own two.
    EXPECT_EQ(option.transformation.processors.GetCount(), 2);
}

TEST_F(BatchConvertTest, AProcessorThatRefusesFailsItsItemAndWritesNothing)
{
    std::vector<std::wstring> log;
    CBatchConvertOption option;
    option.format = L"png";
    option.targetFolder = output.Path();
    option.transformation.processors.Add(new CRecordingService(&log, L"no", true));
    CImplementerBatchConvert convert;
    EXPECT_EQ(Run(option, {L"a.png", L"b.bmp"}, convert), kResultOk);
    EXPECT_EQ(convert.GetFailedCount(), 2);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"no 8x6", L"no 5x2"}));
    EXPECT_TRUE(FileNames(output.Path()).empty());
}

TEST_F(BatchConvertTest, OnLocationReplacesTheOriginalOnlyOnceTheNewFileStandsUnlessKept)
{
    for (bool keep : {false, true}) {
        CTempFolder here;
        WriteImage(here / L"a.png", L"png", 8, 6);
        const std::vector<uint8_t> original = CTempFolder::ReadBytes(here / L"a.png");
        CBatchConvertOption option;
        option.format = L"jpg";
        option.destinationKind = CBatchConvertOption::kOnLocation;
        option.keepOriginal = keep;
        CImplementerBatchConvert convert;
        convert.SetOption(option);
        CItemReference item;
        item.index = 4;
        item.uri = here / L"a.png";
        item.name = L"a.png";
        std::vector<CItemReference> items;
        items.push_back(std::move(item));
        convert.SetItems(std::move(items));
        EXPECT_EQ(convert.RunDirect(), kResultOk);
        EXPECT_EQ(convert.GetFailedCount(), 0);
        EXPECT_EQ(DecodedSize(here / L"a.jpg").cx, 8) << keep;
        if (keep) {
            EXPECT_EQ(FileNames(here.Path()), (std::vector<std::wstring>{L"a.jpg", L"a.png"}));
            EXPECT_EQ(CTempFolder::ReadBytes(here / L"a.png"), original);
            EXPECT_TRUE(convert.GetUpdates().empty());
        } else {
            EXPECT_EQ(FileNames(here.Path()), (std::vector<std::wstring>{L"a.jpg"}));
            ASSERT_EQ(convert.GetUpdates().size(), 1u);
            IImageUpdate* update = convert.GetUpdates()[0].Get();
            EXPECT_EQ(update->GetIndex(), 4);
            EXPECT_STREQ(update->GetUri(), (here / L"a.jpg").GetText());
            EXPECT_STREQ(update->GetName(), L"a.jpg");
        }
    }
}

// Two originals of one title, and running numbers over a name that is
// already there: on location a taken name (the item's own included) is
// replaced only with the replace action, and an original whose new file was
// not written is never removed.
TEST_F(BatchConvertTest, OnLocationATakenNameFollowsTheConflictActionAndKeepsTheOriginal)
{
    struct Case
    {
        const char* name;
        bool rename;
        int action;
        std::vector<std::wstring> files;
        int failed;
    };
    const Case cases[] = {
        {"same title, skip", false, kConflictActionSkip, {L"x.bmp", L"x.jpg"}, 1},
        {"same title, free name", false, kConflictActionFreeName, {L"x (2).jpg", L"x.jpg"}, 0},
        {"same title, replace", false, kConflictActionReplace, {L"x.jpg"}, 0},
        {"numbers, skip", true, kConflictActionSkip, {L"1.jpg", L"2.jpg", L"x.bmp"}, 1},
        {"numbers, free name", true, kConflictActionFreeName, {L"1 (2).jpg", L"1.jpg", L"2.jpg"}, 0},
    };
    for (const Case& c : cases) {
        CTempFolder here;
        WriteImage(here / L"x.png", L"png", 8, 6);
        WriteImage(here / L"x.bmp", L"bmp", 5, 2);
        const std::vector<uint8_t> bmp = CTempFolder::ReadBytes(here / L"x.bmp");
        if (c.rename) {
            ASSERT_TRUE(CTempFolder::WriteBytes(here / L"1.jpg", CTempFolder::Bytes("unrelated")));
        }
        CBatchConvertOption option;
        option.format = L"jpg";
        option.destinationKind = CBatchConvertOption::kOnLocation;
        option.conflictAction = c.action;
        option.rename = c.rename;
        CImplementerBatchConvert convert;
        convert.SetOption(option);
        std::vector<CItemReference> items(2);
        items[0].index = 0;
        items[0].uri = c.rename ? here / L"x.bmp" : here / L"x.png";
        items[0].name = c.rename ? L"x.bmp" : L"x.png";
        items[1].index = 1;
        items[1].uri = c.rename ? here / L"x.png" : here / L"x.bmp";
        items[1].name = c.rename ? L"x.png" : L"x.bmp";
        convert.SetItems(std::move(items));
        EXPECT_EQ(convert.RunDirect(), kResultOk) << c.name;
        EXPECT_EQ(convert.GetFailedCount(), c.failed) << c.name;
        EXPECT_EQ(FileNames(here.Path()), c.files) << c.name;
        if (c.rename && c.action != kConflictActionReplace) {
            EXPECT_EQ(CTempFolder::ReadBytes(here / L"1.jpg"), CTempFolder::Bytes("unrelated")) << c.name;
        }
        if (!c.rename && c.action == kConflictActionSkip) {
            EXPECT_EQ(CTempFolder::ReadBytes(here / L"x.bmp"), bmp) << c.name;
        }
    }
}

TEST_F(BatchConvertTest, NamesThatWouldLeaveTheFolderAreRefusedAndWriteNothing)
{
    // "COM" with the number 1 names a device.
    for (const wchar_t* prefix : {L"..\\up", L"sub/x", L"c:x", L"a*b", L"COM"}) {
        CTempFolder target;
        CBatchConvertOption option;
        option.format = L"png";
        option.targetFolder = target.Path();
        option.rename = true;
        option.prefix = prefix;
        CImplementerBatchConvert convert;
        EXPECT_EQ(Run(option, {L"a.png"}, convert), kResultOk) << prefix;
        EXPECT_EQ(convert.GetFailedCount(), 1) << prefix;
        ASSERT_EQ(convert.GetErrors().size(), 1u);
        EXPECT_TRUE(FileNames(target.Path()).empty()) << prefix;
    }
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::wstring>{L"a.png", L"b.bmp", L"cut.png"}));
}

// Folders that are no file-system path, and formats only a provider
// encodes, go through the storage provider of the folder.
TEST_F(BatchConvertTest, OtherFoldersAndFormatsGoThroughTheStorageProvider)
{
    struct Case
    {
        const wchar_t* folder; // null: the test's output folder
        const wchar_t* format;
        int action;
        int conflictMode;
    };
    const Case cases[] = {
        {L"zip:///C:/album.zip/", L"png", kConflictActionReplace, kConflictOverwrite},
        {nullptr, L"jp2", kConflictActionFreeName, kConflictFreeName},
        {L"zip:///C:/album.zip/", L"jpg", kConflictActionSkip, kConflictLeave},
    };
    for (const Case& c : cases) {
        test::CFakeStorageManager manager;
        std::vector<std::wstring> created;
        int mode = -1;
        manager.storage.script = [&](const GUID& kind, void* request) {
            if (!SameGuid(kind, IID_ICreateStorageService))
                return kResultFail;
            auto* param = static_cast<CCreateStorageParam*>(request);
            created.push_back(std::wstring(param->targetFolder) + L"|" + param->fileName + L"|" +
                              param->extension);
            mode = param->conflictMode;
            return kResultOk;
        };
        SetOperationServiceManager(&manager);
        CBatchConvertOption option;
        option.format = c.format;
        option.targetFolder = c.folder != nullptr ? CString(c.folder) : output.Path();
        option.conflictAction = c.action;
        CImplementerBatchConvert convert;
        EXPECT_EQ(Run(option, {L"a.png", L"cut.png"}, convert), kResultOk);
        SetOperationServiceManager(nullptr);
        EXPECT_EQ(convert.GetFailedCount(), 1);
        const std::wstring expected =
            std::wstring(option.targetFolder.GetText()) + L"|a." + c.format + L"|" + c.format;
        EXPECT_EQ(created, (std::vector<std::wstring>{expected}));
        EXPECT_EQ(mode, c.conflictMode);
        EXPECT_TRUE(FileNames(output.Path()).empty());
    }
}

// An item without a plain file is converted on location only over itself,
// in its own storage and format, and only with the replace action.
TEST_F(BatchConvertTest, OnLocationAnItemWithoutAPlainFileIsWrittenOverOnlyInItsOwnFormatAndOnlyByConsent)
{
    struct Case
    {
        const char* name;
        const wchar_t* format;
        int action;
        bool rename;
        int updates;
        int failed;
    };
    const Case cases[] = {
        {"own format, replace", L"PNG", kConflictActionReplace, false, 1, 0},
        {"own format, skip", L"png", kConflictActionSkip, false, 0, 1},
        {"own format, free name", L"png", kConflictActionFreeName, false, 0, 1},
        {"other format", L"jpg", kConflictActionReplace, false, 0, 1},
        {"running numbers", L"png", kConflictActionReplace, true, 0, 1},
    };
    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(folder / L"a.png");
    for (const Case& c : cases) {
        test::CFakeStorageManager manager;
        int updates = 0;
        manager.storage.script = [&](const GUID& kind, void* request) {
            if (SameGuid(kind, IID_IUpdateStorageService)) {
                auto* param = static_cast<CUpdateStorageParam*>(request);
                EXPECT_STREQ(param->path, L"zip:///C:/album.zip/b.png");
                ++updates;
                return kResultOk;
            }
            return kResultFail;
        };
        // The item's bytes come from its data provider: a real PNG.
        test::CScriptedDataProvider provider([&](const wchar_t*, IImageData** data) {
            std::string text(bytes.begin(), bytes.end());
            *data = test::MakeMemoryData(text).Detach();
            return kResultOk;
        });
        manager.dataProvider = &provider;
        SetOperationServiceManager(&manager);
        CBatchConvertOption option;
        option.format = c.format;
        option.destinationKind = CBatchConvertOption::kOnLocation;
        option.conflictAction = c.action;
        option.rename = c.rename;
        CImplementerBatchConvert convert;
        convert.SetOption(option);
        std::vector<CItemReference> items(1);
        items[0].index = 3;
        items[0].uri = L"zip:///C:/album.zip/b.png";
        items[0].name = L"b.png";
        items[0].extension = L"png";
        convert.SetItems(std::move(items));
        EXPECT_EQ(convert.RunDirect(), kResultOk) << c.name;
        SetOperationServiceManager(nullptr);
        EXPECT_EQ(updates, c.updates) << c.name;
        EXPECT_EQ(convert.GetFailedCount(), c.failed) << c.name;
        ASSERT_EQ(convert.GetUpdates().size(), static_cast<size_t>(c.updates)) << c.name;
        if (c.updates == 1) {
            EXPECT_EQ(convert.GetUpdates()[0]->GetIndex(), 3);
        }
    }
}

// The disk fills part-way through each new file: on location, onto the item
// itself and over a taken name, every file stays byte for byte and nothing
// half-written or temporary is left.
TEST_F(BatchConvertTest, AFullDiskPartWayLeavesEveryFileAsItWasAndNoTemporaryFile)
{
    struct Case
    {
        const char* name;
        const wchar_t* format;
        int kind;
        int action;
        bool intoOutput;
    };
    const Case cases[] = {
        {"on location, original removed after", L"jpg", CBatchConvertOption::kOnLocation,
         kConflictActionFreeName, false},
        {"onto itself", L"png", CBatchConvertOption::kOnLocation, kConflictActionReplace, false},
        {"over a taken name", L"png", CBatchConvertOption::kToFolder, kConflictActionReplace, true},
    };
    for (uint64_t limit : {uint64_t(0), uint64_t(40)}) {
        for (const Case& c : cases) {
            CTempFolder here;
            CTempFolder there;
            WriteImage(here / L"a.png", L"png", 8, 6);
            ASSERT_TRUE(CTempFolder::WriteBytes(there / L"a.png", CTempFolder::Bytes("taken")));
            const std::vector<uint8_t> original = CTempFolder::ReadBytes(here / L"a.png");
            CBatchConvertOption option;
            option.format = c.format;
            option.destinationKind = c.kind;
            option.conflictAction = c.action;
            if (c.intoOutput)
                option.targetFolder = there.Path();
            CImplementerBatchConvert convert;
            convert.SetOption(option);
            std::vector<CItemReference> items(1);
            items[0].uri = here / L"a.png";
            items[0].name = L"a.png";
            convert.SetItems(std::move(items));
            const uint64_t previous = SetBatchWriteLimit(limit);
            EXPECT_EQ(convert.RunDirect(), kResultOk) << c.name;
            SetBatchWriteLimit(previous);
            EXPECT_EQ(convert.GetFailedCount(), 1) << c.name << " " << limit;
            EXPECT_EQ(CTempFolder::ReadBytes(here / L"a.png"), original) << c.name << " " << limit;
            EXPECT_EQ(FileNames(here.Path()), (std::vector<std::wstring>{L"a.png"}))
                << c.name << " " << limit;
            EXPECT_EQ(CTempFolder::ReadBytes(there / L"a.png"), CTempFolder::Bytes("taken")) << c.name;
            EXPECT_EQ(FileNames(there.Path()), (std::vector<std::wstring>{L"a.png"}))
                << c.name << " " << limit;
            EXPECT_TRUE(convert.GetUpdates().empty()) << c.name;
        }
    }
}

} // namespace
