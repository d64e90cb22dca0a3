// "Save All", the wallpaper-list commands, the updater's wake-up and what the
// floating screen windows do when closing hides the main window to the
// notification area: sent to the real frame over the real controller, with
// the program's side recorded.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "mainwindow/floating/InformationWindow.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace frame_command;

// The program's side of the commands, recorded.
class CRecordingServices final : public IFrameCommandServices
{
public:
    bool sliderElsewhere = false;
    bool listChanged = false;
    std::vector<CImageController*> savedAll;
    std::vector<std::vector<std::wstring>> replacedLists;
    std::vector<std::wstring> appended;
    int edits = 0;
    int restarts = 0;

    bool RunOpenDialog(HWND, CStringArray&, CFilter&, bool&, bool&) override { return false; }
    void RunAboutDialog(HWND) override {}
    bool IsWallpaperSliderAvailable() override { return !sliderElsewhere; }
    bool IsWallpaperSliderRunningElsewhere() override { return sliderElsewhere; }
    void PauseWallpaperSlider(bool) override {}
    bool Uninstall() override { return false; }

    void SaveAllModifiedImages(CImageController* controller, HWND) override
    {
        savedAll.push_back(controller);
    }
    int ReplaceWallpaperList(const CStringArray& addresses) override
    {
        std::vector<std::wstring> list;
        for (int i = 0; i < addresses.GetSize(); ++i)
            list.emplace_back(addresses[i].GetText());
        replacedLists.push_back(list);
        return 0;
    }
    int AppendToWallpaperList(const CStringArray& addresses) override
    {
        for (int i = 0; i < addresses.GetSize(); ++i)
            appended.emplace_back(addresses[i].GetText());
        return 0;
    }
    bool EditWallpaperList(HWND) override
    {
        ++edits;
        return listChanged;
    }
    void RestartWallpaperSlider() override { ++restarts; }
    bool NothingAsked() const
    {
        return savedAll.empty() && replacedLists.empty() && appended.empty() && edits == 0 && restarts == 0;
    }
};

class CEnableProbe final : public CCmdUI
{
public:
    explicit CEnableProbe(UINT id) { m_id = id; }
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    int enabled = -1;
};

class CRecordingUpdates final : public IFrameUpdates
{
public:
    int wakes = 0;
    int FetchUpdate(std::unique_ptr<IFrameUpdateOffer>&) override { return -1; }
    void WakeUpdater() override { ++wakes; }
};

// The windows that hid, in order, as the thread's window procedures saw them.
std::vector<HWND> g_hidden;
LRESULT CALLBACK RecordHides(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING) {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(call->lParam);
        if ((position->flags & SWP_HIDEWINDOW) != 0 && ::IsWindowVisible(call->hwnd))
            g_hidden.push_back(call->hwnd);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class CHookOwner
{
public:
    CHookOwner() : m_hook(::SetWindowsHookExW(WH_CALLWNDPROC, &RecordHides, nullptr, ::GetCurrentThreadId()))
    {}
    ~CHookOwner()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
    }
    CHookOwner(const CHookOwner&) = delete;
    CHookOwner& operator=(const CHookOwner&) = delete;
    bool IsSet() const { return m_hook != nullptr; }

private:
    HHOOK m_hook;
};

class FrameCommandsMore : public frame_test::CFrameCommandsTest<CMainFrame>
{
protected:
    FrameCommandsMore() : CFrameCommandsTest(L"FrameCommandsMore") {}

    void SetUp() override
    {
        m_environment.commandServices = &m_services;
        m_environment.updates = &m_updates;
        CFrameCommandsTest::SetUp();
    }

    // The frame browsing the photo folder with all its photos listed.
    CMainFrame& Browsing()
    {
        CMainFrame& frame = Created();
        OpenPhotos();
        return frame;
    }
    void OpenPhotos()
    {
        EXPECT_EQ(m_frame->OpenAddress(m_photos.Path(), nullptr, 1, 0), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.GetCount() == kPhotos; }, 5000));
    }

    static constexpr int kPhotos = 2;
    test::CPhotoFolder m_photos{kPhotos};
    CRecordingServices m_services;
    CRecordingUpdates m_updates;
};

TEST_F(FrameCommandsMore, SaveAllAsksFirstAndSavesNothingWhenDeclined)
{
    Created();
    Send(kSaveAll);
    EXPECT_TRUE(m_host.asked.empty()) << "nothing is open";

    OpenPhotos();
    Send(kSaveAll);
    EXPECT_TRUE(m_host.asked.empty()) << "nothing is modified";

    ASSERT_NE(m_controller.AddModifiedItem(m_controller.GetItem(0)), nullptr);
    m_host.agree = false;
    Send(kSaveAll);
    EXPECT_EQ(m_host.asked, (std::vector<std::wstring>{L"SaveAllConfirm"}));
    EXPECT_TRUE(m_services.savedAll.empty());
    EXPECT_FALSE(m_controller.IsLocked()) << "the question's hold is let go";

    m_host.agree = true;
    Send(kSaveAll);
    ASSERT_EQ(m_services.savedAll.size(), 1u);
    EXPECT_EQ(m_services.savedAll[0], &m_controller);
    EXPECT_FALSE(m_controller.IsLocked());
}

TEST_F(FrameCommandsMore, APackageSavesAllOnlyWhenItAllowsSaving)
{
    for (int allowSave : {0, 1}) {
        SCOPED_TRACE(allowSave);
        m_startup.SetRunMode(CStartupOption::kImagePackage);
        m_startup.GetOutputControl().SetAllowSave(allowSave);
        m_services.savedAll.clear();
        m_host.asked.clear();
        if (!m_frame)
            Browsing();
        if (m_controller.GetModifiedItems().GetCount() == 0) {
            ASSERT_NE(m_controller.AddModifiedItem(m_controller.GetItem(0)), nullptr);
        }
        Send(kSaveAll);
        EXPECT_EQ(m_host.asked.size(), allowSave != 0 ? 1u : 0u);
        EXPECT_EQ(m_services.savedAll.size(), allowSave != 0 ? 1u : 0u);
    }
}

TEST_F(FrameCommandsMore, WallpaperListCommandsDoNothingWhileAnotherProcessRunsTheSlider)
{
    Browsing();
    m_services.sliderElsewhere = true;
    m_services.listChanged = true;
    for (UINT id : {kUpdateWallpaperList, kEditWallpaperList, kClearWallpaperList})
        EXPECT_EQ(Send(id), 0) << id;
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_TRUE(m_services.NothingAsked());
}

TEST_F(FrameCommandsMore, TheImageWindowAddsItsPhotoToTheListOnlyWhileTheSliderIsFree)
{
    Browsing();
    CImageWindow* window = m_frame->GetImageWindow();
    ASSERT_NE(window, nullptr);
    if (window->GetCurrentIndex() < 0)
        window->SetCurrentIndex(0);
    const int index = window->GetCurrentIndex();
    ASSERT_GE(index, 0);
    const std::wstring address = m_controller.GetItem(index)->GetSource()->GetUri();
    const UINT id = CImageWindow::kCmdAddToWallpaperList;
    auto enabled = [&] {
        CEnableProbe probe(id);
        window->OnUpdateCommand(&probe, id, 0);
        return probe.enabled;
    };
    EXPECT_EQ(enabled(), 1);
    EXPECT_EQ(window->OnCommand(id, id, 0), 0);
    EXPECT_EQ(m_services.appended, (std::vector<std::wstring>{address}));

    m_services.sliderElsewhere = true;
    EXPECT_EQ(enabled(), 0);
    window->OnCommand(id, id, 0);
    EXPECT_EQ(m_services.appended.size(), 1u);
    // A package never touches the slider's list, whoever runs it.
    m_services.sliderElsewhere = false;
    m_startup.SetRunMode(CStartupOption::kImagePackage);
    EXPECT_EQ(enabled(), 0);
    window->OnCommand(id, id, 0);
    EXPECT_EQ(m_services.appended.size(), 1u);
}

TEST_F(FrameCommandsMore, UpdateAndClearReplaceTheListOnlyWhenAgreed)
{
    Browsing();
    struct Case
    {
        UINT id;
        int answer;
        bool replaced;
    };
    const Case cases[] = {
        {kUpdateWallpaperList, IDNO, false},
        {kClearWallpaperList, IDNO, false},
        {kUpdateWallpaperList, IDYES, true},
        {kClearWallpaperList, IDYES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " answered " << c.answer);
        m_services.replacedLists.clear();
        m_boxes.texts.clear();
        m_boxes.answer = c.answer;
        Send(c.id);
        EXPECT_EQ(m_boxes.texts.size(), 1u);
        EXPECT_EQ(m_services.replacedLists.size(), c.replaced ? 1u : 0u);
        EXPECT_FALSE(m_controller.IsLocked());
    }
    // The last two runs: the browsed photos' addresses, then an empty list.
    m_boxes.answer = IDYES;
    m_services.replacedLists.clear();
    Send(kUpdateWallpaperList);
    Send(kClearWallpaperList);
    ASSERT_EQ(m_services.replacedLists.size(), 2u);
    EXPECT_EQ(m_services.replacedLists[0],
              (std::vector<std::wstring>{m_photos.File(L"IMG_001.jpg").GetText(),
                                         m_photos.File(L"IMG_002.jpg").GetText()}));
    EXPECT_TRUE(m_services.replacedLists[1].empty());
    EXPECT_EQ(m_services.restarts, 0) << "the replacement restarts the slider itself";
}

TEST_F(FrameCommandsMore, UpdateNeedsAnOpenLocation)
{
    Created();
    Send(kUpdateWallpaperList);
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_TRUE(m_services.NothingAsked());
}

TEST_F(FrameCommandsMore, EditRestartsTheSliderOnlyWhenTheListChanged)
{
    Created();
    Send(kEditWallpaperList);
    EXPECT_EQ(m_services.edits, 1);
    EXPECT_EQ(m_services.restarts, 0);
    m_services.listChanged = true;
    Send(kEditWallpaperList);
    EXPECT_EQ(m_services.edits, 2);
    EXPECT_EQ(m_services.restarts, 1);
}

TEST_F(FrameCommandsMore, WithoutTheProgramsServicesTheseCommandsDoNothing)
{
    m_environment.commandServices = nullptr;
    m_environment.updates = nullptr;
    CMainFrame& frame = Browsing();
    ASSERT_NE(m_controller.AddModifiedItem(m_controller.GetItem(0)), nullptr);
    for (UINT id : {kSaveAll, kUpdateWallpaperList, kEditWallpaperList, kClearWallpaperList})
        EXPECT_EQ(Send(id), 0) << id;
    frame.WakeUpdater();
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_TRUE(m_host.asked.empty());
    EXPECT_TRUE(m_services.NothingAsked());
}

TEST_F(FrameCommandsMore, WakeUpdaterReachesTheProgramsUpdater)
{
    CMainFrame& frame = Created();
    frame.WakeUpdater();
    EXPECT_EQ(m_updates.wakes, 1);
}

TEST_F(FrameCommandsMore, HidingToTheTrayInFullScreenHidesTheScreenWindowsFirstInOrder)
{
    m_host.sliderRunning = true;
    CMainFrame& frame = Created();
    frame.ShowMainWindow();
    frame.EnterFullScreen(0);
    frame.ShowInformationView(true, 0);
    ASSERT_TRUE(frame.ShowScreenStatusWindow());
    ASSERT_TRUE(frame.ShowScreenToolWindow());
    const HWND main = frame.GetHandle();
    const HWND status = *frame.GetScreenStatusWindow();
    const HWND tools = *frame.GetScreenToolWindow();
    ASSERT_NE(frame.GetMainSplitter()->GetInformationWindow(), nullptr);
    const HWND information = *frame.GetMainSplitter()->GetInformationWindow();
    for (HWND window : {main, status, tools, information})
        ASSERT_TRUE(::IsWindowVisible(window));

    g_hidden.clear();
    {
        CHookOwner hook;
        ASSERT_TRUE(hook.IsSet());
        ::SendMessageW(main, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(::IsWindow(main)) << "the slider keeps the program";
    EXPECT_FALSE(frame.IsMainWindowVisible());
    std::vector<HWND> order;
    for (HWND window : g_hidden)
        if (window == main || window == status || window == tools || window == information)
            order.push_back(window);
    EXPECT_EQ(order, (std::vector<HWND>{status, information, tools, main}));
}

} // namespace
