#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "operations/implementers/ImplementerBase.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/progress/ImplementerProgressObserver.h"
#include "support/DialogAutoCloser.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the notification window saw: the message, the thread it ran on and,
// for progress, the text taken.
struct Seen
{
    UINT message;
    DWORD thread;
    std::wstring text;
};

// An operation whose Execute waits for the test's gate, posts one progress
// step per text and answers a fixed result; it records the thread it ran on.
class CGatedOperation : public CImplementerBase
{
public:
    CGatedOperation() : gate(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CGatedOperation() override
    {
        // Nothing may be left waiting on the gate when the base joins.
        SetEvent(gate);
        Cancel();
        Join();
    }

    CKernelHandle gate;
    std::vector<std::wstring> texts;
    int answer = 5;
    std::atomic<DWORD> ranOn{0};

protected:
    int Execute() override
    {
        ranOn.store(GetCurrentThreadId());
        WaitForSingleObject(gate, INFINITE);
        const int total = static_cast<int>(texts.size());
        for (int i = 0; i < total; ++i)
            SetProgress(total, i + 1, texts[static_cast<size_t>(i)].c_str());
        return answer;
    }
};

class ImplementerWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.m_handler = [this](UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (message != CImplementerBase::kMessageProgress && message != CImplementerBase::kMessageEnd)
                return false;
            Seen entry{message, GetCurrentThreadId(), {}};
            CString text;
            int percent = -1;
            if (operation != nullptr && operation->TakeProgress(text, percent))
                entry.text = static_cast<const wchar_t*>(text);
            seen.push_back(entry);
            result = 0;
            return true;
        };
        ASSERT_TRUE(window.CreateHidden());
    }

    bool Ended() const { return !seen.empty() && seen.back().message == CImplementerBase::kMessageEnd; }

    CTestWindow window;
    CImplementerBase* operation = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ImplementerWorkerTest, NotificationsReachTheMainThreadInPostingOrderWithTheEndLast)
{
    CGatedOperation job;
    job.texts = {L"one", L"two", L"three"};
    operation = &job;
    ASSERT_EQ(job.Start(window), kResultOk);
    // Start returned only after the worker confirmed it runs, and nothing
    // reaches the window until this thread pumps.
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return job.ranOn.load() != 0; }, 100));
    EXPECT_TRUE(seen.empty());
    SetEvent(job.gate);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return Ended(); }, 200));
    EXPECT_EQ(job.Join(), kResultOk);
    EXPECT_NE(job.ranOn.load(), GetCurrentThreadId());
    for (const Seen& entry : seen)
        EXPECT_EQ(entry.thread, GetCurrentThreadId());
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i].message, CImplementerBase::kMessageProgress) << i;
    // Progress is kept, not queued: the first message may carry the last
    // text, but the texts seen never run backwards and the last one holds.
    std::wstring last;
    for (const Seen& entry : seen)
        if (!entry.text.empty())
            last = entry.text;
    EXPECT_EQ(last, L"three");
    EXPECT_EQ(job.GetResult(), 5);
}

// The waiter records the limit it was given; it first lets the worker
// really start, so the given-up worker is known to be running when Start
// has to stop it.
struct TimeOutWaiter
{
    DWORD limit = 0;
    int calls = 0;
    static DWORD Wait(HANDLE started, DWORD milliseconds, void* context)
    {
        auto* self = static_cast<TimeOutWaiter*>(context);
        self->limit = milliseconds;
        ++self->calls;
        WaitForSingleObject(started, INFINITE);
        return WAIT_TIMEOUT;
    }
};

// Runs until it is cancelled, then asks a question: a worker whose start was
// given up has no window to ask through and must hear cancel, without the
// handler running on its thread.
class CAskAfterCancelOperation : public CImplementerBase
{
public:
    CAskAfterCancelOperation() : cancelled(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        SetCancelCallback(
            [](void* event) {
                SetEvent(static_cast<HANDLE>(event));
                return 0;
            },
            cancelled.Get());
    }
    ~CAskAfterCancelOperation() override
    {
        Cancel();
        Join();
    }

    CKernelHandle cancelled;
    std::atomic<int> answer{0};
    std::atomic<bool> ran{false};

protected:
    int Execute() override
    {
        ran.store(true);
        WaitForSingleObject(cancelled, INFINITE);
        answer.store(Ask(L"late.jpg", false));
        return 42;
    }
};

TEST_F(ImplementerWorkerTest, AStartThatIsNotConfirmedInTimeStopsTheWorkerBeforeAnsweringFailure)
{
    TimeOutWaiter waiter;
    int handlerCalls = 0;
    auto job = std::make_unique<CAskAfterCancelOperation>();
    operation = job.get();
    job->SetStartWaiter(&TimeOutWaiter::Wait, &waiter);
    job->SetQuestionHandler(
        [](HWND, const wchar_t*, bool, void* context) {
            ++*static_cast<int*>(context);
            return 1;
        },
        &handlerCalls);
    EXPECT_EQ(job->Start(window), kResultFail);
    EXPECT_EQ(waiter.calls, 1);
    EXPECT_EQ(waiter.limit, CImplementerBase::kStartWaitMs);
    EXPECT_EQ(waiter.limit, 5000u);
    // The worker is already joined: it ran, was cancelled and asked in vain.
    EXPECT_TRUE(job->ran.load());
    EXPECT_TRUE(job->IsCancelled());
    EXPECT_EQ(job->answer.load(), 7);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(job->Join(), kResultFail);
    // The failed start is the result, not what the late worker answered.
    EXPECT_EQ(job->GetResult(), kResultFail);
    EXPECT_TRUE(job->IsFinished());
    // Anything the worker had posted would be queued by now: nothing was.
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, window, CImplementerBase::kMessageProgress,
                              CImplementerBase::kMessageQuestion, PM_NOREMOVE));
    // The caller may let the operation go at once.
    job.reset();
    operation = nullptr;
    EXPECT_TRUE(seen.empty());
}

TEST_F(ImplementerWorkerTest, JoinAndStartAnswerFailureWhenThereIsNothingToDo)
{
    struct Case
    {
        const char* name;
        bool start;
        bool joinFirst;
        int join;
        int secondStart;
    };
    const Case cases[] = {
        {"never started", false, false, kResultFail, kResultOk},
        {"started and joined", true, true, kResultFail, kResultFail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CGatedOperation job;
        operation = &job;
        SetEvent(job.gate);
        if (c.start) {
            ASSERT_EQ(job.Start(window), kResultOk);
            // A second start of a running operation is refused.
            EXPECT_EQ(job.Start(window), kResultFail);
            ASSERT_TRUE(test::PumpMessagesUntil([&] { return Ended(); }, 200));
        }
        if (c.joinFirst) {
            EXPECT_EQ(job.Join(), kResultOk);
        }
        EXPECT_EQ(job.Join(), c.join);
        EXPECT_EQ(job.Start(window), c.secondStart);
        if (c.secondStart == kResultOk) {
            ASSERT_TRUE(test::PumpMessagesUntil([&] { return Ended(); }, 200));
        }
        operation = nullptr;
    }
}

TEST_F(ImplementerWorkerTest, AQuestionToAWindowThatIsGoneIsCancel)
{
    // Sent to a destroyed window, the question answers 0, which the worker
    // reads as cancel instead of waiting for an answer nobody gives.
    class CAsking : public CImplementerBase
    {
    public:
        ~CAsking() override
        {
            Cancel();
            Join();
        }
        std::atomic<int> answer{0};

    protected:
        int Execute() override
        {
            answer.store(Ask(L"a.jpg", true));
            return 0;
        }
    };
    CTestWindow gone;
    ASSERT_TRUE(gone.CreateHidden());
    const HWND handle = gone;
    gone.DestroyWindow();
    ASSERT_FALSE(IsWindow(handle));
    CAsking job;
    job.SetQuestionHandler([](HWND, const wchar_t*, bool, void*) { return 1; }, nullptr);
    ASSERT_EQ(job.Start(handle), kResultOk);
    EXPECT_EQ(job.Join(), kResultOk);
    EXPECT_EQ(job.answer.load(), 7);
}

TEST(ImplementerProgressDialogTest, AStartThatIsNotConfirmedEndsTheDialogWithTheOperationStopped)
{
    TimeOutWaiter waiter;
    CAskAfterCancelOperation job;
    job.SetStartWaiter(&TimeOutWaiter::Wait, &waiter);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    dialog.SetCaption(L"Copying");
    // Ended as after a run, with the failed start as the result.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), kResultFail);
    EXPECT_FALSE(dialog.WasCancelled());
    EXPECT_EQ(waiter.calls, 1);
    EXPECT_TRUE(job.IsCancelled());
    EXPECT_EQ(job.GetResult(), kResultFail);
    EXPECT_EQ(job.answer.load(), 7);
}

// Asks once per answer row through the real dialog, which relays each
// question to the recording handler on the main thread.
class CAskEachOperation : public CImplementerBase
{
public:
    ~CAskEachOperation() override
    {
        Cancel();
        Join();
    }
    int rows = 0;
    std::vector<int> answers;

protected:
    int Execute() override
    {
        for (int i = 0; i < rows; ++i)
            answers.push_back(Ask(L"a.jpg", true));
        return 0;
    }
};

TEST(ImplementerProgressDialogTest, EachAnswerOfTheHandlerReachesTheWorkerFromTheMainThread)
{
    struct Recorder
    {
        std::vector<int> script{1, 2, 3, 4, 5, 6, 7};
        size_t next = 0;
        std::vector<DWORD> threads;
        std::vector<HWND> owners;
    } recorder;
    CAskEachOperation job;
    job.rows = static_cast<int>(recorder.script.size());
    job.SetQuestionHandler(
        [](HWND owner, const wchar_t* name, bool offerToAll, void* context) {
            auto* self = static_cast<Recorder*>(context);
            self->threads.push_back(GetCurrentThreadId());
            self->owners.push_back(owner);
            EXPECT_STREQ(name, L"a.jpg");
            EXPECT_TRUE(offerToAll);
            return self->script[self->next++];
        },
        &recorder);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job.answers, recorder.script);
    for (DWORD thread : recorder.threads)
        EXPECT_EQ(thread, GetCurrentThreadId());
    for (HWND owner : recorder.owners)
        EXPECT_NE(owner, nullptr);
}

// Runs the test's script on the worker, with the base's protected parts.
class CScriptedOperation : public CImplementerBase
{
public:
    std::function<int(CScriptedOperation&)> script;
    ~CScriptedOperation() override
    {
        Cancel();
        Join();
    }
    using CImplementerBase::Ask;
    using CImplementerBase::ReportItemName;

protected:
    int Execute() override { return script ? script(*this) : 0; }
};

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

int BarPosition(HWND dialog)
{
    return static_cast<int>(
        SendDlgItemMessageW(dialog, CDialogImplementerProgress::kProgressId, PBM_GETPOS, 0, 0));
}

// What the question handler saw of the dialog while the worker waited.
struct DialogView
{
    std::wstring first;
    std::wstring second;
    int bar = -1;
    bool cancelEnabled = false;
    DWORD thread = 0;
};

TEST(ImplementerProgressDialogTest, TheDialogShowsBothLinesAndTheBarAndEndsWithOneAfterTheRun)
{
    CScriptedOperation job;
    job.script = [](CScriptedOperation& self) {
        self.PostProgress(4, 1, L"Copying 2 / 4\nC:\\a.jpg", L"to D:\\b");
        self.Ask(L"a.jpg", true);
        // Total 0 changes only the texts.
        self.PostProgress(0, 0, L"Copying 3 / 4\nC:\\c.jpg", nullptr);
        self.Ask(L"c.jpg", true);
        return 5;
    };
    std::vector<DialogView> views;
    job.SetQuestionHandler(
        [](HWND owner, const wchar_t*, bool, void* context) {
            auto* views = static_cast<std::vector<DialogView>*>(context);
            DialogView view;
            // The posted progress comes through the queue, after this sent
            // question: wait for it with a bound.
            const std::wstring before = views->empty() ? L"" : views->back().first;
            test::PumpMessagesUntil(
                [&] { return ItemText(owner, CDialogImplementerProgress::kStatusId) != before; }, 200);
            view.first = ItemText(owner, CDialogImplementerProgress::kStatusId);
            view.second = ItemText(owner, CDialogImplementerProgress::kSecondTextId);
            view.bar = BarPosition(owner);
            view.cancelEnabled = IsWindowEnabled(GetDlgItem(owner, IDCANCEL)) != FALSE;
            view.thread = GetCurrentThreadId();
            views->push_back(view);
            return 1;
        },
        &views);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetCaption(L"Copy");
    dialog.SetImplementer(&job);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), 5);
    EXPECT_FALSE(dialog.WasCancelled());
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].first, L"Copying 2 / 4\nC:\\a.jpg");
    EXPECT_EQ(views[0].second, L"to D:\\b");
    EXPECT_EQ(views[0].bar, 25);
    EXPECT_TRUE(views[0].cancelEnabled);
    EXPECT_EQ(views[0].thread, GetCurrentThreadId());
    EXPECT_EQ(views[1].first, L"Copying 3 / 4\nC:\\c.jpg");
    EXPECT_EQ(views[1].second, L"to D:\\b");
    EXPECT_EQ(views[1].bar, 25);
    // The operation no longer holds the dialog as its cancel source.
    EXPECT_EQ(job.GetController(), nullptr);
}

TEST(ImplementerProgressDialogTest, WithCancelDisabledTheButtonNeverEnables)
{
    CScriptedOperation job;
    job.script = [](CScriptedOperation& self) { return self.Ask(L"a.jpg", false) == 1 ? 0 : -1; };
    bool enabled = true;
    job.SetQuestionHandler(
        [](HWND owner, const wchar_t*, bool, void* context) {
            *static_cast<bool*>(context) = IsWindowEnabled(GetDlgItem(owner, IDCANCEL)) != FALSE;
            return 1;
        },
        &enabled);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    dialog.SetCancelEnabled(false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_FALSE(enabled);
}

// Counts the operation's cancels and lets the worker wait for the first.
struct CancelWatch
{
    std::atomic<int> count{0};
    CKernelHandle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    static int Count(void* context)
    {
        auto* self = static_cast<CancelWatch*>(context);
        ++self->count;
        SetEvent(self->event);
        return 0;
    }
};

TEST(ImplementerProgressDialogTest, CancelPressedTwiceRequestsOnceAndTheRunEndsCancelledWithOne)
{
    CScriptedOperation job;
    CKernelHandle running(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    CancelWatch watch;
    job.SetCancelCallback(&CancelWatch::Count, &watch);
    job.script = [&](CScriptedOperation& self) {
        SetEvent(running);
        WaitForSingleObject(watch.event, 10000);
        return self.IsCancelled() ? kResultCancelled : kResultOk;
    };
    bool pressed = false;
    bool disabledAfter = false;
    CDialogAutoCloser closer(
        [&](HWND dialog) {
            // Only once the worker runs, so the press is a cancel of a run.
            if (pressed || WaitForSingleObject(running, 0) != WAIT_OBJECT_0)
                return;
            pressed = true;
            CDialogAutoCloser::Press(dialog, IDCANCEL);
            disabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) == FALSE;
            // A second press, and closing, as the user may.
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            SendMessageW(dialog, WM_CLOSE, 0, 0);
        },
        true);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(disabledAfter);
    EXPECT_TRUE(dialog.WasCancelled());
    EXPECT_EQ(dialog.GetResult(), kResultCancelled);
    EXPECT_EQ(watch.count.load(), 1);
}

TEST(ImplementerProgressDialogTest, CancelWhileAQuestionIsOpenAnswersItWithCancel)
{
    CScriptedOperation job;
    std::atomic<int> answer{0};
    job.script = [&](CScriptedOperation& self) {
        answer.store(self.Ask(L"a.jpg", true));
        return self.IsCancelled() ? kResultCancelled : kResultOk;
    };
    job.SetQuestionHandler(
        [](HWND owner, const wchar_t*, bool, void*) {
            // The user cancels the run while the box is up, then the box
            // itself answers yes: the cancel wins.
            SendMessageW(owner, WM_COMMAND, IDCANCEL, 0);
            return 1;
        },
        nullptr);
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(answer.load(), 7);
    EXPECT_EQ(dialog.GetResult(), kResultCancelled);
}

TEST(ImplementerProgressDialogTest, WithoutAnOperationTheDialogClosesAtOnceWithoutOne)
{
    CDialogImplementerProgress dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(ImplementerProgressDialogTest, AnOperationThatEndsAtOnceStillEndsTheDialogWithOne)
{
    CScriptedOperation job;
    job.script = [](CScriptedOperation&) { return -16; };
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetImplementer(&job);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), -16);
    EXPECT_EQ(job.GetResult(), -16);
}

// Records the modeless dialog's closing and deletes it there, as the
// asynchronous tasks do.
struct ClosedRecorder : CImplementerProgressObserver
{
    CDialogImplementerProgress* dialog = nullptr;
    int closed = 0;
    int result = 0;
    void OnProgressDialogClosed() override
    {
        ++closed;
        result = dialog->GetResult();
        delete dialog;
        dialog = nullptr;
    }
};

TEST(ImplementerProgressDialogTest, AModelessDialogRunsItsOperationAndTellsItsObserverWhenItIsGone)
{
    CScriptedOperation job;
    job.script = [](CScriptedOperation& self) {
        self.ReportItemName(2, 1, L"Copying", L"b.jpg");
        return 3;
    };
    ClosedRecorder recorder;
    recorder.dialog = new CDialogImplementerProgress(nullptr, CDialogImplementerProgress::kFlagWithoutParent);
    recorder.dialog->SetImplementer(&job);
    recorder.dialog->SetClosedObserver(&recorder);
    ASSERT_TRUE(recorder.dialog->CreateModeless());
    const HWND window = *recorder.dialog;
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    // Nothing runs before the loop does.
    EXPECT_FALSE(job.IsFinished());
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return recorder.closed > 0; }, 200));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(recorder.closed, 1);
    EXPECT_EQ(recorder.result, 3);
    EXPECT_EQ(job.Join(), kResultFail);
}

TEST(ImplementerProgressDialogTest, AModelessDialogDestroyedWhileTheWorkerWaitsGivesCancel)
{
    CScriptedOperation job;
    std::atomic<int> answer{0};
    job.script = [&](CScriptedOperation& self) {
        answer.store(self.Ask(L"a.jpg", true));
        return kResultOk;
    };
    job.SetQuestionHandler(
        [](HWND owner, const wchar_t*, bool, void*) {
            DestroyWindow(owner);
            return 1;
        },
        nullptr);
    ClosedRecorder recorder;
    recorder.dialog = new CDialogImplementerProgress(nullptr, CDialogImplementerProgress::kFlagWithoutParent);
    recorder.dialog->SetImplementer(&job);
    recorder.dialog->SetClosedObserver(&recorder);
    ASSERT_TRUE(recorder.dialog->CreateModeless());
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return recorder.closed > 0; }, 200));
    EXPECT_EQ(recorder.closed, 1);
    // The worker heard cancel and is stopped; its owner joins it.
    EXPECT_EQ(job.Join(), kResultOk);
    EXPECT_EQ(answer.load(), 7);
    EXPECT_TRUE(job.IsCancelled());
}

TEST_F(ImplementerWorkerTest, AnObserverHearsProgressQuestionsAndTheEndLastInPostingOrder)
{
    struct Recorder : CImplementerObserver
    {
        std::vector<std::wstring> calls;
        void OnProgress(const CImplementerProgressRecord& progress) override
        {
            calls.push_back(L"progress " +
                            std::wstring(progress.first.IsEmpty() ? L"" : progress.first.GetText()));
        }
        int OnQuestion(const wchar_t* name, bool) override
        {
            calls.push_back(std::wstring(L"question ") + name);
            return 3;
        }
        void OnFinished(int result) override { calls.push_back(L"end " + std::to_wstring(result)); }
    } recorder;
    CScriptedOperation job;
    std::atomic<int> answer{0};
    job.script = [&](CScriptedOperation& self) {
        self.PostProgress(2, 1, L"one", nullptr);
        answer.store(self.Ask(L"q.jpg", false));
        return 8;
    };
    window.m_handler = [&](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        return job.Deliver(&recorder, message, lParam, result);
    };
    ASSERT_EQ(job.Start(window), kResultOk);
    ASSERT_TRUE(test::PumpMessagesUntil(
        [&] { return !recorder.calls.empty() && recorder.calls.back() == L"end 8"; }, 200));
    EXPECT_EQ(job.Join(), kResultOk);
    EXPECT_EQ(answer.load(), 3);
    // The question is sent, so it may overtake the posted progress; the end
    // is always last and nothing comes twice.
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls.back(), L"end 8");
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), L"progress one"), recorder.calls.end());
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), L"question q.jpg"),
              recorder.calls.end());
}

} // namespace
