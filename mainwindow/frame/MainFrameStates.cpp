#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "base/system/ResourceManager.h"
#include "base/text/StringImpl.h"
#include "browser/context/ImageListViewContext.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "browser/modified/ModifiedImageItem.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/FrameOperations.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ServiceManager.h"
#include "viewer/windows/ImageView.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/CmdUI.h"
#include "window/core/SystemInfo.h"

#include <cwchar>
#include <iterator>
#include <new>

// Every state is computed when it is asked for: a popup asks for each item
// as it opens, the bars for each button on every idle pass, so the rules
// below read flags and getters only and keep nothing between calls.

namespace {

// The last ids of the ranges the dynamic menus name by their first id only.
constexpr UINT kLastViewerCommand = 46200;
constexpr UINT kLastOpenWithCommand = 46400;
constexpr UINT kLastLanguageCommand = 46600;
constexpr UINT kLastThemeCommand = 46800;

// List styles; "Tiles" needs Windows XP or later.
constexpr int kTilesStyle = 4;

// A fit of the window to the image is offered from this size on.
constexpr int kFitWindowMinimum = 600;

// Startup style bits that pin the full screen ("/x" started it for good).
constexpr uint32_t kPinnedScreenBits = 0x1 | 0x20;

bool InRange(UINT id, UINT first, UINT last)
{
    return id >= first && id <= last;
}

// Keeps what a view answers for an id the frame asks on its own behalf.
class CStateProbe final : public CCmdUI
{
public:
    explicit CStateProbe(UINT id) { m_id = id; }
    void Enable(bool enable) override { m_enabled = enable ? 1 : 0; }
    void SetCheck(int) override {}
    void SetText(const wchar_t*) override {}
    bool IsEnabled() const { return m_enabled == 1; }

private:
    int m_enabled = 0;
};

} // namespace

bool CMainFrame::IsImageStateCommand(UINT id)
{
    switch (id) {
    case 30106:
    case 30107:
    case 30113:
    case 30133:
    case 30140:
    case 30142:
    case 30164:
    case 30238:
    case 30239:
    case 30253:
    case 30280:
    case 30400:
    case 30402:
    case 30465:
    case 30466:
    case 30484:
    case 30492:
        return true;
    default:
        return InRange(id, 30115, 30118) || InRange(id, 30123, 30127) || InRange(id, 30269, 30276) ||
               InRange(id, 30368, 30371);
    }
}

void CMainFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return;
    const UINT id = commandUI->m_id;
    if (!IsCommandAllowed(id)) {
        CPopupMenuHandler::OnUpdateCmdUI(commandUI);
        return;
    }
    if (IsImageStateCommand(id)) {
        CImageWindow* window = GetImageWindow();
        if (window != nullptr && window->OnUpdateCommand(commandUI, id, 0) == 0)
            return;
        commandUI->Enable(false);
        return;
    }
    if (UpdateFrameCommandState(commandUI, id) || UpdateDynamicCommandState(commandUI, id))
        return;
    UpdateActiveViewCommandState(commandUI);
}

void CMainFrame::UpdateActiveViewCommandState(CCmdUI* commandUI)
{
    CView* view = GetActiveView();
    if (view == nullptr) {
        commandUI->Enable(false);
        return;
    }
    if (view == GetImageView()) {
        CImageWindow* window = GetImageWindow();
        if (window == nullptr || window->OnUpdateCommand(commandUI, commandUI->m_id, 0) != 0)
            commandUI->Enable(false);
        return;
    }
    view->OnUpdateCmdUI(commandUI);
}

bool CMainFrame::UpdateFrameCommandState(CCmdUI* commandUI, UINT id)
{
    const CMainFrameContext& context = m_context;
    const int screenMode = context.GetScreenMode();
    const int frameStyle = context.GetFrameStyle();
    const bool windowMode = screenMode == 0;
    CThumbnailView* thumbnails = GetThumbnailView();
    CImageWindow* imageWindow = GetImageWindow();
    ITraySliderState* slider = m_environment.slider;

    switch (id) {
    // Always enabled, no check mark.
    case 30104:
    case 30167:
    case 30171:
    case 30178:
    case 30181:
    case 30185:
    case 30202:
    case 30233:
    case 30260:
    case 30290:
    case 30293:
    case 30295:
    case 30323:
    case 30378:
    case 30390:
    case 30391:
    case 30392:
    case 30393:
    case 30394:
    case 30419:
    case 30430:
    case 30441:
    case 30442:
    case 30451:
    case 30453:
    case 30454:
    case 30455:
    case 30456:
    case 30457:
    case 30477:
    case 30485:
    case 30488:
    case 30489:
        commandUI->Enable(true);
        return true;

    case 30105:
        commandUI->Enable(m_controller == nullptr || !m_controller->IsLocked());
        return true;
    case 30119:
    case 30141:
    case 30372:
        commandUI->Enable(screenMode != 2);
        return true;
    case 30134:
    case 30170:
    case 30205:
    case 30231:
    case 30490:
        commandUI->Enable(IsLocationOpen());
        return true;
    case 30139:
        commandUI->Enable(IsLocationOpen() && IsSearching());
        return true;
    case 30146:
    case 30147:
    case 30148:
    case 30152:
    case 30153:
    case 30241:
    case 30284:
        commandUI->Enable(imageWindow != nullptr && imageWindow->CanEdit());
        return true;
    case 30160: {
        const bool enabled = frameStyle == 0 && screenMode != 2;
        commandUI->Enable(enabled);
        commandUI->SetCheck(enabled && context.GetShowMenu() != 0 ? 1 : 0);
        return true;
    }
    case 30175:
        // Outside window mode the check mark keeps what it showed.
        commandUI->Enable(windowMode);
        if (windowMode)
            commandUI->SetCheck(thumbnails != nullptr && thumbnails->IsShown() ? 1 : 0);
        return true;
    case 30180:
        if (thumbnails != nullptr && thumbnails->IsShown())
            thumbnails->OnUpdateCmdUI(commandUI);
        else
            commandUI->Enable(false);
        return true;
    case 30186:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetShowStatus() != 0 ? 1 : 0);
        return true;
    case 30199:
    case 30221:
        commandUI->Enable(m_wallpaperSheetOpen == 0);
        return true;
    case 30200:
        commandUI->Enable(!IsMainWindowVisible());
        return true;
    case 30206:
        commandUI->Enable(windowMode);
        if (windowMode)
            commandUI->SetCheck(GetFolderView() != nullptr && IsFolderViewShown() ? 1 : 0);
        return true;
    case 30207:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetShowToolBar() != 0 ? 1 : 0);
        return true;
    case 30209:
    case 30210:
    case 30211:
    case 30212:
    case 30351:
    case 30352:
    case 30353:
    case 30354: {
        // (attach, align) of each placement item.
        int attach = 1;
        int align = 0;
        switch (id) {
        case 30209:
            attach = 1, align = 0;
            break;
        case 30210:
            attach = 1, align = 1;
            break;
        case 30211:
            attach = 1, align = 2;
            break;
        case 30212:
            attach = 1, align = 3;
            break;
        case 30351:
            attach = 0, align = 3;
            break;
        case 30352:
            attach = 0, align = 1;
            break;
        case 30353:
            attach = 0, align = 0;
            break;
        default:
            attach = 0, align = 2;
            break;
        }
        commandUI->Enable(true);
        commandUI->SetCheck(
            context.GetImageViewAttach() == attach && context.GetImageViewAlign() == align ? 1 : 0);
        return true;
    }
    case 30204:
        commandUI->Enable(HasWallpaperListProvider());
        return true;
    case 30219:
    case 30220:
        commandUI->Enable(slider != nullptr && slider->IsSliderRunning() &&
                          slider->IsSliderPaused() == (id == 30220));
        return true;
    case 30286:
    case 30365:
        commandUI->Enable(slider != nullptr && slider->IsSliderAvailable());
        return true;
    case 30287:
        commandUI->Enable(IsLocationOpen() && slider != nullptr && slider->IsSliderAvailable());
        return true;
    case 30349: {
        const bool running = slider != nullptr && slider->IsSliderRunning();
        commandUI->Enable(running);
        if (running)
            commandUI->SetCheck(slider->IsLaunchAtStartup() ? 1 : 0);
        return true;
    }
    case 30350:
        commandUI->Enable(slider != nullptr && slider->IsSliderRunning());
        return true;
    case 30217:
    case 30218:
    case 30222:
    case 30503:
        commandUI->Enable(HasItems());
        return true;
    case 30223:
    case 30224:
    case 30225:
    case 30247:
    case 30258: {
        const int itemStyle = id == 30223   ? 0
                              : id == 30224 ? 1
                              : id == 30225 ? 2
                              : id == 30247 ? 3
                                            : kTilesStyle;
        int style = 0;
        int scrollMode = 0;
        int size = 0;
        GetListStyleState(style, scrollMode, size);
        // The command refuses "Tiles" before XP: its button must not offer it.
        commandUI->Enable(windowMode && (itemStyle != kTilesStyle || IsTilesStyleOffered()));
        commandUI->SetCheck(style == itemStyle ? 1 : 0);
        return true;
    }
    case 30226:
    case 30259:
    case 30277:
    case 30278:
    case 30281:
    case 30282:
    case 30356:
    case 30357:
    case 30358:
    case 30446:
        commandUI->Enable(windowMode);
        return true;
    case 30234: {
        int width = 0;
        int height = 0;
        commandUI->Enable(imageWindow != nullptr && imageWindow->GetCurrentImageSize(width, height) &&
                          width >= kFitWindowMinimum && height >= kFitWindowMinimum);
        return true;
    }
    case 30235:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetSortedKind() == 1 ? 1 : 0);
        return true;
    case 30242:
    case 30417:
        commandUI->Enable(CanUndoCurrentImage(false));
        return true;
    case 30418:
        commandUI->Enable(CanUndoCurrentImage(true));
        return true;
    case 30243:
        commandUI->Enable(IsOwnWallpaperCurrent() != 0);
        return true;
    case 30246:
        commandUI->Enable(IsSaveAllEnabled());
        return true;
    case 30251:
        commandUI->Enable(GetRunMode() == CStartupOption::kNormalProgram);
        return true;
    case 30254: {
        const bool enabled = frameStyle == 0 && windowMode;
        commandUI->Enable(enabled);
        commandUI->SetCheck(enabled && context.GetShowAddressBar() != 0 ? 1 : 0);
        return true;
    }
    case 30256:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetShowImageView() != 0 ? 1 : 0);
        return true;
    case 30285:
        commandUI->Enable(IsLocationOpen() && imageWindow != nullptr &&
                          imageWindow->GetCurrentItem() != nullptr);
        return true;
    case 30359:
        commandUI->Enable(screenMode != 0);
        return true;
    case 30373:
        commandUI->Enable(m_tracker.CanGoBack());
        return true;
    case 30374:
        commandUI->Enable(m_tracker.CanGoForward());
        return true;
    case 30377:
        commandUI->Enable(CanOpenParentState());
        return true;
    case 30381:
    case 30382:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetOperationMode() == (id == 30381 ? 0 : 1) ? 1 : 0);
        return true;
    case 30397:
    case 30398: {
        int style = 0;
        int scrollMode = 0;
        int size = 0;
        GetListStyleState(style, scrollMode, size);
        commandUI->Enable(true);
        commandUI->SetCheck(scrollMode == (id == 30397 ? 1 : 0) ? 1 : 0);
        return true;
    }
    case 30403:
    case 30405:
        // The drop-down buttons keep the state their bar gave them.
        return true;
    case 30404:
        commandUI->SetCheck(context.GetAutoSort() != 0 ? 1 : 0);
        return true;
    case 30408:
        commandUI->SetCheck(context.GetAutoRebuild() != 0 ? 1 : 0);
        return true;
    case 30409:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetStayOnTop() != 0 ? 1 : 0);
        return true;
    case 30431:
    case 30504:
    case 30432:
    case 30478: {
        const int size = id == 30431 ? 0 : id == 30504 ? 1 : id == 30432 ? 2 : 3;
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetToolSize() == size ? 1 : 0);
        return true;
    }
    case 30433:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetShowCheckBoard() != 0 ? 1 : 0);
        return true;
    case 30434:
        commandUI->Enable(true);
        commandUI->SetCheck(m_controller != nullptr && m_controller->IsOptimizedMode() ? 1 : 0);
        return true;
    case 30443:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetShowInformationView() != 0 ? 1 : 0);
        return true;
    case 30444:
        commandUI->Enable(frameStyle == 1);
        commandUI->SetCheck(frameStyle == 0 ? 1 : 0);
        return true;
    case 30445:
        commandUI->Enable(frameStyle == 0);
        commandUI->SetCheck(frameStyle == 1 ? 1 : 0);
        return true;
    case 30447:
        commandUI->Enable(m_screenStatusWindow && m_screenStatusWindow->GetHandle() != nullptr);
        return true;
    case 30452: {
        const uint32_t style =
            m_environment.startup != nullptr ? m_environment.startup->GetStyle().GetStyleBits() : 0;
        commandUI->Enable((style & kPinnedScreenBits) != kPinnedScreenBits);
        return true;
    }
    case 30458:
    case 30473:
    case 30475: {
        const int bar = id == 30458   ? CMainFrameContext::kStatusBar
                        : id == 30473 ? CMainFrameContext::kToolBar
                                      : CMainFrameContext::kInformationBar;
        commandUI->Enable(screenMode == 2);
        commandUI->SetCheck(context.IsBarLocked(bar) ? 1 : 0);
        return true;
    }
    case 30459:
    case 30474:
    case 30476: {
        const int bar = id == 30459   ? CMainFrameContext::kStatusBar
                        : id == 30474 ? CMainFrameContext::kToolBar
                                      : CMainFrameContext::kInformationBar;
        commandUI->Enable(screenMode == 2);
        commandUI->SetCheck(context.IsBarAutoHide(bar) ? 1 : 0);
        return true;
    }
    case 30460:
        commandUI->Enable(GetRunMode() != CStartupOption::kImagePackage && screenMode != 1);
        return true;
    case 30461:
    case 30462:
    case 30463:
    case 30464: {
        const int type = id == 30461 ? 0 : id == 30462 ? 3 : id == 30463 ? 2 : 1;
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetHistogramType() == type ? 1 : 0);
        return true;
    }
    case 30481:
    case 30482: {
        const int shrinked = id == 30481 ? context.GetToolShrinked() : context.GetCarouselShrinked();
        const bool enabled = frameStyle == 1 || screenMode == 2;
        commandUI->Enable(enabled);
        commandUI->SetCheck(enabled && shrinked == 0 ? 1 : 0);
        return true;
    }
    case 30486:
    case 30487:
        commandUI->Enable(true);
        commandUI->SetCheck(context.GetInteractionMode() == (id == 30486 ? 0 : 1) ? 1 : 0);
        return true;
    default:
        return false;
    }
}

bool CMainFrame::UpdateDynamicCommandState(CCmdUI* commandUI, UINT id)
{
    if (InRange(id, kFirstProcessorCommand, kLastProcessorCommand)) {
        commandUI->Enable(IsProcessorCommandEnabled(static_cast<int>(id - kFirstProcessorCommand)));
        return true;
    }
    if (InRange(id, kFirstEditorCommand, kLastEditorCommand)) {
        commandUI->Enable(IsEditorCommandEnabled(static_cast<int>(id - kFirstEditorCommand)));
        return true;
    }
    if (InRange(id, kFirstServiceFavoriteCommand, kLastFavoriteCommand)) {
        commandUI->Enable(true);
        return true;
    }
    if (InRange(id, kFirstOpenExplorerCommand, kLastExplorerCommand))
        return UpdateExplorerCommandState(commandUI, id);
    if (InRange(id, kFirstOffSiteViewerCommand, kLastViewerCommand)) {
        commandUI->Enable(IsViewerCommandEnabled(static_cast<int>(id - kFirstOffSiteViewerCommand)));
        return true;
    }
    if (InRange(id, kFirstOpenWithCommand, kLastOpenWithCommand)) {
        CImageWindow* window = GetImageWindow();
        commandUI->Enable(IsLocationOpen() && window != nullptr && window->GetCurrentItem() != nullptr);
        return true;
    }
    if (id == kAutoLanguageCommand || InRange(id, kFirstLanguageCommand, kLastLanguageCommand)) {
        // "Auto Select" is entry -1; with it configured, the module in use
        // is checked too.
        const int entry = id == kAutoLanguageCommand ? -1 : static_cast<int>(id - kFirstLanguageCommand);
        const CResourceManager* languages = GetMenuSources().GetResourceManager();
        commandUI->Enable(true);
        commandUI->SetCheck(languages != nullptr && (entry == languages->GetSelectedIndex() ||
                                                     (entry >= 0 && entry == languages->GetCurrentIndex()))
                                ? 1
                                : 0);
        return true;
    }
    if (InRange(id, kFirstTransitionThemeCommand, kLastThemeCommand)) {
        IFrameOperations* operations = GetOperations();
        const int theme = operations != nullptr ? operations->GetTransitionTheme() : -1;
        commandUI->Enable(true);
        commandUI->SetCheck(theme >= 0 && static_cast<int>(id - kFirstTransitionThemeCommand) == theme ? 1
                                                                                                       : 0);
        return true;
    }
    if (InRange(id, kFirstSortCommand, kLastSortCommand)) {
        int kind = 0;
        int attribute = 0;
        // The slots behind the entries carry no item and do nothing.
        if (!GetSortMenuEntry(static_cast<int>(id - kFirstSortCommand), kind, attribute)) {
            commandUI->Enable(false);
            commandUI->SetCheck(0);
            return true;
        }
        const int current = IsLocationOpen() ? m_context.GetSortedKind() : m_context.GetSortKind();
        commandUI->Enable(true);
        commandUI->SetCheck(kind == current && attribute == m_context.GetSortAttribute() ? 1 : 0);
        return true;
    }
    if (InRange(id, kFirstThumbnailSizeCommand, kLastThumbnailSizeCommand)) {
        const int entry = GetMenuThumbnailSize(static_cast<int>(id - kFirstThumbnailSizeCommand));
        if (entry == 0) {
            commandUI->Enable(false);
            return true;
        }
        int style = 0;
        int scrollMode = 0;
        int size = 0;
        GetListStyleState(style, scrollMode, size);
        commandUI->Enable(true);
        commandUI->SetCheck(style == 0 && size == entry ? 1 : 0);
        return true;
    }
    if (InRange(id, kFirstIndexedProcessorCommand, kLastIndexedCommand)) {
        CProviderObjectMgr* objects = GetStateObjects();
        bool enabled = false;
        if (objects != nullptr && id < kFirstIndexedEditorCommand) {
            const int index = objects->FindProcessorByCommand(static_cast<int>(id));
            enabled = index >= 0 && IsProcessorCommandEnabled(index);
        } else if (objects != nullptr) {
            const int index = objects->FindEditorByCommand(static_cast<int>(id));
            enabled = index >= 0 && IsEditorCommandEnabled(index);
        }
        commandUI->Enable(enabled);
        return true;
    }
    return false;
}

bool CMainFrame::UpdateExplorerCommandState(CCmdUI* commandUI, UINT id)
{
    CProviderObjectMgr* objects = GetStateObjects();
    const auto explorerEnabled = [objects](int list, int index) {
        return objects != nullptr && objects->IsExplorerEnabled(list, index) != 0;
    };
    const auto historyHas = [this](int index) {
        CStorageFolderHistory* history =
            m_environment.settings != nullptr ? m_environment.settings->GetStorageFolderHistory() : nullptr;
        return history != nullptr && history->HasEntry(index);
    };
    bool enabled = false;
    if (id <= 44200) {
        enabled = explorerEnabled(kExplorerListOpen, static_cast<int>(id - 44001));
    } else if (id <= 44600) {
        const int index = static_cast<int>((id - 44201) % 200);
        enabled = explorerEnabled(kExplorerListStorageFolder, index) && IsEnabledByActiveView(id);
    } else if (id <= 44800) {
        enabled = explorerEnabled(kExplorerListStorageFile, static_cast<int>(id - 44601)) &&
                  IsEnabledByActiveView(id);
    } else if (id <= 45000) {
        enabled = explorerEnabled(kExplorerListNew, static_cast<int>(id - 44801));
    } else if (id <= 45100) {
        const int index = static_cast<int>(id - 45001);
        enabled = explorerEnabled(kExplorerListOnSite, index);
        // The folder pane's explorer while it shows, else the stored choice.
        const CProviderPtrArray* list =
            objects != nullptr ? objects->GetExplorerList(kExplorerListOnSite) : nullptr;
        IExplorer* explorer =
            list != nullptr && index < list->GetCount() ? list->GetExplorerAt(index) : nullptr;
        bool checked = false;
        if (explorer != nullptr) {
            CFolderView* folders = GetFolderView();
            if (folders != nullptr && IsFolderViewShown()) {
                checked = folders->GetCurrentExplorer() == explorer;
            } else if (m_environment.settings != nullptr) {
                CString stored;
                m_environment.settings->GetOnSiteExplorer(stored);
                const wchar_t* key = explorer->GetKey();
                checked = key != nullptr && !stored.IsEmpty() && _wcsicmp(key, stored) == 0;
            }
        }
        commandUI->Enable(enabled);
        commandUI->SetCheck(checked ? 1 : 0);
        return true;
    } else if (id <= 45200) {
        enabled =
            explorerEnabled(kExplorerListStorageFolder, static_cast<int>(id - 45101)) && IsSaveAllEnabled();
    } else if (id <= 45300) {
        enabled = true;
    } else if (id <= 45500) {
        enabled = historyHas(static_cast<int>((id - 45301) % 100)) && IsEnabledByActiveView(id);
    } else if (id <= 45600) {
        enabled = historyHas(static_cast<int>(id - 45501)) && IsSaveAllEnabled();
    } else if (id <= 45700) {
        enabled = true;
    }
    commandUI->Enable(enabled);
    return true;
}

bool CMainFrame::IsEnabledByActiveView(UINT id)
{
    CView* view = GetActiveView();
    CStateProbe probe(id);
    if (view != nullptr && view == GetImageView()) {
        CImageWindow* window = GetImageWindow();
        return window != nullptr && window->OnUpdateCommand(&probe, id, 0) == 0 && probe.IsEnabled();
    }
    CThumbnailView* thumbnails = GetThumbnailView();
    if (view != nullptr && thumbnails != nullptr && view == static_cast<CView*>(thumbnails)) {
        thumbnails->OnUpdateCmdUI(&probe);
        return probe.IsEnabled();
    }
    return false;
}

CProviderObjectMgr* CMainFrame::GetStateObjects() const
{
    return m_environment.serviceManager != nullptr ? m_environment.serviceManager->GetProviderObjectMgr()
                                                   : nullptr;
}

void CMainFrame::GetListStyleState(int& style, int& scrollMode, int& thumbnailSize) const
{
    if (CThumbnailView* thumbnails = GetThumbnailView()) {
        const CImageListViewContext& context = thumbnails->GetContext();
        style = context.GetThumbnailStyle();
        scrollMode = context.GetScrollMode();
        thumbnailSize = context.GetThumbnailSize();
        return;
    }
    CImageListViewContext stored;
    if (m_environment.settings != nullptr)
        m_environment.settings->LoadThumbnailSettings(stored);
    style = stored.GetThumbnailStyle();
    scrollMode = stored.GetScrollMode();
    thumbnailSize = stored.GetThumbnailSize();
}

bool CMainFrame::IsTilesStyleOffered() const
{
    const int os = GetOsVersion();
    return os >= kOsWindowsXP && os != kOsOther;
}

bool CMainFrame::CanUndoCurrentImage(bool redo)
{
    CImageWindow* window = m_mainSplitter.GetImageWindow();
    CImageItem* item = window != nullptr ? window->GetCurrentItem() : nullptr;
    const CModifiedImageItem* modified =
        item != nullptr && m_controller != nullptr ? m_controller->GetModifiedItem(item) : nullptr;
    return modified != nullptr && (redo ? modified->CanRedo() : modified->CanUndo());
}

bool CMainFrame::IsSaveAllEnabled() const
{
    return IsLocationOpen() && m_controller->GetModifiedItems().GetCount() > 0;
}

bool CMainFrame::CanOpenParentState() const
{
    CString current;
    IServiceManager* manager = GetOpenServiceManager();
    if (manager == nullptr || !GetSourceAddress(current) || current.IsEmpty())
        return false;
    ISourceProvider* provider = manager->FindSourceProvider(current);
    CKnownPtr<IString> answer(new (std::nothrow) CStringImpl());
    return provider != nullptr && answer && provider->GetParentUri(current, answer.Get()) != 0 &&
           answer->GetString() != nullptr && answer->GetString()[0] != L'\0';
}

bool CMainFrame::IsProcessorCommandEnabled(int index)
{
    CImageWindow* window = GetImageWindow();
    return window != nullptr && window->CanEdit() && GetMenuSources().IsProcessorEnabled(index);
}

bool CMainFrame::IsEditorCommandEnabled(int index)
{
    CFrameMenuSources& sources = GetMenuSources();
    const std::vector<IEditor*>* editors = sources.GetEditors();
    if (editors == nullptr || index < 0 || index >= static_cast<int>(editors->size()) ||
        !sources.IsEditorEnabled(index))
        return false;
    IEditor* editor = (*editors)[static_cast<size_t>(index)];
    CString extension;
    return editor != nullptr && IsCopyOutAllowed() && GetCurrentItemAddress(&extension, nullptr) &&
           editor->CanEditFormat(extension) != 0;
}

bool CMainFrame::IsViewerCommandEnabled(int index)
{
    CFrameMenuSources& sources = GetMenuSources();
    const CProviderPtrArray* viewers = sources.GetOffSiteViewers();
    if (viewers == nullptr || index < 0 || index >= viewers->GetCount())
        return false;
    auto* viewer = static_cast<IOffSiteViewer*>(viewers->GetAt(index));
    CString extension;
    int score = 0;
    return viewer != nullptr && sources.IsViewerEnabled(viewer) &&
           GetCurrentItemAddress(&extension, nullptr) && viewer->GetScore(extension, &score) != 0;
}
