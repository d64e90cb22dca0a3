// The message loop: idle passes per period of input, the pre-translation
// chain, EndLoop, PumpWaitingMessages and nested loops on the dispatcher
// stack. Every loop here is driven by a script that posts the next input
// when the loop would wait, so nothing depends on timing.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/StateService.h"
#include "window/core/WindowMessages.h"
#include "window/core/WindowThread.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr UINT kEnd = WM_USER + 51;    // the handler calls EndLoop on the running dispatcher
constexpr UINT kQuit = WM_USER + 52;   // the handler posts WM_QUIT with wParam as the code
constexpr UINT kNested = WM_USER + 53; // the handler runs the inner dispatcher
constexpr UINT kNote = WM_USER + 54;   // the handler writes "note<wParam>"

class MessageLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        ASSERT_TRUE(m_window.CreateHidden());
        m_window.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            switch (message) {
            case WM_MOUSEMOVE:
                m_log.push_back("move");
                return true;
            case 0x0118:
                m_log.push_back("blink");
                return true;
            case kEnd:
                m_log.push_back("end");
                GetThreadState()->m_currentDispatcher->EndLoop();
                return true;
            case kQuit:
                m_log.push_back("quit");
                PostQuitMessage(static_cast<int>(wParam));
                return true;
            case kNested:
                m_log.push_back("inner>");
                m_innerResult = m_inner.Run();
                m_log.push_back("<inner");
                return true;
            case kNote:
                m_log.push_back("note" + std::to_string(wParam));
                return true;
            case WM_IDLE_COMMAND_UPDATE:
                m_log.push_back("update");
                return true;
            }
            return false;
        };
    }
    void TearDown() override { DrainThreadQueue(); }

    std::function<void()> Post(UINT message, WPARAM wParam = 0)
    {
        return [this, message, wParam] { PostMessageW(m_window, message, wParam, 0); };
    }

    Log m_log;
    CTestWindow m_window;
    CScriptedDispatcher m_outer{&m_log};
    CScriptedDispatcher m_inner{&m_log};
    int m_innerResult = 0;
};

TEST_F(MessageLoopTest, OneIdlePassPerPeriodOfInput)
{
    m_outer.m_steps = {Post(WM_MOUSEMOVE), Post(WM_MOUSEMOVE), Post(0x0118), Post(kNote, 1), Post(kEnd)};
    EXPECT_EQ(m_outer.Run(), 1);
    // The second move did not move and the caret blink is no input: neither
    // earns an idle pass.
    const Log expected = {"idle",  "wait", "move",  "idle", "wait", "move", "wait",
                          "blink", "wait", "note1", "idle", "wait", "end"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(MessageLoopTest, TheIdlePassUpdatesTheVisibleMainWindowAndTheIdleList)
{
    CTestWindow listed, hiddenListed, child, stray, outside;
    for (CTestWindow* window : {&listed, &hiddenListed}) {
        ASSERT_TRUE(window->CreateHidden());
        window->m_handler = [this, window, &listed](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == WM_IDLE_COMMAND_UPDATE)
                m_log.push_back(window == &listed ? "listed" : "hidden listed");
            return false;
        };
    }
    // A registered receiver inside the main window is updated with it; a bound
    // child that did not register, and a receiver outside every updated
    // window, are not.
    ASSERT_TRUE(child.CreateHidden(m_window, WS_VISIBLE));
    ASSERT_TRUE(stray.CreateHidden(m_window, WS_VISIBLE));
    ASSERT_TRUE(outside.CreateHidden());
    ShowWindow(outside, SW_SHOWNOACTIVATE);
    const std::pair<CTestWindow*, const char*> receivers[] = {
        {&child, "child"}, {&stray, "stray"}, {&outside, "outside"}};
    for (const auto& receiver : receivers) {
        const char* name = receiver.second;
        receiver.first->m_handler = [this, name](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            if (message == WM_IDLE_COMMAND_UPDATE)
                m_log.push_back(name + std::to_string(wParam));
            return false;
        };
    }
    ASSERT_TRUE(AddIdleReceiver(&child));
    ASSERT_TRUE(AddIdleReceiver(&outside));
    ShowWindow(listed, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(AddIdleWindow(&listed));
    ASSERT_TRUE(AddIdleWindow(&hiddenListed));
    ASSERT_TRUE(AddIdleWindow(&listed));
    ASSERT_TRUE(AddIdleWindow(&m_window)); // the main window is not updated twice
    m_outer.SetMainWindow(&m_window);

    // Hidden main window: only the visible listed window, once per entry.
    m_outer.OnIdle(0);
    EXPECT_EQ(m_log, (Log{"idle", "listed", "listed"}));

    m_log.clear();
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(m_outer.OnIdle(0));
    EXPECT_FALSE(m_outer.OnIdle(1));
    EXPECT_EQ(m_log, (Log{"idle", "update", "child1", "listed", "listed"}));

    // A receiver that left the list is visited no more.
    m_log.clear();
    EXPECT_TRUE(RemoveIdleReceiver(&child));
    EXPECT_FALSE(RemoveIdleReceiver(&child));
    EXPECT_FALSE(AddIdleReceiver(nullptr));
    m_outer.OnIdle(0);
    EXPECT_EQ(m_log, (Log{"idle", "update", "listed", "listed"}));

    RemoveIdleReceiver(&outside);
    ShowWindow(m_window, SW_HIDE);
    ShowWindow(listed, SW_HIDE);
    RemoveIdleWindow(&m_window);
    RemoveIdleWindow(&listed);
    RemoveIdleWindow(&listed);
    RemoveIdleWindow(&hiddenListed);
    DrainThreadQueue();
}

TEST_F(MessageLoopTest, AQuitInsideANestedLoopEndsBothLoopsWithTheSameCode)
{
    m_outer.m_steps = {Post(kNested)};
    m_inner.m_steps = {Post(kQuit, 42)};
    EXPECT_EQ(m_outer.Run(), 1);
    EXPECT_EQ(m_innerResult, 1);
    EXPECT_EQ(m_inner.GetQuitCode(), 42);
    EXPECT_EQ(m_outer.GetQuitCode(), 42);
    const Log expected = {"idle", "wait", "inner>", "idle", "wait", "quit", "<inner"};
    EXPECT_EQ(m_log, expected);
    // The outermost loop does not post the quit again.
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_EQ(GetThreadState()->m_currentDispatcher, nullptr);
}

TEST_F(MessageLoopTest, TheInnerLoopsEndLoopDoesNotEndTheOuterOne)
{
    CMessageDispatcher* duringInner = nullptr;
    m_outer.m_steps = {Post(kNested), Post(kNote, 2), Post(kEnd)};
    m_inner.m_steps = {[&] {
        duringInner = GetThreadState()->m_currentDispatcher;
        PostMessageW(m_window, kEnd, 0, 0);
    }};
    EXPECT_EQ(m_outer.Run(), 1);
    EXPECT_EQ(duringInner, &m_inner);
    const Log expected = {"idle", "wait", "inner>", "idle", "wait", "end", "<inner",
                          "idle", "wait", "note2",  "idle", "wait", "end"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(GetThreadState()->m_currentDispatcher, nullptr);
}

TEST_F(MessageLoopTest, ADispatcherThatRanOnceRunsNormallyAgain)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_log.clear();
        m_outer.m_nextStep = 0;
        // The first round ends through the end flag, which stays set until
        // the next Run clears it.
        m_outer.m_steps = {[this] {
            PostMessageW(m_window, kNote, 1, 0);
            PostMessageW(m_window, kNote, 2, 0);
        }};
        m_outer.m_steps.push_back(round == 0 ? Post(kEnd) : Post(kQuit, 5));
        EXPECT_EQ(m_outer.Run(), 1);
        const Log expected = {"idle", "wait", "note1", "note2", "idle", "wait", round == 0 ? "end" : "quit"};
        EXPECT_EQ(m_log, expected);
    }
}

TEST_F(MessageLoopTest, PumpWaitingMessagesThatPullsTheQuitEndsTheRunningLoops)
{
    m_outer.m_steps = {Post(kNested)};
    m_inner.m_steps = {[this] {
        PostMessageW(m_window, kNote, 3, 0);
        // A long operation inside the inner loop keeps pumping and meets the quit.
        PostMessageW(m_window, kNote, 4, 0);
    }};
    // note3's handler pumps the rest of the queue, where the quit waits.
    auto handler = m_window.m_handler;
    m_window.m_handler = [this, handler](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == kNote && wParam == 3) {
            PostQuitMessage(8);
            m_log.push_back(m_inner.PumpWaitingMessages() ? "pumped" : "pumped quit");
            return true;
        }
        return handler(message, wParam, lParam, result);
    };
    EXPECT_EQ(m_outer.Run(), 1);
    EXPECT_EQ(m_outer.GetQuitCode(), 8);
    const Log expected = {"idle", "wait", "inner>", "idle", "wait", "note4", "pumped quit", "<inner"};
    EXPECT_EQ(m_log, expected);
}

// Consumes messages for the window it names; records thread messages.
class CChainDispatcher : public CScriptedDispatcher
{
public:
    using CScriptedDispatcher::CScriptedDispatcher;
    int m_threadMessages = 0;
    bool m_consumeThreadMessages = false;
    bool PreTranslateThreadMessage(MSG* message) override
    {
        ++m_threadMessages;
        return m_consumeThreadMessages;
    }
};

class CPreTranslatingWindow : public CTestWindow
{
public:
    std::vector<std::string>* m_log = nullptr;
    const char* m_name = "";
    bool m_consume = false;
    bool PreTranslateMessage(MSG* message) override
    {
        if (message->message != kNote)
            return false;
        m_log->push_back(std::string("pre ") + m_name);
        return m_consume;
    }
};

TEST_F(MessageLoopTest, ThePreTranslationChainWalksUpToTheMainWindow)
{
    CPreTranslatingWindow main, child, floating;
    main.m_log = child.m_log = floating.m_log = &m_log;
    main.m_name = "main";
    child.m_name = "child";
    floating.m_name = "floating";
    ASSERT_TRUE(main.CreateHidden());
    ASSERT_TRUE(child.CreateHidden(main));
    ASSERT_TRUE(floating.CreateHidden());
    for (CPreTranslatingWindow* window : {&main, &child, &floating}) {
        window->m_handler = [this, window](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            if (message == kNote)
                m_log.push_back(std::string("handled ") + window->m_name);
            return false;
        };
    }
    CChainDispatcher dispatcher(&m_log);
    dispatcher.SetMainWindow(&main);
    main.m_consume = true;
    dispatcher.m_steps = {
        [&] { PostMessageW(child, kNote, 0, 0); },
        [&] { PostMessageW(floating, kNote, 0, 0); },
        [&] { PostThreadMessageW(GetCurrentThreadId(), kNote, 0, 0); },
        Post(kEnd),
    };
    EXPECT_EQ(dispatcher.Run(), 1);
    // The child declines, the main window consumes; the floating window
    // declines and the main window's answer is the result; the thread
    // message is offered once and, declined, dispatched to nobody.
    const Log expected = {"idle",     "wait", "pre child", "pre main", "idle", "wait", "pre floating",
                          "pre main", "idle", "wait",      "idle",     "wait", "end"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(dispatcher.m_threadMessages, 1);
}

TEST(WindowThread, RemembersTheConstructingThread)
{
    CWindowThread thread;
    EXPECT_EQ(thread.GetThreadId(), GetCurrentThreadId());
    EXPECT_EQ(thread.GetThreadHandle(), GetCurrentThread());
    EXPECT_EQ(thread.ExitInstance(), 1);
}

} // namespace
