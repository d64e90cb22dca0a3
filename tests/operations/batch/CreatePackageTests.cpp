// The package job over real image files, packed onto a small program of the
// tests' own: the entries, their protection and the start-up block as a
// package reader and the program's start-up see them, the icon of the copy,
// and that a taken name, a failure, a cancel or an empty package lose
// nothing.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupBuilder.h"
#include "appcore/startup/StartupOption.h"
#include "base/archive/SelfExtractor.h"
#include "base/archive/SelfExtractorHandler.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/MemoryStream.h"
#include "base/system/CommandLine.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/BatchRunners.h"
#include "operations/batch/ImplementerCreatePackage.h"
#include "services/basic/BasicTestImages.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace package_job_tests {

using test::Bytes;
using test::CTempFolder;

// Writes a width x height picture in the format; the file decodes again.
void WritePicture(const CString& path, const wchar_t* format, int width, int height)
{
    CImage image(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    ASSERT_TRUE(image.IsValid());
    ASSERT_EQ(EncodeImageFile(image, path, format, 90, true), kResultOk);
}

std::vector<std::wstring> FileNames(const CString& folder)
{
    std::vector<std::wstring> names;
    CString pattern = folder;
    pattern += L"\\*";
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    CFindHandle owner(find);
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(data.cFileName);
    } while (::FindNextFileW(find, &data));
    return names;
}

// Answers the package reader's password questions from a script.
class ScriptedPassword : public CSelfExtractorHandler
{
public:
    explicit ScriptedPassword(const wchar_t* password) : m_password(password) {}
    bool IsCancelled() override { return false; }
    bool GetKnownPassword(const wchar_t*, CString& password) override
    {
        password = m_password;
        return true;
    }
    bool AskPassword(const wchar_t*, CString&) override { return false; }

private:
    CString m_password;
};

struct PackedEntry
{
    std::wstring name;
    uint32_t kind = 0;
    Bytes stored;
    // Extracted with the reader's password, and its picture's size.
    Bytes plain;
    int width = 0;
    int height = 0;
};

class PackageJob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = PIXAVON_PACKAGE_PROGRAM;
        programBytes = CTempFolder::ReadBytes(program);
        ASSERT_FALSE(programBytes.empty());
        WritePicture(pictures / L"wide.png", L"png", 7, 3);
        WritePicture(pictures / L"tall.bmp", L"bmp", 4, 9);
        WritePicture(pictures / L"small.gif", L"gif", 2, 2);
        ASSERT_TRUE(CTempFolder::WriteBytes(pictures / L"text.png", CTempFolder::Bytes("no picture here")));
    }

    CPackageJobOption Option(const wchar_t* name, std::initializer_list<const wchar_t*> files)
    {
        CPackageJobOption option;
        option.outputFolder = output.Path();
        option.outputName = name;
        option.executablePath = program;
        option.itemSource = CPackageJobOption::kSourceList;
        for (const wchar_t* file : files)
            option.listFiles.push_back(pictures / file);
        return option;
    }

    std::vector<PackedEntry> Entries(const CString& path, const wchar_t* password = L"")
    {
        std::vector<PackedEntry> entries;
        ScriptedPassword handler(password);
        CSelfExtractor reader;
        reader.SetHandler(&handler);
        EXPECT_EQ(reader.OpenPackage(path), kResultOk);
        EXPECT_EQ(reader.ReadDirectory(), kResultOk);
        const Bytes file = CTempFolder::ReadBytes(path);
        for (int i = 0; i < reader.GetEntryCount(); ++i) {
            const CSelfExtractor::CEntry* entry = reader.GetEntry(i);
            PackedEntry packed;
            packed.name = entry->name.GetText();
            packed.kind = entry->kind;
            if (static_cast<uint64_t>(entry->offset) + entry->storedSize <= file.size())
                packed.stored.assign(file.begin() + entry->offset,
                                     file.begin() + entry->offset + entry->storedSize);
            CMemoryStream plain;
            if (reader.ExtractEntry(i, &plain) == kResultOk) {
                const auto* bytes = static_cast<const uint8_t*>(plain.GetBuffer());
                packed.plain.assign(bytes, bytes + plain.GetSize());
                std::unique_ptr<CImage> image;
                plain.Seek(0, 0, nullptr);
                if (DecodeImageStream(&plain, L"entry.jpg", false, image) == kResultOk && image) {
                    packed.width = image->GetWidth();
                    packed.height = image->GetHeight();
                }
            }
            entries.push_back(std::move(packed));
        }
        return entries;
    }

    // The start-up the package makes of itself.
    CStartupOption Startup(const CString& path)
    {
        CStartupBuilder builder;
        builder.SetExecutablePath(path);
        CCommandLine switches;
        CStartupOption option;
        EXPECT_EQ(builder.Build(switches, option), 1);
        return option;
    }

    CString program;
    Bytes programBytes;
    CTempFolder pictures;
    CTempFolder output;
};

TEST_F(PackageJob, PacksTheReadableImagesAsJpegEntriesNumberedInPackingOrder)
{
    CImplementerCreatePackage job;
    CPackageJobOption option = Option(L"Holiday", {});
    option.itemSource = CPackageJobOption::kSourceBrowse;
    std::vector<CItemReference> items;
    int index = 10;
    for (const wchar_t* name : {L"wide.png", L"text.png", L"tall.bmp", L"gone.png", L"small.gif"}) {
        CItemReference item;
        item.index = index++;
        item.uri = pictures / name;
        item.name = name;
        items.push_back(std::move(item));
    }
    job.SetOption(option);
    job.SetItems(std::move(items));

    ASSERT_EQ(job.RunDirect(), kResultOk);
    // The shown position counts from the start of the range, not from the
    // items' places in the browse.
    CString progress;
    int percent = -1;
    ASSERT_TRUE(job.TakeProgress(progress, percent));
    EXPECT_STREQ(progress.GetText(), L"Packing 5 / 5\nsmall.gif");
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(job.GetItemCount(), 5);
    EXPECT_EQ(job.GetFailedCount(), 2);
    EXPECT_EQ(job.GetPackedCount(), 3);
    ASSERT_EQ(job.GetErrors().size(), 2u);
    const CString package = output / L"Holiday.exe";
    EXPECT_STREQ(job.GetOutputPath().GetText(), package.GetText());
    EXPECT_EQ(FileNames(output.Path()), (std::vector<std::wstring>{L"Holiday.exe"}));

    // The numbers go on without gaps where images failed.
    const std::vector<PackedEntry> entries = Entries(package);
    ASSERT_EQ(entries.size(), 3u);
    const struct
    {
        const wchar_t* name;
        int width;
        int height;
    } expected[] = {{L"1.jpg", 7, 3}, {L"2.jpg", 4, 9}, {L"3.jpg", 2, 2}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].kind, CSelfExtractor::kStoredEntry);
        EXPECT_EQ(entries[i].width, expected[i].width) << i;
        EXPECT_EQ(entries[i].height, expected[i].height) << i;
        ASSERT_GE(entries[i].stored.size(), 2u);
        EXPECT_EQ(entries[i].stored[0], 0xFF);
        EXPECT_EQ(entries[i].stored[1], 0xD8);
    }

    // The program comes first, byte for byte.
    const Bytes bytes = CTempFolder::ReadBytes(package);
    ASSERT_GT(bytes.size(), programBytes.size());
    EXPECT_TRUE(std::equal(programBytes.begin(), programBytes.end(), bytes.begin()));

    // The window fits the widest and the tallest image, which are not the
    // same one.
    const CStartupOption startup = Startup(package);
    EXPECT_EQ(startup.GetRunMode(), 1);
    EXPECT_STREQ(startup.GetPackageTitle().GetText(), L"Holiday");
    EXPECT_EQ(startup.GetStyle().GetWindowSizeMode(), CStartupStyle::kSizeFromImages);
    EXPECT_EQ(startup.GetStyle().GetWindowWidth(), 7);
    EXPECT_EQ(startup.GetStyle().GetWindowHeight(), 9);
    EXPECT_EQ(startup.GetStyle().GetImageCount(), 3);
}

TEST_F(PackageJob, AScreenSaverKeepsASpecifiedWindowSize)
{
    CImplementerCreatePackage job;
    CPackageJobOption option = Option(L"Night", {L"wide.png"});
    option.outputKind = CPackageJobOption::kOutputScreenSaver;
    option.package.GetStyle().SetWindowSizeMode(CStartupStyle::kSpecifiedSize);
    option.package.GetStyle().SetWindowSize(640, 480);
    job.SetOption(option);
    ASSERT_EQ(job.RunDirect(), kResultOk);
    const CString saver = output / L"Night.scr";
    EXPECT_STREQ(job.GetOutputPath().GetText(), saver.GetText());
    const CStartupOption startup = Startup(saver);
    EXPECT_EQ(startup.GetRunMode(), 2);
    EXPECT_EQ(startup.GetStyle().GetWindowWidth(), 640);
    EXPECT_EQ(startup.GetStyle().GetWindowHeight(), 480);
    EXPECT_EQ(startup.GetStyle().GetImageCount(), 1);
}

TEST_F(PackageJob, AScreenSaverOfItsConfigurationsImagesCarriesNone)
{
    CImplementerCreatePackage job;
    CPackageJobOption option = Option(L"Configured", {});
    option.outputKind = CPackageJobOption::kOutputScreenSaver;
    option.package.SetUsesListFile(1);
    job.SetOption(option);
    ASSERT_EQ(job.RunDirect(), kResultOk);
    EXPECT_EQ(job.GetItemCount(), 0);
    EXPECT_EQ(job.GetFailedCount(), 0);
    const CString saver = output / L"Configured.scr";
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(saver), kResultOk);
    EXPECT_EQ(reader.ReadDirectory(), kResultNotFound);
    reader.CloseFile();
    const CStartupOption startup = Startup(saver);
    EXPECT_EQ(startup.GetRunMode(), 2);
    EXPECT_EQ(startup.GetUsesListFile(), 1);
    EXPECT_EQ(startup.GetStyle().GetImageCount(), 0);

    // Given pictures, the same screen saver carries them.
    CImplementerCreatePackage packing;
    option.listFiles = {pictures / L"tall.bmp"};
    packing.SetOption(option);
    ASSERT_EQ(packing.RunDirect(), kResultOk);
    EXPECT_EQ(Entries(packing.GetOutputPath()).size(), 1u);
}

TEST_F(PackageJob, ProtectionIsStoredAsThePackageReaderExpectsIt)
{
    CImplementerCreatePackage plainJob;
    plainJob.SetOption(Option(L"Plain", {L"wide.png"}));
    ASSERT_EQ(plainJob.RunDirect(), kResultOk);
    const std::vector<PackedEntry> plain = Entries(output / L"Plain.exe");
    ASSERT_EQ(plain.size(), 1u);

    const struct
    {
        int protection;
        uint32_t kind;
        bool storedAsIs;
    } cases[] = {
        {1, CSelfExtractor::kCheckedEntry, true},
        {2, CSelfExtractor::kEncipheredEntry, false},
    };
    for (const auto& c : cases) {
        CImplementerCreatePackage job;
        const std::wstring name = L"Locked" + std::to_wstring(c.protection);
        job.SetOption(Option(name.c_str(), {L"wide.png"}));
        job.SetProtection(c.protection, L"open sesame");
        ASSERT_EQ(job.RunDirect(), kResultOk) << c.protection;
        const CString package = output / (name + L".exe").c_str();

        const std::vector<PackedEntry> right = Entries(package, L"open sesame");
        ASSERT_EQ(right.size(), 1u);
        EXPECT_EQ(right[0].kind, c.kind);
        EXPECT_EQ(right[0].stored == plain[0].stored, c.storedAsIs) << c.protection;
        EXPECT_EQ(right[0].plain, plain[0].plain) << c.protection;
        EXPECT_EQ(right[0].width, 7);

        const std::vector<PackedEntry> wrong = Entries(package, L"open barley");
        ASSERT_EQ(wrong.size(), 1u);
        EXPECT_TRUE(wrong[0].plain.empty()) << c.protection;
    }
}

// Reads the icon group 50 of an executable: each image's bytes by entry.
std::vector<std::string> IconGroupImages(const CString& path)
{
    std::vector<std::string> images;
    CLibraryHandle module(::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    HRSRC group = module ? ::FindResourceW(module, MAKEINTRESOURCEW(50), RT_GROUP_ICON) : nullptr;
    if (group == nullptr)
        return images;
    const auto* p = static_cast<const uint8_t*>(::LockResource(::LoadResource(module, group)));
    const DWORD size = ::SizeofResource(module, group);
    const int count = size >= 6 ? p[4] | (p[5] << 8) : 0;
    for (int i = 0; i < count && 6u + 14u * (i + 1) <= size; ++i) {
        const uint8_t* entry = p + 6 + 14 * i;
        HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(entry[12] | (entry[13] << 8)), RT_ICON);
        const char* data =
            info ? static_cast<const char*>(::LockResource(::LoadResource(module, info))) : nullptr;
        images.emplace_back(data != nullptr ? std::string(data, ::SizeofResource(module, info)) : "(none)");
    }
    return images;
}

Bytes IconFile(uint8_t side, const std::string& data)
{
    Bytes out;
    test::PutLe16(out, 0);
    test::PutLe16(out, 1);
    test::PutLe16(out, 1);
    test::PutU8(out, side);
    test::PutU8(out, side);
    test::PutU8(out, 0);
    test::PutU8(out, 0);
    test::PutLe16(out, 1);
    test::PutLe16(out, 32);
    test::PutLe32(out, static_cast<uint32_t>(data.size()));
    test::PutLe32(out, 22);
    test::PutText(out, data);
    return out;
}

TEST_F(PackageJob, TheUsersIconReplacesTheIconOfTheCopyOnly)
{
    ASSERT_EQ(IconGroupImages(program), (std::vector<std::string>{"p16!", "p24!", "p32!", "p48!"}));
    const struct
    {
        const char* name;
        uint8_t side;
        std::vector<std::string> images;
    } cases[] = {
        {"fitting", 32, {"p16!", "p24!", "the user's thirty-two", "p48!"}},
        // No size of the program's icon: the package keeps the program's.
        {"unfitting", 64, {"p16!", "p24!", "p32!", "p48!"}},
    };
    for (const auto& c : cases) {
        const CString icon = pictures / L"user.ico";
        ASSERT_TRUE(CTempFolder::WriteBytes(icon, IconFile(c.side, "the user's thirty-two")));
        CImplementerCreatePackage job;
        const std::wstring name(c.name, c.name + strlen(c.name));
        job.SetOption(Option(name.c_str(), {L"tall.bmp"}));
        job.SetIconFile(icon);
        ASSERT_EQ(job.RunDirect(), kResultOk) << c.name;
        const CString package = output / (name + L".exe").c_str();
        EXPECT_EQ(IconGroupImages(package), c.images) << c.name;
        EXPECT_EQ(Entries(package).size(), 1u) << c.name;
    }
    EXPECT_EQ(CTempFolder::ReadBytes(program), programBytes);
}

TEST_F(PackageJob, ATakenNameFailureCancelOrEmptyPackageLosesNothing)
{
    const Bytes earlier = CTempFolder::Bytes("the earlier show");
    ASSERT_TRUE(CTempFolder::WriteBytes(output / L"Show.exe", earlier));

    struct Case
    {
        const char* name;
        std::initializer_list<const wchar_t*> files;
        int protection;
        uint64_t writeLimit;
        bool cancel;
        int result;
    };
    const Case cases[] = {
        {"disk full while packing", {L"wide.png", L"tall.bmp"}, 0, 300, false, kResultFail},
        {"disk full at the trailer", {L"small.gif"}, 0, 0, false, kResultFail},
        {"cancelled", {L"wide.png"}, 0, UINT64_MAX, true, kResultCancelled},
        {"nothing readable", {L"text.png", L"gone.png"}, 0, UINT64_MAX, false, kResultNotFound},
        {"protection without a password", {L"wide.png"}, 2, UINT64_MAX, false, kResultFail},
    };
    for (const Case& c : cases) {
        CImplementerCreatePackage job;
        job.SetOption(Option(L"Show", c.files));
        job.SetProtection(c.protection, L"");
        uint64_t limit = c.writeLimit;
        if (limit == 0) {
            // Room for the entry and its directory, not for the start-up
            // block and the trailer.
            CImplementerCreatePackage probe;
            probe.SetOption(Option(L"Probe", c.files));
            ASSERT_EQ(probe.RunDirect(), kResultOk);
            const uint64_t whole = CTempFolder::ReadBytes(probe.GetOutputPath()).size();
            ASSERT_TRUE(::DeleteFileW(probe.GetOutputPath()));
            limit = whole - programBytes.size() - 100;
        }
        if (c.cancel)
            job.Cancel();
        const uint64_t previous = SetPackageWriteLimit(limit);
        const int result = job.RunDirect();
        SetPackageWriteLimit(previous);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(CTempFolder::ReadBytes(output / L"Show.exe"), earlier) << c.name;
        EXPECT_EQ(FileNames(output.Path()), (std::vector<std::wstring>{L"Show.exe"})) << c.name;
    }

    // A whole package takes the next free name.
    CImplementerCreatePackage job;
    job.SetOption(Option(L"Show", {L"wide.png"}));
    ASSERT_EQ(job.RunDirect(), kResultOk);
    const CString second = output / L"Show (2).exe";
    EXPECT_STREQ(job.GetOutputPath().GetText(), second.GetText());
    EXPECT_EQ(CTempFolder::ReadBytes(output / L"Show.exe"), earlier);
    EXPECT_EQ(Entries(second).size(), 1u);
}

// A processor that refuses pictures of one width and passes the others
// through; every call is logged with the picture's size.
class CPickyService final : public IProcessorService
{
public:
    CPickyService(std::vector<std::wstring>* log, int refusedWidth) : m_log(log), m_refusedWidth(refusedWidth)
    {}

    int QueryInterface(const GUID&, void**) override { return kResultNotSupported; }
    void Release() override { delete this; }
    IProcessor* GetProcessor() override { return nullptr; }
    int ShowOptions(HWND, IImageData*) override { return 0; }
    IProcessorService* Clone() override { return new CPickyService(m_log, m_refusedWidth); }
    void SetController(IController*) override {}
    int Apply(IImageData* data) override
    {
        CImage image;
        CImageDataHelper reader(static_cast<Stream*>(data));
        if (!data->Seek(0, 0, nullptr) || reader.DecodeImage(&image, 0) < 0)
            return 0;
        const int height = image.GetHeight() < 0 ? -image.GetHeight() : image.GetHeight();
        m_log->push_back(std::to_wstring(image.GetWidth()) + L"x" + std::to_wstring(height));
        return image.GetWidth() == m_refusedWidth ? 0 : 1;
    }

private:
    ~CPickyService() override = default;

    std::vector<std::wstring>* m_log;
    int m_refusedWidth;
};

TEST_F(PackageJob, TheTransformationShapesEveryPackedImageAndTheWindowSize)
{
    CImplementerCreatePackage job;
    CPackageJobOption option = Option(L"Shaped", {L"wide.png", L"tall.bmp"});
    option.transformation.SetPercent(200);
    option.transformation.SetRotation(90);
    job.SetOption(option);
    ASSERT_EQ(job.RunDirect(), kResultOk);
    EXPECT_EQ(job.GetFailedCount(), 0);

    // 7 x 3 doubled and turned is 6 x 14; 4 x 9 is 18 x 8.
    const std::vector<PackedEntry> entries = Entries(job.GetOutputPath());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].width, 6);
    EXPECT_EQ(entries[0].height, 14);
    EXPECT_EQ(entries[1].width, 18);
    EXPECT_EQ(entries[1].height, 8);
    // The window fits the images as packed, not as read.
    const CStartupOption startup = Startup(job.GetOutputPath());
    EXPECT_EQ(startup.GetStyle().GetWindowWidth(), 18);
    EXPECT_EQ(startup.GetStyle().GetWindowHeight(), 14);
}

TEST_F(PackageJob, AnImageTheProcessorsRefuseFailsAloneAndLeavesItsNumberToTheNext)
{
    std::vector<std::wstring> log;
    CImplementerCreatePackage job;
    CPackageJobOption option = Option(L"Picky", {L"wide.png", L"tall.bmp", L"small.gif"});
    option.transformation.processors.Add(new CPickyService(&log, 4));
    job.SetOption(option);
    ASSERT_EQ(job.RunDirect(), kResultOk);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"7x3", L"4x9", L"2x2"}));
    EXPECT_EQ(job.GetItemCount(), 3);
    EXPECT_EQ(job.GetFailedCount(), 1);
    EXPECT_EQ(job.GetPackedCount(), 2);
    ASSERT_EQ(job.GetErrors().size(), 1u);

    const std::vector<PackedEntry> entries = Entries(job.GetOutputPath());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, L"1.jpg");
    EXPECT_EQ(entries[0].width, 7);
    EXPECT_EQ(entries[1].name, L"2.jpg");
    EXPECT_EQ(entries[1].width, 2);
    // The run worked on clones: the caller's chain is still its own.
    EXPECT_EQ(option.transformation.processors.GetCount(), 1);
    EXPECT_EQ(Startup(job.GetOutputPath()).GetStyle().GetImageCount(), 2);
}

// Restores the encoding settings a test changes.
class EncodingSettingsGuard
{
public:
    EncodingSettingsGuard()
        : m_exif(GetAppContext()->GetEncodingExif()), m_color(GetAppContext()->GetEncodingTransColor())
    {}
    ~EncodingSettingsGuard()
    {
        GetAppContext()->SetEncodingExif(m_exif);
        GetAppContext()->SetEncodingTransColor(m_color);
    }

private:
    int m_exif;
    int m_color;
};

// The orientation the entry's EXIF block names, 0 without a block.
int PackedOrientation(const PackedEntry& entry)
{
    CMemoryStream stream;
    stream.Write(entry.plain.data(), static_cast<uint32_t>(entry.plain.size()));
    stream.Seek(0, 0, nullptr);
    CJpegSegments segments;
    if (!segments.Read(&stream, CJpegSegments::kReadExif) || !segments.HasExif())
        return 0;
    return segments.GetExifInfo()->orientation;
}

TEST_F(PackageJob, APhotographsExifBlockIsKeptOrDroppedByTheEncodingSetting)
{
    EncodingSettingsGuard guard;
    // A photograph large enough for the program's JPEG writer to carry EXIF,
    // and a small picture, which never gets it.
    ASSERT_TRUE(CTempFolder::WriteBytes(pictures / L"photo.jpg",
                                        test::WithExif(test::QuadrantJpeg(400, 400), test::Orientation(6))));
    ASSERT_TRUE(CTempFolder::WriteBytes(pictures / L"thumb.jpg",
                                        test::WithExif(test::QuadrantJpeg(40, 40), test::Orientation(6))));
    const struct
    {
        int setting;
        int photoOrientation;
    } cases[] = {{1, 6}, {0, 0}};
    for (const auto& c : cases) {
        GetAppContext()->SetEncodingExif(c.setting);
        CImplementerCreatePackage job;
        const std::wstring name = L"Photos" + std::to_wstring(c.setting);
        CPackageJobOption option = Option(name.c_str(), {L"photo.jpg", L"thumb.jpg", L"wide.png"});
        // The block goes with the picture through a resize and a processor.
        option.transformation.SetPercent(150);
        std::vector<std::wstring> log;
        option.transformation.processors.Add(new CPickyService(&log, 0));
        job.SetOption(option);
        ASSERT_EQ(job.RunDirect(), kResultOk) << c.setting;
        const std::vector<PackedEntry> entries = Entries(job.GetOutputPath());
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].width, 600);
        EXPECT_EQ(PackedOrientation(entries[0]), c.photoOrientation) << c.setting;
        EXPECT_EQ(PackedOrientation(entries[1]), 0) << c.setting;
        EXPECT_EQ(PackedOrientation(entries[2]), 0) << c.setting;
    }
}

TEST_F(PackageJob, TransparencyIsFlattenedOnTheStoredBackgroundColour)
{
    EncodingSettingsGuard guard;
    CImage clear(6, 6, 32);
    ASSERT_TRUE(clear.IsValid());
    ASSERT_TRUE(clear.SetAlpha(0));
    ASSERT_EQ(EncodeImageFile(clear, pictures / L"clear.png", L"png", 90, true), kResultOk);
    // Stored as a colour reference: red in the low byte.
    GetAppContext()->SetEncodingTransColor(0x0000FF);
    CImplementerCreatePackage job;
    job.SetOption(Option(L"Clear", {L"clear.png"}));
    ASSERT_EQ(job.RunDirect(), kResultOk);
    const std::vector<PackedEntry> entries = Entries(job.GetOutputPath());
    ASSERT_EQ(entries.size(), 1u);
    CMemoryStream stream;
    stream.Write(entries[0].plain.data(), static_cast<uint32_t>(entries[0].plain.size()));
    std::unique_ptr<CImage> image;
    ASSERT_EQ(DecodeImageStream(&stream, L"entry.jpg", false, image), kResultOk);
    const uint32_t pixel = image->GetPixelColor(3, 3, false);
    EXPECT_GT((pixel >> 16) & 0xFF, 0xE0u) << std::hex << pixel;
    EXPECT_LT(pixel & 0xFF, 0x20u) << std::hex << pixel;
}

// The progress step runs the job at once; the summary box is recorded.
int RunPackingDirectly(CImplementerBase& implementer, const wchar_t*)
{
    implementer.RunDirect();
    return IDOK;
}

std::vector<std::wstring> g_summaries;
int WINAPI RecordSummary(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_summaries.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

TEST_F(PackageJob, TheRunGivesTheJobTheProtectionAndTheIconTheWizardChose)
{
    const BatchProgressRun previousRun = SetBatchProgressRun(&RunPackingDirectly);
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordSummary;
    const MessageBoxSystem previousBoxes = SetMessageBoxSystem(boxes);
    const CString icon = pictures / L"user.ico";
    ASSERT_TRUE(CTempFolder::WriteBytes(icon, IconFile(32, "the user's thirty-two")));
    // An icon file named while "Specify icon" is off is not used.
    for (bool specify : {true, false}) {
        g_summaries.clear();
        const std::wstring name = specify ? L"WithIcon" : L"WithoutIcon";
        CPackageJobOption option = Option(name.c_str(), {L"wide.png"});
        option.protection = specify ? 2 : 1;
        option.password = L"open sesame";
        option.specifyIcon = specify;
        option.iconFile = icon;
        EXPECT_EQ(RunCreatePackageJob(nullptr, option), kResultOk) << specify;
        EXPECT_EQ(g_summaries.size(), 1u) << specify;
        const CString package = output / (name + L".exe").c_str();
        const std::vector<PackedEntry> entries = Entries(package, L"open sesame");
        ASSERT_EQ(entries.size(), 1u) << specify;
        EXPECT_EQ(entries[0].kind,
                  specify ? CSelfExtractor::kEncipheredEntry : CSelfExtractor::kCheckedEntry);
        EXPECT_EQ(entries[0].width, 7);
        const std::vector<std::string> fitted{"p16!", "p24!", "the user's thirty-two", "p48!"};
        EXPECT_EQ(IconGroupImages(package), specify ? fitted : IconGroupImages(program)) << specify;
    }
    SetMessageBoxSystem(previousBoxes);
    SetBatchProgressRun(previousRun);
}

} // namespace package_job_tests
