#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenRequest.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "services/model/ServiceManager.h"

namespace {

constexpr UINT kClearWallpaperListQuestionId = 1383;
constexpr UINT kUpdateWallpaperListQuestionId = 1384;
constexpr UINT kSaveAllQuestionId = 2070;

CString LoadMoreText(UINT id)
{
    CString text;
    LoadMessageText(id, text);
    return text;
}

// Keeps the browse from being reset while a question or dialog waits in its
// own message loop.
class CControllerHold
{
public:
    explicit CControllerHold(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->Lock();
    }
    ~CControllerHold()
    {
        if (m_controller != nullptr)
            m_controller->Unlock();
    }
    CControllerHold(const CControllerHold&) = delete;
    CControllerHold& operator=(const CControllerHold&) = delete;

private:
    CImageController* m_controller;
};

} // namespace

void CMainFrame::SaveAllCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr || !IsLocationOpen() || m_controller->GetModifiedItems().GetCount() == 0)
        return;
    CControllerHold hold(m_controller);
    CMainFrameHost* host = m_environment.host;
    if (host != nullptr && !host->Confirm(m_window, L"SaveAllConfirm", LoadMoreText(kSaveAllQuestionId)))
        return;
    services->SaveAllModifiedImages(m_controller, m_window);
}

void CMainFrame::UpdateWallpaperListCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr || !IsLocationOpen() || !services->IsWallpaperSliderAvailable())
        return;
    CControllerHold hold(m_controller);
    if (AskYesNo(LoadMoreText(kUpdateWallpaperListQuestionId)) != IDYES)
        return;
    // The browse may have closed while the question waited.
    if (!IsLocationOpen())
        return;
    CStringArray addresses;
    const int count = m_controller->GetCount();
    for (int i = 0; i < count; ++i) {
        CImageItem* item = m_controller->GetItem(i);
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        const wchar_t* uri = source != nullptr ? source->GetUri() : nullptr;
        if (uri != nullptr && *uri != L'\0')
            addresses.Add(CString(uri));
    }
    services->ReplaceWallpaperList(addresses);
}

void CMainFrame::EditWallpaperListCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr || !services->IsWallpaperSliderAvailable())
        return;
    if (services->EditWallpaperList(m_window))
        services->RestartWallpaperSlider();
}

void CMainFrame::ClearWallpaperListCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr || !services->IsWallpaperSliderAvailable())
        return;
    if (AskYesNo(LoadMoreText(kClearWallpaperListQuestionId)) != IDYES)
        return;
    services->ReplaceWallpaperList(CStringArray());
}

bool CMainFrame::HasWallpaperListProvider() const
{
    CString path;
    IServiceManager* manager = GetOpenServiceManager();
    return manager != nullptr && GetWallpaperListFilePath(path) && !path.IsEmpty() &&
           manager->FindSourceProvider(path) != nullptr;
}

void CMainFrame::OpenWallpaperList()
{
    CString path;
    if (!HasWallpaperListProvider() || !GetWallpaperListFilePath(path))
        return;
    Open(COpenRequest(path), nullptr, 1, 0);
}

void CMainFrame::WakeUpdater()
{
    if (m_environment.updates != nullptr)
        m_environment.updates->WakeUpdater();
}
