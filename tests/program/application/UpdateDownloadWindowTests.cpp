// The update download under the real progress dialog: a Cancel pressed
// while the body comes in ends the download and leaves no folder.
#include "base/core/Platform.h"

#include "program/application/ProgramFrameUpdates.h"

#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "program/update/ImplementerUpdate.h"

#include "program/application/SelectAllUpdateOffer.h"
#include "program/update/UpdateServer.h"
#include "support/DialogAutoCloser.h"
#include "support/StoredZip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpdateDownloadWindow, ACancelDuringTheBodyEndsTheDownloadAndLeavesNoFolder)
{
    test::CUpdateServer server;
    CKernelHandle bodyStarted(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    test::CUpdateRoute slow;
    const test::Bytes zip = test::MakeStoredZip({{"Slow.dll", test::Bytes(400000, 5)}});
    slow.body.assign(zip.begin(), zip.end());
    slow.trickle = 8192;
    slow.hookAfter = 8192;
    HANDLE started = bodyStarted;
    slow.hook = [started] { ::SetEvent(started); };
    server.Route("/slow.zip", slow);

    CUpdateIndex index;
    index.executableName = L"Pixavon.exe";
    CUpdateComponent component;
    component.id = L"Slow.dll";
    component.name = L"Slow.dll";
    component.primary = server.Address("/slow.zip");
    index.components = {component};
    test::CSelectAllUpdateOffer offer(index, nullptr, nullptr, 1033);
    offer.direct = false;
    ASSERT_TRUE(offer.CollectComponents());
    ASSERT_EQ(offer.RunDialog(nullptr), 1);

    std::wstring caption;
    CDialogAutoCloser closer(
        [&](HWND dialog) {
            if (::WaitForSingleObject(started, 0) != WAIT_OBJECT_0 || !caption.empty())
                return;
            wchar_t text[128] = {};
            ::GetWindowTextW(dialog, text, 128);
            caption = text;
            CDialogAutoCloser::Press(dialog, IDCANCEL);
        },
        true);
    IDownloadedUpdate* update = nullptr;
    EXPECT_EQ(offer.Download(nullptr, &update), -3);
    EXPECT_EQ(update, nullptr);
    EXPECT_EQ(caption, L"Software Update");
    ASSERT_FALSE(offer.usedFolder.IsEmpty());
    EXPECT_FALSE(FolderExists(offer.usedFolder));
}

} // namespace
