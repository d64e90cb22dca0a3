// The frame's side of the batch commands over a real controller browsing a
// generated folder, with the jobs played by a recorder: which commands reach
// the jobs, what the frame tells them, and that the controller is locked
// while they run and free afterwards.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/Result.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/open/OpenRequest.h"
#include "mainwindow/frame/FrameJobs.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CAskingHost : public CMainFrameHost
{
public:
    bool answer = true;
    std::vector<std::wstring> confirms;
    bool Confirm(HWND, const wchar_t* valueName, const wchar_t*) override
    {
        confirms.push_back(valueName);
        return answer;
    }
};

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// Records each call with what the frame said and whether the controller
// was locked meanwhile.
class CRecordingJobs : public IFrameJobs
{
public:
    struct Call
    {
        UINT id;
        int items;
        bool locationOpen;
        bool locked;
        std::wstring source;
    };
    std::vector<Call> calls;
    std::vector<std::wstring> runs;

    int RunBatchCommand(UINT commandId, const CFrameJobContext& context) override
    {
        calls.push_back({commandId, context.itemCount, context.locationOpen,
                         context.controller != nullptr && context.controller->IsLocked(),
                         context.sourceAddress.GetText()});
        return kResultOk;
    }
    int RunBatchConvert(const CFrameJobContext&, const CBatchConvertOption&) override
    {
        return Run(L"convert");
    }
    int RunBatchRename(const CFrameJobContext&, const CBatchRenameOption&) override { return Run(L"rename"); }
    int RunSearchByImageSize(const CFrameJobContext&, const CSearchByImageSizeOption&) override
    {
        return Run(L"search");
    }
    int RunBatchPrint(const CFrameJobContext&, CPrintInfo&, const CBatchPrintOption&) override
    {
        return Run(L"print");
    }
    int RunBatchEncrypt(const CFrameJobContext&, const CBatchEncryptOption&) override
    {
        return Run(L"encrypt");
    }
    int RunCreatePackage(const CFrameJobContext&, CPackageJobOption&) override { return Run(L"package"); }

private:
    int Run(const wchar_t* name)
    {
        runs.push_back(name);
        return kResultOk;
    }
};

std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.push_back(text != nullptr ? text : L"");
    return IDOK;
}

class FrameBatch : public ::testing::Test
{
protected:
    FrameBatch() : m_store(L"FrameBatch") {}

    void SetUp() override
    {
        g_boxes.clear();
        MessageBoxSystem system;
        system.messageBox = &RecordBox;
        m_previousBoxes = SetMessageBoxSystem(system);
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.jobs = &m_jobs;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetHandle() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        SetMessageBoxSystem(m_previousBoxes);
    }

    CMainFrame& Created()
    {
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        EXPECT_EQ(m_frame->Create(), 1);
        return *m_frame;
    }
    void Browse(const CString& path)
    {
        test::CControllerLog log;
        m_controller.Subscribe(&log);
        ASSERT_EQ(m_controller.Open(COpenRequest(path), nullptr), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return log.searchesFinished > 0; }));
        m_controller.Unsubscribe(&log);
    }
    std::vector<UINT> CalledIds() const
    {
        std::vector<UINT> ids;
        for (const CRecordingJobs::Call& call : m_jobs.calls)
            ids.push_back(call.id);
        return ids;
    }

    static constexpr UINT kEveryCommand[] = {30217, 30222, 30503, 30218, 30488, 30489, 30231, 30233};

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CAskingHost m_host;
    CQuietTray m_tray;
    CRecordingJobs m_jobs;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
    MessageBoxSystem m_previousBoxes;
};

TEST_F(FrameBatch, WithoutALocationOnlyTheJobsThatNeedNoneReachTheJobs)
{
    CMainFrame& frame = Created();
    for (UINT id : kEveryCommand)
        frame.RunBatchCommand(id);
    EXPECT_EQ(CalledIds(), (std::vector<UINT>{30488, 30489, 30233}));
    for (const CRecordingJobs::Call& call : m_jobs.calls) {
        EXPECT_FALSE(call.locationOpen);
        EXPECT_EQ(call.items, 0);
    }
    EXPECT_FALSE(m_controller.IsLocked());
    EXPECT_TRUE(m_host.confirms.empty());
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(FrameBatch, ALocationWithoutItemsShowsNothingForTheJobsOverItems)
{
    test::CTempFolder empty;
    ASSERT_TRUE(test::CTempFolder::WriteBytes(empty / L"notes.txt", test::CTempFolder::Bytes("notes")));
    CMainFrame& frame = Created();
    CString path = empty.Path();
    path.Delete(path.GetLength() - 1, 1);
    Browse(path);
    ASSERT_TRUE(frame.IsLocationOpen());
    ASSERT_FALSE(frame.HasItems());
    for (UINT id : kEveryCommand)
        frame.RunBatchCommand(id);
    EXPECT_EQ(CalledIds(), (std::vector<UINT>{30488, 30489, 30231, 30233}));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(FrameBatch, ABrowseWithItemsGivesTheJobsItsFiguresUnderTheControllersLock)
{
    test::CPhotoFolder photos(3);
    CMainFrame& frame = Created();
    Browse(photos.Path());
    ASSERT_TRUE(frame.HasItems());
    for (UINT id : kEveryCommand)
        frame.RunBatchCommand(id);
    EXPECT_EQ(CalledIds(), std::vector<UINT>(std::begin(kEveryCommand), std::end(kEveryCommand)));
    for (const CRecordingJobs::Call& call : m_jobs.calls) {
        EXPECT_TRUE(call.locked) << call.id;
        EXPECT_EQ(call.items, 3) << call.id;
        EXPECT_EQ(call.source, std::wstring(photos.Path().GetText())) << call.id;
    }
    EXPECT_FALSE(m_controller.IsLocked());
    // No search runs: nothing is asked.
    EXPECT_TRUE(frame.ConfirmStopSearch());
    EXPECT_TRUE(m_host.confirms.empty());
    // Other ids are not batch commands.
    EXPECT_EQ(frame.RunBatchCommand(30216), 1);
    EXPECT_EQ(m_jobs.calls.size(), 8u);
}

TEST_F(FrameBatch, AFrameWithoutJobsRunsNoBatchCommand)
{
    test::CPhotoFolder photos(2);
    m_environment.jobs = nullptr;
    CMainFrame& frame = Created();
    Browse(photos.Path());
    for (UINT id : kEveryCommand)
        EXPECT_EQ(frame.RunBatchCommand(id), 1) << id;
    EXPECT_TRUE(m_jobs.calls.empty());
    EXPECT_FALSE(m_controller.IsLocked());
}

} // namespace
