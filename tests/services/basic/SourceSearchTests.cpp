// The search of local folders through Wine's shell namespace into a
// recording controller: what is listed for each kind of address, in which
// order, hidden items, cancellation at every item, folder links, a single
// file, encrypted names, and the compressed-folder branch through a
// scripted shell folder.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/shell/IdList.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/basic/SourceServiceBasic.h"
#include "services/basic/BasicTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void WriteTestFile(const CString& path)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "data", 4, &written, nullptr);
    CloseHandle(file);
}

CString FilesUri(const CString& path)
{
    CString uri;
    MakeFilesUri(path, uri);
    return uri;
}

class SourceSearch : public ::testing::Test
{
protected:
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

        // root: b\, a\ (with a\deep\), a.jpg, b.png, notes.txt, pack.zip
        CreateDirectoryW(m_folder / L"a", nullptr);
        CreateDirectoryW(m_folder / L"a\\deep", nullptr);
        CreateDirectoryW(m_folder / L"b", nullptr);
        WriteTestFile(m_folder / L"a.jpg");
        WriteTestFile(m_folder / L"b.png");
        WriteTestFile(m_folder / L"notes.txt");
        WriteTestFile(m_folder / L"pack.zip");
        WriteTestFile(m_folder / L"a\\in-a.jpg");
        WriteTestFile(m_folder / L"a\\deep\\in-deep.png");
        WriteTestFile(m_folder / L"b\\in-b.jpg");
    }
    void TearDown() override
    {
        // The service lets go of its shell objects before COM ends.
        m_service.Reset();
        CoUninitialize();
    }

    int Search(const wchar_t* uri, test::CRecordingController& controller)
    {
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_provider->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owner(worker);
        worker->SetController(&controller);
        return worker->Search(uri);
    }

    static std::vector<std::wstring> Sorted(std::vector<std::wstring> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    test::CTempFolder m_folder;
    test::CSearchManager m_manager;
    test::CScriptedPasswords m_passwords;
    CKnownPtr<CServiceBasic> m_service;
    ISourceProvider* m_provider = nullptr;
};

TEST_F(SourceSearch, APlainFolderListsItsSubfoldersAsContainersThenItsImagesAndClaimedFiles)
{
    test::CRecordingController controller;
    ASSERT_EQ(Search(m_folder.Path(), controller), 0);
    ASSERT_EQ(controller.items.size(), 5u);
    // Subfolders first, in the shell's order, then the files.
    EXPECT_EQ(Sorted({controller.items[0].name, controller.items[1].name}),
              (std::vector<std::wstring>{L"a", L"b"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(controller.items[i].flags & (kItemFlagContainer | kItemFlagContainerFile),
                  kItemFlagContainer);
        EXPECT_EQ(controller.items[i].extension, L"");
    }
    std::vector<std::wstring> files;
    for (size_t i = 2; i < controller.items.size(); ++i)
        files.push_back(controller.items[i].name);
    EXPECT_EQ(Sorted(files), (std::vector<std::wstring>{L"a.jpg", L"b.png", L"pack.zip"}));
    for (const test::CFoundItem& item : controller.items) {
        if (item.name == L"pack.zip") {
            EXPECT_EQ(item.flags & (kItemFlagContainer | kItemFlagContainerFile),
                      kItemFlagContainer | kItemFlagContainerFile);
        }
        if (item.name == L"a.jpg") {
            EXPECT_EQ(item.extension, L"jpg");
            EXPECT_EQ(item.flags & kItemFlagContainer, 0);
        }
    }
}

TEST_F(SourceSearch, AFilesAddressListsOnlyTheFolderOwnImages)
{
    test::CRecordingController controller;
    CString uri;
    MakeFilesUri(m_folder.Path(), uri);
    ASSERT_EQ(Search(uri, controller), 0);
    EXPECT_EQ(Sorted(controller.Names()), (std::vector<std::wstring>{L"a.jpg", L"b.png", L"pack.zip"}));
}

TEST_F(SourceSearch, AFoldersAddressListsTheWholeTreeEachSubfolderBeforeItsParent)
{
    test::CRecordingController controller;
    CString uri;
    MakeFoldersUri(m_folder.Path(), uri);
    uri.Replace(L"folders", L"FOLDERS");
    ASSERT_EQ(Search(uri, controller), 0);
    const std::vector<std::wstring> names = controller.Names();
    EXPECT_EQ(Sorted(names), (std::vector<std::wstring>{L"a.jpg", L"b.png", L"in-a.jpg", L"in-b.jpg",
                                                        L"in-deep.png", L"pack.zip"}));
    auto at = [&](const wchar_t* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at(L"in-deep.png"), at(L"in-a.jpg"));
    EXPECT_LT(at(L"in-a.jpg"), at(L"a.jpg"));
    EXPECT_LT(at(L"in-b.jpg"), at(L"a.jpg"));
}

TEST_F(SourceSearch, HiddenItemsAppearOnlyWhileShowHiddenIsOn)
{
    WriteTestFile(m_folder / L"secret.jpg");
    SetFileAttributesW(m_folder / L"secret.jpg", FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW(m_folder / L"shade", nullptr);
    SetFileAttributesW(m_folder / L"shade", FILE_ATTRIBUTE_HIDDEN);
    test::CRecordingController hidden;
    ASSERT_EQ(Search(m_folder.Path(), hidden), 0);
    EXPECT_EQ(Sorted(hidden.Names()),
              (std::vector<std::wstring>{L"a", L"a.jpg", L"b", L"b.png", L"pack.zip"}));

    GetAppContext()->SetShowHidden(1);
    test::CRecordingController shown;
    ASSERT_EQ(Search(m_folder.Path(), shown), 0);
    GetAppContext()->SetShowHidden(0);
    EXPECT_EQ(Sorted(shown.Names()), (std::vector<std::wstring>{L"a", L"a.jpg", L"b", L"b.png", L"pack.zip",
                                                                L"secret.jpg", L"shade"}));
}

TEST_F(SourceSearch, CancellingAtAnyItemAnswersCancelledAndHandsNothingMore)
{
    CString uri;
    MakeFoldersUri(m_folder.Path(), uri);
    test::CRecordingController full;
    ASSERT_EQ(Search(uri, full), 0);
    const int total = static_cast<int>(full.items.size());
    for (int stopAt = 0; stopAt < total; ++stopAt) {
        test::CRecordingController controller;
        controller.cancelAfter = stopAt;
        EXPECT_EQ(Search(uri, controller), -3) << stopAt;
        EXPECT_EQ(static_cast<int>(controller.items.size()), stopAt);
    }
}

TEST_F(SourceSearch, ASingleImageYieldsExactlyThatItemAndAnythingElseIsRefused)
{
    test::CRecordingController image;
    EXPECT_EQ(Search(m_folder / L"a.jpg", image), 0);
    ASSERT_EQ(image.items.size(), 1u);
    EXPECT_EQ(image.items[0].name, L"a.jpg");

    const struct
    {
        CString uri;
    } refused[] = {{m_folder / L"notes.txt"},
                   {m_folder / L"missing.jpg"},
                   {FilesUri(m_folder / L"none")},
                   {CString(L"http://example.invalid/a.jpg")},
                   {CString(L"")}};
    for (const auto& entry : refused) {
        test::CRecordingController controller;
        EXPECT_EQ(Search(entry.uri, controller), -1) << std::wstring(entry.uri.GetText());
        EXPECT_TRUE(controller.items.empty());
    }
}

TEST_F(SourceSearch, WithoutAControllerTheSearchIsRefused)
{
    ISourceService* worker = nullptr;
    ASSERT_EQ(m_provider->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owner(worker);
    EXPECT_EQ(worker->Search(m_folder.Path()), -1);
}

TEST_F(SourceSearch, AFolderLinkBackToItsParentIsListedButNotEntered)
{
    CString uri;
    MakeFoldersUri(CString(PIXAVON_LINK_LOOP_FOLDER), uri);
    test::CRecordingController controller;
    ASSERT_EQ(Search(uri, controller), 0);
    EXPECT_EQ(controller.Names(), (std::vector<std::wstring>{L"picture.jpg"}));

    test::CRecordingController plain;
    ASSERT_EQ(Search(CString(PIXAVON_LINK_LOOP_FOLDER L"\\inner"), plain), 0);
    EXPECT_EQ(Sorted(plain.Names()), (std::vector<std::wstring>{L"picture.jpg", L"up"}));
}

TEST_F(SourceSearch, EncryptedNamesGetTheirClearNameAndStayListedWithoutAPassword)
{
    uint8_t key[16] = {};
    ASSERT_TRUE(CCryptoStreamHelper::GetPasswordKey(L"open sesame", key));
    CString encrypted;
    ASSERT_TRUE(CCryptoStreamHelper::EncodeName(key, CCryptoStreamHelper::GetNameIv(), L"Beach", encrypted));
    encrypted += L".jpg";
    WriteTestFile(m_folder / encrypted);

    test::CRecordingController silent;
    silent.silent = 1;
    ASSERT_EQ(Search(m_folder.Path(), silent), 0);
    EXPECT_EQ(m_passwords.asks.load(), 0) << "a silent controller allows no dialog";
    bool listed = false;
    for (const test::CFoundItem& item : silent.items) {
        if (item.name == encrypted.GetText()) {
            listed = true;
            EXPECT_EQ(item.decryptedName, L"");
        }
    }
    EXPECT_TRUE(listed);

    m_passwords.Know(L"", L"open sesame");
    test::CRecordingController controller;
    ASSERT_EQ(Search(m_folder.Path(), controller), 0);
    bool found = false;
    for (const test::CFoundItem& item : controller.items) {
        if (item.name == encrypted.GetText()) {
            found = true;
            EXPECT_EQ(item.decryptedName, L"Beach.jpg");
        }
    }
    EXPECT_TRUE(found);
}

// A shell folder that presents one compressed folder (a folder that is also
// a stream) and nothing else, as Windows shows a ZIP file.
class CStreamFolder : public IShellFolder
{
public:
    explicit CStreamFolder(const CString& path) : m_path(path) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IShellFolder))
            return E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE*,
                                               ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF flags, IEnumIDList** list) override
    {
        *list = new CList((flags & SHCONTF_FOLDERS) != 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override
    {
        ++binds;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF* attributes) override
    {
        *attributes &= SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_STREAM;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*, void**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET* name) override
    {
        const size_t bytes = (m_path.GetLength() + 1) * sizeof(wchar_t);
        name->uType = STRRET_WSTR;
        name->pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        memcpy(name->pOleStr, m_path.GetText(), bytes);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override
    {
        return E_NOTIMPL;
    }

    int binds = 0;

private:
    // One item in the folder pass, none in the file pass.
    class CList final : public IEnumIDList
    {
    public:
        explicit CList(bool hasItem) : m_left(hasItem ? 1 : 0) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
        ULONG STDMETHODCALLTYPE Release() override
        {
            const ULONG count = --m_count;
            if (count == 0)
                delete this;
            return count;
        }
        HRESULT STDMETHODCALLTYPE Next(ULONG, PITEMID_CHILD* item, ULONG* fetched) override
        {
            if (fetched != nullptr)
                *fetched = 0;
            if (m_left == 0)
                return S_FALSE;
            --m_left;
            LPITEMIDLIST list = AllocIdList(6);
            reinterpret_cast<BYTE*>(list)[0] = 4;
            reinterpret_cast<BYTE*>(list)[2] = 0x42;
            *item = list;
            if (fetched != nullptr)
                *fetched = 1;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Clone(IEnumIDList**) override { return E_NOTIMPL; }

    private:
        ULONG m_count = 1;
        int m_left;
    };

    CString m_path;
};

struct CStreamCase
{
    const wchar_t* name;
    const wchar_t* expectedUriPrefix;
    int expectedFlags;
};

TEST_F(SourceSearch, ACompressedFolderGoesToItsClaimingProviderElseToTheShell)
{
    WriteTestFile(m_folder / L"album.zip");
    WriteTestFile(m_folder / L"album.cab");
    const CStreamCase cases[] = {
        {L"album.zip", L"", kItemFlagContainer | kItemFlagContainerFile},
        {L"album.cab", L"shell:///", kItemFlagContainer},
    };
    for (const CStreamCase& entry : cases) {
        const CString path = m_folder / entry.name;
        CStreamFolder folder(path);
        ISourceService* worker = nullptr;
        ASSERT_EQ(m_provider->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owner(worker);
        test::CRecordingController controller;
        worker->SetController(&controller);
        const int kinds[] = {kLocationPlain, kLocationFolders};
        for (int kind : kinds) {
            controller.items.clear();
            EXPECT_EQ(static_cast<CSourceServiceBasic*>(worker)->SearchFolder(&folder, nullptr, kind), 0);
            ASSERT_EQ(controller.items.size(), 1u) << entry.name;
            EXPECT_EQ(controller.items[0].uri, std::wstring(entry.expectedUriPrefix) + path.GetText());
            EXPECT_EQ(controller.items[0].flags & (kItemFlagContainer | kItemFlagContainerFile),
                      entry.expectedFlags);
        }
        // Never entered as a folder, even when recursing.
        EXPECT_EQ(folder.binds, 0);
    }
}

} // namespace
