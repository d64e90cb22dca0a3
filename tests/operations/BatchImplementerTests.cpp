// The batch implementers over real image files in folders of the test's own:
// what each writes, renames, finds, enciphers, packs and prints, how many
// items fail and why, and that hostile names and broken files change
// nothing they should not.
#include "base/core/Platform.h"

#include "base/archive/SelfExtractor.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "image/interface/ImageInterfaces.h"
#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/ImplementerBatchConvert.h"
#include "operations/batch/ImplementerBatchEncrypt.h"
#include "operations/batch/ImplementerBatchPrint.h"
#include "operations/batch/ImplementerBatchRename.h"
#include "operations/batch/ImplementerCreatePackage.h"
#include "operations/batch/ImplementerSearchByImageSize.h"
#include "services/model/ItemInterfaces.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"
#include "window/print/PrintFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

// Writes a width x height picture in the format; the file decodes again.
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

CItemReference Item(int index, const CString& path)
{
    CItemReference item;
    item.index = index;
    item.uri = path;
    GetPathFileName(path, item.name);
    return item;
}

int CountFiles(const CString& folder)
{
    WIN32_FIND_DATAW data{};
    CString pattern = folder;
    pattern += L"*";
    HANDLE find = FindFirstFileW(pattern, &data);
    int count = 0;
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

std::vector<std::wstring> ErrorNames(const CImplementerBase& implementer)
{
    std::vector<std::wstring> names;
    for (const COperationError& error : implementer.GetErrors())
        names.push_back(error.name.GetText());
    return names;
}

// A picture folder: a.png 4x3, b.bmp 5x2, a PNG cut after its signature and
// a file that is no picture at all.
class BatchFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteImage(folder / L"a.png", L"png", 4, 3);
        WriteImage(folder / L"b.bmp", L"bmp", 5, 2);
        std::vector<uint8_t> cut = CTempFolder::ReadBytes(folder / L"a.png");
        cut.resize(20);
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"cut.png", cut));
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"text.png", CTempFolder::Bytes("no picture here")));
    }

    std::vector<CItemReference> Items(std::initializer_list<const wchar_t*> names)
    {
        std::vector<CItemReference> items;
        int index = 0;
        for (const wchar_t* name : names)
            items.push_back(Item(index++, folder / name));
        return items;
    }

    CTempFolder folder;
    CTempFolder output;
};

TEST_F(BatchFolder, ConvertWritesEveryReadableImageAndCountsTheRestAsFailed)
{
    CImplementerBatchConvert convert;
    CBatchConvertOption option;
    option.format = L"jpg";
    option.targetFolder = output.Path();
    convert.SetOption(option);
    convert.SetItems(Items({L"a.png", L"b.bmp", L"cut.png", L"text.png", L"gone.png"}));

    EXPECT_EQ(convert.RunDirect(), kResultOk);
    EXPECT_EQ(convert.GetItemCount(), 5);
    EXPECT_EQ(convert.GetFailedCount(), 3);
    EXPECT_EQ(ErrorNames(convert), (std::vector<std::wstring>{L"cut.png", L"text.png", L"gone.png"}));
    EXPECT_EQ(DecodedSize(output / L"a.jpg").cx, 4);
    EXPECT_EQ(DecodedSize(output / L"b.jpg").cy, 2);
    // Nothing half-written stays behind.
    EXPECT_EQ(CountFiles(output.Path()), 2);
    EXPECT_TRUE(convert.GetUpdates().empty());
}

TEST_F(BatchFolder, ConvertHandlesATakenNameByItsConflictAction)
{
    struct Case
    {
        int action;
        int failed;
        const wchar_t* written;
    };
    const Case cases[] = {
        {kConflictActionSkip, 1, nullptr},
        {kConflictActionReplace, 0, L"a.png"},
        {kConflictActionFreeName, 0, L"a (2).png"},
    };
    for (const Case& c : cases) {
        CTempFolder target;
        const std::vector<uint8_t> taken = CTempFolder::Bytes("taken");
        ASSERT_TRUE(CTempFolder::WriteBytes(target / L"a.png", taken));
        CImplementerBatchConvert convert;
        CBatchConvertOption option;
        option.format = L"png";
        option.targetFolder = target.Path();
        option.conflictAction = c.action;
        convert.SetOption(option);
        convert.SetItems(Items({L"a.png"}));
        EXPECT_EQ(convert.RunDirect(), kResultOk) << c.action;
        EXPECT_EQ(convert.GetFailedCount(), c.failed) << c.action;
        if (c.action != kConflictActionReplace) {
            EXPECT_EQ(CTempFolder::ReadBytes(target / L"a.png"), taken) << c.action;
        }
        if (c.written != nullptr) {
            EXPECT_EQ(DecodedSize(target / c.written).cx, 4) << c.action;
        }
    }
}

TEST_F(BatchFolder, ConvertOntoItsOwnFileRewritesItAndReportsTheChange)
{
    CImplementerBatchConvert convert;
    CBatchConvertOption option;
    option.format = L"PNG";
    option.conflictAction = kConflictActionReplace;
    convert.SetOption(option);
    std::vector<CItemReference> items = Items({L"a.png"});
    items[0].index = 7;
    convert.SetItems(std::move(items));
    EXPECT_EQ(convert.RunDirect(), kResultOk);
    EXPECT_EQ(convert.GetFailedCount(), 0);
    EXPECT_EQ(DecodedSize(folder / L"a.png").cx, 4);
    ASSERT_EQ(convert.GetUpdates().size(), 1u);
    EXPECT_EQ(convert.GetUpdates()[0]->GetIndex(), 7);
}

TEST_F(BatchFolder, ConvertToAFormatNoEncoderWritesRefusesTheJob)
{
    for (const wchar_t* format : {L"exe", L"", L"png\\..\\x", L"ico"}) {
        CImplementerBatchConvert convert;
        CBatchConvertOption option;
        option.format = format;
        option.targetFolder = output.Path();
        convert.SetOption(option);
        convert.SetItems(Items({L"a.png"}));
        EXPECT_EQ(convert.RunDirect(), kResultNoEncodeProvider) << format;
        EXPECT_EQ(CountFiles(output.Path()), 0) << format;
    }
}

TEST(BatchRenameOptionTest, ReadsAnEarlierPatternAsATemplate)
{
    struct Case
    {
        const wchar_t* pattern;
        int start;
        const wchar_t* oldName;
        const wchar_t* expected; // null: no name
    };
    const Case cases[] = {
        {L"pic_###", 7, L"old.png", L"pic_007.png"},
        {L"*_#", 12, L"old.png", L"old_12.png"},
        {L"#-*-#", 3, L"old.png", L"3-old-3.png"},
        {L"plain", 1, L"old.png", L"plain.png"},
        {L"###", 123456, L"old.png", L"123456.png"},
        // The title is everything before the extension, dots included.
        {L"*", 1, L"a.b.png", L"a.b.png"},
        {L"x_*", 1, L"noext", L"x_noext"},
        {L"*_#", 1, L"photo.2024", L"photo_1.2024"},
    };
    for (const Case& c : cases) {
        CBatchRenameOption option;
        ASSERT_TRUE(option.SetPattern(c.pattern, c.start)) << c.pattern;
        option.renaming.Reset();
        CString name;
        const bool made = option.renaming.MakeNewName(c.oldName, name);
        EXPECT_EQ(made, c.expected != nullptr) << c.pattern;
        if (made && c.expected != nullptr) {
            EXPECT_STREQ(name.GetText(), c.expected) << c.pattern;
        }
    }
    CBatchRenameOption option;
    for (const wchar_t* refused : {L"", L"a<b", L"a>b"}) {
        EXPECT_FALSE(option.SetPattern(refused, 1)) << refused;
    }
    // The default reads as the earlier default, "*_###".
    option.renaming.Reset();
    CString name;
    ASSERT_TRUE(option.renaming.MakeNewName(L"beach.jpg", name));
    EXPECT_STREQ(name.GetText(), L"beach_001.jpg");
}

TEST_F(BatchFolder, RenameMovesEachFileToItsPatternNameAndRecordsTheNewAddress)
{
    CImplementerBatchRename rename;
    CBatchRenameOption option;
    ASSERT_TRUE(option.SetPattern(L"holiday_##", 9));
    rename.SetOption(option);
    rename.SetItems(Items({L"a.png", L"b.bmp"}));
    EXPECT_EQ(rename.RunDirect(), kResultOk);
    EXPECT_EQ(rename.GetFailedCount(), 0);
    EXPECT_FALSE(FileExists(folder / L"a.png"));
    EXPECT_EQ(DecodedSize(folder / L"holiday_09.png").cx, 4);
    EXPECT_EQ(DecodedSize(folder / L"holiday_10.bmp").cx, 5);
    ASSERT_EQ(rename.GetUpdates().size(), 2u);
    IImageUpdate* second = rename.GetUpdates()[1].Get();
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_STREQ(second->GetSourceUri(), (folder / L"b.bmp").GetText());
    EXPECT_STREQ(second->GetUri(), (folder / L"holiday_10.bmp").GetText());
    EXPECT_STREQ(second->GetName(), L"holiday_10.bmp");
}

TEST_F(BatchFolder, RenameRefusesNamesThatLeaveTheFolderOrAreTakenAndKeepsTheFile)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"taken.png", CTempFolder::Bytes("taken")));
    struct Case
    {
        const wchar_t* pattern;
        int result;
    };
    const Case cases[] = {
        {L"..\\escaped", kResultUnsafeName},
        {L"sub/name", kResultUnsafeName},
        {L"CON", kResultUnsafeName},
        {L"a:b", kResultUnsafeName},
        {L"a?b", kResultUnsafeName},
        {L"taken", kResultUnknownValue},
        {L"a", kResultSkipped},
    };
    for (const Case& c : cases) {
        CImplementerBatchRename rename;
        CBatchRenameOption option;
        ASSERT_TRUE(option.SetPattern(c.pattern, 1)) << c.pattern;
        rename.SetOption(option);
        rename.SetItems(Items({L"a.png"}));
        EXPECT_EQ(rename.RunDirect(), kResultOk) << c.pattern;
        EXPECT_EQ(rename.GetFailedCount(), 1) << c.pattern;
        ASSERT_EQ(rename.GetErrors().size(), 1u);
        EXPECT_TRUE(rename.GetUpdates().empty()) << c.pattern;
        EXPECT_EQ(DecodedSize(folder / L"a.png").cx, 4) << c.pattern;
    }
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"taken.png"), CTempFolder::Bytes("taken"));
    EXPECT_EQ(CountFiles(output.Path()), 0);
}

TEST_F(BatchFolder, RenameAppliesTheTemplateWithNumbersThatAPreviewDoesNotShift)
{
    WriteImage(folder / L"c.gif", L"gif", 2, 2);
    CBatchRenameOption option;
    ASSERT_TRUE(option.renaming.m_nameTemplate.SetPattern(L"IMAGE_<###>"));
    option.renaming.m_changeName = true;
    // A preview applies the template first and moves its serial numbers.
    CString previewed;
    ASSERT_TRUE(option.renaming.MakeNewName(L"a.png", previewed));
    ASSERT_TRUE(option.renaming.MakeNewName(L"b.bmp", previewed));
    CImplementerBatchRename rename;
    rename.SetOption(option);
    rename.SetItems(Items({L"a.png", L"b.bmp", L"c.gif"}));
    EXPECT_EQ(rename.RunDirect(), kResultOk);
    EXPECT_EQ(rename.GetFailedCount(), 0);
    EXPECT_EQ(DecodedSize(folder / L"IMAGE_001.png").cx, 4);
    EXPECT_EQ(DecodedSize(folder / L"IMAGE_002.bmp").cx, 5);
    EXPECT_EQ(DecodedSize(folder / L"IMAGE_003.gif").cx, 2);
}

TEST_F(BatchFolder, RenameByReferenceLeavesNamesThatDoNotMatchAndCountsThem)
{
    WriteImage(folder / L"trip_12.png", L"png", 6, 6);
    CBatchRenameOption option;
    option.renaming.m_changeName = true;
    option.renaming.m_referenceOldName = true;
    option.renaming.m_skipWhenNoMatch = true;
    ASSERT_TRUE(option.renaming.m_nameTemplate.SetPattern(L"<@2>-<@1>"));
    ASSERT_TRUE(option.renaming.m_pattern.SetPattern(L"<&>_<#>.<*>"));
    CImplementerBatchRename rename;
    rename.SetOption(option);
    rename.SetItems(Items({L"a.png", L"trip_12.png"}));
    EXPECT_EQ(rename.RunDirect(), kResultOk);
    EXPECT_EQ(rename.GetFailedCount(), 1);
    EXPECT_EQ(ErrorNames(rename), (std::vector<std::wstring>{L"a.png"}));
    ASSERT_EQ(rename.GetErrors().size(), 1u);
    EXPECT_EQ(DecodedSize(folder / L"a.png").cx, 4);
    EXPECT_EQ(DecodedSize(folder / L"12-trip.png").cx, 6);
}

TEST(BatchRenameStorage, ItemsWithoutAPlainFileAreRenamedByTheirStorageAndNeverReplaceAnything)
{
    struct Case
    {
        int answer;
        int failed;
        size_t records;
    };
    // The storage's answer for a taken name (-4 with the leave mode) fails
    // the item like a taken plain file.
    const Case cases[] = {{kResultOk, 0, 1}, {kResultSkipped, 1, 0}, {kResultFileSystem, 1, 0}};
    for (const Case& c : cases) {
        test::CFakeStorageManager manager;
        std::vector<std::wstring> renamed;
        int mode = -1;
        manager.storage.script = [&](const GUID& kind, void* request) {
            if (!SameGuid(kind, IID_IRenameStorageService))
                return kResultFail;
            auto* param = static_cast<CRenameStorageParam*>(request);
            renamed.push_back(std::wstring(param->path) + L" -> " + param->newFileName);
            mode = param->conflictMode;
            return c.answer;
        };
        SetOperationServiceManager(&manager);
        CBatchRenameOption option;
        option.renaming.m_changeName = true;
        ASSERT_TRUE(option.renaming.m_nameTemplate.SetPattern(L"IMAGE_<###>"));
        CImplementerBatchRename rename;
        rename.SetOption(option);
        std::vector<CItemReference> items(1);
        items[0].index = 5;
        items[0].uri = L"zip:///C:/album.zip/beach.png";
        items[0].name = L"beach.png";
        rename.SetItems(std::move(items));
        EXPECT_EQ(rename.RunDirect(), kResultOk);
        SetOperationServiceManager(nullptr);
        EXPECT_EQ(renamed, (std::vector<std::wstring>{L"zip:///C:/album.zip/beach.png -> IMAGE_001.png"}));
        EXPECT_EQ(mode, kConflictLeave);
        EXPECT_EQ(rename.GetFailedCount(), c.failed);
        ASSERT_EQ(rename.GetUpdates().size(), c.records);
        if (c.records == 1) {
            EXPECT_EQ(rename.GetUpdates()[0]->GetIndex(), 5);
            EXPECT_STREQ(rename.GetUpdates()[0]->GetSourceUri(), L"zip:///C:/album.zip/beach.png");
        }
    }
    // Without a service manager there is no storage to ask.
    CImplementerBatchRename rename;
    std::vector<CItemReference> items(1);
    items[0].uri = L"zip:///C:/album.zip/beach.png";
    items[0].name = L"beach.png";
    rename.SetItems(std::move(items));
    EXPECT_EQ(rename.RunDirect(), kResultOk);
    EXPECT_EQ(rename.GetFailedCount(), 1);
}

TEST_F(BatchFolder, SearchBySizeKeepsTheItemsInsideTheBoundsAndCountsUnreadableOnes)
{
    WriteImage(folder / L"wide.jpg", L"jpg", 40, 10);
    struct Case
    {
        CImageSizeSearchOption bounds;
        std::vector<int> matches;
    };
    auto bounds = [](int minWidth, int minHeight, int maxWidth, int maxHeight) {
        CImageSizeSearchOption option;
        option.rule = CImageSizeSearchOption::kRuleWidthAndHeight;
        option.minWidth = minWidth;
        option.minHeight = minHeight;
        option.maxWidth = maxWidth;
        option.maxHeight = maxHeight;
        return option;
    };
    const Case cases[] = {
        {bounds(0, 0, 0, 0), {0, 1, 3}}, {bounds(5, 0, 0, 0), {1, 3}}, {bounds(0, 3, 0, 0), {0, 3}},
        {bounds(0, 0, 5, 2), {1}},       {bounds(100, 100, 0, 0), {}},
    };
    for (const Case& c : cases) {
        CImplementerSearchByImageSize search;
        CSearchByImageSizeOption option;
        option.size = c.bounds;
        option.outputFile = output / L"found.lst";
        search.SetOption(option);
        search.SetItems(Items({L"a.png", L"b.bmp", L"cut.png", L"wide.jpg"}));
        EXPECT_EQ(search.RunDirect(), kResultOk);
        EXPECT_EQ(search.GetMatches(), c.matches);
        EXPECT_EQ(search.GetFailedCount(), 1);
        EXPECT_EQ(search.GetItemCount(), 4);
    }
    EXPECT_EQ(DecodedSize(folder / L"cut.png").cx, -1);
}

TEST_F(BatchFolder, EncryptAndDecryptRoundTripSkipWhatIsAlreadyDoneAndRefuseAWrongPassword)
{
    CTempFolder tree;
    WriteImage(tree / L"one.png", L"png", 3, 3);
    ASSERT_TRUE(CTempFolder::WriteBytes(tree / L"notes.txt", CTempFolder::Bytes("not an image")));
    ASSERT_TRUE(CreateDirectoryW(tree / L"sub", nullptr));
    WriteImage(tree / L"sub\\two.png", L"png", 2, 2);
    const std::vector<uint8_t> one = CTempFolder::ReadBytes(tree / L"one.png");
    const std::vector<uint8_t> two = CTempFolder::ReadBytes(tree / L"sub\\two.png");

    auto run = [&](bool encrypt, const wchar_t* password, bool subfolders, CImplementerBatchEncrypt& job) {
        CBatchEncryptOption option;
        option.encrypt = encrypt;
        option.folder = tree.Path();
        option.password = password;
        option.includeSubfolders = subfolders;
        option.types = L"png;jpg";
        job.SetOption(option);
        return job.RunDirect();
    };
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(run(true, L"secret", false, job), kResultOk);
        EXPECT_EQ(job.GetItemCount(), 1);
        EXPECT_EQ(job.GetSucceededCount(), 1);
        EXPECT_NE(CTempFolder::ReadBytes(tree / L"one.png"), one);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"sub\\two.png"), two);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"notes.txt"), CTempFolder::Bytes("not an image"));
    }
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(run(true, L"secret", true, job), kResultOk);
        EXPECT_EQ(job.GetItemCount(), 2);
        EXPECT_EQ(job.GetSkippedCount(), 1);
        EXPECT_EQ(job.GetSucceededCount(), 1);
    }
    const std::vector<uint8_t> enciphered = CTempFolder::ReadBytes(tree / L"one.png");
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(run(false, L"wrong", true, job), kResultOk);
        EXPECT_EQ(job.GetFailedCount(), 2);
        EXPECT_EQ(job.GetErrors().size(), 2u);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"one.png"), enciphered);
    }
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(run(false, L"secret", true, job), kResultOk);
        EXPECT_EQ(job.GetSucceededCount(), 2);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"one.png"), one);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"sub\\two.png"), two);
    }
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(run(true, L"", true, job), kResultMissingArgument);
        EXPECT_EQ(CTempFolder::ReadBytes(tree / L"one.png"), one);
    }
    {
        CImplementerBatchEncrypt job;
        CBatchEncryptOption option;
        option.folder = tree / L"missing";
        option.password = L"secret";
        job.SetOption(option);
        EXPECT_EQ(job.RunDirect(), kResultNotFound);
    }
}

class PackageTest : public BatchFolder
{
protected:
    void SetUp() override
    {
        BatchFolder::SetUp();
        program = folder / L"stand-in.exe";
        ASSERT_TRUE(CTempFolder::WriteBytes(program, CTempFolder::Bytes("MZ the stand-in program")));
    }
    CPackageJobOption Option(const wchar_t* name)
    {
        CPackageJobOption option;
        option.outputFolder = output.Path();
        option.outputName = name;
        option.executablePath = program;
        return option;
    }
    std::vector<std::wstring> Entries(const CString& path)
    {
        CSelfExtractor reader;
        std::vector<std::wstring> names;
        EXPECT_EQ(reader.OpenPackage(path), kResultOk);
        EXPECT_EQ(reader.ReadDirectory(), kResultOk);
        for (int i = 0; i < reader.GetEntryCount(); ++i)
            names.push_back(reader.GetEntry(i)->name.GetText());
        return names;
    }
    CString program;
};

TEST_F(PackageTest, APackageCarriesTheReadableImagesNumberedInPackingOrder)
{
    CTempFolder other;
    WriteImage(other / L"a.png", L"png", 2, 2);
    CImplementerCreatePackage package;
    package.SetOption(Option(L"Holiday"));
    std::vector<CItemReference> items = Items({L"a.png", L"gone.png", L"b.bmp"});
    items.push_back(Item(3, other / L"a.png"));
    package.SetItems(std::move(items));
    EXPECT_EQ(package.RunDirect(), kResultOk);
    EXPECT_EQ(package.GetFailedCount(), 1);
    EXPECT_STREQ(package.GetOutputPath().GetText(), (output / L"Holiday.exe").GetText());
    EXPECT_EQ(Entries(output / L"Holiday.exe"), (std::vector<std::wstring>{L"1.jpg", L"2.jpg", L"3.jpg"}));
    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(output / L"Holiday.exe");
    const std::vector<uint8_t> start = CTempFolder::Bytes("MZ the stand-in program");
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
}

TEST_F(PackageTest, AScreenSaverTakesTheListFilesAndATakenNameIsNotReplaced)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(output / L"Night.scr", CTempFolder::Bytes("mine")));
    CImplementerCreatePackage package;
    CPackageJobOption option = Option(L"Night");
    option.outputKind = CPackageJobOption::kOutputScreenSaver;
    option.itemSource = CPackageJobOption::kSourceList;
    option.listFiles = {folder / L"b.bmp"};
    package.SetOption(option);
    EXPECT_EQ(package.RunDirect(), kResultOk);
    EXPECT_STREQ(package.GetOutputPath().GetText(), (output / L"Night (2).scr").GetText());
    EXPECT_EQ(Entries(output / L"Night (2).scr"), (std::vector<std::wstring>{L"1.jpg"}));
    EXPECT_EQ(CTempFolder::ReadBytes(output / L"Night.scr"), CTempFolder::Bytes("mine"));
}

TEST_F(PackageTest, HostileNamesAndEmptyPackagesWriteNothing)
{
    struct Case
    {
        const wchar_t* name;
        std::initializer_list<const wchar_t*> items;
        int result;
    };
    const Case cases[] = {
        {L"..\\escaped", {L"a.png"}, kResultUnsafeName},
        {L"sub\\name", {L"a.png"}, kResultUnsafeName},
        {L"NUL", {L"a.png"}, kResultUnsafeName},
        {L"Empty", {L"gone.png"}, kResultNotFound},
    };
    for (const Case& c : cases) {
        CImplementerCreatePackage package;
        package.SetOption(Option(c.name));
        package.SetItems(Items(c.items));
        EXPECT_EQ(package.RunDirect(), c.result) << c.name;
        EXPECT_EQ(CountFiles(output.Path()), 0) << c.name;
        EXPECT_EQ(CountFiles(folder.Path()), 5) << c.name;
    }
}

// A printer that counts what it is told.
struct PrinterLog
{
    int documents = 0;
    int pages = 0;
    int ended = 0;
    int aborted = 0;
    int drawn = 0;
};
PrinterLog g_printer;

int WINAPI StartDocStub(HDC, const DOCINFOW*)
{
    ++g_printer.documents;
    return 1;
}
int WINAPI StartPageStub(HDC)
{
    ++g_printer.pages;
    return 1;
}
int WINAPI EndPageStub(HDC)
{
    return 1;
}
int WINAPI EndDocStub(HDC)
{
    ++g_printer.ended;
    return 1;
}
int WINAPI AbortDocStub(HDC)
{
    ++g_printer.aborted;
    return 1;
}
int DrawPage(HDC, IImage* image, const CPrintOption*)
{
    int size[2] = {};
    if (image != nullptr && image->GetSize(size) == 1)
        ++g_printer.drawn;
    return 1;
}

TEST_F(BatchFolder, PrintPutsEachReadableImageOnAPageOfOneDocument)
{
    g_printer = {};
    CPrintFunctions functions;
    functions.startDoc = &StartDocStub;
    functions.startPage = &StartPageStub;
    functions.endPage = &EndPageStub;
    functions.endDoc = &EndDocStub;
    functions.abortDoc = &AbortDocStub;
    const CPrintFunctions* previous = SetPrintFunctions(&functions);
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    {
        CImplementerBatchPrint print;
        print.SetOption(CBatchPrintOption());
        print.SetPrinterDC(dc);
        print.SetPagePrinter(&DrawPage);
        print.SetItems(Items({L"a.png", L"text.png", L"b.bmp"}));
        EXPECT_EQ(print.RunDirect(), kResultOk);
        EXPECT_EQ(print.GetPageCount(), 2);
        EXPECT_EQ(print.GetFailedCount(), 1);
    }
    EXPECT_EQ(g_printer.documents, 1);
    EXPECT_EQ(g_printer.pages, 2);
    EXPECT_EQ(g_printer.drawn, 2);
    EXPECT_EQ(g_printer.ended, 1);
    {
        // Cancelled before it starts: the document is abandoned.
        CImplementerBatchPrint print;
        print.SetPrinterDC(dc);
        print.SetPagePrinter(&DrawPage);
        print.SetItems(Items({L"a.png"}));
        print.Cancel();
        EXPECT_EQ(print.RunDirect(), kResultCancelled);
        EXPECT_EQ(g_printer.aborted, 1);
        EXPECT_EQ(g_printer.ended, 1);
    }
    {
        // Without a printer nothing is started.
        CImplementerBatchPrint print;
        print.SetPagePrinter(&DrawPage);
        print.SetItems(Items({L"a.png"}));
        EXPECT_EQ(print.RunDirect(), kResultNotSupported);
        EXPECT_EQ(g_printer.documents, 2);
    }
    SetPrintFunctions(previous);
}

} // namespace
