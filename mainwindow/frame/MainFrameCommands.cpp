#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "base/shell/SystemUtilities.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/SystemInfo.h"
#include "window/core/View.h"

using namespace frame_command;

namespace {

bool InRange(UINT id, UINT first, UINT last)
{
    return id >= first && id <= last;
}

// What an image package never runs, whatever its permissions: the commands
// that would reach past the package (other locations, favorites, settings,
// the wallpaper slider, the layout of an ordinary window).
bool IsClosedInPackage(UINT id)
{
    switch (id) {
    case 30139:
    case 30170:
    case 30171:
    case 30174:
    case 30175:
    case 30181:
    case 30182: // Move To
    case 30183: // Copy To
    case 30199:
    case 30203: // Add to Wallpaper List
    case 30204:
    case 30205:
    case 30206:
    case 30216: // the explorer pane selects the shown item
    case 30230:
    case 30231:
    case 30233:
    case 30247:
    case 30254:
    case 30256:
    case 30258:
    case 30259:
    case 30277:
    case 30278:
    case 30281:
    case 30282:
    case 30286:
    case 30287:
    case 30365:
    case 30378:
    case 30381:
    case 30382:
    case 30419:
    case 30430:
    case 30446:
    case 30490:
        return true;
    default:
        break;
    }
    return InRange(id, 30209, 30212) || InRange(id, 30219, 30226) || InRange(id, 30349, 30354) ||
           InRange(id, 30356, 30358) || InRange(id, kFirstFavorite, kLastFavorite) ||
           InRange(id, kLastSavingExplorer + 1, kLastExplorer);
}

bool IsPrintCommand(UINT id)
{
    return id == kPrintSetup || id == kBatchPrint || id == kPrint || id == kPrintPreview;
}

bool IsSaveCommand(UINT id)
{
    return id == kBatchConvert || id == kSave || id == kSaveAll ||
           InRange(id, kFirstExplorer, kLastSavingExplorer);
}

bool IsWallpaperCommand(UINT id)
{
    switch (id) {
    case kWallpaperRestore:
    case kWallpaperCenter:
    case kWallpaperStretch:
    case kWallpaperTile:
    case kWallpaperFitPicture:
    case kWallpaperFitDesktop:
        return true;
    default:
        return false;
    }
}

bool IsCopyCommand(UINT id)
{
    // 30491 puts the shown picture's pixels on the clipboard.
    return id == kCopy || id == kCut || id == kCopyAddress || id == 30491;
}

} // namespace

// --- the gate ---

bool CMainFrame::IsCommandAllowed(UINT id) const
{
    const int runMode = GetRunMode();
    if (runMode == CStartupOption::kNormalProgram)
        return true;
    if (runMode != CStartupOption::kImagePackage || m_environment.startup == nullptr)
        return false;
    if (IsClosedInPackage(id))
        return false;
    // Printing, saving and the wallpaper hand the package's pictures out of
    // it: its author's permissions decide, for the single image as much as
    // for the batch.
    const COutputControlSetting& control = m_environment.startup->GetOutputControl();
    if (IsPrintCommand(id))
        return control.GetAllowPrint() != 0;
    if (IsSaveCommand(id))
        return control.GetAllowSave() != 0;
    if (IsWallpaperCommand(id))
        return control.GetAllowSetWallpaper() != 0;
    if (IsCopyCommand(id))
        return control.GetAllowCopy() != 0;
    return true;
}

bool CMainFrame::IsWithheldByPackage(UINT id) const
{
    if (GetRunMode() != CStartupOption::kImagePackage || m_environment.startup == nullptr)
        return false;
    const COutputControlSetting& control = m_environment.startup->GetOutputControl();
    return (IsPrintCommand(id) && control.GetAllowPrint() == 0) ||
           (IsSaveCommand(id) && control.GetAllowSave() == 0) ||
           (IsWallpaperCommand(id) && control.GetAllowSetWallpaper() == 0) ||
           (IsCopyCommand(id) && control.GetAllowCopy() == 0);
}

bool CMainFrame::IsCopyOutAllowed() const
{
    if (GetRunMode() != CStartupOption::kImagePackage || m_environment.startup == nullptr)
        return true;
    return m_environment.startup->GetOutputControl().GetAllowCopy() != 0;
}

bool CMainFrame::IsImageCommand(UINT id)
{
    switch (id) {
    case 30113:
    case 30133:
    case 30140:
    case 30142:
    case 30164:
    case 30238:
    case 30239:
    case 30253:
    case 30280:
    case 30395:
    case 30396:
    case 30400:
    case 30402:
    case 30465:
    case 30466:
    case 30492:
    case 30493:
        return true;
    default:
        break;
    }
    return InRange(id, 30115, 30118) || InRange(id, 30123, 30127) || InRange(id, 30269, 30276) ||
           InRange(id, 30368, 30371) || InRange(id, 30498, 30501);
}

int CMainFrame::GetOsVersion() const
{
    return (m_systemInfo != nullptr ? *m_systemInfo : GetProcessSystemInfo()).GetOsVersion();
}

// --- the travel of a command ---

LRESULT CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (!IsCommandAllowed(id)) {
        // What the package's author withheld reaches nobody: the views print,
        // save and set the wallpaper themselves.
        if (IsWithheldByPackage(id))
            return 0;
        // Any other refusal is no error: the view normally ignores it.
        return CFrame::HandleMessage(WM_COMMAND, wParam, lParam);
    }
    if (IsImageCommand(id)) {
        ForwardImageCommand(wParam, lParam);
        return 0;
    }
    if (RunFrameCommand(id))
        return 0;
    if (RunDynamicCommand(id))
        return 0;
    return RouteToView(id, wParam, lParam);
}

int CMainFrame::ForwardImageCommand(WPARAM wParam, LPARAM lParam)
{
    CImageWindow* window = GetImageWindow();
    if (window == nullptr)
        return 1;
    return window->OnCommand(LOWORD(wParam), wParam, lParam);
}

LRESULT CMainFrame::RouteToView(UINT id, WPARAM wParam, LPARAM lParam)
{
    CView* active = GetActiveView();
    if (active != nullptr && active == GetImageView()) {
        if (ForwardImageCommand(wParam, lParam) != 0)
            return CWindow::HandleMessage(WM_COMMAND, wParam, lParam);
        return 0;
    }
    return CFrame::HandleMessage(WM_COMMAND, wParam, lParam);
}

void CMainFrame::WriteGlobalInt(const wchar_t* key, int value)
{
    if (m_environment.settings != nullptr)
        m_environment.settings->WriteInt(nullptr, key, value);
}

bool CMainFrame::RunFrameCommand(UINT id)
{
    switch (id) {
    // File
    case kOpen:
        OpenWithDialog();
        return true;
    case kClose:
        CloseLocation();
        return true;
    case kStopSearch:
        StopSearch();
        return true;
    case kNewWindow:
        StartEmptyInstance();
        return true;
    case kExit:
        ExitProgram();
        return true;
    case kTrayExit:
        CloseMainWindow();
        return true;
    case kChooseProgram:
        ChooseOpenWithProgram();
        return true;
    // Edit
    case kBasicProperties:
    case kAdvancedProperties: {
        CControllerLockScope lock(m_controller);
        RunTransformation(id == kBasicProperties ? 0 : 1);
        return true;
    }
    case kUndo:
    case kRedo:
    case kUndoAll:
    case kRotateLeft:
    case kRotateRight:
    case kRotate180:
    case kFlipVertical:
    case kFlipHorizontal:
        EditCurrentImage(id);
        return true;
    // View
    case kClassicStyle:
        SetFrameStyleCommand(0);
        return true;
    case kModernStyle:
        SetFrameStyleCommand(1);
        return true;
    case kMenuBar:
        ToggleMenuBar();
        return true;
    case kToolBar:
        ToggleToolBar();
        return true;
    case kAddressBar:
        ToggleAddressBar();
        return true;
    case kStatusBar:
        ToggleStatusBar();
        return true;
    case kSmallIcon:
        SetToolSize(0);
        return true;
    case kMediumIcon:
        SetToolSize(1);
        return true;
    case kLargeIcon:
        SetToolSize(2);
        return true;
    case kExtraLargeIcon:
        SetToolSize(3);
        return true;
    case kCustomize:
        CustomizeToolBar();
        return true;
    case kExplorerPane:
    case kImagePane:
    case kThumbnailPane:
    case kPropertiesPane:
        TogglePane(id);
        return true;
    case kStyleImage:
    case kStyleThumbnail:
    case kStyleExplorerImage:
    case kStyleExplorerThumbnail:
    case kStyleImageClassic:
    case kStyleThumbnailClassic:
    case kStyleWidescreenClassic:
        SetPaneStyle(id);
        return true;
    case kThumbnailViewTop:
        PlaceImageView(1, 1);
        return true;
    case kThumbnailViewBottom:
        PlaceImageView(1, 3);
        return true;
    case kThumbnailViewLeft:
        PlaceImageView(1, 0);
        return true;
    case kThumbnailViewRight:
        PlaceImageView(1, 2);
        return true;
    case kExplorerViewTop:
        PlaceImageView(0, 1);
        return true;
    case kExplorerViewBottom:
        PlaceImageView(0, 3);
        return true;
    case kExplorerViewLeft:
        PlaceImageView(0, 0);
        return true;
    case kExplorerViewRight:
        PlaceImageView(0, 2);
        return true;
    case kListThumbnails:
        SetListStyle(0);
        return true;
    case kListLargeIcons:
        SetListStyle(1);
        return true;
    case kListSmallIcons:
        SetListStyle(2);
        return true;
    case kListDetails:
        SetListStyle(3);
        return true;
    case kListTiles:
        SetListStyle(4);
        return true;
    case kAutoRebuild:
        ToggleAutoRebuild();
        return true;
    case kSearchImageMode:
        SetOperationMode(0);
        return true;
    case kOrganizeImageMode:
        SetOperationMode(1);
        return true;
    case kVerticalThumbnailScroll:
        SetThumbnailScrollMode(1);
        return true;
    case kHorizontalThumbnailScroll:
        SetThumbnailScrollMode(0);
        return true;
    case kAutoSort:
        ToggleAutoSort();
        return true;
    case kRandomSort:
        SortBy(1, 0);
        return true;
    case kWallpaperRestore:
        RestoreWallpaper();
        return true;
    case kFullScreen:
        OnFullScreenCommand();
        return true;
    case kSimpleScreen:
        OnSimpleScreenCommand();
        return true;
    case kStayOnTop:
        ToggleStayOnTop();
        return true;
    case kOptimizedLoading:
        ToggleOptimizedLoading();
        return true;
    case kShowCheckerboard:
        ToggleCheckerboard();
        return true;
    case kSelectAll:
        SelectAllItems();
        return true;
    // Go
    case kBack:
        OpenBack();
        return true;
    case kForward:
        OpenForward();
        return true;
    case kUp:
        OpenParent();
        return true;
    // Favorites
    case kOrganizeFavorites:
        ShowOptions(3);
        return true;
    // Tools
    case kWallpaperSlider:
        ShowWallpaperSliderSettings(0);
        return true;
    case kWallpaperSliderList:
        ShowWallpaperSliderSettings(1);
        return true;
    case kBatchConvert:
    case kBatchRename:
    case kSearchByImageSize:
    case kBatchPrint:
    case kBatchEncrypt:
    case kBatchDecrypt:
    case kCreatePackage:
    case kCreateScreenSaver:
        RunBatchCommand(id);
        return true;
    case kExportList:
        RunExportList();
        return true;
    case kExportSettings:
        RunExportSettings();
        return true;
    case kOptions:
        ShowOptions(0);
        return true;
    case kCheckUpdates:
        CheckUpdatesCommand();
        return true;
    case kUninstall:
        UninstallCommand();
        return true;
    case kAbout:
        ShowAbout();
        return true;
    case kOpenWallpaperList:
        OpenWallpaperList();
        return true;
    // Help
    case kHomePage:
        OpenHomePage();
        return true;
    // Outside the main menu
    case kTrayMainWindow:
        ShowMainWindow();
        return true;
    case kTrayPause:
        PauseWallpaperSlider(true);
        return true;
    case kTrayResume:
        PauseWallpaperSlider(false);
        return true;
    case kLaunchAtStartup:
        ToggleLaunchAtStartup();
        return true;
    case kStopWallpaperSlider:
        StopWallpaperSliderCommand();
        return true;
    case kSwitchStyle:
        SwitchStyle();
        return true;
    case kSwitchScreen:
        SwitchScreen();
        return true;
    case kLockStatusBar:
        ToggleScreenBarLock(1);
        return true;
    case kLockToolBar:
        ToggleScreenBarLock(2);
        return true;
    case kLockProperties:
        ToggleScreenBarLock(4);
        return true;
    case kAutoHideStatusBar:
        ToggleScreenBarAutoHide(1);
        return true;
    case kAutoHideToolBar:
        ToggleScreenBarAutoHide(2);
        return true;
    case kAutoHideProperties:
        ToggleScreenBarAutoHide(4);
        return true;
    case kHistogramBrightness:
        SetHistogramType(0);
        return true;
    case kHistogramRed:
        SetHistogramType(3);
        return true;
    case kHistogramGreen:
        SetHistogramType(2);
        return true;
    case kHistogramBlue:
        SetHistogramType(1);
        return true;
    case kShrinkToolBar:
        ToggleToolShrinked();
        return true;
    case kShrinkCarousel:
        ToggleCarouselShrinked();
        return true;
    case kSwitchInteraction:
        SwitchInteractionMode();
        return true;
    case kInteractive:
        SetInteractionMode(0);
        return true;
    case kDontDisturb:
        SetInteractionMode(1);
        return true;
    case kSwitchPane:
        SwitchImageAndThumbnail();
        return true;
    case kStartMenu:
        ShowStartMenu();
        return true;
    case kAddressGo:
        GoToTypedAddress();
        return true;
    case kFitWindowToImage:
        FitWindowToCurrentImage();
        return true;
    case kEscape:
        OnEscape();
        return true;
    case kBackToWindow:
        BackToWindowMode();
        return true;
    // More commands
    case kSaveAll:
        SaveAllCommand();
        return true;
    case kUpdateWallpaperList:
        UpdateWallpaperListCommand();
        return true;
    case kEditWallpaperList:
        EditWallpaperListCommand();
        return true;
    case kClearWallpaperList:
        ClearWallpaperListCommand();
        return true;
    // Command sheets
    case kPrintSetup:
    case kTransitions:
    case kAddToFavorites:
    case kBasicSettings:
    case kViewSettings:
    case kShowHelp:
    case kExportNames:
        return RunSheetCommand(id);
    default:
        return false;
    }
}
