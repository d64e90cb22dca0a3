#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "image/data/ImageData.h"
#include "mainwindow/frame/LaunchRecorder.h"
#include "services/model/ImageUpdate.h"
#include "sources/shell/FakeShellNamespace.h"
#include "sources/list/ContainerTestSupport.h"
#include "sources/shell/DataServiceShellExtension.h"
#include "sources/shell/ImageSourceShellExtension.h"
#include "sources/shell/ShellExtensionFolderImageComposer.h"
#include "sources/shell/ShellExtensionNamespace.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace shell_source_tests {

constexpr wchar_t kGalleryParsing[] = L"::{5B1F0C2E-7A43-4D1B-9C6E-2F8A1D3E4B50}";

// A small 24-bit BMP file of width x height in one colour.
std::string MakeBmp(int width, int height)
{
    const int stride = (width * 3 + 3) & ~3;
    const int pixels = stride * height;
    std::string bytes(54 + static_cast<size_t>(pixels), '\0');
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, static_cast<uint32_t>(pixels));
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(row * stride + x * 3);
            bytes[at] = static_cast<char>(0x20);
            bytes[at + 1] = static_cast<char>(0x80);
            bytes[at + 2] = static_cast<char>(0xE0);
        }
    }
    return bytes;
}

std::wstring ShellUri(const std::wstring& name)
{
    return L"shell:///" + name;
}

std::string ReadAll(IImageData* data)
{
    std::string bytes(data->GetSize(), '\0');
    data->Seek(0, 0, nullptr);
    if (!bytes.empty())
        data->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// The program's manager over a test folder, with the stand-in archive source
// for ".zip" files, and COM entered on the test's thread for the reads.
class ShellSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        GetAppContext()->SetShowHidden(0);
        m_manager = test::MakeSourceManager(m_folder / L"Pixavon.exe", &test::StandInSourceFactory);
        ASSERT_EQ(m_manager->Start(), 0);
    }
    void TearDown() override
    {
        GetAppContext()->SetShowHidden(0);
        m_manager.reset();
        CoUninitialize();
    }

    ISourceProvider* SourceProvider() { return m_manager->FindSourceProvider(L"shell:///x"); }

    int Search(const std::wstring& uri, test::CListingController& controller)
    {
        ISourceProvider* provider = SourceProvider();
        if (provider == nullptr)
            return -100;
        ISourceService* raw = nullptr;
        if (provider->CreateService(&raw) != 1)
            return -101;
        CKnownPtr<ISourceService> worker(raw);
        worker->SetController(&controller);
        return worker->Search(uri.c_str());
    }

    int Read(const std::wstring& uri, CKnownPtr<IImageData>& data, IImageUpdate* update = nullptr)
    {
        IImageData* raw = nullptr;
        const int result = m_manager->ReadData(nullptr, uri.c_str(), nullptr, update, &raw);
        data.Attach(raw);
        return result;
    }

    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
};

// A virtual gallery on the fake desktop: a virtual subfolder, decodable and
// undecodable streams, an item that is no stream, a hidden picture, and a
// picture whose parsing name the desktop does not parse back.
class VirtualShellSourceTest : public ShellSourceTest
{
protected:
    void SetUp() override
    {
        ShellSourceTest::SetUp();
        m_gallery = m_space.Add(test::CFakeShellNamespace::kRoot, L"Gallery", SFGAO_FOLDER, kGalleryParsing);
        m_albums = m_space.Add(m_gallery, L"Albums", SFGAO_FOLDER);
        m_picture = m_space.AddStream(m_gallery, L"Sunset.bmp", MakeBmp(5, 3));
        m_space.AddStream(m_gallery, L"notes.txt", "plain text");
        m_space.Add(m_gallery, L"Link.bmp", SFGAO_LINK);
        m_space.AddStream(m_gallery, L"Hidden.bmp", MakeBmp(2, 2), SFGAO_HIDDEN);
        m_opaque = m_space.AddStream(m_gallery, L"Opaque.bmp", MakeBmp(1, 1));
        m_space.Node(m_opaque).parsing = L"opaque-item-7";
        m_space.Node(m_opaque).unparsable = true;
    }

    std::wstring GalleryUri() const { return ShellUri(kGalleryParsing); }

    test::CFakeShellNamespace m_space;
    test::CFakeDesktopScope m_desktop{m_space};
    UINT32 m_gallery = 0;
    UINT32 m_albums = 0;
    UINT32 m_picture = 0;
    UINT32 m_opaque = 0;
};

TEST_F(ShellSourceTest, TheServiceTakesShellAddressesOnly)
{
    ISourceProvider* provider = SourceProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_STREQ(provider->GetService()->GetKey(), L"ShellExtension");
    EXPECT_STREQ(provider->GetService()->GetName(), L"Shell Extension Service");
    EXPECT_STREQ(provider->GetName(), L"Shell Extension Source Provider");
    struct Case
    {
        const wchar_t* uri;
        int accepted;
    };
    const Case cases[] = {
        {L"shell:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 1},
        {L"SHELL:///C:\\", 1},
        {L"shell:", 1},
        {L"shellx:///a", 0},
        {L"C:\\windows", 0},
        {L"list:///C:\\a.lst", 0},
    };
    IDataProvider* data = m_manager->FindDataProvider(L"shell:///x");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->GetService()->GetKey(), L"ShellExtension");
    for (const Case& c : cases) {
        EXPECT_EQ(provider->CanSearch(c.uri), c.accepted) << c.uri;
        int kind = 7;
        EXPECT_EQ(provider->IsContainer(c.uri, &kind), c.accepted) << c.uri;
        if (c.accepted == 1) {
            EXPECT_EQ(kind, 0) << c.uri;
        }
        EXPECT_EQ(data->CanRead(c.uri), c.accepted) << c.uri;
    }
    EXPECT_EQ(data->CanReadFile(L"C:\\a.bmp"), 0);
    EXPECT_EQ(provider->IsInteractive(), 0);
    EXPECT_EQ(provider->GetParentUri(L"shell:///x", nullptr), 0);
}

TEST_F(ShellSourceTest, BadAddressesFailTheSearch)
{
    for (const wchar_t* uri : {L"", L"shell:///", L"shell://", L"C:\\", L"shell:///no such place\\at all"}) {
        test::CListingController controller;
        EXPECT_EQ(Search(uri, controller), kResultFail) << uri;
        EXPECT_TRUE(controller.items.empty()) << uri;
    }
    // No controller to hand items to.
    ISourceService* raw = nullptr;
    ASSERT_EQ(SourceProvider()->CreateService(&raw), 1);
    CKnownPtr<ISourceService> worker(raw);
    EXPECT_EQ(worker->Search(L"shell:///C:\\"), kResultFail);
}

TEST_F(VirtualShellSourceTest, FoldersComeFirstThenOnlyDecodableStreams)
{
    test::CListingController controller;
    ASSERT_EQ(Search(GalleryUri(), controller), kResultOk);
    ASSERT_EQ(controller.items.size(), 3u);
    EXPECT_EQ(controller.items[0].uri, ShellUri(std::wstring(kGalleryParsing) + L"\\Albums"));
    EXPECT_EQ(controller.items[0].name, L"Albums");
    EXPECT_EQ(controller.items[0].flags & (kItemFlagContainer | kItemFlagContainerFile), kItemFlagContainer);
    EXPECT_EQ(controller.items[1].uri, ShellUri(std::wstring(kGalleryParsing) + L"\\Sunset.bmp"));
    EXPECT_EQ(controller.items[1].name, L"Sunset.bmp");
    EXPECT_EQ(controller.items[1].flags & kItemFlagContainer, 0);
    // The desktop does not parse the item's own name back: its address is
    // made of the names of its levels.
    EXPECT_EQ(controller.items[2].uri, ShellUri(L"Gallery\\Opaque.bmp"));
    // The folder pass asks for folders only and the file pass for the rest,
    // neither for hidden items.
    ASSERT_GE(m_space.enumerations.size(), 2u);
    EXPECT_EQ(m_space.enumerations[0], static_cast<SHCONTF>(SHCONTF_FOLDERS));
    EXPECT_EQ(m_space.enumerations[1], static_cast<SHCONTF>(SHCONTF_NONFOLDERS));
}

TEST_F(VirtualShellSourceTest, HiddenItemsAreListedOnlyWithShowHidden)
{
    for (int showHidden : {0, 1}) {
        GetAppContext()->SetShowHidden(showHidden);
        test::CListingController controller;
        ASSERT_EQ(Search(GalleryUri(), controller), kResultOk);
        bool hiddenListed = false;
        for (const test::CListedItem& item : controller.items)
            hiddenListed = hiddenListed || item.name == L"Hidden.bmp";
        EXPECT_EQ(hiddenListed, showHidden == 1);
    }
}

TEST_F(VirtualShellSourceTest, TheListedItemsAreStillMadeAfterTheListing)
{
    // Every folder, enumerator and stream the search took is given back.
    {
        test::CListingController controller;
        ASSERT_EQ(Search(GalleryUri(), controller), kResultOk);
    }
    EXPECT_EQ(m_space.liveObjects.load(), 0);
    CKnownPtr<IImageData> data;
    ASSERT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + L"\\Sunset.bmp"), data), kResultOk);
    data.Reset();
    EXPECT_EQ(m_space.liveObjects.load(), 0);
    EXPECT_EQ(m_space.openStreams.load(), 0);
}

TEST_F(VirtualShellSourceTest, ACancelStopsTheListing)
{
    for (int i = 0; i < 4; ++i)
        m_space.Add(m_gallery, (L"More " + std::to_wstring(i)).c_str(), SFGAO_FOLDER);
    test::CListingController controller;
    controller.cancelAfter = 2;
    EXPECT_EQ(Search(GalleryUri(), controller), kResultCancelled);
    EXPECT_EQ(controller.items.size(), 2u);
}

// Turns down folders or pictures with a code of its own; what it turns down
// stays the worker's to release.
class CRefusingController final : public test::CListingController
{
public:
    int refuseFolders = 0;
    int refusePictures = 0;
    int refused = 0;

    int AddItem(IImageSource* source) override
    {
        const bool folder = (source->GetItemFlags() & kItemFlagContainer) != 0;
        const int code = folder ? refuseFolders : refusePictures;
        if (code != 0) {
            ++refused;
            return code;
        }
        return CListingController::AddItem(source);
    }
};

TEST_F(VirtualShellSourceTest, AFolderTurnedDownIsPassedButATurnedDownPictureEndsTheListing)
{
    m_space.Add(m_gallery, L"Second", SFGAO_FOLDER);
    struct Case
    {
        const char* label;
        int refuseFolders;
        int refusePictures;
        int result;
        size_t listed;
        int refused;
    };
    const Case cases[] = {
        // Both folders are offered; the pictures follow all the same.
        {"folders turned down", kResultNotSupported, 0, kResultOk, 2, 2},
        // The first picture turned down ends the search with its code.
        {"pictures turned down", 0, kResultNotSupported, kResultNotSupported, 2, 1},
        // A cancel while a folder is handed over ends the search at once.
        {"cancelled at a folder", kResultCancelled, 0, kResultCancelled, 0, 1},
    };
    for (const Case& c : cases) {
        CRefusingController controller;
        controller.refuseFolders = c.refuseFolders;
        controller.refusePictures = c.refusePictures;
        EXPECT_EQ(Search(GalleryUri(), controller), c.result) << c.label;
        EXPECT_EQ(controller.items.size(), c.listed) << c.label;
        EXPECT_EQ(controller.refused, c.refused) << c.label;
    }
    EXPECT_EQ(m_space.liveObjects.load(), 0);
}

TEST_F(VirtualShellSourceTest, AStreamItemIsReadWholeAndMarkedForTheCache)
{
    const std::string expected = m_space.Node(m_picture).bytes;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    CKnownPtr<IImageData> data;
    ASSERT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + L"\\Sunset.bmp"), data, update.Get()), kResultOk);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPosition(), 0u);
    EXPECT_EQ(ReadAll(data.Get()), expected);
    uint32_t mask = 0;
    EXPECT_EQ(update->GetItemFlags(&mask) & kItemFlagAlwaysCache,
              static_cast<uint32_t>(kItemFlagAlwaysCache));
    EXPECT_EQ(mask & kItemFlagAlwaysCache, static_cast<uint32_t>(kItemFlagAlwaysCache));
    EXPECT_NE(update->GetMask() & kUpdateItemFlags, 0u);

    // The address made of level names reads the same item.
    ASSERT_EQ(Read(ShellUri(L"Gallery\\Opaque.bmp"), data), kResultOk);
    EXPECT_EQ(ReadAll(data.Get()), m_space.Node(m_opaque).bytes);
}

TEST_F(VirtualShellSourceTest, StreamsThatWaitOrBreakOffAreToldApart)
{
    // Larger than one read, so a break comes after bytes were taken.
    std::string big;
    for (int i = 0; i < 20000; ++i)
        big.push_back(static_cast<char>(i * 7));
    const UINT32 slow = m_space.AddStream(m_gallery, L"Slow.bmp", big);
    m_space.Node(slow).pendingReads = 3;
    const UINT32 broken = m_space.AddStream(m_gallery, L"Broken.bmp", big);
    m_space.Node(broken).failAfter = 9000;
    const UINT32 empty = m_space.AddStream(m_gallery, L"Empty.bmp", "");
    m_space.Node(empty).failAfter = 0;

    CKnownPtr<IImageData> data;
    ASSERT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + L"\\Slow.bmp"), data), kResultOk);
    EXPECT_EQ(ReadAll(data.Get()), big);

    for (const wchar_t* name : {L"\\Broken.bmp", L"\\Empty.bmp"}) {
        EXPECT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + name), data), kResultUnreadable) << name;
        EXPECT_FALSE(data) << name;
    }
    EXPECT_EQ(m_space.openStreams.load(), 0);
}

TEST_F(VirtualShellSourceTest, ItemsThatAreNeitherFolderNorStreamAreNotRead)
{
    CKnownPtr<IImageData> data;
    EXPECT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + L"\\Link.bmp"), data), kResultNotSupported);
    EXPECT_EQ(Read(ShellUri(std::wstring(kGalleryParsing) + L"\\Missing.bmp"), data), kResultFail);
    EXPECT_FALSE(data);

    // The worker itself turns down what is not a shell address, and a
    // request without an address or out pointer.
    IDataProvider* provider = m_manager->FindDataProvider(L"shell:///x");
    ASSERT_NE(provider, nullptr);
    IDataService* raw = nullptr;
    ASSERT_EQ(provider->CreateService(&raw), 1);
    CKnownPtr<IDataService> worker(raw);
    IImageData* out = nullptr;
    CDataServiceParam param;
    param.uri = L"C:\\picture.bmp";
    param.data = &out;
    EXPECT_EQ(worker->Execute(&param), kResultNotSupported);
    param.data = nullptr;
    param.uri = GalleryUri().c_str();
    EXPECT_LT(worker->Execute(&param), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(VirtualShellSourceTest, AFolderReadsAsItsPictureWithAtMostFiveSamples)
{
    for (int i = 0; i < 6; ++i)
        m_space.AddStream(m_gallery, (L"Extra " + std::to_wstring(i) + L".bmp").c_str(), MakeBmp(4, 4));

    CComPtr<IShellFolder> desktop(GetShellExtensionDesktop());
    ASSERT_TRUE(desktop);
    CIdList gallery(test::CFakeShellNamespace::MakeList({m_gallery}));
    CShellExtensionFolderImageComposer composer(kGalleryParsing, desktop.Get(), gallery, desktop.Get(),
                                                gallery, m_manager.get(), nullptr);
    ASSERT_TRUE(composer.Gather());
    EXPECT_EQ(composer.GetFolderCount(), 1);
    // Sunset, notes, Link, Opaque and the six extras; the hidden one is not
    // enumerated.
    EXPECT_EQ(composer.GetFileCount(), 10);
    EXPECT_EQ(composer.GetSampleCount(), 5);
    EXPECT_EQ(composer.GetSampleAddresses()[0],
              CString(ShellUri(std::wstring(kGalleryParsing) + L"\\Sunset.bmp").c_str()));
    CString name;
    ASSERT_TRUE(composer.GetListName(0, name));
    EXPECT_EQ(name, CString(L"Albums"));
    ASSERT_TRUE(composer.GetListName(1, name));
    EXPECT_EQ(name, CString(L"Sunset.bmp"));

    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    CKnownPtr<IImageData> data;
    ASSERT_EQ(Read(GalleryUri(), data, update.Get()), kResultOk);
    const std::string picture = ReadAll(data.Get());
    ASSERT_GE(picture.size(), 2u);
    EXPECT_EQ(picture.substr(0, 2), "BM");
    EXPECT_STREQ(update->GetFormat(), L"bmp");
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);
}

TEST_F(VirtualShellSourceTest, ResolvingGivesTheNamesOfTheLevels)
{
    ISourceProvider* provider = SourceProvider();
    ASSERT_NE(provider, nullptr);
    struct Case
    {
        std::wstring uri;
        const wchar_t* resolved;
    };
    const Case cases[] = {
        {GalleryUri(), L"shell:///Gallery"},
        {GalleryUri() + L"/", L"shell:///Gallery"},
        {ShellUri(std::wstring(kGalleryParsing) + L"\\Albums"), L"shell:///Gallery\\Albums"},
        // What the desktop cannot parse stays as it was.
        {ShellUri(L"elsewhere"), L"shell:///elsewhere"},
    };
    for (const Case& c : cases) {
        CKnownPtr<CStringImpl> resolved(new CStringImpl);
        EXPECT_EQ(provider->ResolveUri(c.uri.c_str(), resolved.Get()), 1) << c.uri;
        EXPECT_STREQ(resolved->GetString(), c.resolved) << c.uri;
    }
    CKnownPtr<CStringImpl> resolved(new CStringImpl);
    EXPECT_EQ(provider->ResolveUri(L"C:\\", resolved.Get()), 0);

    // A trailing "/" lists the same folder.
    test::CListingController plain;
    test::CListingController slashed;
    ASSERT_EQ(Search(GalleryUri(), plain), kResultOk);
    ASSERT_EQ(Search(GalleryUri() + L"/", slashed), kResultOk);
    EXPECT_EQ(plain.Uris(), slashed.Uris());
}

TEST_F(VirtualShellSourceTest, ShowInFolderStartsExplorerWithTheItemSelected)
{
    test::CListingController controller;
    ASSERT_EQ(Search(GalleryUri(), controller), kResultOk);
    CKnownPtr<CImageSourceShellExtension> item(new CImageSourceShellExtension(SourceProvider()));
    item->SetUri(controller.items[1].uri.c_str());

    test::CLaunchRecorder recorder;
    EXPECT_EQ(item->RevealInShell(nullptr, 1), 1);
    EXPECT_TRUE(recorder.launches.empty());
    EXPECT_EQ(item->RevealInShell(nullptr, 0), 1);
    ASSERT_EQ(recorder.launches.size(), 1u);
    const test::CLaunch& launch = recorder.launches[0];
    ASSERT_GE(launch.file.size(), 12u);
    EXPECT_EQ(_wcsicmp(launch.file.c_str() + launch.file.size() - 12, L"explorer.exe"), 0) << launch.file;
    EXPECT_EQ(launch.parameters, L"/n,/e,/select,\"" + controller.items[1].uri + L"\"");
    EXPECT_EQ(item->GetParentUri(nullptr), 0);
}

TEST_F(VirtualShellSourceTest, ANameWithAQuoteIsNeverPutOnExplorersCommandLine)
{
    m_space.AddStream(m_gallery, L"say \"hi\" \\select,evil.bmp", MakeBmp(1, 1));
    m_space.AddStream(m_gallery, L"x\" /root,C:\\.bmp", MakeBmp(1, 1));
    test::CListingController controller;
    ASSERT_EQ(Search(GalleryUri(), controller), kResultOk);

    test::CLaunchRecorder recorder;
    int quoted = 0;
    for (const test::CListedItem& listed : controller.items) {
        if (listed.uri.find(L'"') == std::wstring::npos)
            continue;
        ++quoted;
        CKnownPtr<CImageSourceShellExtension> item(new CImageSourceShellExtension(SourceProvider()));
        item->SetUri(listed.uri.c_str());
        EXPECT_EQ(item->RevealInShell(nullptr, 1), 0) << listed.uri;
        EXPECT_EQ(item->RevealInShell(nullptr, 0), kResultUnsafeName) << listed.uri;
    }
    EXPECT_GE(quoted, 1);
    EXPECT_TRUE(recorder.launches.empty());
}

// What a listing hands over, with the file facts the items carry.
class CFactsController final : public test::CListingController
{
public:
    std::vector<int64_t> sizes;

protected:
    void Record(IImageSource* source) override
    {
        CListingController::Record(source);
        sizes.push_back(source->GetFileSize());
    }
};

// A folder of the file system made by the test, listed through Wine's shell.
class FileSystemShellSourceTest : public ShellSourceTest
{
protected:
    void SetUp() override
    {
        ShellSourceTest::SetUp();
        ASSERT_TRUE(::CreateDirectoryW(m_folder / L"Sub", nullptr));
        m_picture = MakeBmp(6, 4);
        ASSERT_TRUE(WriteFile(L"a.bmp", m_picture));
        ASSERT_TRUE(WriteFile(L"readme.txt", "text"));
        ASSERT_TRUE(WriteFile(L"pack.zip", "PK"));
        ASSERT_TRUE(WriteFile(L"h.bmp", MakeBmp(2, 2)));
        ASSERT_TRUE(::SetFileAttributesW(m_folder / L"h.bmp", FILE_ATTRIBUTE_HIDDEN));
    }

    bool WriteFile(const wchar_t* name, const std::string& bytes)
    {
        return test::CTempFolder::WriteBytes(m_folder / name,
                                             std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // The folder's path without its trailing "\".
    std::wstring FolderPath() const
    {
        std::wstring path(m_folder.Path().GetText());
        path.pop_back();
        return path;
    }

    std::string m_picture;
};

TEST_F(FileSystemShellSourceTest, AFolderListsItsSubfoldersThenContainersAndPicturesByPath)
{
    for (int showHidden : {0, 1}) {
        GetAppContext()->SetShowHidden(showHidden);
        CFactsController controller;
        ASSERT_EQ(Search(ShellUri(FolderPath()), controller), kResultOk) << showHidden;
        ASSERT_GE(controller.items.size(), 3u) << showHidden;
        EXPECT_EQ(controller.items[0].uri, FolderPath() + L"\\Sub");
        EXPECT_EQ(controller.items[0].flags & (kItemFlagContainer | kItemFlagContainerFile),
                  kItemFlagContainer);
        EXPECT_EQ(controller.sizes[0], 0);

        std::vector<std::wstring> files;
        for (size_t i = 1; i < controller.items.size(); ++i) {
            const test::CListedItem& item = controller.items[i];
            files.push_back(item.name);
            EXPECT_EQ(item.uri, FolderPath() + L"\\" + item.name);
            const int expectedFlags =
                item.name == L"pack.zip" ? kItemFlagContainer | kItemFlagContainerFile : 0;
            EXPECT_EQ(item.flags & (kItemFlagContainer | kItemFlagContainerFile), expectedFlags) << item.name;
            if (item.name == L"a.bmp") {
                EXPECT_EQ(controller.sizes[i], static_cast<int64_t>(m_picture.size()));
            }
        }
        std::sort(files.begin(), files.end());
        std::vector<std::wstring> expected = {L"a.bmp", L"pack.zip"};
        if (showHidden == 1)
            expected.insert(expected.begin() + 1, L"h.bmp");
        EXPECT_EQ(files, expected) << showHidden;
    }
}

TEST_F(FileSystemShellSourceTest, TheResolvedAddressListsTheSameFolder)
{
    CKnownPtr<CStringImpl> resolved(new CStringImpl);
    ASSERT_EQ(SourceProvider()->ResolveUri(ShellUri(FolderPath() + L"\\").c_str(), resolved.Get()), 1);
    const std::wstring address = resolved->GetString();
    ASSERT_EQ(address.rfind(L"shell:///", 0), 0u) << address;
    test::CListingController direct;
    test::CListingController again;
    ASSERT_EQ(Search(ShellUri(FolderPath()), direct), kResultOk);
    ASSERT_EQ(Search(address, again), kResultOk) << address;
    EXPECT_EQ(again.Uris(), direct.Uris()) << address;
}

TEST_F(FileSystemShellSourceTest, AFileSystemFolderReadsAsItsPicture)
{
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    CKnownPtr<IImageData> data;
    ASSERT_EQ(Read(ShellUri(FolderPath()), data, update.Get()), kResultOk);
    EXPECT_EQ(ReadAll(data.Get()).substr(0, 2), "BM");
    EXPECT_STREQ(update->GetFormat(), L"bmp");
    // A file of the file system is no stream of the shell's here: the Basic
    // service reads it by its path.
    CKnownPtr<IImageData> picture;
    ASSERT_EQ(Read((m_folder / L"a.bmp").GetText(), picture), kResultOk);
    EXPECT_EQ(ReadAll(picture.Get()), m_picture);
}

TEST_F(ShellSourceTest, MyComputerListsTheDrivesAsContainers)
{
    const std::wstring computer = ShellUri(L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    test::CListingController controller;
    ASSERT_EQ(Search(computer, controller), kResultOk);
    bool drive = false;
    for (const test::CListedItem& item : controller.items) {
        EXPECT_NE(item.flags & kItemFlagContainer, 0) << item.uri;
        drive = drive || (item.uri.size() == 3 && item.uri.substr(1) == L":\\");
    }
    EXPECT_TRUE(drive);

    // Whatever Wine calls it, the resolved address is a shell address that
    // lists the same drives.
    CKnownPtr<CStringImpl> resolved(new CStringImpl);
    ASSERT_EQ(SourceProvider()->ResolveUri(computer.c_str(), resolved.Get()), 1);
    const std::wstring address = resolved->GetString();
    ASSERT_EQ(address.rfind(L"shell:///", 0), 0u) << address;
    test::CListingController again;
    ASSERT_EQ(Search(address, again), kResultOk) << address;
    EXPECT_EQ(again.Uris(), controller.Uris());
}

} // namespace shell_source_tests
