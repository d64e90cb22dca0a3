#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/system/Module.h"
#include "browser/controller/ImageController.h"
#include "browser/favorites/Favorite.h"
#include "browser/favorites/FavoriteMgr.h"
#include "browser/open/OpenSession.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "viewer/windows/ImageWindow.h"

using namespace frame_command;

namespace {

constexpr UINT kProductNameTextId = 1103;
// The help document in the program's (or its language module's) resources.
constexpr UINT kHelpDocumentId = 138;

CString LoadSheetText(UINT id, const wchar_t* fallback)
{
    CString text;
    if (!LoadMessageText(id, text) || text.IsEmpty())
        text = fallback;
    return text;
}

// Holds the controller's lock for one command, so that a dialog's nested
// loop cannot reset the browse under it.
class CSheetLock
{
public:
    explicit CSheetLock(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->Lock();
    }
    ~CSheetLock()
    {
        if (m_controller != nullptr)
            m_controller->Unlock();
    }
    CSheetLock(const CSheetLock&) = delete;
    CSheetLock& operator=(const CSheetLock&) = delete;

private:
    CImageController* m_controller;
};

} // namespace

bool CMainFrame::RunSheetCommand(UINT id)
{
    switch (id) {
    case kPrintSetup:
        RunPrintSetupCommand();
        return true;
    case kTransitions:
        RunTransitionsCommand();
        return true;
    case kAddToFavorites:
        AddToFavorites();
        return true;
    case kBasicSettings:
        RunBasicSettingsCommand();
        return true;
    case kViewSettings:
        RunViewSettingsCommand();
        return true;
    case kShowHelp:
        ShowHelpCommand();
        return true;
    case kExportNames:
        RunExportList(false);
        return true;
    default:
        return false;
    }
}

void CMainFrame::RunPrintSetupCommand()
{
    if (IFrameCommandServices* services = GetCommandServices())
        services->RunPrintSetup(m_window);
}

void CMainFrame::RunTransitionsCommand()
{
    IFrameCommandServices* services = GetCommandServices();
    if (services == nullptr)
        return;
    CImage preview;
    const bool hasPreview = GetCurrentImage(preview);
    int theme = -1;
    if (!services->RunTransitionThemes(m_window, hasPreview ? &preview : nullptr, theme))
        return;
    SetTransitionTheme(theme);
}

bool CMainFrame::AddToFavorites()
{
    IFrameCommandServices* services = GetCommandServices();
    if (services == nullptr || !IsLocationOpen())
        return false;
    CSheetLock lock(m_controller);
    const COpenSession* session = m_controller->GetOpenSession();
    CStringArray addresses;
    if (session != nullptr)
        session->AppendSources(addresses);
    if (addresses.GetSize() == 0)
        return false;
    CString name = addresses[0];
    if (!services->AskFavoriteName(m_window, name) || name.IsEmpty())
        return false;
    CFavoriteMgr* favorites = GetMenuSources().GetFavorites();
    if (favorites == nullptr)
        return false;
    CFavorite favorite;
    favorite.SetName(name);
    favorite.SetAddresses(addresses);
    favorite.SetFilter(session->GetFilter());
    return favorites->AddFavorite(favorite);
}

void CMainFrame::SaveSettingsStore()
{
    if (m_environment.settings != nullptr)
        m_environment.settings->Save();
}

void CMainFrame::RunBasicSettingsCommand()
{
    IFrameCommandServices* services = GetCommandServices();
    if (services != nullptr && services->RunBasicSettings(m_window))
        SaveSettingsStore();
}

void CMainFrame::RunViewSettingsCommand()
{
    IFrameCommandServices* services = GetCommandServices();
    if (services == nullptr)
        return;
    // The sheet edits one copy against the other, so that the view keeps
    // its record when the sheet is cancelled.
    CImageViewOption original;
    original.Assign(GetViewSettings());
    CImageViewOption edited;
    edited.Assign(original);
    if (!services->RunViewSettings(m_window, edited, original))
        return;
    ApplyViewSettings(edited);
    SaveSettingsStore();
}

const CImageViewOption& CMainFrame::GetViewSettings()
{
    // The view's own record once it has read the store; the colours and the
    // check board are the frame's.
    CImageWindow* window = GetImageWindow();
    if (window != nullptr && window->GetView()->GetWindow() != nullptr)
        m_viewSettings.Assign(window->GetView()->GetContext());
    m_viewSettings.SetWindowColor(CContrastColor(m_context.GetBackground()));
    m_viewSettings.SetScreenColor(CContrastColor(m_context.GetFullScreenColor()));
    m_viewSettings.SetShowCheckBoard(m_context.GetShowCheckBoard());
    return m_viewSettings;
}

void CMainFrame::ApplyViewSettings(const CImageViewOption& settings)
{
    m_viewSettings.Assign(settings);
    CImageWindow* window = GetImageWindow();
    if (window != nullptr && window->GetView()->GetWindow() != nullptr)
        window->GetView()->ApplyOption(settings);
    // Each colour is written only when it differs from the frame's.
    SetBackground(settings.GetWindowColor().GetColor());
    SetFullScreenColor(settings.GetScreenColor().GetColor());
    SetShowCheckBoard(settings.GetShowCheckBoard());
    if (window != nullptr)
        UpdateInformationView(window->GetCurrentIndex());
}

void CMainFrame::ShowHelpCommand()
{
    if (IsFullScreenMode()) {
        ToggleScreenBars();
        return;
    }
    IFrameCommandServices* services = GetCommandServices();
    if (services == nullptr || m_environment.resources == nullptr)
        return;
    DWORD size = 0;
    const void* document =
        m_environment.resources->FindResourceData(L"Binary", MAKEINTRESOURCEW(kHelpDocumentId), &size);
    if (document == nullptr || size == 0)
        return;
    const CString title = LoadSheetText(kProductNameTextId, L"Pixavon");
    services->RunHelpWindow(m_window, title, document, size);
}
