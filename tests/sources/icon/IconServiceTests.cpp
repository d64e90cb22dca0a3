#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "image/raster/ImageArray.h"
#include "services/basic/dialogs/NewImageOptions.h"
#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageUpdate.h"
#include "sources/SourceServices.h"
#include "sources/icon/IconFile.h"
#include "sources/icon/IconUri.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"
#include "sources/icon/IconSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Text(const CString& text)
{
    return text.GetText();
}

// The files of a folder other than "." and "..".
std::vector<std::wstring> FolderFiles(const CString& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    CString pattern(folder);
    pattern += L"*";
    HANDLE search = ::FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
            names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// The program's service manager with this library's sources, and the Icon
// service's providers from it.
class IconService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = test::MakeSourceManager(m_folder / L"Pixavon.exe", &CreateSourceService);
        ASSERT_EQ(m_manager->Start(), 0);
        for (int i = 0; i < m_manager->GetServiceCount(); ++i) {
            IService* service = m_manager->GetService(i);
            if (wcscmp(service->GetKey(), L"Icon") == 0)
                m_service = service;
        }
        ASSERT_NE(m_service, nullptr);
        m_source = Provider<ISourceProvider>(IID_ISourceProvider);
        m_data = Provider<IDataProvider>(IID_IDataProvider);
        m_monitor = Provider<IMonitorProvider>(IID_IMonitorProvider);
        m_storage = Provider<IStorageProvider>(IID_IStorageProvider);
        m_explorers = Provider<IExplorerProvider>(IID_IExplorerProvider);
        ASSERT_TRUE(m_source && m_data && m_monitor && m_storage && m_explorers);
    }

    template <class T> T* Provider(const GUID& kind)
    {
        IEnumProviders* providers = nullptr;
        if (m_service->EnumProviders(&providers) == 0)
            return nullptr;
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0) {
            GUID found{};
            if (provider->GetKind(&found) != 0 && SameGuid(found, kind))
                return static_cast<T*>(provider);
        }
        return nullptr;
    }

    CString Write(const wchar_t* name, const test::Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    static std::wstring IconUri(const CString& path, const wchar_t* image = nullptr)
    {
        std::wstring uri = L"icon:///" + Text(path);
        if (image != nullptr)
            uri += std::wstring(L"?") + image;
        return uri;
    }

    int List(const std::wstring& uri, icon_test::CListingController& controller)
    {
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_source->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owned(worker);
        worker->SetController(&controller);
        return worker->Search(uri.c_str());
    }

    // The bytes the manager's data provider gives for the address.
    int Read(const std::wstring& uri, test::Bytes& bytes, IImageUpdate* update = nullptr)
    {
        IImageData* data = nullptr;
        const int result = m_manager->ReadData(nullptr, uri.c_str(), nullptr, update, &data);
        CKnownPtr<IImageData> owned(data);
        if (result >= 0 && data != nullptr)
            bytes = icon_test::BytesOf(data);
        return result;
    }

    template <class TWorker> CKnownPtr<TWorker> Storage(const GUID& operation)
    {
        void* worker = nullptr;
        EXPECT_EQ(m_storage->CreateService(&operation, &worker), 1);
        return CKnownPtr<TWorker>(static_cast<TWorker*>(worker));
    }

    int Delete(const std::wstring& uri, IImageUpdate* update = nullptr)
    {
        auto worker = Storage<IDeleteStorageService>(IID_IDeleteStorageService);
        CDeleteStorageParam param;
        param.path = uri.c_str();
        param.update = update;
        return worker->DeleteItem(&param);
    }

    int Create(const std::wstring& target, const test::Bytes& bytes, const wchar_t* format,
               IImageUpdate* update = nullptr)
    {
        auto worker = Storage<ICreateStorageService>(IID_ICreateStorageService);
        CKnownPtr<IImageData> data = icon_test::DataOf(bytes);
        CCreateStorageParam param;
        param.targetFolder = target.c_str();
        param.data = data.Get();
        param.fileName = L"new.png";
        param.extension = format;
        param.update = update;
        return worker->CreateItem(&param);
    }

    int Update(const std::wstring& target, const test::Bytes& bytes, const wchar_t* format,
               IImageUpdate* update = nullptr)
    {
        auto worker = Storage<IUpdateStorageService>(IID_IUpdateStorageService);
        CKnownPtr<IImageData> data = icon_test::DataOf(bytes);
        CUpdateStorageParam param;
        param.path = target.c_str();
        param.data = data.Get();
        param.extension = format;
        param.update = update;
        return worker->UpdateItem(&param);
    }

    CKnownPtr<IMonitorService> Watch(const std::wstring& uri, icon_test::CWatchController& controller)
    {
        IMonitorService* worker = nullptr;
        EXPECT_EQ(m_monitor->CreateService(&worker), 1);
        worker->SetController(&controller);
        EXPECT_EQ(worker->Start(uri.c_str()), 0);
        return CKnownPtr<IMonitorService>(worker);
    }

    // Every entry of the file decodes and shows what the entries of the
    // expected file at the given indexes show.
    static void ExpectEntries(const test::Bytes& file, const test::Bytes& expected,
                              const std::vector<int>& indexes)
    {
        ASSERT_EQ(icon_test::EntryCount(file), static_cast<int>(indexes.size()));
        for (size_t i = 0; i < indexes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            auto written = icon_test::DecodeEntry(file, static_cast<int>(i));
            auto original = icon_test::DecodeEntry(expected, indexes[i]);
            ASSERT_TRUE(written && original);
            EXPECT_EQ(written->GetWidth(), original->GetWidth());
            EXPECT_EQ(written->GetHeight(), original->GetHeight());
            EXPECT_TRUE(icon_test::Visible(*written) == icon_test::Visible(*original));
        }
    }

    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    IService* m_service = nullptr;
    ISourceProvider* m_source = nullptr;
    IDataProvider* m_data = nullptr;
    IMonitorProvider* m_monitor = nullptr;
    IStorageProvider* m_storage = nullptr;
    IExplorerProvider* m_explorers = nullptr;
};

// ---- Addresses ----

TEST_F(IconService, AddressesAreSplitIntoFileAndImagePart)
{
    const CString path = Write(L"A.ICO", icon_test::MixedIconFile());
    const CString text = Write(L"notes.txt", {1, 2, 3});
    struct Case
    {
        std::wstring uri;
        bool accepted;
        std::wstring image;
    };
    const Case cases[] = {
        {Text(path), true, L""},
        {IconUri(path), true, L""},
        {L"ICON:///" + Text(path) + L"?3.ico", true, L"3.ico"},
        {L"icon:///" + Text(path) + L"/", true, L""},
        {L"icon://host/" + Text(path), false, L""},
        {Text(m_folder / L"missing.ico"), false, L""},
        {IconUri(text), false, L""},
        {Text(text), false, L""},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        CString file;
        CString image;
        EXPECT_EQ(ParseIconUri(c.uri.c_str(), &file, &image, false), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(_wcsicmp(file, path), 0);
            EXPECT_EQ(Text(image), c.image);
        }
    }
    EXPECT_FALSE(ParseIconUri(nullptr, nullptr, nullptr, true));
}

TEST(IconUri, ImagePartsGiveTheirNumbers)
{
    const std::pair<const wchar_t*, int> cases[] = {
        {L"3.ico", 3},           {L"12.ICO", 12}, {L"0.ico", 0}, {L"abc.ico", 0}, {L"-1.ico", 0},
        {L"99999999999.ico", 0}, {L"2.png", -1},  {L".ico", -1}, {L"", -1},       {L"3", -1},
    };
    for (const auto& [part, number] : cases)
        EXPECT_EQ(GetIconImageNumber(part), number) << part;
    EXPECT_EQ(GetIconImageNumber(nullptr), -1);
    EXPECT_EQ(Text(MakeIconImageUri(L"C:\\p\\app.ico", 2)), L"icon:///C:\\p\\app.ico?3.ico");
    EXPECT_EQ(Text(MakeIconImageName(L"C:\\p\\app.ico", 2)), L"app-3");
}

// The quick tests take any "icon" address without looking at the file; the
// full ones need the file, and only the right kind of address.
TEST_F(IconService, ProvidersAcceptWhatTheyServe)
{
    const CString path = Write(L"a.ico", icon_test::MixedIconFile());
    const std::wstring file = IconUri(path);
    const std::wstring image = IconUri(path, L"2.ico");

    EXPECT_EQ(m_source->CanSearch(L"icon://host/nothing"), 1);
    EXPECT_EQ(m_source->CanSearch(path), 1);
    EXPECT_EQ(m_source->CanSearch(m_folder / L"missing.ico"), 0);
    int kind = -1;
    EXPECT_EQ(m_source->IsContainer(file.c_str(), &kind), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(m_source->IsInteractive(), 0);

    EXPECT_EQ(m_data->CanRead(L"icon://host/nothing"), 1);
    EXPECT_EQ(m_data->CanRead(path), 0);
    EXPECT_EQ(m_data->CanReadFile(path), 0);

    EXPECT_EQ(m_monitor->CanMonitor(file.c_str()), 1);
    EXPECT_EQ(m_monitor->CanMonitor(path), 1);
    EXPECT_EQ(m_monitor->CanMonitor(image.c_str()), 0);
    EXPECT_EQ(m_monitor->CanMonitor(L"icon://host/a.ico"), 0);

    EXPECT_EQ(m_storage->CanStore(file.c_str(), nullptr, &IID_ICreateStorageService), 1);
    EXPECT_EQ(m_storage->CanStore(file.c_str(), nullptr, &IID_IUpdateStorageService), 1);
    EXPECT_EQ(m_storage->CanStore(file.c_str(), nullptr, &IID_IDeleteStorageService), 0);
    EXPECT_EQ(m_storage->CanStore(image.c_str(), nullptr, &IID_IDeleteStorageService), 1);
    EXPECT_EQ(m_storage->CanStore(image.c_str(), nullptr, &IID_IUpdateStorageService), 1);
    EXPECT_EQ(m_storage->CanStore(image.c_str(), nullptr, &IID_ICreateStorageService), 0);
    EXPECT_EQ(m_storage->SupportsOperation(&IID_IRenameStorageService), 0);
    void* worker = nullptr;
    EXPECT_EQ(m_storage->CreateService(&IID_IMoveStorageService, &worker), 0);

    CKnownPtr<CStringImpl> parent(new CStringImpl());
    EXPECT_EQ(m_source->GetParentUri(image.c_str(), parent.Get()), 1);
    EXPECT_EQ(Text(parent->GetValue()), Text(path));
    EXPECT_EQ(m_source->GetParentUri(file.c_str(), parent.Get()), 1);
    CString folder(m_folder.Path());
    folder.Assign(folder.GetText(), folder.GetLength() - 1);
    EXPECT_EQ(Text(parent->GetValue()), Text(folder));

    // The manager hands "icon" addresses to this service.
    EXPECT_EQ(m_manager->FindSourceProvider(file.c_str()), m_source);
    EXPECT_EQ(m_manager->FindDataProvider(image.c_str()), m_data);
}

TEST_F(IconService, NamesComeFromTheStringTable)
{
    EXPECT_STREQ(m_service->GetName(), L"Icon Service");
    EXPECT_STREQ(m_source->GetName(), L"Icon Source Provider");
    EXPECT_STREQ(m_storage->GetDescription(),
                 L"Provide the ability to create, modify and update individual icons in Windows icon file.");
    IEnumExplorers* explorers = nullptr;
    ASSERT_EQ(m_explorers->EnumExplorers(&explorers), 1);
    IExplorer* explorer = nullptr;
    ASSERT_EQ(explorers->Next(&explorer), 1);
    EXPECT_STREQ(explorer->GetKey(), L"IconNewExplorer");
    EXPECT_STREQ(explorer->GetName(), L"New Icon");
    EXPECT_EQ(explorers->Next(&explorer), 0);
}

// ---- Listing and reading ----

TEST_F(IconService, ListsEveryImageInDirectoryOrder)
{
    const CString path = Write(L"a.ico", icon_test::MixedIconFile());
    for (const std::wstring& uri : {Text(path), IconUri(path)}) {
        icon_test::CListingController controller;
        EXPECT_EQ(List(uri, controller), 0);
        ASSERT_EQ(controller.items.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const icon_test::FoundItem& item = controller.items[static_cast<size_t>(i)];
            EXPECT_EQ(item.uri, IconUri(path, (std::to_wstring(i + 1) + L".ico").c_str()));
            EXPECT_EQ(item.name, L"a-" + std::to_wstring(i + 1));
            EXPECT_EQ(item.format, L"ico");
            EXPECT_EQ(item.extension, L"ico");
            EXPECT_EQ(item.fileSize, -1);
        }
    }
}

TEST_F(IconService, ListsOneImageOrRefusesTheImagePart)
{
    const CString path = Write(L"a.ico", icon_test::MixedIconFile());
    const std::pair<const wchar_t*, int> cases[] = {
        {L"3.ico", 0}, {L"0.ico", -1}, {L"abc.ico", -1}, {L"2.png", -1}, {L"6.ico", -5},
    };
    for (const auto& [part, result] : cases) {
        SCOPED_TRACE(part);
        icon_test::CListingController controller;
        EXPECT_EQ(List(IconUri(path, part), controller), result);
        EXPECT_EQ(controller.items.size(), result == 0 ? 1u : 0u);
    }
    icon_test::CListingController controller;
    EXPECT_EQ(List(IconUri(path, L"3.ico"), controller), 0);
    EXPECT_EQ(controller.items.at(0).name, L"a-3");

    icon_test::CListingController cancelling;
    cancelling.cancelAfter = 2;
    EXPECT_EQ(List(IconUri(path), cancelling), -3);
    EXPECT_EQ(cancelling.items.size(), 2u);

    icon_test::CListingController nothing;
    EXPECT_EQ(List(L"icon://host/" + Text(path), nothing), -7);
    ISourceService* worker = nullptr;
    ASSERT_EQ(m_source->CreateService(&worker), 1);
    CKnownPtr<ISourceService> alone(worker);
    EXPECT_EQ(worker->Search(IconUri(path).c_str()), -1);
}

// Each image reads as an icon file of its own that shows what the entry
// shows; the file address reads the file as it is.
TEST_F(IconService, ReadsOneImageAsAnIconFile)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        test::Bytes bytes;
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        ASSERT_EQ(Read(IconUri(path, (std::to_wstring(i + 1) + L".ico").c_str()), bytes, update.Get()), 0);
        EXPECT_EQ(icon_test::EntryCount(bytes), 1);
        EXPECT_NE(update->GetMask() & kUpdateFileSize, 0u);
        EXPECT_EQ(update->GetFileSize(), static_cast<int64_t>(bytes.size()));
        ExpectEntries(bytes, original, {i});
    }
    test::Bytes whole;
    ASSERT_EQ(Read(IconUri(path), whole), 0);
    EXPECT_EQ(whole, original);

    test::Bytes none;
    EXPECT_EQ(Read(IconUri(path, L"0.ico"), none), -1);
    EXPECT_EQ(Read(IconUri(path, L"abc.ico"), none), -1);
    EXPECT_EQ(Read(IconUri(path, L"9.ico"), none), -17);
}

// A cursor file under an icon name lists and reads like an icon file, but
// is not rewritten: the icon writer would lose its hot spots.
TEST_F(IconService, CursorFilesAreReadButNotRewritten)
{
    const test::Bytes original = icon_test::CursorFile();
    const CString path = Write(L"pointer.ico", original);
    icon_test::CListingController controller;
    EXPECT_EQ(List(Text(path), controller), 0);
    EXPECT_EQ(controller.items.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        test::Bytes bytes;
        ASSERT_EQ(Read(IconUri(path, (std::to_wstring(i + 1) + L".ico").c_str()), bytes), 0);
        ExpectEntries(bytes, original, {i});
    }
    EXPECT_EQ(Delete(IconUri(path, L"1.ico")), -7);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), original);
}

// ---- Rewriting ----

TEST_F(IconService, DeletingRenumbersTheLaterImages)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    icon_test::CWatchController watch;
    auto monitor = Watch(IconUri(path), watch);

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    ASSERT_EQ(Delete(IconUri(path, L"2.ico"), update.Get()), 0);
    ExpectEntries(test::CTempFolder::ReadBytes(path), original, {0, 2, 3, 4});

    EXPECT_EQ(update->GetMask(), kUpdateRemoved);
    std::vector<std::wstring> chain;
    for (IImageUpdate* next = update->GetNested(); next != nullptr; next = next->GetNested())
        chain.push_back(std::wstring(next->GetSourceUri()) + L" > " + next->GetUri() + L" " +
                        next->GetName());
    const std::wstring p = Text(path);
    EXPECT_EQ(chain, (std::vector<std::wstring>{
                         L"icon:///" + p + L"?3.ico > icon:///" + p + L"?2.ico a-2",
                         L"icon:///" + p + L"?4.ico > icon:///" + p + L"?3.ico a-3",
                         L"icon:///" + p + L"?5.ico > icon:///" + p + L"?4.ico a-4",
                     }));
    EXPECT_EQ(watch.events, (std::vector<std::wstring>{
                                L"removed icon:///" + p + L"?2.ico",
                                L"changed icon:///" + p + L"?3.ico > icon:///" + p + L"?2.ico a-2 0x201",
                                L"changed icon:///" + p + L"?4.ico > icon:///" + p + L"?3.ico a-3 0x201",
                                L"changed icon:///" + p + L"?5.ico > icon:///" + p + L"?4.ico a-4 0x201",
                            }));
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Stop(), -1);

    // Stopped, the watch hears nothing more; numbers beyond the file fail.
    EXPECT_EQ(Delete(IconUri(path, L"1.ico")), 0);
    EXPECT_EQ(watch.events.size(), 4u);
    const test::Bytes three = test::CTempFolder::ReadBytes(path);
    EXPECT_EQ(Delete(IconUri(path, L"4.ico")), -17);
    EXPECT_EQ(Delete(IconUri(path, L"0.ico")), -17);
    EXPECT_EQ(Delete(IconUri(path, L"x.png")), -17);
    EXPECT_EQ(Delete(IconUri(path)), -1);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), three);
    EXPECT_EQ(FolderFiles(m_folder.Path()), std::vector<std::wstring>{L"a.ico"});
}

TEST_F(IconService, CreatingAppendsTheDataImages)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    const std::wstring p = Text(path);
    icon_test::CWatchController watch;
    auto monitor = Watch(IconUri(path), watch);

    // PNG data is converted; an icon file's images are all appended.
    const test::Bytes png = icon_test::PngEntry(40, 9);
    ASSERT_EQ(Create(IconUri(path), png, L"png"), 0);
    const test::Bytes pair = icon_test::IconFile(
        {{24, 24, icon_test::BitmapEntry(24, 24, 11)}, {16, 8, icon_test::BitmapEntry(16, 8, 12)}});
    ASSERT_EQ(Create(IconUri(path), pair, L"ico"), 0);

    const test::Bytes written = test::CTempFolder::ReadBytes(path);
    ASSERT_EQ(icon_test::EntryCount(written), 8);
    for (int i = 0; i < 5; ++i) {
        auto got = icon_test::DecodeEntry(written, i);
        auto want = icon_test::DecodeEntry(original, i);
        ASSERT_TRUE(got && want);
        EXPECT_TRUE(icon_test::Visible(*got) == icon_test::Visible(*want)) << i;
    }
    auto converted = icon_test::DecodeEntry(written, 5);
    ASSERT_TRUE(converted);
    CImagePNG source;
    {
        CKnownPtr<IImageData> data = icon_test::DataOf(png);
        ASSERT_EQ(source.Decode(data.Get(), 0), 0);
    }
    EXPECT_TRUE(icon_test::Visible(*converted) == icon_test::Visible(source));
    for (int i = 0; i < 2; ++i) {
        auto got = icon_test::DecodeEntry(written, 6 + i);
        auto want = icon_test::DecodeEntry(pair, i);
        ASSERT_TRUE(got && want);
        EXPECT_TRUE(icon_test::Visible(*got) == icon_test::Visible(*want)) << i;
    }
    EXPECT_EQ(watch.events, (std::vector<std::wstring>{
                                L"added icon:///" + p + L"?6.ico a-6",
                                L"added icon:///" + p + L"?7.ico a-7",
                                L"added icon:///" + p + L"?8.ico a-8",
                            }));

    // With an update record the caller is told, not the watches; a watch of
    // the plain path is another address and hears nothing.
    icon_test::CWatchController plainWatch;
    auto plain = Watch(p, plainWatch);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    ASSERT_EQ(Create(IconUri(path), png, L"png", update.Get()), 0);
    EXPECT_EQ(update->GetMask(), 0x6F5u);
    EXPECT_STREQ(update->GetUri(), (L"icon:///" + p + L"?9.ico").c_str());
    EXPECT_STREQ(update->GetName(), L"a-9");
    EXPECT_EQ(watch.events.size(), 3u);
    EXPECT_TRUE(plainWatch.events.empty());

    // An image address, a missing format or undecodable data add nothing.
    const test::Bytes nine = test::CTempFolder::ReadBytes(path);
    EXPECT_EQ(Create(IconUri(path, L"1.ico"), png, L"png"), -1);
    EXPECT_EQ(Create(IconUri(path), png, L""), -1);
    EXPECT_EQ(Create(IconUri(path), {1, 2, 3, 4}, L"ico"), -1);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), nine);
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(plain->Stop(), 0);
}

TEST_F(IconService, UpdatingReplacesTheNamedOrTheBestImage)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    const test::Bytes replacement = icon_test::PngEntry(64, 21);

    // The file's address replaces the 256-pixel entry.
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    ASSERT_EQ(Update(IconUri(path), replacement, L"png", update.Get()), 0);
    EXPECT_EQ(update->GetMask(), 0xE0u);
    test::Bytes written = test::CTempFolder::ReadBytes(path);
    ASSERT_EQ(icon_test::EntryCount(written), 5);
    for (int i = 0; i < 4; ++i) {
        auto got = icon_test::DecodeEntry(written, i);
        auto want = icon_test::DecodeEntry(original, i);
        ASSERT_TRUE(got && want);
        EXPECT_TRUE(icon_test::Visible(*got) == icon_test::Visible(*want)) << i;
    }
    auto replaced = icon_test::DecodeEntry(written, 4);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->GetWidth(), 64);

    // An image address replaces that image and describes it in full.
    CKnownPtr<CImageUpdate> full(CImageUpdate::Create());
    ASSERT_EQ(Update(IconUri(path, L"2.ico"), replacement, L"png", full.Get()), 0);
    EXPECT_EQ(full->GetMask(), 0x6F5u);
    EXPECT_STREQ(full->GetName(), L"a-2");
    written = test::CTempFolder::ReadBytes(path);
    auto second = icon_test::DecodeEntry(written, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetWidth(), 64);

    EXPECT_EQ(Update(IconUri(path, L"6.ico"), replacement, L"png"), -17);
    EXPECT_EQ(Update(IconUri(path, L"0.ico"), replacement, L"png"), -1);
    EXPECT_EQ(Update(IconUri(path), icon_test::MixedIconFile(), L"ico"), -1);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), written);
}

TEST(IconFile, ChoosesTheEntryToReplace)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> images; // size, bits
        int chosen;
    };
    const Case cases[] = {
        {"large first", {{16, 8}, {300, 32}, {256, 32}}, 1},
        {"deepest", {{48, 8}, {16, 32}, {32, 24}}, 1},
        {"largest of the deepest", {{16, 32}, {48, 32}, {32, 32}}, 1},
        {"earliest of a tie", {{32, 24}, {32, 24}}, 0},
        {"none", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageArray images;
        for (const auto& [size, bits] : c.images) {
            auto* image = new CImageIcon();
            ASSERT_TRUE(image->Create(size, size, bits));
            ASSERT_TRUE(images.Add(image));
        }
        EXPECT_EQ(ChooseIconToReplace(images), c.chosen);
    }
}

// ---- Nothing lost ----

test::CFailingStream* g_failing = nullptr;

Stream* ThroughFailing(Stream*)
{
    return g_failing;
}

// A rewrite that fails anywhere on the way, or cannot replace the file,
// leaves the icon file byte for byte and no temporary file.
TEST_F(IconService, AFailedRewriteLeavesTheFileWhole)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    icon_test::CWatchController watch;
    auto monitor = Watch(IconUri(path), watch);

    struct Case
    {
        const char* name;
        uint64_t budget;
        bool failFlush;
    };
    const Case cases[] = {
        {"nothing written", 0, false},          {"header only", 6, false},
        {"inside the directory", 40, false},    {"inside an entry", 3000, false},
        {"inside the PNG entry", 20000, false}, {"the last flush", UINT64_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CShortStream failing(static_cast<uint32_t>(std::min<uint64_t>(c.budget, UINT32_MAX)));
        failing.failFlush = c.failFlush;
        g_failing = &failing;
        const IconFileStreamHook previous = SetIconFileStreamHook(&ThroughFailing);
        const int deleted = Delete(IconUri(path, L"2.ico"));
        const int created = Create(IconUri(path), icon_test::PngEntry(20, 3), L"png");
        const int updated = Update(IconUri(path, L"1.ico"), icon_test::PngEntry(20, 3), L"png");
        SetIconFileStreamHook(previous);
        g_failing = nullptr;
        EXPECT_LT(deleted, 0);
        EXPECT_LT(created, 0);
        EXPECT_LT(updated, 0);
        EXPECT_GT(failing.failures, 0);
        EXPECT_EQ(test::CTempFolder::ReadBytes(path), original);
        EXPECT_EQ(FolderFiles(m_folder.Path()), std::vector<std::wstring>{L"a.ico"});
    }
    EXPECT_TRUE(watch.events.empty());
}

// The file cannot be replaced while another program holds it open without
// sharing deletion: -16, the file whole, no temporary file.
TEST_F(IconService, AFileThatCannotBeReplacedStaysAsItWas)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    CKernelHandle held(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    const int result = Delete(IconUri(path, L"2.ico"));
    held.Close();
    EXPECT_EQ(result, -16);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), original);
    EXPECT_EQ(FolderFiles(m_folder.Path()), std::vector<std::wstring>{L"a.ico"});
}

// An entry that does not decode would be dropped by a rewrite and every
// later image would take another number: such a file is not rewritten.
TEST_F(IconService, AFileWithAnUndecodableEntryIsNotRewritten)
{
    test::Bytes broken = icon_test::IconFile({{16, 8, icon_test::BitmapEntry(16, 8, 1)},
                                              {32, 32, test::Bytes(64, 0xEE)},
                                              {16, 24, icon_test::BitmapEntry(16, 24, 2)}});
    const CString path = Write(L"a.ico", broken);
    icon_test::CListingController controller;
    EXPECT_EQ(List(Text(path), controller), 0);
    EXPECT_EQ(controller.items.size(), 3u);
    test::Bytes bytes;
    EXPECT_LT(Read(IconUri(path, L"2.ico"), bytes), 0);
    EXPECT_EQ(Read(IconUri(path, L"3.ico"), bytes), 0);

    EXPECT_EQ(Delete(IconUri(path, L"1.ico")), -25);
    EXPECT_EQ(Create(IconUri(path), icon_test::PngEntry(20, 3), L"png"), -1);
    EXPECT_EQ(Update(IconUri(path, L"3.ico"), icon_test::PngEntry(20, 3), L"png"), -25);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), broken);
}

// ---- Hostile files ----

struct HostileCase
{
    const char* name;
    test::Bytes bytes;
    // Items the listing gives.
    size_t listed;
    // Whether the codec still makes a picture of the entry (missing rows
    // left blank, an odd depth read as the next one); every other entry
    // fails to read and no rewrite touches the file.
    bool readable = false;
};

std::vector<HostileCase> HostileFiles()
{
    const test::Bytes good = icon_test::IconFile({{16, 8, icon_test::BitmapEntry(16, 8, 1)}});
    std::vector<HostileCase> cases;
    cases.push_back({"empty", {}, 0});
    cases.push_back({"truncated header", test::Bytes(good.begin(), good.begin() + 4), 0});
    test::Bytes count = good;
    test::SetLe16(count, 4, 0xFFFF);
    cases.push_back({"count beyond the file", count, 0});
    test::Bytes zero = good;
    test::SetLe16(zero, 4, 0);
    cases.push_back({"no entries", zero, 0});
    test::Bytes type = good;
    test::SetLe16(type, 2, 3);
    cases.push_back({"unknown type", type, 0});
    test::Bytes offset = good;
    test::SetLe32(offset, 6 + 12, 0xFFFFFF00u);
    cases.push_back({"offset past the end", offset, 1});
    test::Bytes size = good;
    test::SetLe32(size, 6 + 8, 12);
    cases.push_back({"entry cut short", size, 1});
    test::Bytes width = good;
    test::SetLe32(width, 22 + 4, 0x7FFFFFFF);
    cases.push_back({"header width lies", width, 1});
    test::Bytes height = good;
    test::SetLe32(height, 22 + 8, 0x80000000u);
    cases.push_back({"header height lies", height, 1});
    test::Bytes bits = good;
    test::SetLe16(bits, 22 + 14, 7);
    cases.push_back({"odd bit count", bits, 1, true});
    test::Bytes truncated(good.begin(), good.end() - 200);
    cases.push_back({"data truncated", truncated, 1});
    test::Bytes png = icon_test::IconFile({{256, 32, icon_test::PngEntry(256, 1)}});
    png.resize(png.size() / 2);
    cases.push_back({"PNG entry truncated", png, 1, true});
    return cases;
}

// Lying counts, offsets and sizes give clear errors: nothing is read outside
// the file, nothing is rewritten, nothing crashes.
TEST_F(IconService, HostileFilesFailClearly)
{
    for (const HostileCase& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        const CString path = Write(L"bad.ico", c.bytes);
        icon_test::CListingController controller;
        EXPECT_EQ(List(IconUri(path), controller), 0);
        EXPECT_EQ(controller.items.size(), c.listed);
        test::Bytes bytes;
        if (c.readable) {
            EXPECT_EQ(Read(IconUri(path, L"1.ico"), bytes), 0);
            EXPECT_EQ(icon_test::EntryCount(bytes), 1);
            continue;
        }
        EXPECT_LT(Read(IconUri(path, L"1.ico"), bytes), 0);
        EXPECT_LT(Delete(IconUri(path, L"1.ico")), 0);
        EXPECT_LT(Update(IconUri(path, L"1.ico"), icon_test::PngEntry(20, 3), L"png"), 0);
        if (!c.bytes.empty()) {
            EXPECT_LT(Create(IconUri(path), icon_test::PngEntry(20, 3), L"png"), 0);
        }
        EXPECT_EQ(test::CTempFolder::ReadBytes(path), c.bytes);
        EXPECT_EQ(FolderFiles(m_folder.Path()), std::vector<std::wstring>{L"bad.ico"});
    }
}

// An empty file takes new images as an icon file of its own.
TEST_F(IconService, AnEmptyFileTakesNewImages)
{
    const CString path = Write(L"new.ico", {});
    ASSERT_EQ(Create(IconUri(path), icon_test::PngEntry(20, 3), L"png"), 0);
    EXPECT_EQ(icon_test::EntryCount(test::CTempFolder::ReadBytes(path)), 1);
}

// ---- New Icon ----

class CScriptedPrompter : public CExplorerPrompter
{
public:
    bool confirm = true;
    CNewImageOptions chosen{48, 48, 32, 0};
    CNewImageOptions offered{};
    std::vector<std::wstring> errors;

    bool ChooseNewImage(HWND, int, CNewImageOptions& options) override
    {
        offered = options;
        if (confirm)
            options = chosen;
        return confirm;
    }
    void ShowError(HWND, const CString& text) override { errors.push_back(text.GetText()); }
};

class NewIcon : public IconService
{
protected:
    void SetUp() override
    {
        IconService::SetUp();
        m_previous = SetExplorerPrompter(&m_prompter);
        IEnumExplorers* explorers = nullptr;
        ASSERT_EQ(m_explorers->EnumExplorers(&explorers), 1);
        IExplorer* explorer = nullptr;
        ASSERT_EQ(explorers->Next(&explorer), 1);
        m_explorer = static_cast<IContextMenuExplorer*>(explorer);
    }
    void TearDown() override { SetExplorerPrompter(m_previous); }

    int Run(const std::wstring& uri)
    {
        IContextMenuExplorerService* session = nullptr;
        EXPECT_EQ(m_explorer->CreateService(&session), 1);
        CKnownPtr<IContextMenuExplorerService> owned(session);
        return session->Run(nullptr, uri.c_str(), 0, nullptr);
    }

    CScriptedPrompter m_prompter;
    CExplorerPrompter* m_previous = nullptr;
    IContextMenuExplorer* m_explorer = nullptr;
};

TEST_F(NewIcon, AppendsABlankTransparentImage)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    EXPECT_EQ(m_explorer->IsApplicable(IconUri(path).c_str(), 0, nullptr), 1);
    EXPECT_EQ(m_explorer->IsApplicable(IconUri(path, L"1.ico").c_str(), 0, nullptr), 0);
    EXPECT_EQ(m_explorer->IsApplicable(m_folder.Path(), 0, nullptr), 0);

    icon_test::CWatchController watch;
    auto monitor = Watch(IconUri(path), watch);
    EXPECT_EQ(Run(IconUri(path)), 1);
    EXPECT_EQ(m_prompter.offered.bitsPerPixel, 32);
    EXPECT_EQ(m_prompter.offered.backgroundColor, 0u);
    EXPECT_EQ(m_prompter.offered.width, 0);

    const test::Bytes written = test::CTempFolder::ReadBytes(path);
    ASSERT_EQ(icon_test::EntryCount(written), 6);
    auto blank = icon_test::DecodeEntry(written, 5);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->GetWidth(), 48);
    EXPECT_EQ(icon_test::Visible(*blank), std::vector<uint32_t>(48 * 48, 0u));
    EXPECT_EQ(watch.events, std::vector<std::wstring>{L"added " + IconUri(path, L"6.ico") + L" a-6"});
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_EQ(monitor->Stop(), 0);
}

TEST_F(NewIcon, CancelOrFailureLeavesTheFile)
{
    const test::Bytes original = icon_test::MixedIconFile();
    const CString path = Write(L"a.ico", original);
    m_prompter.confirm = false;
    EXPECT_EQ(Run(IconUri(path)), 0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), original);
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_EQ(Run(IconUri(path, L"1.ico")), 0);

    const test::Bytes text = test::CTempFolder::Bytes("not an icon at all");
    const CString bad = Write(L"bad.ico", text);
    m_prompter.confirm = true;
    EXPECT_EQ(Run(IconUri(bad)), 0);
    EXPECT_EQ(m_prompter.errors,
              std::vector<std::wstring>{L"Error happened when creating a new icon in file \"" + Text(bad) +
                                        L"\"."});
    EXPECT_EQ(test::CTempFolder::ReadBytes(bad), text);
}

} // namespace
