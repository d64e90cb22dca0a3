#include "base/core/Platform.h"

#include "mainwindow/frame/SoftwareUpdateGuard.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/text/String.h"

namespace {

// Shown when neither the language module nor the program has the text.
const wchar_t kDownloadFailedText[] =
    L"Update failed. Reason: error happened while downloading or unziping the software package.";
const wchar_t kStartFailedText[] = L"Update failed. Reason: cannot launch the updater program.";

void ShowUpdateError(HWND owner, UINT id, const wchar_t* builtIn)
{
    CString text;
    if (!LoadMessageText(id, text) || text.IsEmpty())
        text.Assign(builtIn);
    AppMessageBoxEx(owner, text, nullptr, MB_OK | MB_ICONERROR);
}

} // namespace

int StartVerifiedUpdater(HWND owner, IDownloadedUpdate* update)
{
    if (update == nullptr || !update->IsVerified()) {
        ShowUpdateError(owner, kUpdateDownloadFailedText, kDownloadFailedText);
        return -1;
    }
    if (!update->StartUpdater(owner)) {
        ShowUpdateError(owner, kUpdaterStartFailedText, kStartFailedText);
        return -1;
    }
    return 0;
}
