// A folder named by its path is listed from the file system's own listing,
// item by item; a folder bound through the shell is walked through the shell
// namespace. Both must hand the controller the same items, in the same
// order, with the same facts: a generated folder of a few thousand files
// (images, claimed archives, other files, hidden and read-only ones,
// subfolders with pictures of their own) is listed both ways for every kind
// of address. Cancelling anywhere leaves a complete prefix of the listing,
// and the forms of one path all list the same folder.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/shell/IdList.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/basic/SourceServiceBasic.h"
#include "services/basic/BasicTestSupport.h"
#include "support/TempFolder.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Everything the controller can tell of one handed-over item.
struct CListedItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring extension;
    std::wstring format;
    int flags = 0;
    int64_t size = -1;
    uint64_t modified = 0;
    uint64_t created = 0;

    bool operator==(const CListedItem& other) const
    {
        return uri == other.uri && name == other.name && extension == other.extension &&
               format == other.format && flags == other.flags && size == other.size &&
               modified == other.modified && created == other.created;
    }
};

void PrintTo(const CListedItem& item, std::ostream* out)
{
    std::string uri;
    for (wchar_t c : item.uri)
        uri += c < 0x80 ? static_cast<char>(c) : '?';
    *out << uri << " size " << item.size << " flags " << item.flags;
}

// Keeps every item with its facts; cancels once cancelAfter items arrived
// (-1: never).
class CListingController : public ISourceServiceController
{
public:
    std::vector<CListedItem> items;
    int cancelAfter = -1;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        return cancelAfter >= 0 && static_cast<int>(items.size()) >= cancelAfter ? 1 : 0;
    }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        CKnownPtr<IImageSource> owned(source);
        CListedItem item;
        item.uri = source->GetUri();
        item.name = source->GetName();
        item.extension = source->GetExtension();
        item.format = source->GetFormat();
        item.flags = source->GetItemFlags();
        item.size = source->GetFileSize();
        source->GetModifiedTime(&item.modified);
        source->GetCreatedTime(&item.created);
        items.push_back(std::move(item));
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }
};

void WriteBytes(const CString& path, DWORD size, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    CKernelHandle file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(static_cast<bool>(file)) << std::wstring(path.GetText());
    std::vector<char> bytes(size, 'x');
    DWORD written = 0;
    if (size > 0)
        WriteFile(file, bytes.data(), size, &written, nullptr);
    file.Close();
    if (attributes != FILE_ATTRIBUTE_NORMAL)
        SetFileAttributesW(path, attributes);
}

// folder (with its trailing backslash) joined with a numbered name.
CString Numbered(const CString& folder, const wchar_t* format, int number)
{
    wchar_t name[64];
    swprintf(name, 64, format, number);
    CString path(folder);
    path += name;
    return path;
}

// Files of the big folder, by kind; the images outnumber the rest as in a
// camera folder.
constexpr int kImages = 2600;
constexpr int kOthers = 300;
constexpr int kArchives = 40;
constexpr int kHidden = 30;
constexpr int kSubfolders = 24;
constexpr int kSubfolderImages = 12;

class SourceListing : public ::testing::Test
{
protected:
    // The big folder is made once for the suite: thousands of files cost
    // seconds to make under Wine, and no test changes it.
    static void SetUpTestSuite()
    {
        s_big = std::make_unique<test::CTempFolder>();
        MakeBigFolder(*s_big);
    }
    static void TearDownTestSuite() { s_big.reset(); }

    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        GetAppContext()->SetShowHidden(0);
        m_manager.SetPasswordProvider(&m_passwords);
        m_service.Attach(new CServiceBasic());
        m_service->Initialize(&m_manager);
        IEnumProviders* providers = nullptr;
        ASSERT_EQ(m_service->EnumProviders(&providers), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_ISourceProvider, &provider), 1);
        m_provider = static_cast<ISourceProvider*>(provider);
        m_manager.claimant = m_provider;
    }
    void TearDown() override
    {
        GetAppContext()->SetShowHidden(0);
        m_service.Reset();
        CoUninitialize();
    }

    // Images of growing sizes among other files, claimed archives, hidden
    // and read-only files, names without an extension or with dots and
    // spaces, and subfolders (one hidden, one nested) with images of their
    // own.
    static void MakeBigFolder(const test::CTempFolder& big)
    {
        const CString& root = big.Path();
        for (int i = 0; i < kImages; ++i) {
            const wchar_t* format = i % 5 == 0 ? L"IMG %04d.v2.png" : L"IMG_%04d.JPG";
            WriteBytes(Numbered(root, format, i), static_cast<DWORD>(i % 97),
                       i % 211 == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
        }
        for (int i = 0; i < kOthers; ++i)
            WriteBytes(Numbered(root, i % 2 == 0 ? L"notes%03d.txt" : L"noextension%03d", i), 3);
        for (int i = 0; i < kArchives; ++i)
            WriteBytes(Numbered(root, L"pack%02d.zip", i), 10);
        for (int i = 0; i < kHidden; ++i)
            WriteBytes(Numbered(root, L"secret%02d.jpg", i), 5, FILE_ATTRIBUTE_HIDDEN);
        for (int i = 0; i < kSubfolders; ++i) {
            const CString sub = Numbered(root, L"sub%02d\\", i);
            ASSERT_TRUE(CreateDirectoryW(sub, nullptr));
            for (int j = 0; j < kSubfolderImages; ++j)
                WriteBytes(Numbered(sub, L"in%02d.jpg", j), static_cast<DWORD>(j));
        }
        ASSERT_TRUE(CreateDirectoryW(big / L"sub00\\deeper", nullptr));
        WriteBytes(big / L"sub00\\deeper\\deep.png", 7);
        ASSERT_TRUE(CreateDirectoryW(big / L"shade", nullptr));
        WriteBytes(big / L"shade\\in-shade.jpg", 4);
        SetFileAttributesW(big / L"shade", FILE_ATTRIBUTE_HIDDEN);
    }

    int Search(const wchar_t* uri, CListingController& controller)
    {
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_provider->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owner(worker);
        worker->SetController(&controller);
        return worker->Search(uri);
    }

    // The walk through the shell namespace of the folder at path, bound as a
    // folder view binds it.
    int SearchThroughShell(const CString& path, int kind, CListingController& controller)
    {
        CComPtr<IShellFolder> desktop;
        EXPECT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.Out())));
        LPITEMIDLIST parsed = nullptr;
        EXPECT_TRUE(SUCCEEDED(desktop->ParseDisplayName(
            nullptr, nullptr, const_cast<wchar_t*>(path.GetText()), nullptr, &parsed, nullptr)));
        CIdList absolute;
        absolute.Attach(parsed);
        CComPtr<IShellFolder> folder;
        EXPECT_TRUE(SUCCEEDED(desktop->BindToObject(absolute, nullptr, IID_IShellFolder, folder.OutVoid())));
        if (!folder)
            return -1;
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_provider->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owner(worker);
        worker->SetController(&controller);
        return static_cast<CSourceServiceBasic*>(worker)->SearchFolder(folder.Get(), absolute, kind);
    }

    // A folder's path without its trailing backslash, as the shell names
    // the folder.
    static CString WithoutSlash(const test::CTempFolder& folder)
    {
        CString path(folder.Path());
        path.Delete(path.GetLength() - 1, 1);
        return path;
    }
    static CString BigPath() { return WithoutSlash(*s_big); }
    CString FolderPath() const { return WithoutSlash(m_folder); }

    static std::unique_ptr<test::CTempFolder> s_big;

    test::CTempFolder m_folder;
    test::CSearchManager m_manager;
    test::CScriptedPasswords m_passwords;
    CKnownPtr<CServiceBasic> m_service;
    ISourceProvider* m_provider = nullptr;
};

std::unique_ptr<test::CTempFolder> SourceListing::s_big;

struct CKindCase
{
    const char* label;
    int kind;
    bool showHidden;
};

TEST_F(SourceListing, EveryKindOfAddressListsTheSameItemsInTheSameOrderAsTheShellWalk)
{
    ASSERT_TRUE(s_big != nullptr);
    const CKindCase cases[] = {
        {"plain", kLocationPlain, false},
        {"files", kLocationFiles, false},
        {"folders", kLocationFolders, false},
        {"plain with hidden", kLocationPlain, true},
        {"folders with hidden", kLocationFolders, true},
    };
    for (const CKindCase& entry : cases) {
        GetAppContext()->SetShowHidden(entry.showHidden ? 1 : 0);
        CString uri;
        if (entry.kind == kLocationFiles)
            MakeFilesUri(BigPath(), uri);
        else if (entry.kind == kLocationFolders)
            MakeFoldersUri(BigPath(), uri);
        else
            uri = BigPath();

        CListingController shell;
        ASSERT_EQ(SearchThroughShell(BigPath(), entry.kind, shell), 0) << entry.label;
        CListingController listed;
        ASSERT_EQ(Search(uri, listed), 0) << entry.label;

        ASSERT_EQ(listed.items.size(), shell.items.size()) << entry.label;
        for (size_t i = 0; i < shell.items.size(); ++i)
            ASSERT_EQ(listed.items[i], shell.items[i]) << entry.label << " at " << i;
    }
}

TEST_F(SourceListing, TheBigFolderHoldsWhatItsKindPromises)
{
    ASSERT_TRUE(s_big != nullptr);
    CListingController listed;
    ASSERT_EQ(Search(BigPath(), listed), 0);
    // The visible subfolders, then the images and the claimed archives.
    ASSERT_EQ(listed.items.size(), static_cast<size_t>(kSubfolders + kImages + kArchives));
    for (int i = 0; i < kSubfolders; ++i) {
        EXPECT_EQ(listed.items[static_cast<size_t>(i)].flags & (kItemFlagContainer | kItemFlagContainerFile),
                  kItemFlagContainer);
        EXPECT_EQ(listed.items[static_cast<size_t>(i)].size, 0);
    }
    int archives = 0;
    for (size_t i = kSubfolders; i < listed.items.size(); ++i) {
        const CListedItem& item = listed.items[i];
        EXPECT_EQ(item.uri, std::wstring(s_big->Path().GetText()) + item.name);
        EXPECT_NE(item.modified, 0u) << item.uri;
        if ((item.flags & kItemFlagContainerFile) != 0)
            ++archives;
    }
    EXPECT_EQ(archives, kArchives);
}

TEST_F(SourceListing, CancellingAnywhereLeavesACompletePrefixOfTheListing)
{
    ASSERT_TRUE(s_big != nullptr);
    CString uri;
    MakeFoldersUri(BigPath(), uri);
    CListingController full;
    ASSERT_EQ(Search(uri, full), 0);
    const int total = static_cast<int>(full.items.size());
    ASSERT_GT(total, 2000);
    // The first item, either side of the first subfolder's end, round block
    // sizes of a listing, the middle, and the last item.
    const int stops[] = {0,    1,         kSubfolderImages, kSubfolderImages + 1, 255, 256, 257,
                         1024, total / 2, total - 1};
    for (int stopAt : stops) {
        CListingController controller;
        controller.cancelAfter = stopAt;
        EXPECT_EQ(Search(uri, controller), -3) << stopAt;
        ASSERT_EQ(static_cast<int>(controller.items.size()), stopAt);
        for (int i = 0; i < stopAt; ++i)
            ASSERT_EQ(controller.items[static_cast<size_t>(i)], full.items[static_cast<size_t>(i)]) << stopAt;
    }
}

struct CPathFormCase
{
    const char* label;
    std::wstring (*make)(const std::wstring& folder);
};

TEST_F(SourceListing, EveryFormOfTheFolderPathListsTheSameItems)
{
    WriteBytes(m_folder / L"a.jpg", 1);
    WriteBytes(m_folder / L"b.png", 2);
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"inner", nullptr));
    const std::wstring folder(FolderPath().GetText());
    CListingController reference;
    ASSERT_EQ(Search(folder.c_str(), reference), 0);
    ASSERT_EQ(reference.items.size(), 3u);

    const CPathFormCase cases[] = {
        {"trailing backslash", [](const std::wstring& f) { return f + L"\\"; }},
        {"forward slashes",
         [](const std::wstring& f) {
             std::wstring slashed(f);
             for (wchar_t& c : slashed)
                 if (c == L'\\')
                     c = L'/';
             return slashed;
         }},
        {"dot segments", [](const std::wstring& f) { return f + L"\\inner\\..\\."; }},
        {"doubled trailing backslashes", [](const std::wstring& f) { return f + L"\\\\"; }},
    };
    for (const CPathFormCase& entry : cases) {
        const std::wstring path = entry.make(folder);
        CListingController controller;
        ASSERT_EQ(Search(path.c_str(), controller), 0) << entry.label;
        ASSERT_EQ(controller.items.size(), reference.items.size()) << entry.label;
        for (size_t i = 0; i < reference.items.size(); ++i)
            EXPECT_EQ(controller.items[i], reference.items[i]) << entry.label;
    }
}

TEST_F(SourceListing, AnEmptyFolderListsNothingAndAFolderGoneMeanwhileIsRefused)
{
    CListingController empty;
    EXPECT_EQ(Search(FolderPath(), empty), 0);
    EXPECT_TRUE(empty.items.empty());

    const CString gone = m_folder / L"gone";
    ASSERT_TRUE(CreateDirectoryW(gone, nullptr));
    ASSERT_TRUE(RemoveDirectoryW(gone));
    CListingController missing;
    EXPECT_EQ(Search(gone, missing), -1);
    EXPECT_TRUE(missing.items.empty());
}

} // namespace
