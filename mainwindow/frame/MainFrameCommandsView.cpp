#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "appcore/settings/AppContext.h"
#include "appcore/shell/ShellFileOperations.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "base/shell/SystemUtilities.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "browser/controller/ImageController.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "mainwindow/floating/InformationWindow.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "window/core/SystemInfo.h"
#include "window/core/WaitCursor.h"

using namespace frame_command;

namespace {

constexpr UINT kHomePageId = 1711;
constexpr UINT kOptimizedLoadingNoteId = 2030;
constexpr UINT kNoUpdateId = 2000;
constexpr UINT kUninstallQuestionId = 1812;
constexpr UINT kUpdateCheckFailedId = 2001;

CString LoadCommandText(UINT id)
{
    CString text;
    LoadMessageText(id, text);
    return text;
}

// The smallest image the window is fitted to: below it the window would
// shrink to a size that no longer holds the bars.
constexpr int kFitWindowMinimum = 600;

} // namespace

// --- View menu ---

void CMainFrame::SetListStyle(int style)
{
    if (!IsWindowMode())
        return;
    // The tiles view needs the list view of Windows XP and later.
    if (style == 4) {
        const int os = GetOsVersion();
        if (os < kOsWindowsXP || os == kOsOther)
            return;
    }
    if (CThumbnailView* view = GetThumbnailView())
        view->ApplyStyleKeepSize(style);
    else
        WriteGlobalInt(L"ThumbnailStyle", style);
    EnsureThumbnailShown();
}

void CMainFrame::SetToolSize(int size)
{
    m_context.SetToolSize(size);
    WriteLayoutInt(L"ToolSize", size);
    if (m_mainBar.GetHandle() != nullptr)
        m_mainBar.SetImageSize(size);
    if (CScreenStatusWindow* status = GetScreenStatusWindow())
        status->SetToolSize(size);
    if (CScreenToolWindow* tools = GetScreenToolWindow())
        tools->SetToolSize(size);
}

void CMainFrame::TogglePane(UINT id)
{
    // The properties pane is the only one the screen modes show too.
    if (id != kPropertiesPane && !IsWindowMode())
        return;
    switch (id) {
    case kExplorerPane:
        m_context.SetShowFolderView(m_context.GetShowFolderView() != 0 ? 0 : 1);
        WriteLayoutInt(L"ShowFolderView", m_context.GetShowFolderView());
        ApplyFolderView();
        break;
    case kImagePane:
        m_context.SetShowImageView(m_context.GetShowImageView() != 0 ? 0 : 1);
        WriteLayoutInt(L"ShowImageView", m_context.GetShowImageView());
        ApplyImageView();
        break;
    case kThumbnailPane:
        m_context.SetShowThumbnail(m_context.GetShowThumbnail() != 0 ? 0 : 1);
        WriteLayoutInt(L"ShowThumbnail", m_context.GetShowThumbnail());
        ApplyThumbnailView();
        break;
    case kPropertiesPane:
        m_context.SetShowInformationView(m_context.GetShowInformationView() != 0 ? 0 : 1);
        WriteLayoutInt(L"ShowInformationView", m_context.GetShowInformationView());
        ApplyInformationView();
        break;
    default:
        break;
    }
}

namespace {

// Shows or hides one pane through its context field; the pane is applied
// only when the field changes.
void SetPaneShown(CMainFrame& frame, UINT pane, bool show)
{
    CMainFrameContext& context = *frame.GetContext();
    const int value = show ? 1 : 0;
    switch (pane) {
    case kExplorerPane:
        if (context.GetShowFolderView() != value) {
            context.SetShowFolderView(value);
            frame.ApplyFolderView();
        }
        break;
    case kImagePane:
        if (context.GetShowImageView() != value) {
            context.SetShowImageView(value);
            frame.ApplyImageView();
        }
        break;
    case kThumbnailPane:
        if (context.GetShowThumbnail() != value) {
            context.SetShowThumbnail(value);
            frame.ApplyThumbnailView();
        }
        break;
    default:
        break;
    }
}

} // namespace

void CMainFrame::SetPaneStyle(UINT id)
{
    if (!IsWindowMode())
        return;
    switch (id) {
    case kStyleImage:
        SetPaneShown(*this, kExplorerPane, false);
        SetPaneShown(*this, kThumbnailPane, false);
        ExpandCarousel(true);
        ShowInformationView(true, 1);
        break;
    case kStyleThumbnail:
        SetPaneShown(*this, kExplorerPane, false);
        SetPaneShown(*this, kImagePane, false);
        ExpandCarousel(false);
        ShowInformationView(true, 1);
        break;
    case kStyleExplorerImage:
        SetPaneShown(*this, kExplorerPane, true);
        SetPaneShown(*this, kThumbnailPane, false);
        SetImageViewPlacement(1, 1);
        ExpandCarousel(true);
        ShowInformationView(true, 0);
        break;
    case kStyleExplorerThumbnail:
        SetPaneShown(*this, kExplorerPane, true);
        SetPaneShown(*this, kImagePane, false);
        ExpandCarousel(false);
        ShowInformationView(true, 0);
        break;
    case kStyleImageClassic:
        ShowAllPanes(true);
        SetImageViewPlacement(1, 1);
        break;
    case kStyleThumbnailClassic:
        ShowAllPanes(true);
        SetImageViewPlacement(0, 3);
        break;
    case kStyleWidescreenClassic:
        ShowAllPanes(false);
        SetImageViewPlacement(1, 0);
        break;
    default:
        return;
    }
    SaveShownPanes();
}

void CMainFrame::PlaceImageView(int attach, int align)
{
    SetImageViewPlacement(attach, align);
    m_context.SetShowImageView(1);
    WriteLayoutInt(L"ShowImageView", 1);
}

void CMainFrame::SetFrameStyleCommand(int style)
{
    const int screenMode = m_context.GetScreenMode();
    const int exitOnLeave = m_context.GetExitOnLeave();
    if (style == 0)
        SetClassicStyle(screenMode, exitOnLeave);
    else
        SetModernStyle(screenMode, exitOnLeave);
    WriteGlobalInt(L"FrameStyle", m_context.GetFrameStyle());
}

void CMainFrame::ToggleMenuBar()
{
    // The modern style has no menu bar, and full screen shows no bars.
    if (m_context.GetFrameStyle() == 1 || IsFullScreenMode())
        return;
    m_context.SetShowMenu(m_context.GetShowMenu() != 0 ? 0 : 1);
    WriteLayoutInt(L"ShowMenu", m_context.GetShowMenu());
    ApplyMenuBar();
}

void CMainFrame::ToggleToolBar()
{
    m_context.SetShowToolBar(m_context.GetShowToolBar() != 0 ? 0 : 1);
    WriteLayoutInt(L"ShowToolBar", m_context.GetShowToolBar());
    if (m_context.GetFrameStyle() == 1)
        ApplyScreenToolWindow();
    else
        ApplyToolBar();
}

void CMainFrame::ToggleAddressBar()
{
    if (!IsWindowMode())
        return;
    m_context.SetShowAddressBar(m_context.GetShowAddressBar() != 0 ? 0 : 1);
    WriteGlobalInt(L"ShowAddressBar", m_context.GetShowAddressBar());
    ApplyAddressBar();
}

void CMainFrame::ToggleStatusBar()
{
    m_context.SetShowStatus(m_context.GetShowStatus() != 0 ? 0 : 1);
    WriteLayoutInt(L"ShowStatus", m_context.GetShowStatus());
    if (m_context.GetFrameStyle() == 1)
        ApplyScreenStatusWindow();
    else
        ApplyStatusBar();
}

void CMainFrame::CustomizeToolBar()
{
    if (IsFullScreenMode() || m_mainBar.GetHandle() == nullptr)
        return;
    m_mainBar.Customize();
}

void CMainFrame::ToggleAutoRebuild()
{
    m_context.SetAutoRebuild(m_context.GetAutoRebuild() != 0 ? 0 : 1);
    WriteGlobalInt(L"AutoRebuild", m_context.GetAutoRebuild());
}

void CMainFrame::SetOperationMode(int mode)
{
    if (m_context.GetOperationMode() == mode)
        return;
    m_context.SetOperationMode(mode);
    WriteGlobalInt(L"OperationMode", mode);
}

void CMainFrame::SetThumbnailScrollMode(int mode)
{
    if (CThumbnailView* view = GetThumbnailView())
        view->ApplyScrollMode(mode);
    else
        WriteGlobalInt(L"ThumbnailScrollMode", mode);
}

void CMainFrame::ToggleAutoSort()
{
    m_context.SetAutoSort(m_context.GetAutoSort() != 0 ? 0 : 1);
    WriteGlobalInt(L"AutoSort", m_context.GetAutoSort());
}

void CMainFrame::RestoreWallpaper()
{
    if (m_environment.settings == nullptr)
        return;
    CWallpaperReg wallpaper;
    m_environment.settings->LoadRestoreWallpaper(wallpaper);
    if (wallpaper.GetFile().IsEmpty())
        return;
    SetDesktopWallpaper(wallpaper.GetFile(), wallpaper.GetTile(), wallpaper.GetStyle());
}

void CMainFrame::OnFullScreenCommand()
{
    if (IsFullScreenMode()) {
        // A program started for full screen alone stays in it.
        if ((GetStartupStyleBits() & 32) == 0)
            LeaveScreenMode();
        return;
    }
    EnterFullScreen(m_context.GetExitOnLeave());
    m_context.SetPreferredScreenMode(2);
    WriteGlobalInt(L"ScreenMode", 2);
}

void CMainFrame::OnSimpleScreenCommand()
{
    if (GetRunMode() == CStartupOption::kImagePackage)
        return;
    if (m_context.GetScreenMode() == 1) {
        LeaveScreenMode();
        return;
    }
    EnterSimpleScreen();
    m_context.SetPreferredScreenMode(1);
    WriteGlobalInt(L"ScreenMode", 1);
}

void CMainFrame::ToggleStayOnTop()
{
    m_context.SetStayOnTop(m_context.GetStayOnTop() != 0 ? 0 : 1);
    SetTopMost(m_context.GetStayOnTop() != 0);
    WriteGlobalInt(L"StayOnTop", m_context.GetStayOnTop());
}

void CMainFrame::ToggleOptimizedLoading()
{
    if (m_controller == nullptr)
        return;
    if (m_controller->GetOptimizedMode() == 0) {
        // The note says once why pictures may look smaller than they are;
        // the user may switch the question off.
        if (m_environment.host != nullptr &&
            !m_environment.host->Confirm(m_window, L"OptimizedModeConfirm",
                                         LoadCommandText(kOptimizedLoadingNoteId)))
            return;
        m_controller->SetOptimizedMode(true);
    } else {
        m_controller->SetOptimizedMode(false);
    }
    WriteGlobalInt(L"OptimizedMode", m_controller->GetOptimizedMode());
}

void CMainFrame::ToggleCheckerboard()
{
    SetShowCheckBoard(m_context.GetShowCheckBoard() != 0 ? 0 : 1);
}

void CMainFrame::SelectAllItems()
{
    CThumbnailView* view = GetThumbnailView();
    if (view == nullptr || view->GetHandle() == nullptr || !view->IsShown())
        return;
    view->SelectAll();
}

// --- Commands outside the main menu ---

void CMainFrame::SwitchStyle()
{
    SetFrameStyleCommand(m_context.GetFrameStyle() == 1 ? 0 : 1);
}

void CMainFrame::SwitchScreen()
{
    if ((GetStartupStyleBits() & (1 | 32)) == (1 | 32))
        return;
    if (IsFullScreenMode()) {
        LeaveScreenMode();
        return;
    }
    EnterFullScreen(0);
    m_context.SetPreferredScreenMode(2);
    WriteGlobalInt(L"ScreenMode", 2);
}

void CMainFrame::ToggleScreenBarLock(int bar)
{
    if (!IsFullScreenMode())
        return;
    SetScreenBarLock(bar, !m_context.IsBarLocked(bar));
}

void CMainFrame::ToggleScreenBarAutoHide(int bar)
{
    if (!IsFullScreenMode())
        return;
    SetScreenBarAutoHide(bar, !m_context.IsBarAutoHide(bar));
}

void CMainFrame::SetHistogramType(int type)
{
    m_context.SetHistogramType(type);
    WriteGlobalInt(L"HistogramType", type);
    CInformationWindow* information = m_mainSplitter.GetInformationWindow();
    if (information != nullptr && information->GetHandle() != nullptr)
        information->SetHistogramType(type);
}

void CMainFrame::ToggleToolShrinked()
{
    m_context.SetToolShrinked(m_context.GetToolShrinked() != 0 ? 0 : 1);
    WriteLayoutInt(L"ToolShrinked", m_context.GetToolShrinked());
    if (CScreenToolWindow* tools = GetScreenToolWindow())
        tools->SetToolShrinked(m_context.GetToolShrinked() != 0);
}

void CMainFrame::ToggleCarouselShrinked()
{
    m_context.SetCarouselShrinked(m_context.GetCarouselShrinked() != 0 ? 0 : 1);
    WriteLayoutInt(L"CarouselShrinked", m_context.GetCarouselShrinked());
    if (CScreenToolWindow* tools = GetScreenToolWindow())
        tools->SetCarouselShrinked(m_context.GetCarouselShrinked() != 0);
}

void CMainFrame::SetInteractionMode(int mode)
{
    m_context.SetInteractionMode(mode);
    WriteGlobalInt(L"InteractionMode", mode);
}

void CMainFrame::SwitchInteractionMode()
{
    const int previous = m_context.GetInteractionMode();
    SetInteractionMode(previous == 0 ? 1 : 0);
    // Not to be disturbed in full screen: the screen bars slide away.
    if (previous == 0 && IsFullScreenMode())
        ToggleScreenBars();
}

void CMainFrame::SwitchImageAndThumbnail()
{
    if (!IsWindowMode())
        return;
    CImageWindow* image = GetImageWindow();
    const bool imageInFront =
        image != nullptr && image->IsShown() && m_mainSplitter.GetImageWindowHost() == 1;
    if (imageInFront) {
        m_context.SetShowThumbnail(1);
        m_context.SetShowImageView(0);
    } else {
        m_context.SetShowImageView(1);
        m_context.SetShowThumbnail(0);
    }
    ApplyThumbnailView();
    ApplyImageView();
    ExpandCarousel(!imageInFront);
    WriteLayoutInt(L"ShowThumbnail", m_context.GetShowThumbnail());
    WriteLayoutInt(L"ShowImageView", m_context.GetShowImageView());
}

void CMainFrame::ShowStartMenu() {}

void CMainFrame::GoToTypedAddress()
{
    if (GetRunMode() != CStartupOption::kNormalProgram || m_mainBar.GetHandle() == nullptr)
        return;
    CString address;
    if (!m_mainBar.GetAddressText(address) || address.IsEmpty())
        return;
    OpenAddress(address.GetText(), nullptr, 1, kOpenedOrdinarily);
}

void CMainFrame::FitWindowToCurrentImage()
{
    CImageWindow* image = GetImageWindow();
    int width = 0;
    int height = 0;
    if (image == nullptr || !image->GetCurrentImageSize(width, height))
        return;
    if (width < kFitWindowMinimum || height < kFitWindowMinimum)
        return;
    RECT window{};
    if (!FitWindowToImage(SIZE{width, height}, window))
        return;
    ::SetWindowPos(m_window, nullptr, window.left, window.top, window.right - window.left,
                   window.bottom - window.top, SWP_NOZORDER);
}

void CMainFrame::OnEscape()
{
    // A full screen entered to show one location ends the program with it.
    if (IsExitOnLeave()) {
        ::SendMessageW(m_window, WM_CLOSE, 0, 0);
        return;
    }
    if (!IsWindowMode())
        LeaveScreenMode();
}

void CMainFrame::BackToWindowMode()
{
    if (!IsWindowMode())
        LeaveScreenMode();
}

// --- File, Edit, Tools and Help ---

void CMainFrame::StopSearch()
{
    if (m_controller != nullptr && IsLocationOpen())
        m_controller->StopSearch(false);
}

void CMainFrame::StartEmptyInstance()
{
    StartProgramInstance(m_window, CString());
}

void CMainFrame::ExitProgram()
{
    ::SendMessageW(m_window, WM_CLOSE, 0, 0);
}

void CMainFrame::EditCurrentImage(UINT id)
{
    // The edits belong to the image window, which knows whether its image
    // can be undone, redone or transformed.
    CImageWindow* image = GetImageWindow();
    if (image == nullptr)
        return;
    const bool transform = id != kUndo && id != kRedo && id != kUndoAll;
    if (transform && !image->CanEdit())
        return;
    ForwardImageCommand(MAKEWPARAM(id, 0), 0);
}

void CMainFrame::ChooseOpenWithProgram()
{
    CString address;
    if (!GetCurrentItemAddress(nullptr, &address) || address.IsEmpty())
        return;
    m_openWithList.ChooseProgram(m_window, address);
}

void CMainFrame::CheckUpdatesCommand()
{
    int result = 0;
    {
        CWaitCursor wait;
        result = CheckForUpdates();
    }
    // -3: the user cancelled and knows it.
    if (result == -4) {
        ShowInfoMessageById(kNoUpdateId);
        return;
    }
    if (result >= 0 || result == -3)
        return;
    // A list the program refused says why: someone may be replaying an old
    // one, which the user should hear of rather than a plain failure.
    const CString refusal =
        m_environment.updates != nullptr ? m_environment.updates->GetLastRefusal() : CString();
    if (!refusal.IsEmpty())
        ShowInfoMessage(refusal);
    else
        ShowInfoMessageById(kUpdateCheckFailedId);
}

void CMainFrame::OpenWithDialog()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr)
        return;
    CStringArray paths;
    CFilter filter;
    bool newWindow = false;
    bool useFilter = false;
    if (!services->RunOpenDialog(m_window, paths, filter, newWindow, useFilter) || paths.GetSize() == 0)
        return;
    if (newWindow) {
        // Every address the dialog split off, not only the first.
        OpenInNewWindow(paths);
        return;
    }
    OpenRequestWithFilter(COpenRequest(paths), useFilter && filter.HasCriteria() ? &filter : nullptr);
}

void CMainFrame::ShowAbout()
{
    if (m_environment.commandServices != nullptr)
        m_environment.commandServices->RunAboutDialog(m_window);
}

void CMainFrame::UninstallCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services == nullptr)
        return;
    if (AskYesNo(LoadCommandText(kUninstallQuestionId)) != IDYES)
        return;
    if (services->Uninstall())
        DestroyWindow();
}

void CMainFrame::ToggleLaunchAtStartup()
{
    if (m_environment.settings == nullptr)
        return;
    // The key's spelling is the stored one.
    int launch = 1;
    m_environment.settings->ReadInt(nullptr, L"LauchStartup", &launch);
    launch = launch != 0 ? 0 : 1;
    m_environment.settings->WriteInt(nullptr, L"LauchStartup", launch);
    SetRunAtStartup(launch != 0);
}

void CMainFrame::StopWallpaperSliderCommand()
{
    IFrameCommandServices* services = m_environment.commandServices;
    if (services != nullptr && services->IsWallpaperSliderRunningElsewhere())
        return;
    if (m_environment.settings != nullptr)
        m_environment.settings->SetEnableWallpaperSlider(0);
    if (m_environment.host != nullptr && m_environment.host->IsWallpaperSliderRunning())
        m_environment.host->StopWallpaperSlider();
}

void CMainFrame::PauseWallpaperSlider(bool pause)
{
    if (m_environment.commandServices != nullptr)
        m_environment.commandServices->PauseWallpaperSlider(pause);
}

void CMainFrame::OpenHomePage()
{
    const CString address = LoadCommandText(kHomePageId);
    if (!address.IsEmpty())
        ShellExecuteFile(m_window, address);
}
