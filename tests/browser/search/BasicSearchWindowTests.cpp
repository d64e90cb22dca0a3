// One search of a real folder from start to finish: the Basic service's
// source worker lists it through Wine's shell namespace on the search
// thread, the searcher merges on the window thread, and the file the browse
// was opened on ends at its folder position.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "browser/filters/Filter.h"
#include "browser/search/SearchTestSupport.h"
#include "services/basic/BasicTestSupport.h"
#include "services/basic/ServiceBasic.h"
#include "support/TempFolder.h"
#include "window/core/MessageService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void WriteTestFile(const CString& path, DWORD size)
{
    CKernelHandle file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(file.Get(), INVALID_HANDLE_VALUE);
    std::vector<char> bytes(size, 'x');
    DWORD written = 0;
    WriteFile(file, bytes.data(), size, &written, nullptr);
}

// The Basic service's manager double, serving every location with the Basic
// source provider.
class CBasicManager : public test::CSearchManager
{
public:
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return claimant; }
};

class BasicSearch : public ::testing::Test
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
        m_manager.claimant = static_cast<ISourceProvider*>(provider);

        CreateDirectoryW(m_folder / L"sub", nullptr);
        const wchar_t* files[] = {L"a.jpg", L"b.png", L"c.jpg", L"d.png", L"e.jpg", L"notes.txt"};
        DWORD size = 1000;
        for (const wchar_t* name : files) {
            WriteTestFile(m_folder / name, size);
            size += 20000;
        }
        ASSERT_TRUE(m_appService.Create());
    }
    void TearDown() override
    {
        m_service.Reset();
        CoUninitialize();
    }

    // The folder's listing as the Basic worker gives it, in its order.
    std::vector<std::wstring> Listing()
    {
        ISourceService* worker = nullptr;
        EXPECT_EQ(m_manager.claimant->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owner(worker);
        test::CRecordingController controller;
        worker->SetController(&controller);
        EXPECT_EQ(worker->Search(m_folder.Path()), 0);
        std::vector<std::wstring> uris;
        for (const test::CFoundItem& item : controller.items)
            uris.push_back(item.uri);
        return uris;
    }

    test::CTempFolder m_folder;
    CBasicManager m_manager;
    test::CScriptedPasswords m_passwords;
    CKnownPtr<CServiceBasic> m_service;
    CMessageService m_appService;
};

TEST_F(BasicSearch, AFolderOpenedOnOneOfItsFilesEndsInFolderOrderWithTheFileInItsPlace)
{
    const std::vector<std::wstring> listing = Listing();
    ASSERT_GE(listing.size(), 6u);
    const std::wstring selected(m_folder / L"c.jpg");

    test::CSearchHost host(&m_manager);
    test::CRecordingSearchObserver observer;
    test::CTestSearcher searcher;
    ASSERT_EQ(searcher.Initialize(&host, &m_appService), 0);
    searcher.SetObserver(&observer);
    host.Open({std::wstring(m_folder.Path())}, selected.c_str());
    ASSERT_EQ(searcher.Start(), 0);
    ASSERT_TRUE(test::PumpUntil([&] { return observer.finished == 1; }));

    EXPECT_EQ(host.Uris(), listing);
    EXPECT_EQ(observer.startedRuns.size(), 1u);
    EXPECT_FALSE(observer.offThread);
    EXPECT_TRUE(searcher.IsPositionStable());
    host.items.Clear();
}

TEST_F(BasicSearch, ASizeFilterAppliesToTheRealFilesSizes)
{
    const std::vector<std::wstring> listing = Listing();
    // Files of 1000, 21000, 41000, 61000 and 81000 bytes; 20 to 59 KB keeps
    // the second and the third.
    CFilter filter;
    filter.SetMinSize(20);
    filter.SetMaxSize(59);
    test::CSearchHost host(&m_manager);
    test::CRecordingSearchObserver observer;
    test::CTestSearcher searcher;
    ASSERT_EQ(searcher.Initialize(&host, &m_appService), 0);
    searcher.SetObserver(&observer);
    host.Open({std::wstring(m_folder.Path())}, nullptr, &filter);
    ASSERT_EQ(searcher.Start(), 0);
    ASSERT_TRUE(test::PumpUntil([&] { return observer.finished == 1; }));

    std::vector<std::wstring> expected;
    for (const std::wstring& uri : listing) {
        if (uri == std::wstring(m_folder / L"b.png") || uri == std::wstring(m_folder / L"c.jpg"))
            expected.push_back(uri);
    }
    EXPECT_EQ(host.Uris(), expected);
    host.items.Clear();
}

} // namespace
