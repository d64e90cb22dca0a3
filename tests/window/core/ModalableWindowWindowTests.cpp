// The modal loop window: ending with a handler's result, a WM_QUIT that ends
// it and stays queued, the idle step once per emptying of the queue, and
// showing a hidden window at the first idle moment.
#include "base/core/Platform.h"

#include "window/core/ModalableWindow.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr UINT kWake = WM_APP;
constexpr UINT kEnd = WM_APP + 1;
// A message the dispatcher below does not count as a reason for idle work.
constexpr UINT kNotIdle = WM_APP + 2;

class CTestModal : public CModalableWindow
{
public:
    int endWith = 0;
    int showMessages = 0;

    ~CTestModal() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kEnd) {
            EndModalLoop(endWith);
            return 0;
        }
        if (message == WM_SHOWWINDOW)
            ++showMessages;
        return CModalableWindow::HandleMessage(message, wParam, lParam);
    }
};

class CIdleDispatcher : public CScriptedDispatcher
{
public:
    using CScriptedDispatcher::CScriptedDispatcher;
    bool IsIdleMessage(MSG* message) override
    {
        return message->message != kNotIdle && CScriptedDispatcher::IsIdleMessage(message);
    }
};

class ModalableWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        m_parent.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (message != WM_ENTERIDLE)
                return false;
            EXPECT_EQ(wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
            EXPECT_EQ(reinterpret_cast<HWND>(lParam), m_modal.GetHandle());
            m_log.push_back(IsWindowVisible(m_modal) ? "enteridle shown" : "enteridle");
            // A loop that repeats its idle step on an empty queue would never
            // come back; stopping it here turns that into a failure.
            if (++m_enterIdles > 20) {
                m_modal.endWith = -5;
                SendMessageW(m_modal, kEnd, 0, 0);
            }
            return true;
        };
        ASSERT_TRUE(m_parent.CreateHidden());
        ASSERT_TRUE(m_modal.Create(L"modal", WS_CHILD, 0, 0, 50, 50, m_parent, nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_modal.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    void Post(UINT message) { PostMessageW(m_modal, message, 0, 0); }

    Log m_log;
    int m_enterIdles = 0;
    CTestWindow m_parent;
    CTestModal m_modal;
};

TEST_F(ModalableWindow, EndModalLoopFromAHandlerEndsTheLoopWithItsResult)
{
    CIdleDispatcher dispatcher(&m_log);
    m_modal.endWith = 5;
    dispatcher.m_steps = {[this] { Post(kEnd); }};
    EXPECT_EQ(m_modal.RunModalLoop(dispatcher, CModalableWindow::kNoEnterIdle), 5);
    EXPECT_EQ(m_modal.GetLoopFlags(), 0);
    EXPECT_FALSE(m_modal.ContinueModal());
}

TEST_F(ModalableWindow, EndModalLoopOutsideALoopOnlyStoresTheResult)
{
    m_modal.EndModalLoop(9);
    CIdleDispatcher dispatcher(&m_log);
    m_modal.endWith = 4;
    dispatcher.m_steps = {[this] { Post(kWake); }, [this] { Post(kEnd); }};
    // The earlier call did not end this loop before its own end came.
    EXPECT_EQ(m_modal.RunModalLoop(dispatcher, CModalableWindow::kNoEnterIdle), 4);
    EXPECT_EQ(m_log, (Log{"wait", "wait"}));
}

TEST_F(ModalableWindow, QuitEndsTheLoopWithMinusOneAndStaysQueuedWithItsCode)
{
    CIdleDispatcher dispatcher(&m_log);
    dispatcher.m_steps = {[] { PostQuitMessage(7); }};
    EXPECT_EQ(m_modal.RunModalLoop(dispatcher, CModalableWindow::kNoEnterIdle), -1);
    EXPECT_EQ(m_modal.GetLoopFlags(), 0);
    // The enclosing loop then ends with the same code.
    CMessageDispatcher outer;
    outer.Run();
    EXPECT_EQ(outer.GetQuitCode(), 7);
}

struct IdleCase
{
    const char* name;
    DWORD options;
    std::vector<UINT> posted;
    Log expected;
};

class ModalIdle : public ModalableWindow, public ::testing::WithParamInterface<IdleCase>
{};

TEST_P(ModalIdle, RunsTheIdleStepOncePerEmptyingOfTheQueue)
{
    const IdleCase& test = GetParam();
    CIdleDispatcher dispatcher(&m_log);
    m_modal.endWith = 3;
    for (UINT message : test.posted)
        dispatcher.m_steps.push_back([this, message] { Post(message); });
    dispatcher.m_steps.push_back([this] { Post(kEnd); });
    EXPECT_EQ(m_modal.RunModalLoop(dispatcher, test.options), 3);
    EXPECT_EQ(m_log, test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ModalIdle,
    ::testing::Values(IdleCase{"NoOptionAfterEveryMessage",
                               0,
                               {kWake, kNotIdle},
                               {"enteridle", "wait", "enteridle", "wait", "enteridle", "wait"}},
                      IdleCase{"OnTriggerOnlyAfterIdleTriggers",
                               CModalableWindow::kIdleOnTrigger,
                               {kNotIdle, kWake},
                               {"enteridle", "wait", "wait", "enteridle", "wait"}},
                      IdleCase{"NoEnterIdle", CModalableWindow::kNoEnterIdle, {kWake}, {"wait", "wait"}},
                      IdleCase{"ShowOnIdleShowsBeforeTheFirstIdleStep",
                               CModalableWindow::kShowOnIdle,
                               {kWake},
                               {"enteridle shown", "wait", "enteridle shown", "wait"}}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

TEST_F(ModalableWindow, ShowOnIdleLeavesAVisibleWindowAlone)
{
    ShowWindow(m_modal, SW_SHOWNA);
    m_modal.showMessages = 0;
    CIdleDispatcher dispatcher(&m_log);
    m_modal.endWith = 1;
    dispatcher.m_steps = {[this] { Post(kEnd); }};
    EXPECT_EQ(m_modal.RunModalLoop(dispatcher, CModalableWindow::kShowOnIdle), 1);
    EXPECT_EQ(m_log, (Log{"enteridle shown", "wait"}));
    EXPECT_EQ(m_modal.showMessages, 0);
}

} // namespace
