// Reopening the last address after start-up on the frame's own timer, over
// the real controller and services: the stored delay, its limits, and an open
// made meanwhile, which wins even over a tick already queued.
#include "base/core/Platform.h"

#include "browser/controller/ControllerTestSupport.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

class CQuietHost : public CMainFrameHost
{};

class FrameReopen : public ::testing::Test
{
protected:
    FrameReopen() : m_store(L"FrameReopen") {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_programFolder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.serviceManager = m_world.manager.get();
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        ASSERT_EQ(m_frame->Create(), 1);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    std::wstring Location() const
    {
        CString location;
        return m_controller.GetOpenLocation(location) ? std::wstring(location.GetText()) : L"(none)";
    }
    void StoreLast(const CString& address, int delay)
    {
        m_store.Settings().WriteString(nullptr, L"LastAddress", address);
        m_store.Settings().WriteInt(nullptr, L"AutoOpenDelay", delay);
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_programFolder;
    test::CPhotoFolder m_last{2};
    test::CPhotoFolder m_other{1};
    CQuietHost m_host;
    CQuietTray m_tray;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(FrameReopen, TheLastAddressOpensWhenTheDelayEndsWhateverDelayIsStored)
{
    // Stored delays outside 1 to 5000 ms fall back to 200 ms.
    for (int delay : {1, 0, -7, 5001, 1000000}) {
        SCOPED_TRACE(delay);
        m_controller.Close();
        StoreLast(m_last.Path(), delay);
        ASSERT_TRUE(m_frame->ScheduleReopenLast());
        EXPECT_TRUE(m_frame->IsReopenLastScheduled());
        EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.IsOpen(); }, 5000));
        EXPECT_EQ(Location(), std::wstring(m_last.Path().GetText()));
        EXPECT_FALSE(m_frame->IsReopenLastScheduled());
    }
}

TEST_F(FrameReopen, AnOpenWithinTheDelayReplacesTheReopening)
{
    StoreLast(m_last.Path(), 5000);
    // The open leaves "LastAddress" as it was, so a reopening would show.
    m_store.Settings().SetOpenLast(0);
    ASSERT_TRUE(m_frame->ScheduleReopenLast());
    ASSERT_EQ(m_frame->OpenAddress(m_other.Path()), 0);
    EXPECT_FALSE(m_frame->IsReopenLastScheduled());
    // A tick that was queued before the open was made.
    ::PostMessageW(m_frame->GetHandle(), WM_TIMER, CMainFrame::kAutoOpenTimer, 0);
    test::PumpWhileNot([] { return false; }, 300);
    EXPECT_EQ(Location(), std::wstring(m_other.Path().GetText()));
}

TEST_F(FrameReopen, AnEmptyLastAddressLeavesTheWindowEmpty)
{
    StoreLast(CString(), 1);
    ASSERT_TRUE(m_frame->ScheduleReopenLast());
    test::PumpWhileNot([&] { return !m_frame->IsReopenLastScheduled(); }, 5000);
    EXPECT_FALSE(m_frame->IsReopenLastScheduled());
    EXPECT_FALSE(m_controller.IsOpen());
}

} // namespace
