// The uninstall under the real progress dialog: its steps run on the
// operation's worker, the dialog shows each step's text and offers no
// Cancel, and the result comes back through the dialog.
#include "base/core/Platform.h"

#include "program/application/ImplementerUninstall.h"

#include "base/core/HandleOwner.h"
#include "operations/progress/DialogImplementerProgress.h"

#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Steps that note the thread they run on; the association step waits until
// the test has looked at the dialog.
class CThreadSteps : public CUninstallSteps
{
public:
    CThreadSteps() : m_looked(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    std::atomic<DWORD> thread{0};
    std::atomic<bool> atAssociations{false};
    void Looked() { ::SetEvent(m_looked); }

    bool StopWallpaperSlider() override
    {
        thread.store(::GetCurrentThreadId());
        return true;
    }
    void RemoveShellIntegration() override {}
    void ClearServiceTempFiles() override {}
    void ClearThumbnailCache() override {}
    bool UnregisterAssociations() override
    {
        atAssociations.store(true);
        return ::WaitForSingleObject(m_looked, 10000) == WAIT_OBJECT_0;
    }
    bool ClearStore() override { return true; }

private:
    CKernelHandle m_looked;
};

TEST(ImplementerUninstallWindow, TheStepsRunOnTheWorkerUnderADialogWithoutCancel)
{
    CThreadSteps steps;
    CImplementerUninstall uninstall(steps);
    CDialogImplementerProgress dialog(nullptr, 0);
    dialog.SetCaption(L"Uninstall");
    dialog.SetCancelEnabled(false);
    dialog.SetImplementer(&uninstall);
    std::wstring status;
    bool cancelEnabled = true;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (!steps.atAssociations.load() || !status.empty())
                return;
            // The progress posted before the step is on its way.
            MSG message;
            while (::PeekMessageW(&message, window, CImplementerBase::kMessageProgress,
                                  CImplementerBase::kMessageProgress, PM_REMOVE))
                ::DispatchMessageW(&message);
            wchar_t text[256] = {};
            ::GetDlgItemTextW(window, CDialogImplementerProgress::kStatusId, text, 256);
            status = text;
            cancelEnabled = ::IsWindowEnabled(::GetDlgItem(window, IDCANCEL)) != FALSE;
            steps.Looked();
        },
        true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_NE(steps.thread.load(), 0u);
    EXPECT_NE(steps.thread.load(), ::GetCurrentThreadId());
    EXPECT_EQ(status, L"Clear and restore file associations...");
    EXPECT_FALSE(cancelEnabled);
}

} // namespace
