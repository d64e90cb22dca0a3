// Asynchronous operations under their progress dialogs: a modeless task lives
// in its manager until its dialog's window is gone, a modal one is done when
// Start returns, a task whose dialog cannot be made leaves the manager, and
// Shutdown closes the dialogs, cancels and joins without asking anyone.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "mainwindow/transfer/DropTaskMgr.h"
#include "operations/async/AsyncOperationDropTask.h"
#include "operations/async/AsyncOperationMgr.h"
#include "operations/async/AsyncOperationMoveTask.h"
#include "operations/async/AsyncOperationTask.h"
#include "operations/implementers/ImplementerBase.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeDropSource.h"
#include "support/FakeStorageServices.h"
#include "support/PumpMessages.h"
#include "support/TempFolder.h"
#include "window/dnd/DropTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a task and its operation went through; it outlives the task.
struct STaskRecord
{
    std::vector<std::pair<bool, int>> finished;
    std::atomic<int> ran{0};
    std::atomic<int> answer{0};
    std::atomic<bool> sawCancel{false};
    int asked = 0;
    int destroyed = 0;
};

// Waits for the test's gate (or a cancel), then asks when told to and
// answers its result.
class CGatedJob : public CImplementerBase
{
public:
    explicit CGatedJob(STaskRecord& record) : m_record(record) {}
    ~CGatedJob() override
    {
        ::SetEvent(gate.Get());
        Cancel();
        Join();
    }

    CKernelHandle gate{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    int result = 0;
    bool ask = false;

protected:
    int Execute() override
    {
        m_record.ran.store(1);
        while (::WaitForSingleObject(gate.Get(), 20) == WAIT_TIMEOUT) {
            if (IsCancelled()) {
                m_record.sawCancel.store(true);
                return kResultCancelled;
            }
        }
        if (ask)
            m_record.answer.store(Ask(L"taken.jpg", false));
        return result;
    }

private:
    STaskRecord& m_record;
};

class CGatedTask : public CAsyncOperationTask
{
public:
    CGatedTask(HWND window, STaskRecord& record) : CAsyncOperationTask(window), job(record), m_record(record)
    {
        job.SetQuestionHandler(
            [](HWND, const wchar_t*, bool, void* context) {
                ++static_cast<STaskRecord*>(context)->asked;
                return 1;
            },
            &record);
    }
    ~CGatedTask() override
    {
        CloseDialog();
        ++m_record.destroyed;
    }

    int Start(bool modeless) override { return StartOperation(job, L"Pixavon Test", modeless); }

    CGatedJob job;
    bool refuseWindow = false;

protected:
    void OnFinished(bool closed) override { m_record.finished.emplace_back(closed, job.GetResult()); }
    CImplementerBase& GetOperationBase() override { return job; }
    bool OpenModeless(CDialogImplementerProgress& dialog) override
    {
        return !refuseWindow && CAsyncOperationTask::OpenModeless(dialog);
    }

private:
    STaskRecord& m_record;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

TEST(AsyncOperationTaskTest, AModelessTaskLivesInItsManagerUntilItsDialogIsGone)
{
    STaskRecord record;
    CAsyncOperationMgr manager;
    ASSERT_TRUE(manager.Initialize());
    auto owned = std::make_unique<CGatedTask>(nullptr, record);
    CGatedTask* task = owned.get();
    task->job.result = 5;
    ASSERT_TRUE(manager.StartTask(std::move(owned)));

    EXPECT_TRUE(manager.IsRunning());
    EXPECT_EQ(manager.GetTaskCount(), 1);
    ASSERT_NE(task->GetDialog(), nullptr);
    const HWND dialog = task->GetDialog()->GetHandle();
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), nullptr) << "a modeless dialog has no parent";
    EXPECT_EQ(TextOf(dialog), L"Pixavon Test");
    // The operation starts from the dialog's loop, not before.
    EXPECT_EQ(record.ran.load(), 0);

    ASSERT_TRUE(test::PumpMessagesUntil([&] { return record.ran.load() != 0; }, 200));
    EXPECT_TRUE(manager.IsRunning());
    ::SetEvent(task->job.gate.Get());
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return manager.GetTaskCount() == 0; }, 200));

    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(::IsWindow(dialog));
    ASSERT_EQ(record.finished.size(), 1u);
    EXPECT_TRUE(record.finished[0].first) << "told that its dialog closed";
    EXPECT_EQ(record.finished[0].second, 5);
    EXPECT_EQ(record.destroyed, 1) << "the manager deleted it";
}

TEST(AsyncOperationTaskTest, AModalTaskIsDoneWhenStartReturns)
{
    STaskRecord record;
    CGatedTask task(nullptr, record);
    task.job.result = kResultSkipped;
    ::SetEvent(task.job.gate.Get());
    EXPECT_EQ(task.Start(false), kResultOk);
    EXPECT_EQ(task.GetDialog(), nullptr);
    ASSERT_EQ(record.finished.size(), 1u);
    EXPECT_FALSE(record.finished[0].first);
    // Whatever the operation answered, the dialog ran it to its end.
    EXPECT_EQ(record.finished[0].second, kResultSkipped);
}

TEST(AsyncOperationTaskTest, ATaskWhoseDialogCannotBeMadeLeavesTheManager)
{
    STaskRecord record;
    CAsyncOperationMgr manager;
    ASSERT_TRUE(manager.Initialize());
    auto task = std::make_unique<CGatedTask>(nullptr, record);
    task->refuseWindow = true;
    EXPECT_FALSE(manager.StartTask(std::move(task)));
    EXPECT_EQ(manager.GetTaskCount(), 0);
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_TRUE(record.finished.empty());
    EXPECT_EQ(record.ran.load(), 0);
}

TEST(AsyncOperationTaskTest, ShutdownClosesTheDialogsCancelsAndJoinsWithoutAsking)
{
    struct Case
    {
        const char* what;
        // The worker is let on to its question before the shutdown.
        bool ask;
    };
    const Case cases[] = {
        {"running", false},
        {"about to ask", true},
    };
    for (const Case& c : cases) {
        STaskRecord record;
        CAsyncOperationMgr manager;
        ASSERT_TRUE(manager.Initialize());
        auto owned = std::make_unique<CGatedTask>(nullptr, record);
        CGatedTask* task = owned.get();
        task->job.ask = c.ask;
        ASSERT_TRUE(manager.StartTask(std::move(owned))) << c.what;
        const HWND dialog = task->GetDialog()->GetHandle();
        ASSERT_TRUE(test::PumpMessagesUntil([&] { return record.ran.load() != 0; }, 200)) << c.what;
        // From here nothing pumps: a question the worker sends stays
        // unanswered until the shutdown.
        if (c.ask)
            ::SetEvent(task->job.gate.Get());
        manager.Shutdown();

        EXPECT_EQ(manager.GetTaskCount(), 0) << c.what;
        EXPECT_FALSE(::IsWindow(dialog)) << c.what;
        EXPECT_EQ(record.destroyed, 1) << c.what;
        EXPECT_TRUE(record.finished.empty()) << c.what << ": nobody is told at exit";
        EXPECT_EQ(record.asked, 0) << c.what << ": nobody is asked at exit";
        if (c.ask) {
            EXPECT_EQ(record.answer.load(), 7) << c.what << ": the question heard cancel";
        } else {
            EXPECT_TRUE(record.sawCancel.load()) << c.what;
        }
    }
}

TEST(AsyncOperationTaskTest, TheOwnerIsTheTopLevelWindowAboveTheTasksWindow)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND top = ::CreateWindowExW(0, L"STATIC", L"top", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 instance, nullptr);
    ASSERT_NE(top, nullptr);
    HWND owned =
        ::CreateWindowExW(0, L"STATIC", L"owned", WS_POPUP, 0, 0, 50, 50, top, nullptr, instance, nullptr);
    HWND child =
        ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 10, 10, owned, nullptr, instance, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(CAsyncOperationTask::FindTopLevelOwner(child), top);
    EXPECT_EQ(CAsyncOperationTask::FindTopLevelOwner(owned), top);
    EXPECT_EQ(CAsyncOperationTask::FindTopLevelOwner(top), top);
    EXPECT_EQ(CAsyncOperationTask::FindTopLevelOwner(nullptr), nullptr);
    // Child and owned windows go with the top one.
    ::DestroyWindow(top);
}

// The texts of a box's children, one after the other.
std::wstring ChildTexts(HWND dialog)
{
    std::wstring texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        texts += TextOf(child) + L"\n";
    return texts;
}

TEST(AsyncOperationMoveTaskTest, ACopyUnderItsOwnCaptionReportsTheItemsThatFailed)
{
    EXPECT_STREQ(CAsyncOperationMoveTask::MakeCaption(true), L"Pixavon Copy");
    EXPECT_STREQ(CAsyncOperationMoveTask::MakeCaption(false), L"Pixavon Move");
    EXPECT_STREQ(CAsyncOperationMoveTask::MakeReportText(false, 1, 2),
                 L"1 image(s) moved successfully; 2 image(s) failed.");

    struct Case
    {
        const char* what;
        int storageAnswer;
        size_t boxes;
    };
    const Case cases[] = {
        {"every item copied", kResultOk, 0},
        {"every item failed", kResultFileSystem, 1},
    };
    for (const Case& c : cases) {
        // The report box comes once the progress dialog is gone; it is read
        // and closed from the loop it runs.
        std::vector<std::wstring> boxes;
        CDialogAutoCloser closer(
            [&](HWND dialog) {
                if (TextOf(dialog) != L"Pixavon")
                    return;
                boxes.push_back(ChildTexts(dialog));
                CDialogAutoCloser::Press(dialog, IDOK);
            },
            true);
        CImageController controller;
        test::AddTestItem(controller, L"C:\\pictures\\a.jpg", L"a.jpg");
        test::AddTestItem(controller, L"C:\\pictures\\b.jpg", L"b.jpg");
        test::CFakeStorageManager storage;
        storage.storage.script = [&c](const GUID&, void*) { return c.storageAnswer; };
        CMoveOption option;
        option.SetTargetFolder(L"C:\\target");
        option.GetSelection().SetKind(CItemSelection::kKindSelected);
        option.GetSelection().GetPositions().Add(0);
        option.GetSelection().GetPositions().Add(1);
        option.SetCopy(true);
        CAsyncOperationMgr manager;
        ASSERT_TRUE(manager.Initialize());
        auto owned = std::make_unique<CAsyncOperationMoveTask>(&controller, nullptr, option, &storage);
        CAsyncOperationMoveTask* task = owned.get();
        ASSERT_TRUE(manager.StartTask(std::move(owned))) << c.what;
        EXPECT_EQ(TextOf(task->GetDialog()->GetHandle()), L"Pixavon Copy") << c.what;
        ASSERT_TRUE(test::PumpMessagesUntil([&] { return manager.GetTaskCount() == 0; }, 400)) << c.what;
        ASSERT_EQ(boxes.size(), c.boxes) << c.what;
        if (c.boxes != 0) {
            EXPECT_NE(boxes[0].find(L"0 image(s) copied successfully; 2 image(s) failed."),
                      std::wstring::npos)
                << c.what;
            EXPECT_NE(boxes[0].find(L"a.jpg"), std::wstring::npos) << c.what;
        }
    }
}

using test::CFakeDropSource;

std::string ReadText(const CString& path)
{
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Drops go to the program's asynchronous operations, as in the program.
class AsyncDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(m_manager.Initialize());
        SetAsyncOperationMgr(&m_manager);
        SetDropTaskStarter(&StartDropTaskWithProgress);
    }
    void TearDown() override
    {
        m_manager.Shutdown();
        SetDropTaskStarter(nullptr);
        SetAsyncOperationMgr(nullptr);
        ::OleUninitialize();
    }

    CAsyncOperationMgr m_manager;
    test::CTempFolder m_folder;
};

TEST_F(AsyncDropTest, ADropRunsUnderItsDialogAndTellsTheSourceOnceTheDialogIsGone)
{
    struct Case
    {
        const char* what;
        DWORD effect;
        bool lose;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"copy", DROPEFFECT_COPY, false, L"Pixavon Copy"},
        {"move", DROPEFFECT_MOVE, false, L"Pixavon Move"},
        {"a file lost", DROPEFFECT_COPY, true, L"Pixavon Copy"},
    };
    for (const Case& c : cases) {
        test::CTempFolder folder;
        CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
        source->SetVirtualFiles(
            {{L"a.txt", "first"},
             {L"b.txt", "second",
              c.lose ? CFakeDropSource::Contents::kMissing : CFakeDropSource::Contents::kWhole}},
            true);
        source->OfferAsync(true);
        CDataObjectHelper helper;
        ASSERT_TRUE(helper.OnDrop(folder.Path(), source.Get(), c.effect)) << c.what;

        // Handed on: the dialog is up, the source knows a transfer runs,
        // nothing has been read yet.
        ASSERT_EQ(m_manager.GetTaskCount(), 1) << c.what;
        EXPECT_TRUE(m_manager.IsRunning()) << c.what;
        EXPECT_EQ(source->started, 1) << c.what;
        EXPECT_EQ(source->ended, 0) << c.what;
        std::vector<std::wstring> captions;
        for (HWND window = ::GetWindow(::GetDesktopWindow(), GW_CHILD); window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId() &&
                ::IsWindowVisible(window))
                captions.push_back(TextOf(window));
        }
        EXPECT_NE(std::find(captions.begin(), captions.end(), std::wstring(c.caption)), captions.end())
            << c.what;

        ASSERT_TRUE(test::PumpMessagesUntil([&] { return m_manager.GetTaskCount() == 0; }, 400)) << c.what;
        EXPECT_EQ(ReadText(folder / L"a.txt"), "first") << c.what;
        EXPECT_EQ(source->ended, 1) << c.what;
        EXPECT_EQ(source->endEffect, c.effect) << c.what;
        if (c.lose) {
            EXPECT_EQ(source->endResult, S_FALSE) << c.what;
            EXPECT_TRUE(source->writeBack.empty()) << c.what;
        } else {
            EXPECT_EQ(source->endResult, S_OK) << c.what;
            ASSERT_EQ(source->writeBack.size(), 2u) << c.what;
            EXPECT_EQ(source->writeBack[1].format, L"Performed DropEffect") << c.what;
            EXPECT_EQ(source->writeBack[1].effect, c.effect) << c.what;
        }
        EXPECT_EQ(source->References(), 1u) << c.what << ": the task let the source go";
    }
}

TEST_F(AsyncDropTest, ADropTakenAtOnceRunsUnderAModalDialogBeforeItReturns)
{
    struct Case
    {
        const char* what;
        bool lose;
    };
    const Case cases[] = {
        {"every file arrives", false},
        {"a file lost", true},
    };
    for (const Case& c : cases) {
        test::CTempFolder folder;
        CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
        source->SetVirtualFiles(
            {{L"a.txt", "first"},
             {L"b.txt", "second",
              c.lose ? CFakeDropSource::Contents::kMissing : CFakeDropSource::Contents::kWhole}},
            true);
        CDataObjectHelper helper;
        EXPECT_EQ(helper.OnDrop(folder.Path(), source.Get(), DROPEFFECT_COPY), !c.lose) << c.what;
        // Done on return, with nothing left in the manager.
        EXPECT_EQ(m_manager.GetTaskCount(), 0) << c.what;
        EXPECT_EQ(ReadText(folder / L"a.txt"), "first") << c.what;
        EXPECT_EQ(source->writeBack.size(), c.lose ? 0u : 2u) << c.what;
        EXPECT_EQ(source->References(), 1u) << c.what;
    }
}

TEST_F(AsyncDropTest, ShutdownBeforeTheDropRanTellsTheSourceNothingArrived)
{
    CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
    source->SetVirtualFiles({{L"a.txt", "first"}, {L"b.txt", "second"}}, true);
    source->OfferAsync(true);
    CDataObjectHelper helper;
    ASSERT_TRUE(helper.OnDrop(m_folder.Path(), source.Get(), DROPEFFECT_MOVE));
    // No pumping: the worker never started.
    m_manager.Shutdown();
    EXPECT_EQ(m_manager.GetTaskCount(), 0);
    EXPECT_EQ(source->ended, 1);
    EXPECT_EQ(source->endResult, S_FALSE);
    EXPECT_TRUE(source->writeBack.empty()) << "no move claimed";
    EXPECT_EQ(::GetFileAttributesW(m_folder / L"a.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(source->References(), 1u);
}

// A drop task whose dialog cannot be made.
class CWindowlessDropTask : public CAsyncOperationDropTask
{
public:
    using CAsyncOperationDropTask::CAsyncOperationDropTask;

protected:
    bool OpenModeless(CDialogImplementerProgress&) override { return false; }
};

TEST_F(AsyncDropTest, ADropWhoseDialogCannotBeMadeLeavesTheManagerAndItsSourceUntold)
{
    CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
    source->SetVirtualFiles({{L"a.txt", "first"}}, true);
    source->OfferAsync(true);
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    auto task = std::make_unique<CDropTask>(nullptr, m_folder.Path(), false, kDropConflictFreeName);
    ASSERT_TRUE(task->Prepare(source.Get(), formats.contents, source.Get()));
    EXPECT_FALSE(m_manager.StartTask(std::make_unique<CWindowlessDropTask>(std::move(task))));
    EXPECT_EQ(m_manager.GetTaskCount(), 0);
    EXPECT_EQ(source->ended, 0);
    EXPECT_TRUE(source->writeBack.empty());
    EXPECT_EQ(source->References(), 1u);
}

} // namespace
