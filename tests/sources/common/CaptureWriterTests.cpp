#include "base/core/Platform.h"

#include "sources/common/CaptureWriter.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellNamespace.h"
#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/common/CaptureTempFiles.h"
#include "support/TempFolder.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring Today()
{
    wchar_t date[32] = {};
    const time_t now = time(nullptr);
    wcsftime(date, 32, L"%Y-%m-%d", localtime(&now));
    return date;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::wstring& text, const std::wstring& head)
{
    return text.compare(0, head.size(), head) == 0;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

COutputFormatSetting FolderSettings(const CString& folder, const wchar_t* fileTemplate,
                                    const wchar_t* folderTemplate = L"Shots", int format = kCapturePng)
{
    COutputFormatSetting settings(kClipboardCaptureProfile);
    settings.SetOutputPath(folder);
    settings.SetFileNameTemplate(fileTemplate);
    settings.SetFolderNameTemplate(folderTemplate);
    settings.SetOutputFormat(format);
    return settings;
}

std::vector<std::wstring> Names(CCaptureWriter& writer, int count)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        CString name;
        writer.BuildCaptureName(name);
        names.emplace_back(name.GetText());
    }
    return names;
}

struct NameCase
{
    const wchar_t* fileTemplate;
    std::vector<std::wstring> names;
};

// A rendered name is one plain name in its folder or none: separators
// become "_", and dots, blanks and device names give the fallback names.
TEST(CaptureNames, FollowTheTemplateWithZeroSerialsAndFallBackWhenNothingUsableIsLeft)
{
    const NameCase cases[] = {
        {L"Shot-<00>", {L"Shot-01.png", L"Shot-02.png"}},
        {L"Shot-<000:7>", {L"Shot-007.png", L"Shot-008.png"}},
        {L"Shot", {L"Shot.png", L"Shot.png"}},
        {L"a/b:c*d", {L"a_b_c_d.png", L"a_b_c_d.png"}},
        {L"..\\up", {L".._up.png", L".._up.png"}},
        {L"..", {L"Clip1.png", L"Clip2.png"}},
        {L" . . ", {L"Clip1.png", L"Clip2.png"}},
        {L"CON", {L"Clip1.png", L"Clip2.png"}},
        {L"nul.txt", {L"Clip1.png", L"Clip2.png"}},
        {L"<$nosuchvariable>", {L"Clip1.png", L"Clip2.png"}},
        {L"Shot<", {L"Clip1.png", L"Clip2.png"}},
        {L"<##>", {L"Clip1.png", L"Clip2.png"}},
    };
    for (const NameCase& c : cases) {
        COutputFormatSetting settings(kClipboardCaptureProfile);
        settings.SetFileNameTemplate(c.fileTemplate);
        CCaptureWriter writer(settings);
        EXPECT_EQ(Names(writer, 2), c.names) << Narrow(c.fileTemplate);
        EXPECT_EQ(writer.GetCaptureCount(), 2);
    }
}

TEST(CaptureNames, AnEmptyTemplateMeansTheServicesDefault)
{
    COutputFormatSetting settings(kClipboardCaptureProfile);
    CCaptureWriter writer(settings);
    const std::vector<std::wstring> names = Names(writer, 2);
    EXPECT_TRUE(StartsWith(names[0], L"Clip-")) << Narrow(names[0]);
    EXPECT_TRUE(EndsWith(names[0], L"-01.png")) << Narrow(names[0]);
    EXPECT_TRUE(EndsWith(names[1], L"-02.png")) << Narrow(names[1]);
    // The start time stays the same for every name of one worker.
    EXPECT_EQ(names[0].substr(0, names[0].size() - 7), names[1].substr(0, names[1].size() - 7));

    COutputFormatSetting acquire(kAcquireCaptureProfile);
    CCaptureWriter scanner(acquire);
    const std::vector<std::wstring> pictures = Names(scanner, 1);
    EXPECT_TRUE(StartsWith(pictures[0], L"Picture-")) << Narrow(pictures[0]);
    EXPECT_TRUE(EndsWith(pictures[0], L"-01.jpg")) << Narrow(pictures[0]);
}

TEST(CaptureNames, TheUrisTemplateFormatAndBaseOverrideTheSettings)
{
    COutputFormatSetting settings(kWindowCaptureProfile);
    settings.SetFileNameTemplate(L"..");
    CCaptureWriter writer(settings);
    EXPECT_EQ(Names(writer, 1), std::vector<std::wstring>{L"Screen1.png"});
    writer.SetFallbackBase(L"Desktop");
    writer.SetFormatOverride(kCaptureBmp);
    EXPECT_EQ(Names(writer, 1), std::vector<std::wstring>{L"Desktop2.bmp"});
    writer.SetFileNameTemplate(L"Win-<0>");
    writer.SetFormatOverride(7);
    EXPECT_EQ(Names(writer, 2), (std::vector<std::wstring>{L"Win-1.jpg", L"Win-2.jpg"}));
    writer.SetFileNameTemplate(nullptr);
    writer.SetFormatOverride(-1);
    // The base given stays.
    EXPECT_EQ(Names(writer, 1), std::vector<std::wstring>{L"Desktop5.png"});

    // A stored format that names no format is JPEG.
    settings.SetOutputFormat(9);
    CCaptureWriter other(settings);
    EXPECT_STREQ(other.GetCaptureExtension(), L"jpg");
}

TEST(CaptureNames, TheAlphaFlagIsTheOverrideOrTheClipboardsSetting)
{
    COutputFormatSetting clipboard(kClipboardCaptureProfile);
    clipboard.SetTransparentBitmap(1);
    CCaptureWriter writer(clipboard);
    EXPECT_TRUE(writer.GetCaptureAlpha());
    writer.SetAlphaOverride(0);
    EXPECT_FALSE(writer.GetCaptureAlpha());
    writer.SetAlphaOverride(5);
    EXPECT_TRUE(writer.GetCaptureAlpha());

    COutputFormatSetting window(kWindowCaptureProfile);
    window.SetTransparentBitmap(1);
    CCaptureWriter windowWriter(window);
    EXPECT_FALSE(windowWriter.GetCaptureAlpha());
    windowWriter.SetAlphaOverride(1);
    EXPECT_TRUE(windowWriter.GetCaptureAlpha());
}

struct FolderCase
{
    const wchar_t* folderTemplate;
    std::wstring folder;
};

TEST(CaptureNames, TheFolderIsRenderedOnceAndDatedWhenItsTemplateDoesNotParse)
{
    const FolderCase cases[] = {
        {L"", Today()},
        {L"<$year>-<$month>-<$day>", Today()},
        {L"Shots<", Today()},
        {L"Shots", L"Shots"},
        {L"Set-<00>", L"Set-01"},
        {L"a\\b/c", L"a_b_c"},
        {L"..", L""},
        {L"...", L""},
        {L" ", L""},
        {L"<$nosuchvariable>", L""},
    };
    for (const FolderCase& c : cases) {
        COutputFormatSetting settings(kClipboardCaptureProfile);
        settings.SetFolderNameTemplate(c.folderTemplate);
        CCaptureWriter writer(settings);
        EXPECT_EQ(std::wstring(writer.GetFolderName().GetText()), c.folder) << Narrow(c.folderTemplate);
    }
    EXPECT_EQ(Today().size(), 10u);
}

TEST(CaptureNames, CachedUrisJoinSchemeKindFolderAndName)
{
    CString uri;
    CCaptureWriter::MakeCachedUri(L"clipboard", L"image", L"2024-05-01", L"Clip1.png", uri);
    EXPECT_STREQ(uri, L"clipboard:///image/2024-05-01/Clip1.png");
    CCaptureWriter::MakeCachedUri(L"window", L"Desktop", L"", L"Screen1.png", uri);
    EXPECT_STREQ(uri, L"window:///Desktop/Screen1.png");
}

// Captures written for real and read back with the codecs.
class CaptureFiles : public ::testing::Test
{
protected:
    test::CTempFolder m_folder;
    test::CCaptureManager m_services;
    test::CCaptureController m_controller;

    int Capture(CCaptureWriter& writer, const CCaptureImage& image, const wchar_t* base = L"image")
    {
        return writer.Capture(image, &m_controller, m_services.Provider(), base);
    }
    CString Shots() const { return m_folder / L"Shots"; }
};

uint32_t At(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

bool Near(uint32_t color, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((color >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

void ExpectPattern(const wchar_t* path, int format)
{
    CFileStream file;
    ASSERT_TRUE(file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
    std::unique_ptr<CImage> image;
    if (format == kCaptureBmp)
        image = std::make_unique<CImageBMP>();
    else if (format == kCapturePng)
        image = std::make_unique<CImagePNG>();
    else
        image = std::make_unique<CImageJPG>();
    ASSERT_EQ(image->Decode(&file, 0), 0);
    ASSERT_EQ(image->GetWidth(), 8u);
    ASSERT_EQ(image->GetHeight(), 6u);
    // JPEG blends the one green row into the red below it: only the large
    // areas are compared there.
    const bool lossy = format == kCaptureJpeg;
    const int tolerance = lossy ? 60 : 0;
    for (const POINT point : {POINT{1, 0}, POINT{1, 3}, POINT{6, 4}, POINT{2, 5}}) {
        if (lossy && point.y == 0)
            continue;
        EXPECT_TRUE(Near(At(*image, point.x, point.y), test::PatternColor(point.x, point.y), tolerance))
            << format << " at " << point.x << "," << point.y << ": " << std::hex
            << At(*image, point.x, point.y);
    }
}

TEST_F(CaptureFiles, EachFormChoosesFormatIsWrittenIntoTheSubfolderAndReadsBackAsThePicture)
{
    struct FormatCase
    {
        int format;
        const wchar_t* extension;
    };
    const FormatCase formats[] = {{kCaptureJpeg, L"jpg"}, {kCaptureBmp, L"bmp"}, {kCapturePng, L"png"}};
    int expected = 0;
    for (const FormatCase& f : formats) {
        for (int form = 0; form < 3; ++form) {
            COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Cap-<00>", L"Shots", f.format);
            CCaptureWriter writer(settings);
            CGdiObject<HBITMAP> bitmap(test::CreatePatternBitmap());
            CGlobalMemory dib(test::CreatePatternDib());
            CMemoryStream bmp;
            test::WritePatternBmp(bmp);
            ASSERT_TRUE(bitmap.Get() != nullptr && dib.Get() != nullptr);
            const CCaptureImage image = form == 0   ? CCaptureImage::FromBitmap(bitmap.Get())
                                        : form == 1 ? CCaptureImage::FromDib(dib.Get())
                                                    : CCaptureImage::FromBmp(&bmp);
            ASSERT_EQ(Capture(writer, image), 0) << f.format << "/" << form;
            ASSERT_EQ(m_controller.items.size(), static_cast<size_t>(++expected));
            const test::CCapturedItem& item = m_controller.items.back();
            // Every writer starts its serials again, so the second and third
            // forms find their name taken and move to the next free number.
            const wchar_t* titles[] = {L"Cap-01.", L"Cap-2.", L"Cap-3."};
            EXPECT_EQ(item.name, std::wstring(titles[form]) + f.extension);
            CString path;
            MakePath(Shots(), item.name.c_str(), path);
            EXPECT_EQ(item.uri, std::wstring(path.GetText()));
            EXPECT_EQ(item.format, f.extension);
            EXPECT_EQ(item.extension, f.extension);
            EXPECT_EQ(item.flags & kItemFlagCached, 0);
            EXPECT_TRUE(item.cachedPath.empty());
            EXPECT_EQ(item.fileSize, GetFileLength(path));
            ExpectPattern(path, f.format);
        }
    }
    EXPECT_EQ(test::FilesIn(Shots()).size(), 9u);
}

TEST_F(CaptureFiles, ATakenNameGivesWayToAFreeOneAndTheOldFileIsKept)
{
    ASSERT_TRUE(CreateDirectoryTree(Shots()));
    const CString planted = m_folder / L"Shots\\Shot.png";
    {
        CFileStream file;
        ASSERT_TRUE(file.Open(planted, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
        ASSERT_EQ(file.Write("keep", 4), 4u);
    }
    COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Shot");
    CCaptureWriter writer(settings);
    CMemoryStream first, second;
    test::WritePatternBmp(first);
    test::WritePatternBmp(second);
    ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&first)), 0);
    ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&second)), 0);
    ASSERT_EQ(m_controller.items.size(), 2u);
    EXPECT_NE(m_controller.items[0].name, L"Shot.png");
    EXPECT_NE(m_controller.items[1].name, m_controller.items[0].name);
    EXPECT_EQ(GetFileLength(planted), 4);
    for (const test::CCapturedItem& item : m_controller.items) {
        CString folder;
        GetPathFolder(item.uri.c_str(), folder);
        RemoveTrailingSlash(folder);
        EXPECT_STREQ(folder, Shots()) << Narrow(item.uri);
        ExpectPattern(item.uri.c_str(), kCapturePng);
    }
    EXPECT_EQ(test::FilesIn(Shots()).size(), 3u);
}

// The free-name search the writer and the Acquire worker share: it gives up
// on an error that is not a taken name, and on names that keep being taken,
// leaving the path as it was.
TEST_F(CaptureFiles, TheFreeNameSearchStopsOnOtherErrorsAndOnNamesThatStayTaken)
{
    ASSERT_TRUE(CreateDirectoryTree(Shots()));
    const CString start = m_folder / L"Shots\\Shot.png";
    CString path = start;
    int calls = 0;
    EXPECT_EQ(CCaptureWriter::OpenUnderFreeName(path,
                                                [&calls](const CString&) {
                                                    ++calls;
                                                    SetLastError(ERROR_ACCESS_DENIED);
                                                    return false;
                                                }),
              kResultCannotOpen);
    EXPECT_EQ(calls, 1);
    EXPECT_STREQ(path, start);

    std::vector<std::wstring> tried;
    EXPECT_EQ(CCaptureWriter::OpenUnderFreeName(path,
                                                [&tried](const CString& candidate) {
                                                    tried.emplace_back(candidate.GetText());
                                                    SetLastError(ERROR_FILE_EXISTS);
                                                    return false;
                                                }),
              kResultFileSystem);
    EXPECT_STREQ(path, start);
    ASSERT_GT(tried.size(), 1u);
    EXPECT_EQ(tried.front(), std::wstring(start.GetText()));
    EXPECT_NE(tried[1], tried[0]);

    // A taken name moves on to the first free one beside it, which is kept.
    {
        CFileStream planted;
        ASSERT_TRUE(planted.Open(start, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    }
    EXPECT_EQ(CCaptureWriter::OpenUnderFreeName(path,
                                                [](const CString& candidate) {
                                                    if (FileExists(candidate)) {
                                                        SetLastError(ERROR_FILE_EXISTS);
                                                        return false;
                                                    }
                                                    return true;
                                                }),
              0);
    EXPECT_STRNE(path, start);
    EXPECT_FALSE(FileExists(path));
    CString folder;
    GetPathFolder(path, folder);
    RemoveTrailingSlash(folder);
    EXPECT_STREQ(folder, Shots());
}

TEST_F(CaptureFiles, ADottedFolderNameWritesIntoTheOutputFolderItself)
{
    COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Cap", L"..");
    CCaptureWriter writer(settings);
    CMemoryStream bmp;
    test::WritePatternBmp(bmp);
    ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&bmp)), 0);
    ASSERT_EQ(m_controller.items.size(), 1u);
    EXPECT_EQ(m_controller.items[0].uri, std::wstring((m_folder / L"Cap.png").GetText()));
}

TEST_F(CaptureFiles, AFailedWriteReportsNoItemAndLeavesNoFile)
{
    CMemoryStream garbage;
    garbage.Write("BM not really a bitmap", 22);
    for (int format : {kCaptureJpeg, kCapturePng}) {
        garbage.Seek(0, 0, nullptr);
        COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Bad", L"Shots", format);
        CCaptureWriter writer(settings);
        EXPECT_LT(Capture(writer, CCaptureImage::FromBmp(&garbage)), 0) << format;
    }
    // A bitmap handle that names nothing fails in every format.
    for (int format : {kCaptureJpeg, kCaptureBmp, kCapturePng}) {
        COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Bad", L"Shots", format);
        CCaptureWriter writer(settings);
        EXPECT_LT(Capture(writer, CCaptureImage::FromBitmap(reinterpret_cast<HBITMAP>(0x7ff0))), 0) << format;
        EXPECT_LT(Capture(writer, CCaptureImage()), 0) << format;
    }
    // Temporary files too.
    test::CPrivateTempFolder temp;
    COutputFormatSetting settings(kClipboardCaptureProfile);
    settings.SetFileLocation(1);
    CCaptureWriter writer(settings);
    garbage.Seek(0, 0, nullptr);
    EXPECT_LT(Capture(writer, CCaptureImage::FromBmp(&garbage)), 0);

    EXPECT_TRUE(m_controller.items.empty());
    EXPECT_TRUE(test::FilesIn(Shots()).empty());
    EXPECT_TRUE(test::FilesIn(temp / L"PixavonCaptures").empty());
}

TEST_F(CaptureFiles, AnItemTheControllerRefusesIsReleasedAndItsAnswerReturned)
{
    m_controller.addResult = kResultFail;
    COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Cap");
    CCaptureWriter writer(settings);
    CMemoryStream bmp;
    test::WritePatternBmp(bmp);
    EXPECT_EQ(Capture(writer, CCaptureImage::FromBmp(&bmp)), kResultFail);
    EXPECT_TRUE(m_controller.items.empty());
}

TEST_F(CaptureFiles, AFileTheProgramCannotReadBackIsNoItem)
{
    COutputFormatSetting settings = FolderSettings(m_folder.Path(), L"Cap", L"Shots", kCapturePng);
    CCaptureWriter writer(settings);
    ASSERT_TRUE(CreateDirectoryTree(Shots()));
    const CString empty = m_folder / L"Shots\\Empty.png";
    {
        CFileStream file;
        ASSERT_TRUE(file.Open(empty, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    }
    EXPECT_EQ(writer.AddCapturedItem(&m_controller, m_services.Provider(), L"image", empty, L"Empty.png"),
              kResultNotSupported);
    test::CCaptureStandInService lonely(nullptr);
    test::CCaptureStandInProvider orphan(&lonely);
    CMemoryStream bmp;
    test::WritePatternBmp(bmp);
    EXPECT_EQ(writer.Capture(CCaptureImage::FromBmp(&bmp), &m_controller, &orphan, L"image"),
              kResultNotSupported);
    EXPECT_TRUE(m_controller.items.empty());
}

TEST_F(CaptureFiles, TemporaryCapturesAreCachedItemsInTheProgramsOwnFolder)
{
    test::CPrivateTempFolder temp;
    struct TempCase
    {
        const CCaptureProfile* profile;
        const wchar_t* base;
        const wchar_t* prefix;
    };
    const TempCase cases[] = {{&kClipboardCaptureProfile, L"image", L"cli"},
                              {&kWindowCaptureProfile, L"Desktop", L"win"},
                              {&kAcquireCaptureProfile, L"Scanner", L"acq"}};
    for (const TempCase& c : cases) {
        COutputFormatSetting settings(*c.profile);
        settings.SetFileLocation(1);
        settings.SetFileNameTemplate(L"Cap-<00>");
        settings.SetFolderNameTemplate(L"Day");
        settings.SetOutputFormat(kCapturePng);
        CCaptureWriter writer(settings);
        CMemoryStream bmp;
        test::WritePatternBmp(bmp);
        ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&bmp), c.base), 0);
        const test::CCapturedItem& item = m_controller.items.back();
        EXPECT_EQ(item.uri, std::wstring(c.profile->scheme) + L":///" + c.base + L"/Day/Cap-01.png");
        EXPECT_EQ(item.name, L"Cap-01.png");
        EXPECT_EQ(item.format, L"png");
        EXPECT_NE(item.flags & kItemFlagCached, 0);
        CString folder;
        GetPathFolder(item.cachedPath.c_str(), folder);
        EXPECT_STREQ(folder, temp / L"PixavonCaptures\\") << Narrow(item.cachedPath);
        CString name;
        GetPathFileName(item.cachedPath.c_str(), name);
        EXPECT_TRUE(StartsWith(name.GetText(), c.prefix)) << Narrow(name.GetText());
        EXPECT_TRUE(EndsWith(name.GetText(), L".tmp")) << Narrow(name.GetText());
        EXPECT_EQ(item.fileSize, GetFileLength(item.cachedPath.c_str()));
        ExpectPattern(item.cachedPath.c_str(), kCapturePng);
    }
}

// The clean-up takes only the program's own temporary captures of the one
// service: files with the same prefixes in the system's temporary folder,
// and the other services' captures, survive.
class CTestCaptureService final : public CCaptureServiceBase
{
public:
    explicit CTestCaptureService(const CCaptureProfile& profile) : CCaptureServiceBase(profile, kTexts, 1, 2)
    {}

private:
    static constexpr CTextEntry kTexts[] = {{1, L"Test Service"}, {2, L"A capture service of the tests."}};
};

void Plant(const CString& path)
{
    CFileStream file;
    ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    ASSERT_EQ(file.Write("other", 5), 5u);
}

TEST_F(CaptureFiles, CleanUpDeletesOnlyThisServicesCapturesInTheProgramsFolder)
{
    test::CPrivateTempFolder temp;
    Plant(temp / L"cliStranger.tmp");
    Plant(temp / L"cli1A2B.tmp");
    Plant(temp / L"acq77.tmp");
    for (const CCaptureProfile* profile : {&kClipboardCaptureProfile, &kClipboardCaptureProfile,
                                           &kWindowCaptureProfile, &kAcquireCaptureProfile}) {
        COutputFormatSetting settings(*profile);
        settings.SetFileLocation(1);
        CCaptureWriter writer(settings);
        CMemoryStream bmp;
        test::WritePatternBmp(bmp);
        ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&bmp)), 0);
    }
    const CString own = temp / L"PixavonCaptures";
    Plant(temp / L"PixavonCaptures\\cli-notes.txt");
    ASSERT_EQ(test::FilesIn(own).size(), 5u);

    CTestCaptureService clipboard(kClipboardCaptureProfile);
    EXPECT_EQ(clipboard.HasTempFiles(), 1);
    EXPECT_EQ(clipboard.ClearTempFiles(), 0);
    std::vector<std::wstring> left = test::FilesIn(own);
    EXPECT_EQ(left.size(), 3u);
    for (const std::wstring& name : left)
        EXPECT_FALSE(StartsWith(name, L"cli") && EndsWith(name, L".tmp")) << Narrow(name);

    CTestCaptureService acquire(kAcquireCaptureProfile);
    EXPECT_EQ(acquire.DeleteTempFiles(), 0);
    EXPECT_EQ(test::FilesIn(own).size(), 2u);

    for (const wchar_t* stranger : {L"cliStranger.tmp", L"cli1A2B.tmp", L"acq77.tmp"})
        EXPECT_EQ(GetFileLength(temp / stranger), 5) << Narrow(stranger);

    // Without the folder there is nothing to do.
    CTestCaptureService window(kWindowCaptureProfile);
    DeleteFiles(own, L"*");
    RemoveFolder(own);
    EXPECT_EQ(window.DeleteTempFiles(), 0);
}

TEST_F(CaptureFiles, TheDefaultFolderIsMyCapturesInDocumentsMadeWithItsSubfolder)
{
    COutputFormatSetting settings(kClipboardCaptureProfile);
    CString expected;
    ASSERT_TRUE(GetDocumentsPath(L"My Captures", expected));
    CString folder;
    ASSERT_TRUE(settings.GetOutputFolder(folder));
    EXPECT_STREQ(folder, expected);

    wchar_t sub[64];
    swprintf(sub, 64, L"pixavon-capture-test-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    settings.SetFolderNameTemplate(sub);
    settings.SetFileNameTemplate(L"Cap");
    CCaptureWriter writer(settings);
    CMemoryStream bmp;
    test::WritePatternBmp(bmp);
    ASSERT_EQ(Capture(writer, CCaptureImage::FromBmp(&bmp)), 0);
    CString made;
    MakePath(expected, sub, made);
    CString file;
    MakePath(made, L"Cap.png", file);
    EXPECT_EQ(m_controller.items[0].uri, std::wstring(file.GetText()));
    EXPECT_TRUE(FileExists(file));
    ForceDeleteFile(file);
    RemoveFolder(made);

    // A temporary location answers the program's capture folder.
    test::CPrivateTempFolder temp;
    settings.SetFileLocation(1);
    ASSERT_TRUE(settings.GetOutputFolder(folder));
    EXPECT_STREQ(folder, temp / L"PixavonCaptures\\");
    EXPECT_TRUE(FolderExists(temp / L"PixavonCaptures"));
}

} // namespace
