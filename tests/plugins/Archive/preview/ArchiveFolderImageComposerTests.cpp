// The archive preview composer over ZIP archives written in the test: what
// each information level gathers and hands out, counts below a folder and
// over the whole archive, the bounded listing of large archives, thumbnails
// and the first image asked of the host by archive URI, damaged archives,
// cancellation, passwords and the labels and colours of the picture.
#include "base/core/Platform.h"

#include "plugins/Archive/preview/ArchiveFolderImageComposer.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/system/Module.h"
#include "image/codecs/ImageBMP.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/ExtractorChoice.h"
#include "plugins/Kit/Application.h"

#include "support/FakeServiceManager.h"
#include "support/RecordingControllers.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace archive_preview_tests {

using archive::CArchiveEnumHandler;
using archive::CArchiveExtractHandler;
using archive::CArchiveExtractor;
using archive::CArchiveFolderImageComposer;
using test::Bytes;
using test::CStoredZipEntry;
using test::CTempFolder;

constexpr int kLeast = CFolderImageComposer::kLevelLeast;
constexpr int kOptimized = CFolderImageComposer::kLevelOptimized;
constexpr int kList = CFolderImageComposer::kLevelList;
constexpr int kMost = CFolderImageComposer::kLevelMost;
constexpr int kIcon = CFolderImageComposer::kLevelIcon;
constexpr int kFirstImage = CFolderImageComposer::kLevelFirstImage;

Bytes PreviewPattern(size_t size, uint8_t seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// A thumbnail or read request as the host received it.
struct SPreviewRequest
{
    std::wstring uri;
    std::wstring extension;
    IDataServiceController* dataController = nullptr;
    IDecodeServiceController* decodeController = nullptr;
    SIZE wanted{};
};

// The host as the composer sees it: decoders for a few extensions, every
// thumbnail request recorded (and refused, so no picture is drawn), and
// ReadData answering an archive URI with the entry's bytes, extracted by an
// extractor of its own as the host's archive data provider would.
class CPreviewServiceManager final : public test::CFakeServiceManager
{
public:
    std::vector<std::wstring> decodable{L"png", L"jpg"};
    std::vector<SPreviewRequest> thumbnails;
    std::vector<SPreviewRequest> reads;
    int readResult = kResultOk; // anything negative refuses every read

    CPreviewServiceManager()
    {
        readData = [this](const wchar_t* uri, IImageData** data) { return ReadEntry(uri, data); };
    }

    int HasDecodeProvider(const wchar_t* extension) override
    {
        if (extension == nullptr)
            return 0;
        for (const std::wstring& known : decodable) {
            if (Lower(extension) == known)
                return 1;
        }
        return 0;
    }
    int LoadThumbnail(IDataServiceController* data, IDecodeServiceController* decode, const wchar_t* uri,
                      ILocation*, const wchar_t* extension, const SIZE* wanted, IImageUpdate*,
                      IImage**) override
    {
        SPreviewRequest request;
        request.uri = uri != nullptr ? uri : L"";
        request.extension = extension != nullptr ? extension : L"";
        request.dataController = data;
        request.decodeController = decode;
        if (wanted != nullptr)
            request.wanted = *wanted;
        thumbnails.push_back(request);
        return kResultNoDecodeProvider;
    }
    int ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation* location,
                 IImageUpdate* update, IImageData** data) override
    {
        SPreviewRequest request;
        request.uri = uri != nullptr ? uri : L"";
        request.dataController = controller;
        reads.push_back(request);
        return test::CFakeServiceManager::ReadData(controller, uri, location, update, data);
    }

private:
    int ReadEntry(const wchar_t* uri, IImageData** data)
    {
        if (readResult < 0)
            return readResult;
        const std::wstring text(uri);
        const std::wstring scheme = L"archive:///";
        const size_t question = text.find(L'?');
        if (text.compare(0, scheme.size(), scheme) != 0 || question == std::wstring::npos)
            return kResultFail;
        const CString path(text.substr(scheme.size(), question - scheme.size()).c_str());
        const CString entry(text.substr(question + 1).c_str());
        std::unique_ptr<CArchiveExtractor> extractor;
        if (archive::CreateArchiveExtractor(path, uint64_t(1) << 30, extractor) != kResultOk)
            return kResultFail;
        const int opened = extractor->SetArchivePath(path, 0);
        if (opened < 0)
            return opened;
        CKnownPtr<CImageDataMemory> memory(new CImageDataMemory);
        const int extracted = extractor->Extract(entry, memory.Get(), nullptr);
        extractor->Close();
        if (extracted < 0)
            return extracted;
        memory->Seek(0, 0, nullptr);
        *data = memory.Detach();
        return kResultOk;
    }
};

// The data service's handler: known passwords scripted and recorded; a
// preview must never reach AskPassword.
class CPreviewHandler final : public CArchiveExtractHandler
{
public:
    std::wstring known;
    std::vector<std::wstring> knownKeys;
    int asked = 0;
    bool cancelled = false;

    bool GetKnownPassword(const wchar_t* key, CString& password) override
    {
        knownKeys.emplace_back(key != nullptr ? key : L"");
        if (known.empty())
            return false;
        password = CString(known.c_str());
        return true;
    }
    bool AskPassword(const wchar_t*, CString& password) override
    {
        ++asked;
        password = CString(L"asked");
        return true;
    }
    bool IsCancelled() override { return cancelled; }
};

// A real extractor behind a spy: opens and closes counted, and a listing
// that first asks its handler for passwords, as a RAR listing of an archive
// with encrypted headers does.
class CPreviewSpyExtractor final : public CArchiveExtractor
{
public:
    explicit CPreviewSpyExtractor(std::unique_ptr<CArchiveExtractor> inner) : m_inner(std::move(inner)) {}

    int opens = 0;
    int closes = 0;
    int open = 0;
    bool probePasswords = false;
    std::wstring knownAnswer;
    bool askAnswer = true;

    int SetSourceData(IImageData* data) override { return m_inner->SetSourceData(data); }
    int SetArchivePath(const CString& path, uint32_t flags) override
    {
        ++opens;
        EXPECT_EQ(flags, 0u);
        const int result = m_inner->SetArchivePath(path, flags);
        if (result >= 0)
            open = 1;
        return result;
    }
    int Extract(const CString& entryPath, Stream* output, archive::CArchiveExtractHandler* handler) override
    {
        return m_inner->Extract(entryPath, output, handler);
    }
    void Close() override
    {
        ++closes;
        open = 0;
        m_inner->Close();
    }
    int Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler) override
    {
        EXPECT_TRUE(recursive);
        if (probePasswords) {
            CString password;
            if (handler->GetKnownPassword(L"C:\\key.rar", password))
                knownAnswer = password.GetText();
            askAnswer = handler->AskPassword(L"C:\\key.rar", password);
        }
        return m_inner->Enumerate(basePath, recursive, handler);
    }

private:
    std::unique_ptr<CArchiveExtractor> m_inner;
};

// Cancelled from the moment its countdown of questions runs out (never when
// it starts below 0).
class CPreviewCountdownController final : public IDataServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        ++questions;
        if (!cancelled && countdown >= 0 && countdown-- == 0)
            cancelled = 1;
        return cancelled;
    }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int countdown = -1;
    int questions = 0;
    int cancelled = 0;
};

uint32_t PreviewPixel(const CImage& picture, int x, int y)
{
    return picture.GetPixelColor(x, picture.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

class ArchivePreviewComposerTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // The archive written into the test's folder; its path.
    CString WriteArchive(const std::vector<CStoredZipEntry>& entries, const wchar_t* name = L"pictures.zip")
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(CTempFolder::WriteBytes(path, test::MakeStoredZip(entries)));
        return path;
    }

    std::unique_ptr<CPreviewSpyExtractor> MakeExtractor(const CString& path)
    {
        std::unique_ptr<CArchiveExtractor> inner;
        EXPECT_EQ(archive::CreateArchiveExtractor(path, uint64_t(1) << 30, inner), kResultOk);
        return std::make_unique<CPreviewSpyExtractor>(std::move(inner));
    }

    // Composes; a BMP is decoded into picture, other data kept in bytes.
    int Compose(CArchiveFolderImageComposer& composer, CString& format, CImageBMP* picture = nullptr,
                Bytes* bytes = nullptr)
    {
        IImageData* raw = nullptr;
        const int result = composer.Compose(&raw, format);
        CKnownPtr<IImageData> data(raw);
        if (result != kResultOk || !data)
            return result;
        if (format == L"bmp" && picture != nullptr) {
            EXPECT_EQ(picture->Decode(data.Get(), 0), 0);
        }
        if (bytes != nullptr) {
            bytes->resize(data->GetSize());
            uint32_t read = 0;
            data->Seek(0, 0, nullptr);
            if (!bytes->empty())
                read = data->Read(bytes->data(), static_cast<uint32_t>(bytes->size()));
            bytes->resize(read);
        }
        return result;
    }

    CTempFolder m_folder;
    CPreviewServiceManager m_manager;
    test::CRecordingDataController m_controller;
    CPreviewHandler m_handler;
};

// The archive most tests look at: a text, an image, a folder record, and a
// folder holding another image and another text.
std::vector<CStoredZipEntry> MixedPreviewArchive()
{
    return {
        {"a.txt", PreviewPattern(10, 1)},      {"b.png", PreviewPattern(300, 2)},    {"sub/", {}},
        {"sub/c.jpg", PreviewPattern(200, 3)}, {"sub/d.txt", PreviewPattern(40, 4)},
    };
}

TEST_F(ArchivePreviewComposerTest, EachLevelGathersAndHandsOutItsKindOfResult)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    const struct
    {
        int level;
        const wchar_t* format;
        int opens;
        int files;
        int folders;
        int listed;
        int thumbnails;
        int reads;
    } cases[] = {
        {kLeast, L"bmp", 0, 0, 0, 0, 0, 0},      {kOptimized, L"bmp", 1, 4, 1, 4, 2, 0},
        {kList, L"bmp", 1, 4, 1, 4, 0, 0},       {kMost, L"bmp", 1, 4, 1, 4, 2, 0},
        {kFirstImage, L"png", 1, 2, 0, 2, 0, 1},
    };
    for (const auto& c : cases) {
        m_manager.thumbnails.clear();
        m_manager.reads.clear();
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), c.level);
        CString format;
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, format, &picture), kResultOk) << c.level;
        EXPECT_STREQ(format, c.format) << c.level;
        if (format == L"bmp") {
            EXPECT_EQ(picture.GetWidth(), 600) << c.level;
            EXPECT_EQ(picture.GetHeight(), 600) << c.level;
        }
        EXPECT_EQ(extractor->opens, c.opens) << c.level;
        EXPECT_EQ(extractor->open, 0) << c.level; // closed again
        EXPECT_EQ(composer.GetFileCount(), c.files) << c.level;
        EXPECT_EQ(composer.GetFolderCount(), c.folders) << c.level;
        EXPECT_EQ(composer.GetListCount(), c.listed) << c.level;
        EXPECT_EQ(static_cast<int>(m_manager.thumbnails.size()), c.thumbnails) << c.level;
        EXPECT_EQ(static_cast<int>(m_manager.reads.size()), c.reads) << c.level;
        EXPECT_FALSE(composer.IsMinimal()) << c.level;
        EXPECT_EQ(m_handler.asked, 0) << c.level;
    }
}

TEST_F(ArchivePreviewComposerTest, TheIconLevelGivesTheArchiveFilesShellIconWithoutOpeningIt)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kIcon);
    EXPECT_EQ(composer.GetLevel(), kIcon);
    CString format;
    CImageBMP picture;
    const int result = Compose(composer, format, &picture);
    // Wine may have no icon for the type; the picture then fails cleanly.
    if (result == kResultOk) {
        EXPECT_STREQ(format, L"bmp");
        EXPECT_GT(picture.GetWidth(), 0);
        EXPECT_LT(picture.GetWidth(), 600);
    } else {
        EXPECT_EQ(result, kResultUnavailable);
    }
    EXPECT_EQ(extractor->opens, 0);
}

TEST_F(ArchivePreviewComposerTest, AFolderInsideAnArchiveGetsThePictureInsteadOfAnIcon)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(L"sub"), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kIcon);
    EXPECT_EQ(composer.GetLevel(), kOptimized);
    CString format;
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, format, &picture), kResultOk);
    EXPECT_STREQ(format, L"bmp");
    EXPECT_EQ(picture.GetWidth(), 600);
    EXPECT_EQ(composer.GetFileCount(), 2);
}

TEST_F(ArchivePreviewComposerTest, LevelsOutOfRangeAreTakenAsTheOptimizedLevel)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    for (int level : {-1, 6, 1000}) {
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), level);
        EXPECT_EQ(composer.GetLevel(), kOptimized) << level;
    }
}

TEST_F(ArchivePreviewComposerTest, TheFirstImageLevelReturnsTheFirstImagesStoredData)
{
    const Bytes png = PreviewPattern(512, 9);
    const CString path = WriteArchive({{"a.txt", PreviewPattern(20, 1)},
                                       {"b.png", png},
                                       {"c.jpg", PreviewPattern(64, 5)},
                                       {"d.txt", PreviewPattern(8, 6)}});
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kFirstImage);
    CString format;
    Bytes bytes;
    ASSERT_EQ(Compose(composer, format, nullptr, &bytes), kResultOk);
    EXPECT_STREQ(format, L"png");
    EXPECT_EQ(bytes, png);
    ASSERT_EQ(m_manager.reads.size(), 1u);
    EXPECT_EQ(m_manager.reads[0].uri, std::wstring(L"archive:///") + path.GetText() + L"?b.png");
    EXPECT_EQ(m_manager.reads[0].dataController, static_cast<IDataServiceController*>(&composer));
    // Nothing past the first image was looked at for it.
    EXPECT_EQ(composer.GetEntriesSeen(), 2);
    EXPECT_TRUE(m_manager.thumbnails.empty());
}

TEST_F(ArchivePreviewComposerTest, TheFirstImageLevelFallsBackToThePicture)
{
    const struct
    {
        const char* what;
        std::vector<CStoredZipEntry> entries;
        int readResult;
        int reads;
        bool truncated;
    } cases[] = {
        {"no image inside",
         {{"a.txt", PreviewPattern(20, 1)}, {"b.doc", PreviewPattern(9, 2)}},
         kResultOk,
         0,
         false},
        {"the image cannot be read",
         {{"a.txt", PreviewPattern(20, 1)}, {"b.png", PreviewPattern(9, 2)}, {"c.txt", PreviewPattern(9, 3)}},
         kResultTransferFailed,
         1,
         true},
    };
    for (const auto& c : cases) {
        m_manager.reads.clear();
        m_manager.readResult = c.readResult;
        const CString path = WriteArchive(c.entries);
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), kFirstImage);
        CString format;
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, format, &picture), kResultOk) << c.what;
        EXPECT_STREQ(format, L"bmp") << c.what;
        EXPECT_EQ(picture.GetWidth(), 600) << c.what;
        EXPECT_EQ(static_cast<int>(m_manager.reads.size()), c.reads) << c.what;
        EXPECT_FALSE(composer.IsMinimal()) << c.what;
        // The listing stopped at the first image, which the counts line says.
        EXPECT_EQ(composer.IsTruncated(), c.truncated) << c.what;
    }
}

TEST_F(ArchivePreviewComposerTest, CountsCoverTheFolderBelowTheInnerPathOrTheWholeArchive)
{
    const CString path = WriteArchive({{"top.jpg", PreviewPattern(100, 1)},
                                       {"sub/", {}},
                                       {"sub/deeper/", {}},
                                       {"sub/one.txt", PreviewPattern(10, 2)},
                                       {"sub/deeper/two.png", PreviewPattern(30, 3)},
                                       {"subway/three.txt", PreviewPattern(5, 4)},
                                       {"other/four.txt", PreviewPattern(7, 5)}});
    const struct
    {
        const wchar_t* inner;
        const wchar_t* title;
        int files;
        int folders;
        uint64_t size;
    } cases[] = {
        {L"", L"pictures.zip", 5, 2, 152},
        {L"sub", L"pictures.zip?sub", 2, 1, 40},
        {L"sub/deeper", L"pictures.zip?sub/deeper", 1, 0, 30},
        {L"nowhere", L"pictures.zip?nowhere", 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(c.inner), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), kMost);
        EXPECT_TRUE(composer.Gather()) << c.inner;
        EXPECT_STREQ(composer.GetTitle(), c.title);
        EXPECT_STREQ(composer.GetLocation(), m_folder / L"");
        EXPECT_EQ(composer.GetFileCount(), c.files) << c.inner;
        EXPECT_EQ(composer.GetFolderCount(), c.folders) << c.inner;
        EXPECT_EQ(composer.GetTotalSize(), c.size) << c.inner;
        EXPECT_FALSE(composer.IsTruncated()) << c.inner;
    }
}

TEST_F(ArchivePreviewComposerTest, DeepEntriesAreListedByNameAndAskedForByTheirFullName)
{
    const CString path = WriteArchive({{"a/b/c.jpg", PreviewPattern(100, 1)}, {"a/b/notes.txt", {}}});
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kMost);
    CString format;
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, format, &picture), kResultOk);
    CString name;
    ASSERT_TRUE(composer.GetListName(0, name));
    EXPECT_STREQ(name, L"c.jpg");
    ASSERT_TRUE(composer.GetListName(1, name));
    EXPECT_STREQ(name, L"notes.txt");
    EXPECT_FALSE(composer.GetListName(2, name));
    EXPECT_FALSE(composer.GetListName(-1, name));
    EXPECT_EQ(composer.GetListIcon(2), -1);

    ASSERT_EQ(m_manager.thumbnails.size(), 1u);
    const SPreviewRequest& request = m_manager.thumbnails[0];
    EXPECT_EQ(request.uri, std::wstring(L"archive:///") + path.GetText() + L"?a/b/c.jpg");
    EXPECT_EQ(request.extension, L"jpg");
    EXPECT_EQ(request.dataController, static_cast<IDataServiceController*>(&composer));
    EXPECT_EQ(request.decodeController, composer.GetDecodeController());
    EXPECT_EQ(request.wanted.cx, CFolderImageComposer::kSampleBox);
    EXPECT_EQ(request.wanted.cy, CFolderImageComposer::kSampleBox);
    EXPECT_STREQ(CArchiveFolderImageComposer::MakeEntryUri(CString(L"D:\\x.zip"), CString(L"a/b/c.jpg")),
                 L"archive:///D:\\x.zip?a/b/c.jpg");
}

TEST_F(ArchivePreviewComposerTest, TheOptimizedLevelLooksAtTheFirstHundredEntriesOnly)
{
    std::vector<CStoredZipEntry> entries;
    for (int i = 0; i < 150; ++i)
        entries.push_back({"f" + std::to_string(i) + ".txt", Bytes{1, 2}});
    const CString path = WriteArchive(entries);
    const struct
    {
        int level;
        bool truncated;
        int files;
        int seen;
    } cases[] = {
        {kOptimized, true, 100, 101},
        {kList, false, 150, 150},
        {kMost, false, 150, 150},
    };
    for (const auto& c : cases) {
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), c.level);
        // Stopping early is not a failure.
        EXPECT_TRUE(composer.Gather()) << c.level;
        EXPECT_EQ(composer.IsTruncated(), c.truncated) << c.level;
        EXPECT_EQ(composer.GetFileCount(), c.files) << c.level;
        EXPECT_EQ(composer.GetEntriesSeen(), c.seen) << c.level;
        EXPECT_EQ(composer.GetTotalSize(), uint64_t(2) * c.files) << c.level;
        // The names kept never pass the picture's rows.
        EXPECT_EQ(composer.GetListCount(), std::min(composer.GetListSlots(), c.files)) << c.level;
        EXPECT_FALSE(composer.IsMinimal()) << c.level;
    }
}

TEST_F(ArchivePreviewComposerTest, ThumbnailsStopAtFiveAndAtTheOptimizedLevelsByteBudget)
{
    std::vector<CStoredZipEntry> entries;
    const Bytes mebibyte = PreviewPattern(size_t(1) << 20, 7);
    for (int i = 0; i < 6; ++i)
        entries.push_back({"image" + std::to_string(i) + ".jpg", mebibyte});
    entries.push_back({"small.png", Bytes{1}});
    const CString path = WriteArchive(entries);
    const struct
    {
        int level;
        int thumbnails;
    } cases[] = {
        // The fourth would begin only after 3 MiB are taken.
        {kOptimized, 3},
        {kList, 0},
        {kMost, 5},
    };
    for (const auto& c : cases) {
        m_manager.thumbnails.clear();
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), c.level);
        CString format;
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, format, &picture), kResultOk) << c.level;
        EXPECT_EQ(composer.GetSampleCount(), c.thumbnails) << c.level;
        ASSERT_EQ(static_cast<int>(m_manager.thumbnails.size()), c.thumbnails) << c.level;
        for (int i = 0; i < c.thumbnails; ++i) {
            EXPECT_EQ(m_manager.thumbnails[static_cast<size_t>(i)].uri, std::wstring(L"archive:///") +
                                                                            path.GetText() + L"?image" +
                                                                            std::to_wstring(i) + L".jpg");
        }
        EXPECT_EQ(composer.GetFileCount(), 7) << c.level;
    }
}

TEST_F(ArchivePreviewComposerTest, ThumbnailsAreOnlyTakenForExtensionsTheHostDecodes)
{
    const CString path = WriteArchive({{"noext", Bytes{1}},
                                       {"dot.", Bytes{1}},
                                       {"photo.JPG", Bytes{1}},
                                       {"folder.png/inner.txt", Bytes{1}},
                                       {"file.webp", Bytes{1}},
                                       {"x.y/pic.png", Bytes{1}}});
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kMost);
    ASSERT_TRUE(composer.Gather());
    const CStringArray& taken = composer.GetThumbnailEntries();
    ASSERT_EQ(taken.GetSize(), 2);
    EXPECT_STREQ(taken[0], L"photo.JPG");
    EXPECT_STREQ(taken[1], L"x.y/pic.png");
}

TEST_F(ArchivePreviewComposerTest, ADamagedArchiveComposesTheAccessFailedPicture)
{
    Bytes good = test::MakeStoredZip(MixedPreviewArchive());
    // The end record's offset of the directory, moved past the file's end.
    Bytes badOffset = good;
    badOffset[badOffset.size() - 6] = 0xFF;
    badOffset[badOffset.size() - 5] = 0xFF;
    // The directory claims twice the entries it holds.
    Bytes lyingCount = good;
    lyingCount[lyingCount.size() - 12] = 10;
    lyingCount[lyingCount.size() - 14] = 10;
    const struct
    {
        const char* what;
        Bytes bytes;
        bool write;
    } cases[] = {
        {"not an archive", PreviewPattern(4000, 3), true},
        {"an empty file", Bytes{}, true},
        {"cut in its directory", Bytes(good.begin(), good.end() - 30), true},
        {"the directory's offset past the end", badOffset, true},
        {"the directory claims more entries than it holds", lyingCount, true},
        {"a missing file", Bytes{}, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        m_manager.thumbnails.clear();
        const CString path = m_folder / (L"damaged" + std::to_wstring(index++) + L".zip").c_str();
        if (c.write) {
            ASSERT_TRUE(CTempFolder::WriteBytes(path, c.bytes)) << c.what;
        }
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                             extractor.get(), kMost);
        CString format;
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, format, &picture), kResultOk) << c.what;
        EXPECT_STREQ(format, L"bmp") << c.what;
        EXPECT_EQ(picture.GetWidth(), 600) << c.what;
        EXPECT_TRUE(composer.IsMinimal()) << c.what;
        EXPECT_TRUE(m_manager.thumbnails.empty()) << c.what;
        EXPECT_EQ(extractor->open, 0) << c.what;
    }
    // Without an extractor nothing can be read either.
    const CString path = WriteArchive(MixedPreviewArchive());
    CArchiveFolderImageComposer without(path, CString(), &m_manager, &m_controller, &m_handler, nullptr,
                                        kMost);
    CString format;
    CImageBMP picture;
    ASSERT_EQ(Compose(without, format, &picture), kResultOk);
    EXPECT_TRUE(without.IsMinimal());
}

TEST_F(ArchivePreviewComposerTest, CancellingTheRequestStopsTheListingAndThePicture)
{
    std::vector<CStoredZipEntry> entries;
    for (int i = 0; i < 150; ++i)
        entries.push_back({"p" + std::to_string(i) + ".png", Bytes{1}});
    const CString path = WriteArchive(entries);
    // Count the questions of a whole run, then cancel at each of them.
    CPreviewCountdownController counting;
    {
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &counting, &m_handler,
                                             extractor.get(), kMost);
        CString format;
        ASSERT_EQ(Compose(composer, format), kResultOk);
    }
    ASSERT_GT(counting.questions, 150);
    for (int step : {0, 1, 2, 50, 149, counting.questions - 1}) {
        CPreviewCountdownController cancelling;
        cancelling.countdown = step;
        auto extractor = MakeExtractor(path);
        CArchiveFolderImageComposer composer(path, CString(), &m_manager, &cancelling, &m_handler,
                                             extractor.get(), kMost);
        CString format;
        EXPECT_EQ(Compose(composer, format), kResultUnavailable) << step;
        EXPECT_EQ(extractor->open, 0) << step;
        if (step < 100) {
            EXPECT_LT(composer.GetEntriesSeen(), 150) << step;
        }
    }
    // The data service's own cancel test stops the listing as well.
    CPreviewHandler stopped;
    stopped.cancelled = true;
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &stopped,
                                         extractor.get(), kMost);
    EXPECT_FALSE(composer.Gather());
    EXPECT_EQ(composer.GetEntriesSeen(), 0);
}

TEST_F(ArchivePreviewComposerTest, ThePreviewUsesKnownPasswordsAndNeverAsks)
{
    m_handler.known = L"secret";
    const CString path = WriteArchive(MixedPreviewArchive());
    auto extractor = MakeExtractor(path);
    extractor->probePasswords = true;
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kList);
    EXPECT_TRUE(composer.Gather());
    EXPECT_EQ(extractor->knownAnswer, L"secret");
    ASSERT_EQ(m_handler.knownKeys.size(), 1u);
    EXPECT_EQ(m_handler.knownKeys[0], L"C:\\key.rar");
    EXPECT_FALSE(extractor->askAnswer);
    EXPECT_EQ(m_handler.asked, 0);
}

TEST_F(ArchivePreviewComposerTest, ThePictureShadesFromLightCyanToTeal)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kLeast);
    COLORREF top = 0;
    COLORREF bottom = 0;
    ASSERT_TRUE(composer.GetColors(top, bottom));
    EXPECT_EQ(top, RGB(0x80, 0xFF, 0xFF));
    EXPECT_EQ(bottom, RGB(0x00, 0xBA, 0xBA));

    CString format;
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, format, &picture), kResultOk);
    // Inside the frame, right of the text and below the sample boxes' column.
    const auto closeTo = [](uint32_t pixel, uint32_t want) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(pixel >> shift & 0xFF);
            const int b = static_cast<int>(want >> shift & 0xFF);
            if (a - b > 2 || b - a > 2)
                return false;
        }
        return true;
    };
    // 0xRRGGBB as the picture reads back.
    EXPECT_TRUE(closeTo(PreviewPixel(picture, 590, 3), 0x80FFFF))
        << std::hex << PreviewPixel(picture, 590, 3);
    EXPECT_TRUE(closeTo(PreviewPixel(picture, 590, 596), 0x00BABA))
        << std::hex << PreviewPixel(picture, 590, 596);
}

TEST_F(ArchivePreviewComposerTest, LabelsComeFromTheLibrarysStringTable)
{
    const CString path = WriteArchive(MixedPreviewArchive());
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler, nullptr,
                                         kLeast);
    const struct
    {
        int code;
        UINT id;
        const wchar_t* english;
    } cases[] = {
        {CFolderImageComposer::kLabelLocation, IDS_ARCHIVE_LABEL_LOCATION, L"Location:"},
        {CFolderImageComposer::kLabelStatus, IDS_ARCHIVE_LABEL_STATUS, L"Status:"},
        {CFolderImageComposer::kLabelAccessFailed, IDS_ARCHIVE_LABEL_ACCESS_FAILED,
         L"Access failed. No right to access or data corrupted."},
        {CFolderImageComposer::kLabelSize, IDS_ARCHIVE_LABEL_SIZE, L"Size:"},
        {CFolderImageComposer::kLabelUnknown, IDS_ARCHIVE_LABEL_UNKNOWN, L"Unknown"},
        {CFolderImageComposer::kLabelCreated, IDS_ARCHIVE_LABEL_CREATED, L"Created:"},
        {CFolderImageComposer::kLabelCounts, IDS_ARCHIVE_LABEL_COUNTS, L"%d  folder(s), %d file(s):"},
        {CFolderImageComposer::kLabelCountsOrMore, IDS_ARCHIVE_LABEL_COUNTS_MORE,
         L"%d folder(s) or more, %d file(s) or more:"},
    };
    const LANGID languages[] = {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                                MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    const HMODULE module = GetModuleHandleW(nullptr);
    for (const auto& c : cases) {
        CString label;
        ASSERT_TRUE(composer.GetLabel(c.code, label)) << c.code;
        CString expected;
        ASSERT_TRUE(kit::GetApplication()->LoadString(c.id, expected)) << c.code;
        EXPECT_STREQ(label, expected) << c.code;
        CString english;
        ASSERT_TRUE(LoadModuleString(module, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), c.id, english));
        EXPECT_STREQ(english, c.english);
        // Every language has the string, and the counts keep two numbers.
        for (LANGID language : languages) {
            CString text;
            EXPECT_TRUE(LoadModuleString(module, language, c.id, text)) << c.code << " " << language;
            const bool counts = c.id == IDS_ARCHIVE_LABEL_COUNTS || c.id == IDS_ARCHIVE_LABEL_COUNTS_MORE;
            if (counts) {
                const std::wstring value(text.GetText());
                const size_t first = value.find(L"%d");
                ASSERT_NE(first, std::wstring::npos) << language;
                EXPECT_NE(value.find(L"%d", first + 2), std::wstring::npos) << language;
            }
        }
    }
    CString none;
    EXPECT_FALSE(composer.GetLabel(-1, none));
    EXPECT_FALSE(composer.GetLabel(8, none));
}

TEST_F(ArchivePreviewComposerTest, SamplesOutOfRangeOrWithoutOutputAreRefused)
{
    const CString path = WriteArchive({{"b.png", PreviewPattern(30, 1)}});
    auto extractor = MakeExtractor(path);
    CArchiveFolderImageComposer composer(path, CString(), &m_manager, &m_controller, &m_handler,
                                         extractor.get(), kMost);
    ASSERT_TRUE(composer.Gather());
    ASSERT_EQ(composer.GetSampleCount(), 1);
    IImage* image = nullptr;
    IImageData* data = nullptr;
    CString format;
    EXPECT_EQ(composer.LoadSample(0, nullptr), kResultFail);
    EXPECT_EQ(composer.LoadSample(1, &image), kResultFail);
    EXPECT_EQ(composer.LoadSample(-1, &image), kResultFail);
    EXPECT_EQ(composer.ReadSampleData(0, nullptr, format), kResultFail);
    EXPECT_EQ(composer.ReadSampleData(1, &data, format), kResultFail);
    EXPECT_TRUE(m_manager.thumbnails.empty());
    EXPECT_TRUE(m_manager.reads.empty());
    // The host's refusal comes back as it is.
    EXPECT_EQ(composer.LoadSample(0, &image), kResultNoDecodeProvider);
    EXPECT_EQ(image, nullptr);

    CArchiveFolderImageComposer unmanaged(path, CString(), nullptr, &m_controller, &m_handler,
                                          extractor.get(), kMost);
    ASSERT_TRUE(unmanaged.Gather());
    // Without a host no entry can be decoded, so none is taken.
    EXPECT_EQ(unmanaged.GetSampleCount(), 0);
    EXPECT_EQ(unmanaged.LoadSample(0, &image), kResultFail);
}

} // namespace archive_preview_tests
