// Frames and views: command routing to the active view, activation, mouse
// activation, the initial update; and the event model's call sequences.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/AbstractEventModel.h"
#include "window/core/Frame.h"
#include "window/core/StateService.h"
#include "window/core/View.h"
#include "window/core/WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class CTestView : public CView
{
public:
    CTestView(Log* log, const char* name) : m_log(log), m_name(name) {}
    ~CTestView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    Log* m_log;
    std::string m_name;
    // The answer to WM_COMMAND: 0 takes the command.
    LRESULT m_commandAnswer = 0;
    // Set to make another view active from this one's deactivation.
    CView* m_activateInstead = nullptr;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
            m_log->push_back(m_name + " command " + std::to_string(LOWORD(wParam)));
            return m_commandAnswer;
        case WM_INITIAL_UPDATE:
            m_log->push_back(m_name + " initial update");
            return 0;
        }
        return CView::HandleMessage(message, wParam, lParam);
    }
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override
    {
        m_log->push_back(m_name + (activate ? " activate" : " deactivate"));
        if (!activate && m_activateInstead != nullptr)
            GetFrame()->SetActiveView(m_activateInstead, false);
        CView::OnActivateView(activate, activated, deactivated);
    }
    void OnActivateFrame(UINT state, CFrame* frame) override
    {
        m_log->push_back(m_name + " frame " + std::to_string(state));
    }
};

// A frame whose default processing is visible in the log, with two views
// made as its children when its window is created.
class CTestFrame : public CFrame
{
public:
    explicit CTestFrame(Log* log) : m_log(log), m_first(log, "first"), m_second(log, "second") {}
    ~CTestFrame() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    Log* m_log;
    CTestView m_first;
    CTestView m_second;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE) {
            for (CTestView* view : {&m_first, &m_second}) {
                view->SetFrame(this);
                if (!view->CreateChild(nullptr, L"", WS_VISIBLE, RECT{0, 0, 50, 50}, this, 0, nullptr))
                    return -1;
            }
        }
        return CFrame::HandleMessage(message, wParam, lParam);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_log->push_back("frame default " + std::to_string(LOWORD(wParam)));
        // The system's own activation handling would activate the window
        // for real and send a second WM_ACTIVATE.
        if (message == WM_ACTIVATE)
            return 0;
        return CFrame::DefWindowProc(message, wParam, lParam);
    }
};

class FrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(CString(L"frame"), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                   nullptr));
    }
    void TearDown() override { DrainThreadQueue(); }

    Log m_log;
    CTestFrame m_frame{&m_log};
};

TEST_F(FrameTest, CreationSendsTheInitialUpdateToEveryBoundDescendant)
{
    std::vector<std::string> updates;
    std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(updates),
                 [](const std::string& entry) { return entry.find("initial update") != std::string::npos; });
    EXPECT_EQ(updates, (Log{"first initial update", "second initial update"}));
    CString caption;
    ASSERT_TRUE(m_frame.GetWindowText(caption));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(caption)), L"frame");
}

TEST_F(FrameTest, IsOnTheIdleListForItsLifeAsAnObject)
{
    auto& list = GetThreadState()->m_idleWindows;
    EXPECT_NE(std::find(list.begin(), list.end(), &m_frame), list.end());
    {
        Log log;
        CTestFrame other(&log);
        EXPECT_NE(std::find(list.begin(), list.end(), &other), list.end());
    }
    EXPECT_EQ(std::count(list.begin(), list.end(), &m_frame), 1);
}

TEST_F(FrameTest, CommandsGoToTheActiveViewFirst)
{
    m_frame.SetActiveView(&m_frame.m_first, false);
    m_log.clear();
    // Taken by the view (answer 0): the frame's default never sees it.
    EXPECT_EQ(SendMessageW(m_frame, WM_COMMAND, 100, 0), 0);
    EXPECT_EQ(m_log, (Log{"first command 100"}));
    // Declined by the view: on to the frame's default processing.
    m_log.clear();
    m_frame.m_first.m_commandAnswer = 1;
    SendMessageW(m_frame, WM_COMMAND, 101, 0);
    EXPECT_EQ(m_log, (Log{"first command 101", "frame default 101"}));
    // No active view: straight to the frame.
    m_log.clear();
    m_frame.SetActiveView(nullptr, false);
    m_log.clear();
    SendMessageW(m_frame, WM_COMMAND, 102, 0);
    EXPECT_EQ(m_log, (Log{"frame default 102"}));
}

TEST_F(FrameTest, SetActiveViewNotifiesOldAndNewViews)
{
    m_frame.SetActiveView(&m_frame.m_first, true);
    EXPECT_EQ(m_log.back(), "first activate");
    m_log.clear();
    // Already active: nothing is called.
    m_frame.SetActiveView(&m_frame.m_first, true);
    EXPECT_TRUE(m_log.empty());
    m_frame.SetActiveView(&m_frame.m_second, true);
    EXPECT_EQ(m_log, (Log{"first deactivate", "second activate"}));
    EXPECT_EQ(m_frame.GetActiveView(), &m_frame.m_second);

    // A deactivated view that makes another view active wins.
    m_log.clear();
    m_frame.m_second.m_activateInstead = &m_frame.m_second;
    m_frame.SetActiveView(&m_frame.m_first, true);
    EXPECT_EQ(m_log, (Log{"second deactivate"}));
    EXPECT_EQ(m_frame.GetActiveView(), &m_frame.m_second);
    m_frame.m_second.m_activateInstead = nullptr;
}

TEST_F(FrameTest, ActivationCallsTheViewOnlyWhenActiveAndNotMinimised)
{
    m_frame.SetActiveView(&m_frame.m_first, false);
    struct Case
    {
        const char* name;
        WPARAM wParam;
        Log expected;
    };
    const Case cases[] = {
        {"activated", MAKEWPARAM(WA_ACTIVE, 0), {"first activate", "first frame 1"}},
        {"inactive", MAKEWPARAM(WA_INACTIVE, 0), {"first frame 0"}},
        {"activated while minimised", MAKEWPARAM(WA_CLICKACTIVE, 1), {"first frame 2"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        m_log.clear();
        EXPECT_EQ(SendMessageW(m_frame, WM_ACTIVATE, test.wParam, 0), 0);
        EXPECT_EQ(m_log, test.expected);
    }
}

TEST_F(FrameTest, MouseActivationMakesTheClickedViewActive)
{
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    // An inactive view clicked in its own frame becomes the active one.
    SendMessageW(m_frame.m_second, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame.GetHandle()), click);
    EXPECT_EQ(m_frame.GetActiveView(), &m_frame.m_second);
    EXPECT_EQ(m_log.back(), "second activate");

    // Activated from another bound top-level window: the view activates
    // itself without changing the frame's active view.
    CTestWindow other;
    ASSERT_TRUE(other.CreateHidden());
    m_log.clear();
    EXPECT_EQ(
        SendMessageW(m_frame.m_first, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(other.GetHandle()), click),
        MA_ACTIVATE);
    EXPECT_EQ(m_log, (Log{"first activate"}));
    EXPECT_EQ(m_frame.GetActiveView(), &m_frame.m_second);

    // A view without a frame activates itself.
    Log log;
    CTestView lone(&log, "lone");
    ASSERT_TRUE(lone.CreateChild(nullptr, L"", 0, RECT{0, 0, 5, 5}, &other, 0, nullptr));
    SendMessageW(lone, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(other.GetHandle()), click);
    EXPECT_EQ(log, (Log{"lone activate"}));
}

TEST_F(FrameTest, TheLoopDoesNotEndWhenTheMainWindowGoes)
{
    Log log;
    CScriptedDispatcher dispatcher(&log);
    dispatcher.SetMainWindow(&m_frame);
    CTestWindow ender;
    ASSERT_TRUE(ender.CreateHidden());
    ender.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_USER + 60) {
            log.push_back("end");
            dispatcher.EndLoop();
            return true;
        }
        return false;
    };
    dispatcher.m_steps = {[&] {
                              m_frame.DestroyWindow();
                              PostMessageW(ender, WM_NULL, 0, 0);
                          },
                          [&] { PostMessageW(ender, WM_USER + 60, 0, 0); }};
    EXPECT_EQ(dispatcher.Run(), 1);
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(dispatcher.GetQuitCode(), 0);
}

TEST_F(FrameTest, AcceleratorsBecomeCommandsForTheActiveView)
{
    ASSERT_TRUE(m_frame.LoadAccelerators(GetModuleHandleW(nullptr), L"FRAMEKEYS"));
    m_frame.SetActiveView(&m_frame.m_first, false);
    m_log.clear();
    MSG key{};
    key.hwnd = m_frame.m_first;
    key.message = WM_KEYDOWN;
    key.wParam = VK_F5;
    EXPECT_TRUE(m_frame.PreTranslateMessage(&key));
    EXPECT_EQ(m_log, (Log{"first command 500"}));
    // Only keyboard messages are translated.
    m_log.clear();
    key.message = WM_LBUTTONDOWN;
    EXPECT_FALSE(m_frame.PreTranslateMessage(&key));
    key.message = WM_KEYDOWN;
    key.wParam = VK_F6;
    EXPECT_FALSE(m_frame.PreTranslateMessage(&key));
    EXPECT_TRUE(m_log.empty());
}

TEST(Frame, TranslatesNoAcceleratorWithoutATable)
{
    Log log;
    CTestFrame frame(&log);
    MSG message{};
    message.message = WM_KEYDOWN;
    EXPECT_FALSE(frame.TranslateAccelerator(&message));
    EXPECT_FALSE(frame.LoadAccelerators(GetModuleHandleW(nullptr), L"NoSuchTable"));
}

// Every notification of the event model, in the order it came.
class CRecordingModel : public CAbstractEventModel
{
public:
    Log m_log;
    void OnHotEnter(POINT, int item) override { Add("enter", item); }
    void OnHotLeave(int item) override { Add("leave", item); }
    void OnHotMove(POINT, int item) override { Add("move", item); }
    void OnPressed(POINT, int item) override { Add("pressed", item); }
    void OnReleasedOver(POINT, int item) override { Add("released over", item); }
    void OnUnpressed(int item) override { Add("unpressed", item); }
    void OnClick(POINT, int item, LPARAM) override { Add("click", item); }
    void OnHotChanged(int oldItem, int newItem, LPARAM) override
    {
        m_log.push_back("changed " + std::to_string(oldItem) + ">" + std::to_string(newItem));
    }

private:
    void Add(const char* what, int item) { m_log.push_back(std::string(what) + " " + std::to_string(item)); }
};

TEST(EventModel, CallSequences)
{
    const POINT at{1, 1};
    struct Case
    {
        const char* name;
        std::function<void(CRecordingModel&)> before;
        std::function<bool(CRecordingModel&)> act;
        bool result;
        Log expected;
    };
    const Case cases[] = {
        {"hot moves from 2 to 5",
         [&](CRecordingModel& m) { m.SetHot(at, 2, 0); },
         [&](CRecordingModel& m) { return m.SetHot(at, 5, 0); },
         true,
         {"changed 2>5", "leave 2", "enter 5"}},
        {"moving within the hot item",
         [&](CRecordingModel& m) { m.SetHot(at, 5, 0); },
         [&](CRecordingModel& m) { return m.SetHot(at, 5, 0); },
         false,
         {"move 5"}},
        {"cancel with nothing hot", nullptr, [&](CRecordingModel& m) { return m.CancelHot(); }, false, {}},
        {"cancel mode leaves the hot item",
         [&](CRecordingModel& m) { m.SetHot(at, 3, 0); },
         [&](CRecordingModel& m) {
             m.OnCancelMode();
             return m.GetHotItem() == -1;
         },
         true,
         {"changed 3>-1", "leave 3"}},
        {"press and release over the same item",
         [&](CRecordingModel& m) { m.SetPressed(at, 3, 0); },
         [&](CRecordingModel& m) { return m.ReleasePressed(at, 3, 0); },
         true,
         {"click 3", "released over 3"}},
        {"press 3, release over 4",
         [&](CRecordingModel& m) { m.SetPressed(at, 3, 0); },
         [&](CRecordingModel& m) { return m.ReleasePressed(at, 4, 0); },
         true,
         {"unpressed 3", "released over 4"}},
        {"pressing the pressed item again",
         [&](CRecordingModel& m) { m.SetPressed(at, 3, 0); },
         [&](CRecordingModel& m) { return m.SetPressed(at, 3, 0); },
         false,
         {}},
        {"pressing another item",
         [&](CRecordingModel& m) { m.SetPressed(at, 3, 0); },
         [&](CRecordingModel& m) { return m.SetPressed(at, 6, 0); },
         true,
         {"unpressed 3", "pressed 6"}},
        {"cancelling the press",
         [&](CRecordingModel& m) { m.SetPressed(at, 3, 0); },
         [&](CRecordingModel& m) {
             m.CancelPressed();
             m.CancelPressed();
             return m.GetPressedItem() == -1;
         },
         true,
         {"unpressed 3"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CRecordingModel model;
        if (test.before)
            test.before(model);
        model.m_log.clear();
        EXPECT_EQ(test.act(model), test.result);
        EXPECT_EQ(model.m_log, test.expected);
    }
    CRecordingModel fresh;
    EXPECT_EQ(fresh.GetHotItem(), -1);
    EXPECT_EQ(fresh.GetPressedItem(), -1);
    EXPECT_EQ(fresh.HitTest(at), -1);
}

} // namespace
