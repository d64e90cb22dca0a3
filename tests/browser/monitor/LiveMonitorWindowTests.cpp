#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "browser/monitor/FakeMonitor.h"
#include "browser/monitor/ImageSourceMonitor.h"
#include "browser/search/SearchTestSupport.h"
#include "services/basic/BasicTestSupport.h"
#include "services/basic/ServiceBasic.h"
#include "support/TempFolder.h"
#include "window/core/MessageService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void WriteFileOf(const CString& path, DWORD size)
{
    CKernelHandle file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(file.Get(), INVALID_HANDLE_VALUE);
    std::vector<char> bytes(size, 'x');
    DWORD written = 0;
    WriteFile(file, bytes.data(), size, &written, nullptr);
}

class CBasicManager : public test::CSearchManager
{
public:
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return claimant; }
};

// The Basic service's own monitor on a real folder: files made and deleted
// outside reach the list through the window thread. Wine's change
// notifications come late and unevenly, so each wait is bounded, not timed.
TEST(LiveSourceMonitor, FilesCreatedAndDeletedOutsideReachTheList)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    GetAppContext()->SetShowHidden(0);
    test::CTempFolder folder;
    CBasicManager manager;
    test::CScriptedPasswords passwords;
    manager.SetPasswordProvider(&passwords);
    CKnownPtr<CServiceBasic> service(new CServiceBasic());
    service->Initialize(&manager);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_ISourceProvider, &provider), 1);
    manager.claimant = static_cast<ISourceProvider*>(provider);
    IProvider* monitorProvider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IMonitorProvider, &monitorProvider), 1);

    {
        CMessageService messages;
        ASSERT_TRUE(messages.Create());
        test::CFakeMonitorHost host;
        host.location = folder.Path();
        host.provider = static_cast<IMonitorProvider*>(monitorProvider);
        CImageSourceMonitor monitor;
        ASSERT_EQ(0, monitor.Bind(&host, &messages));
        monitor.SetLocation();
        ASSERT_TRUE(monitor.HasProvider());
        EXPECT_EQ(1, monitor.StartsAfterSearch());
        ASSERT_EQ(0, monitor.Start());

        WriteFileOf(folder / L"new.jpg", 2000);
        EXPECT_TRUE(test::PumpUntil([&] { return host.GetItemCount() == 1; }));
        DeleteFileW(folder / L"new.jpg");
        EXPECT_TRUE(test::PumpUntil([&] { return host.GetItemCount() == 0; }));

        // Pictures finished under a temporary name and then renamed, as the
        // batch conversion writes them: each new name is a new item.
        const struct
        {
            const wchar_t* temporary;
            const wchar_t* name;
        } renamed[] = {
            {L"cnv1A2B.tmp", L"made.png"}, {L"made.jpg.part", L"made.jpg"}, {L"~draft", L"draft.png"}};
        int expected = 0;
        for (const auto& r : renamed) {
            WriteFileOf(folder / r.temporary, 1500);
            ASSERT_TRUE(MoveFileExW(folder / r.temporary, folder / r.name, MOVEFILE_WRITE_THROUGH));
            ++expected;
            EXPECT_TRUE(test::PumpUntil([&] { return host.GetItemCount() == expected; })) << r.name;
        }
        for (const auto& r : renamed)
            DeleteFileW(folder / r.name);
        EXPECT_TRUE(test::PumpUntil([&] { return host.GetItemCount() == 0; }));

        EXPECT_EQ(0, monitor.Stop());
        monitor.Unbind();
        host.Clear();
        messages.Destroy();
    }
    service.Reset();
    CoUninitialize();
}

} // namespace
