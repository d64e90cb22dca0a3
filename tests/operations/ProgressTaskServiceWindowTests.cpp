#include "base/core/Platform.h"

#include "operations/progress/DialogImplementerProgress.h"
#include "operations/progress/ProgressTaskService.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <commctrl.h>
#include <string>
#include <vector>

namespace {

struct ProgressStep
{
    int total;
    int done;
    const wchar_t* text;
    const wchar_t* status;
    int percent;
};

// What the dialog showed after one step.
struct Shown
{
    std::wstring status;
    int percent = -1;
    std::wstring title;
};

// A task that makes each progress call of its table and then waits until
// the test has read the dialog back.
class CSteppedTask : public IProgressTask
{
public:
    CSteppedTask(IProgressTaskService* service, const wchar_t* title, std::vector<ProgressStep> steps)
        : m_service(service), m_title(title), m_steps(std::move(steps)),
          m_stepDone(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          m_checked(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {}
    ~CSteppedTask()
    {
        CloseHandle(m_stepDone);
        CloseHandle(m_checked);
    }
    const wchar_t* GetTitle() override { return m_title; }
    int Execute() override
    {
        for (const ProgressStep& step : m_steps) {
            m_service->SetProgress(step.total, step.done, step.text);
            SetEvent(m_stepDone);
            if (WaitForSingleObject(m_checked, 10000) != WAIT_OBJECT_0)
                return -1;
        }
        return 42;
    }
    HANDLE StepDone() const { return m_stepDone; }
    HANDLE Checked() const { return m_checked; }

private:
    IProgressTaskService* m_service;
    const wchar_t* m_title;
    std::vector<ProgressStep> m_steps;
    HANDLE m_stepDone;
    HANDLE m_checked;
};

Shown ReadDialog(HWND dialog)
{
    // The worker posted its progress before it signalled; dispatch it before
    // reading, whichever tick the timer came in.
    MSG message;
    while (PeekMessageW(&message, dialog, CImplementerBase::kMessageProgress,
                        CImplementerBase::kMessageProgress, PM_REMOVE))
        DispatchMessageW(&message);
    Shown shown;
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, CDialogImplementerProgress::kStatusId, text, 256);
    shown.status = text;
    shown.percent = static_cast<int>(
        SendDlgItemMessageW(dialog, CDialogImplementerProgress::kProgressId, PBM_GETPOS, 0, 0));
    GetWindowTextW(dialog, text, 256);
    shown.title = text;
    return shown;
}

TEST(ProgressTaskServiceTest, EachProgressCallShowsOnTheStatusLineAndTheBar)
{
    const std::vector<ProgressStep> steps = {
        {0, 5, L"Reading", L"Reading", 0},  // no total: only the status line changes
        {200, 50, L"", L"Reading", 25},     // empty text keeps the status line
        {3, 1, L"Writing", L"Writing", 33}, // multiply-divide, rounded down here
        {0, 0, nullptr, L"Writing", 33},    // nothing to show changes nothing
        {4, 4, L"Done", L"Done", 100},
    };
    CProgressTaskService* service = new CProgressTaskService();
    CSteppedTask task(service, L"Archiving", steps);
    std::vector<Shown> shown;
    CDialogAutoCloser closer(
        [&](HWND dialog) {
            if (WaitForSingleObject(task.StepDone(), 0) != WAIT_OBJECT_0)
                return;
            shown.push_back(ReadDialog(dialog));
            SetEvent(task.Checked());
        },
        true);
    EXPECT_EQ(service->Run(&task), IDOK);
    EXPECT_EQ(service->GetResult(), 42);
    ASSERT_EQ(shown.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].status, steps[i].status);
        EXPECT_EQ(shown[i].percent, steps[i].percent);
        EXPECT_EQ(shown[i].title, L"Archiving");
    }
    service->Release();
}

TEST(ProgressTaskServiceTest, ANullTitleGivesAnEmptyTitle)
{
    CProgressTaskService* service = new CProgressTaskService();
    CSteppedTask task(service, nullptr, {{1, 1, L"Only", L"Only", 100}});
    std::vector<Shown> shown;
    CDialogAutoCloser closer(
        [&](HWND dialog) {
            if (WaitForSingleObject(task.StepDone(), 0) != WAIT_OBJECT_0)
                return;
            shown.push_back(ReadDialog(dialog));
            SetEvent(task.Checked());
        },
        true);
    EXPECT_EQ(service->Run(&task), IDOK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"");
    service->Release();
}

TEST(ProgressTaskServiceTest, ANullTaskIsRefusedWithoutADialog)
{
    CProgressTaskService* service = new CProgressTaskService();
    bool sawDialog = false;
    {
        CDialogAutoCloser closer([&](HWND dialog) {
            sawDialog = true;
            CDialogAutoCloser::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(service->Run(nullptr), -1);
    }
    EXPECT_FALSE(sawDialog);
    service->Release();
}

// Ends through Finish while the user's cancel is on its way.
class CFinishOnCancelTask : public IProgressTask
{
public:
    explicit CFinishOnCancelTask(IProgressTaskService* service) : m_service(service) {}
    const wchar_t* GetTitle() override { return L"Cancel me"; }
    int Execute() override
    {
        for (int i = 0; i < 1000 && m_service->IsCancelled() == 0; ++i)
            Sleep(10);
        m_service->Finish(7);
        return 9;
    }

private:
    IProgressTaskService* m_service;
};

int CountCancel(void* context)
{
    ++*static_cast<std::atomic<int>*>(context);
    return 0;
}

TEST(ProgressTaskServiceTest, ATaskThatEndsWhileTheUserCancelsClosesWithCancelAndKeepsTheFinishResult)
{
    CProgressTaskService* service = new CProgressTaskService();
    std::atomic<int> cancels{0};
    service->SetCancelCallback(&CountCancel, &cancels);
    CFinishOnCancelTask task(service);
    CDialogAutoCloser closer([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDCANCEL); });
    EXPECT_EQ(service->Run(&task), IDCANCEL);
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(service->IsCancelled(), 1);
    EXPECT_EQ(service->GetResult(), 7);
    EXPECT_EQ(cancels.load(), 1);
    service->Release();
}

TEST(ProgressTaskServiceTest, AnswersItsThreeIdentities)
{
    IProgressTaskService* service = CreateProgressTaskServiceObject();
    ASSERT_NE(service, nullptr);
    for (const GUID& iid : {IID_IKnown, IID_IController, IID_IProgressTaskService}) {
        void* part = nullptr;
        EXPECT_EQ(service->QueryInterface(iid, &part), 1);
        EXPECT_EQ(part, service);
    }
    void* part = nullptr;
    EXPECT_EQ(service->QueryInterface(IID_IImageController, &part), 0);
    service->Release();
}

} // namespace
