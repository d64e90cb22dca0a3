#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/texts/TextHelpers.h"
#include "base/diagnostics/StageClock.h"
#include "base/shell/ShellIcons.h"
#include "base/system/CommandLine.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "base/system/SystemModule.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "browser/open/OpenRequest.h"
#include "image/layered/VqdImageDecoder.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "controls/visual/VisualManager.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "window/controls/WindowDpi.h"
#include "window/bars/MenuBarEventHandler.h"
#include "window/core/CmdUI.h"
#include "window/core/SystemInfo.h"
#include "window/core/View.h"
#include "window/core/WindowMessages.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"
#include "window/tools/WindowPlacement.h"

#include <commctrl.h>
#include <ole2.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Strings of the frame's questions and captions.
constexpr UINT kProductNameId = 1103;
constexpr UINT kTrayTipFormatId = 1143;
constexpr UINT kAsyncBreakTextId = 1352;
constexpr UINT kClipboardClearTextId = 1353;
constexpr UINT kOperationsRunningTextId = 1756;

CString LoadFrameString(UINT id)
{
    CString text;
    LoadMessageText(id, text);
    return text;
}

CMainBar::Environment MakeBarEnvironment(const CMainFrame::Environment& environment, CMainBarOwner* owner)
{
    CMainBar::Environment bar;
    bar.settings = environment.settings;
    bar.resources = environment.resources;
    bar.program = environment.program;
    bar.programFolder = environment.programFolder;
    bar.owner = owner;
    bar.plugins = environment.plugins;
    bar.providers = environment.providers;
    return bar;
}

// The tip through the language's "%s" format for it.
CString FormatTrayTip(const CString& title)
{
    CString tip;
    tip.Format(CheckedFormat(LoadFrameString(kTrayTipFormatId), L"%s"), title.GetText());
    return tip;
}

} // namespace

CMainFrame::CMainFrame(CImageController* controller, const Environment& environment)
    : CMainFrameOpen(*this), CMainFrameModes(*this), CMainFrameScreens(*this), CMainFramePlacement(*this),
      CMainFrameHosting(*this), CMainFrameColors(*this), CMainFrameOperations(*this), CMainFrameMenus(*this),
      m_environment(environment), m_controller(controller), m_mainSplitter(controller),
      m_mainBar(MakeBarEnvironment(environment, this)), m_trayIcon(environment.trayHost)
{
    m_mainSplitter.SetFrameContext(&m_context);
    // The panes are this frame's views: a click or the focus in one makes it
    // the active view that keys, commands and the commands' states go to.
    m_mainSplitter.SetFrame(this);
    m_mainSplitter.SetThumbnailViewHost(&m_thumbnailHost);
    m_mainSplitter.GetImageWindow()->SetHost(&m_imageWindowHost);
    m_mainSplitter.SetFolderViewHost(&m_folderHost);
    m_mainSplitter.SetPlacementHandler([this](int host, int side) { SetImageViewPlacement(host, side); });
    m_menuImages.SetProvider(&m_mainBar);
    m_trayIcon.SetSliderState(environment.slider);
    // Made once so the panes that draw shell icons find the list ready.
    GetSystemImageList(true);
}

CMainFrame::~CMainFrame()
{
    m_backgroundPicture.Reset();
    ReleaseCarouselSources();
    m_screenStatusWindow.reset();
    m_screenToolWindow.reset();
    RemoveMouseHook();
    UnregisterOpenHandler();
    // A window still there (a failed start the application tears down)
    // must not reach a frame that is going.
    if (m_window != nullptr)
        DestroyWindow();
}

int CMainFrame::GetRunMode() const
{
    if (m_environment.startup != nullptr)
        return m_environment.startup->GetRunMode();
    return CStartupOption::kNormalProgram;
}

HINSTANCE CMainFrame::GetResourceInstance() const
{
    if (m_environment.resources != nullptr)
        return m_environment.resources->GetResourceInstance();
    if (const CModule* module = GetAppTextModule())
        return module->GetResourceInstance();
    return GetProgramModule();
}

HMODULE CMainFrame::GetProgramModule() const
{
    return m_environment.program != nullptr ? m_environment.program : ::GetModuleHandleW(nullptr);
}

// --- creation ---

void CMainFrame::ComputeTitle()
{
    m_title = LoadFrameString(kProductNameId);
    if (m_title.IsEmpty())
        m_title = L"Pixavon";
    if (GetRunMode() == CStartupOption::kImagePackage && m_environment.startup != nullptr &&
        !m_environment.startup->GetPackageTitle().IsEmpty())
        m_title = m_environment.startup->GetPackageTitle();
}

int CMainFrame::Create()
{
    ComputeTitle();
    DWORD style = WS_OVERLAPPEDWINDOW;
    HWND parent = nullptr;
    const int runMode = GetRunMode();
    if (runMode == CStartupOption::kScreenSaver) {
        style = WS_POPUP;
        if (m_environment.startup != nullptr && m_environment.startup->IsPreview()) {
            style = WS_CHILD;
            parent = m_environment.startup->GetParentWindow();
        }
    }
    if (!CFrame::Create(m_title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                        nullptr, nullptr))
        return 0;
    if (runMode != CStartupOption::kScreenSaver)
        LoadAccelerators(GetResourceInstance(), MAKEINTRESOURCEW(kAcceleratorTable));
    m_created = 1;
    UpdateLayout();
    return 1;
}

void CMainFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    if (GetActiveView() == nullptr && m_mainSplitter.GetHandle() != nullptr)
        SetActiveView(GetImageView());
    ApplyStartupLayout();
}

LRESULT CMainFrame::OnCreate(CREATESTRUCTW* create)
{
    m_typeToFind.Bind(m_window, kTypeToFindTimer);

    HINSTANCE resources = GetResourceInstance();
    if (HICON big = LoadIconResource(resources, kIconId, ::GetSystemMetrics(SM_CXICON)))
        ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = LoadIconResource(resources, kIconId, GetIconMetrics(true).cx))
        ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));

    if (m_environment.serviceManager != nullptr) {
        m_environment.serviceManager->SetOpenHandler(this);
        m_environment.serviceManager->GetProviderObjectMgr()->Refresh();
    }

    LoadContext();
    RestorePanes();

    m_mainBar.SetImageSize(m_context.GetToolSize());
    if (!CreateStatusBar() || !CreateMainBar() || !CreateMainSplitter()) {
        // The window goes without this frame seeing its WM_DESTROY: the
        // services must not keep a handler the application deletes next.
        UnregisterOpenHandler();
        return -1;
    }

    // Prepared hidden: it shows only while the frame hides to the tray.
    CString tip = FormatTrayTip(m_title);
    m_trayIcon.SetResourceModule(m_environment.resources);
    m_trayIcon.Create(m_window, kTrayMessage, tip,
                      LoadIconResource(resources, kIconId, GetIconMetrics(true).cx), kIconId, false);

    InstallMouseHook();
    ConnectImageView();
    return 0;
}

bool CMainFrame::CreateStatusBar()
{
    return m_statusBar.Create(this, kStatusBarId, GetResourceInstance());
}

bool CMainFrame::CreateMainBar()
{
    if (!m_mainBar.Create(this))
        return false;
    // The tool size was given before the bar existed, so no button was made.
    m_mainBar.ApplyImageSize(m_context.GetToolSize());
    return true;
}

bool CMainFrame::CreateMainSplitter()
{
    return m_mainSplitter.Create(this);
}

// --- the context and the start-up layout ---

void CMainFrame::LoadContext()
{
    CAppContext* settings = m_environment.settings;
    const int runMode = GetRunMode();
    const int sizeClass = m_window != nullptr ? GetDisplaySizeClass(m_window) : 0;
    if (runMode != CStartupOption::kNormalProgram && m_environment.startup != nullptr) {
        const CStartupStyle& style = m_environment.startup->GetStyle();
        m_context.SetBackground(style.GetWindowColor().GetColor());
        m_context.SetFullScreenColor(style.GetScreenColor().GetColor());
        m_context.SetShowCheckBoard(style.GetShowCheckBoard());
    }
    if (runMode == CStartupOption::kScreenSaver)
        return;
    if (runMode == CStartupOption::kImagePackage && m_environment.startup != nullptr &&
        m_environment.startup->GetStyle().HasStyle(CStartupStyle::kModernStyle))
        m_context.SetFrameStyle(1);
    if (settings != nullptr)
        settings->LoadFrameSettings(sizeClass, m_context);
    if (runMode == CStartupOption::kNormalProgram)
        m_context.EnsureMainPane(true);
}

void CMainFrame::RestorePanes()
{
    m_mainSplitter.PlaceImageWindow(m_context.GetImageViewAttach(), m_context.GetImageViewAlign());
    RestorePaneSizes();
}

void CMainFrame::RestorePaneSizes()
{
    m_mainSplitter.SetImagePaneSize(m_context.GetImageViewPos(), m_context.GetImageViewShrinked() != 0);
    m_mainSplitter.SetThumbnailPaneSize(m_context.GetThumbnailViewPos(),
                                        m_context.GetThumbnailViewShrinked() != 0);
    m_mainSplitter.SetFolderPaneSize(m_context.GetFolderViewPos(), m_context.GetFolderViewShrinked() != 0);
    m_mainSplitter.SetInformationPaneSize(m_context.GetInformationViewPos(),
                                          m_context.GetInformationViewShrinked() != 0);
}

void CMainFrame::SavePaneSizes()
{
    const int screenMode = m_context.GetScreenMode();
    m_mainSplitter.StoreLayout(m_context, screenMode);
    if (screenMode == 0) {
        WriteLayoutInt(L"ImageViewPos", m_context.GetImageViewPos());
        WriteLayoutInt(L"ImageViewShrinked", m_context.GetImageViewShrinked());
        WriteLayoutInt(L"ThumbnailViewPos", m_context.GetThumbnailViewPos());
        WriteLayoutInt(L"ThumbnailViewShrinked", m_context.GetThumbnailViewShrinked());
        WriteLayoutInt(L"FolderViewPos", m_context.GetFolderViewPos());
        WriteLayoutInt(L"FolderViewShrinked", m_context.GetFolderViewShrinked());
    }
    if (screenMode != 2) {
        WriteLayoutInt(L"InformationViewPos", m_context.GetInformationViewPos());
        WriteLayoutInt(L"InformationViewShrinked", m_context.GetInformationViewShrinked());
    }
}

void CMainFrame::WriteLayoutInt(const wchar_t* key, int value)
{
    if (m_environment.settings == nullptr)
        return;
    m_environment.settings->WriteLayoutInt(
        CAppContext::GetLayoutSection(m_context.GetFrameStyle(), m_context.GetScreenMode()), key, value);
}

// --- message table ---

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY: {
        const bool quit = m_quitPending != 0;
        m_quitPending = 0;
        const LRESULT result = CFrame::HandleMessage(message, wParam, lParam);
        if (quit)
            ::PostQuitMessage(0);
        return result;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            UpdateLayout();
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        ::BeginPaint(m_window, &paint);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ERASEBKGND:
        return 1;
    case WM_ENDSESSION:
        OnEndSession();
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange(wParam);
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (OnMenuItem(message, static_cast<UINT>(wParam), lParam))
            return 1;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && (header->code == TBN_DROPDOWN || header->code == TTN_GETDISPINFOW))
            return OnNotifyMessage(header, wParam, lParam);
        break;
    }
    case WM_NCACTIVATE:
        if (m_menuBarHook != nullptr)
            m_menuBarHook->OnNcActivate(wParam);
        break;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_SYSCOMMAND:
        if (OnSysCommand(wParam, lParam))
            return 0;
        break;
    case WM_TIMER:
        return OnTimer(static_cast<UINT_PTR>(wParam));
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
        if (m_menuBarHook != nullptr)
            m_menuBarHook->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
        return 0;
    case WM_MENUSELECT: {
        LRESULT result = CFrame::HandleMessage(message, wParam, lParam);
        if (m_menuBarHook != nullptr)
            m_menuBarHook->OnMenuSelect(wParam, lParam);
        return result;
    }
    case WM_MENUCHAR:
        if (m_menuBarHook != nullptr && m_menuBarHook->OnMenuChar(wParam, lParam))
            return MAKELRESULT(0, MNC_CLOSE);
        break;
    case WM_HOTKEY:
        if (m_environment.host != nullptr)
            m_environment.host->OnHotKey(wParam, lParam);
        return 0;
    case kColorChosenMessage:
        OnColorChosen(wParam, lParam);
        return 0;
    case kTrayMessage:
        m_trayIcon.OnNotify(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_IDLE_COMMAND_UPDATE:
        // The status texts follow the current item, the selection and the
        // loads in the same pass as the commands' states.
        UpdateStatusPanes();
        break;
    default:
        if (message == GetProbeMessage() && message != 0)
            return AnswerProbe(wParam, lParam);
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

bool CMainFrame::OnMenuItem(UINT message, UINT id, LPARAM lParam)
{
    // Menu items carry their command in the structure; a control's id is
    // in wParam and never a menu's.
    UINT itemId = 0;
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (draw == nullptr || draw->CtlType != ODT_MENU)
            return false;
        itemId = draw->itemID;
    } else {
        const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (measure == nullptr || measure->CtlType != ODT_MENU)
            return false;
        itemId = measure->itemID;
    }
    (void)id;
    const bool openWith = itemId == COpenWithList::kChooseProgramCommand ||
                          (itemId >= COpenWithList::kFirstCommand && itemId <= COpenWithList::kLastCommand);
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return openWith ? m_openWithList.OnDrawItem(draw)
                        : m_menuImages.OnDrawItem(m_window, const_cast<DRAWITEMSTRUCT*>(draw));
    }
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    return openWith ? m_openWithList.OnMeasureItem(measure) : m_menuImages.OnMeasureItem(measure);
}

LRESULT CMainFrame::OnNotifyMessage(NMHDR* header, WPARAM wParam, LPARAM lParam)
{
    if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        CString text;
        if (GetToolTipText(static_cast<UINT>(header->idFrom), text)) {
            wcsncpy(info->szText, text.GetText(), std::size(info->szText) - 1);
            info->szText[std::size(info->szText) - 1] = L'\0';
            info->lpszText = info->szText;
        }
        return 0;
    }
    if (header->code == TBN_DROPDOWN && OnToolBarDropDown(reinterpret_cast<const NMTOOLBARW*>(header)))
        return TBDDRET_DEFAULT;
    return CFrame::HandleMessage(WM_NOTIFY, wParam, lParam);
}

bool CMainFrame::GetToolTipText(UINT id, CString& text)
{
    return m_mainBar.GetHandle() != nullptr && m_mainBar.GetButtonText(id, text);
}

void CMainFrame::OnInitMenuPopup(HMENU menu, UINT index, bool windowMenu)
{
    if (windowMenu)
        return;
    // UpdatePopupMenu rebuilds the generated items first (OnPopupMenu).
    UpdatePopupMenu(menu, MAKELPARAM(index, 0));
    m_openWithList.OnInitMenuPopup(menu);
    GetMenuHandler()->OnInitMenuPopup(menu);
}

LRESULT CMainFrame::OnTimer(UINT_PTR id)
{
    if (id == kTypeToFindTimer) {
        m_typeToFind.OnTimer(id);
    } else if (id == kAutoOpenTimer) {
        ReopenLastAddress();
    } else if (id == kCursorTimer) {
        // A tick queued before a move stopped the timer would hide the
        // cursor the user has just moved.
        if (IsCursorTimerRunning())
            HideMouseCursor();
    }
    return 0;
}

void CMainFrame::OnSettingChange(WPARAM what)
{
    if (what != SPI_SETNONCLIENTMETRICS)
        return;
    GetProcessSystemInfo().Refresh();
    m_mainBar.OnSystemSettingsChanged();
    // The shell keeps icons sized for the old metrics until told.
    using FileIconInitProc = BOOL(WINAPI*)(BOOL);
    CLibraryHandle loaded;
    FileIconInitProc init = nullptr;
    FindProc(FindSystemModule(L"shell32.dll", loaded), MAKEINTRESOURCEA(660), init);
    if (init != nullptr)
        init(TRUE);
    UpdateLayout();
    BroadcastSettingChange();
}

// --- layout ---

void CMainFrame::UpdateLayout()
{
    if (m_created == 0 || m_switchingLayout != 0 || (m_stateFlags & kLayoutRunning) != 0)
        return;
    m_stateFlags |= kLayoutRunning;
    RecalcLayout();
    m_stateFlags &= ~kLayoutRunning;
}

void CMainFrame::RecalcLayout()
{
    const bool classic = m_context.GetFrameStyle() == 0;
    const bool fullScreen = m_context.GetScreenMode() == 2;
    const bool statusCounts = classic && !fullScreen && m_context.GetShowStatus() != 0;
    if (statusCounts && m_statusBar.GetHandle() != nullptr)
        ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);

    RECT client{};
    ::GetClientRect(m_window, &client);
    if (m_mainBar.GetHandle() != nullptr) {
        m_mainBar.RecalcLayout();
        if (!fullScreen && ::SendMessageW(m_mainBar, RB_GETBARHEIGHT, 0, 0) != 0) {
            RECT bar{};
            ::GetWindowRect(m_mainBar, &bar);
            client.top += bar.bottom - bar.top;
        }
    }
    if (statusCounts && m_statusBar.GetHandle() != nullptr) {
        RECT status{};
        ::GetWindowRect(m_statusBar, &status);
        client.bottom -= status.bottom - status.top;
    }
    LayoutScreenWindows(client);
    if (client.bottom < client.top)
        client.bottom = client.top;
    if (m_mainSplitter.GetHandle() != nullptr)
        ::SetWindowPos(m_mainSplitter, nullptr, client.left, client.top, client.right - client.left,
                       client.bottom - client.top, SWP_NOZORDER);
}

void CMainFrame::PostSizeMessage()
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    ::PostMessageW(m_window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// --- caption ---

void CMainFrame::UpdateTitle()
{
    if (m_window == nullptr)
        return;
    // The caption follows the image in the classic style, except for the
    // plain program's window, whose image window shows its own title.
    const bool plainWindow = GetRunMode() == CStartupOption::kNormalProgram && m_context.GetScreenMode() == 0;
    if (m_context.GetFrameStyle() == 0 && !plainWindow &&
        m_mainSplitter.GetImageWindow()->GetHandle() != nullptr) {
        CString caption;
        m_mainSplitter.GetImageWindow()->ComposeCaption(m_title, caption);
        ::SetWindowTextW(m_window, caption);
        return;
    }
    ::SetWindowTextW(m_window, m_title);
}

// --- closing ---

void CMainFrame::OnClose()
{
    const bool sliderRunning =
        m_environment.host != nullptr && m_environment.host->IsWallpaperSliderRunning();
    if (!sliderRunning) {
        CloseMainWindow();
        return;
    }
    if (CloseLocation() >= 0)
        HideToTray();
}

int CMainFrame::CloseMainWindow()
{
    if (!CanClose())
        return 0;
    if (CloseLocation() < 0)
        return 0;
    DestroyWindow();
    return 1;
}

int CMainFrame::CanClose()
{
    CMainFrameHost* host = m_environment.host;
    if (host == nullptr)
        return 1;
    if (host->HasRunningOperations()) {
        ShowInfoMessageById(kOperationsRunningTextId);
        return 0;
    }
    if (host->GetDataObjectCount() > 0 &&
        !host->Confirm(m_window, L"AsyncBreakConfirm", LoadFrameString(kAsyncBreakTextId)))
        return 0;
    if (host->IsClipboardOwner()) {
        if (!host->Confirm(m_window, L"ClipboardClearConfirm", LoadFrameString(kClipboardClearTextId)))
            return 0;
        ::OleSetClipboard(nullptr);
    }
    return 1;
}

int CMainFrame::CloseLocation()
{
    if (m_controller == nullptr)
        return 0;
    return m_controller->Close();
}

void CMainFrame::HideToTray()
{
    if (m_shown == 0)
        return;
    const int runMode = GetRunMode();
    if (runMode == CStartupOption::kNormalProgram || runMode == CStartupOption::kImagePackage)
        SavePlacement();
    if (m_context.GetFrameStyle() == 1)
        m_context.SetExitOnLeave(0);
    HideMainWindow();
    if (m_environment.settings != nullptr)
        m_environment.settings->Save();
}

int CMainFrame::HideMainWindow()
{
    m_shown = 0;
    // The floating screen windows go first: hidden after the main window
    // they would flash over the desktop it leaves.
    HideFloatingScreenWindows();
    ::ShowWindow(m_window, SW_HIDE);
    return 1;
}

void CMainFrame::ShowMainWindow()
{
    if (m_shown == 0) {
        m_shown = 1;
        ::ShowWindow(m_window, SW_SHOW);
        ReapplyFloatingScreenWindows();
    } else if (::IsIconic(m_window)) {
        ::ShowWindow(m_window, SW_RESTORE);
    } else {
        ::SetForegroundWindow(m_window);
    }
}

LRESULT CMainFrame::OnQueryEndSession()
{
    if (!ConfirmDiscardModified())
        return 0;
    m_sessionEnding = 1;
    return 1;
}

void CMainFrame::OnEndSession()
{
    if (m_environment.host != nullptr && m_environment.host->IsWallpaperSliderRunning())
        m_environment.host->StopWallpaperSlider();
    SaveState();
    if (m_environment.settings != nullptr)
        m_environment.settings->SaveHistories();
}

void CMainFrame::SaveState()
{
    const int runMode = GetRunMode();
    if (runMode != CStartupOption::kNormalProgram && runMode != CStartupOption::kImagePackage)
        return;
    SavePlacement();
    SavePaneSizes();
}

// --- destruction ---

void CMainFrame::OnDestroy()
{
    // The carousel's window goes with this one; it must hold no controller
    // task or subscription past it.
    ReleaseCarouselSources();
    RemoveMouseHook();
    ShowMouseCursor();
    // The themed windows go with this window; the manager outlives them
    // and must not call them afterwards.
    if (CVisualManager* visual = GetVisualManager())
        visual->RemoveAllThemeObservers();
    UnregisterOpenHandler();
    m_typeToFind.Reset();
    // A window whose creation failed goes before any loop runs for it: it
    // has no state to save and must not end the caller's loop.
    if (m_created == 0 || m_quietDestroy != 0)
        return;
    m_created = 0;
    if (m_environment.host == nullptr || !m_environment.host->IsExitUnsaved())
        SaveState();
    // The loop ends once the children are gone too: a pane that pumps
    // messages while it goes would otherwise take the quit away.
    m_quitPending = 1;
}

void CMainFrame::DestroyQuietly()
{
    if (m_window == nullptr)
        return;
    m_quietDestroy = 1;
    DestroyWindow();
    m_quietDestroy = 0;
}

UINT CMainFrame::GetProbeMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"Pixavon.BrowseProbe");
    return message;
}

namespace {

// Bounded, so that an asker that went away cannot hold the main window.
LRESULT SendProbeReply(HWND frame, LPARAM replyWindow, ULONG_PTR query, const void* data, size_t size)
{
    HWND reply = reinterpret_cast<HWND>(replyWindow);
    if (reply == nullptr || !::IsWindow(reply) || size > 0x7FFFFFFF)
        return -1;
    COPYDATASTRUCT copy{};
    copy.dwData = query;
    copy.cbData = static_cast<DWORD>(size);
    copy.lpData = const_cast<void*>(data);
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(reply, WM_COPYDATA, reinterpret_cast<WPARAM>(frame),
                                 reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 10000, &answer) != 0
               ? 0
               : -1;
}

LRESULT SendItemNames(HWND frame, LPARAM replyWindow, CImageController* controller)
{
    const int count = controller->GetItemContainer()->GetCount();
    std::wstring names;
    for (int i = 0; i < count; ++i) {
        CImageItem* item = controller->GetItem(i);
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        const wchar_t* name = source != nullptr ? source->GetName() : nullptr;
        if (name != nullptr)
            names.append(name);
        names.push_back(L'\0');
    }
    if (SendProbeReply(frame, replyWindow, CMainFrame::kProbeItemNames, names.data(),
                       names.size() * sizeof(wchar_t)) < 0)
        return -1;
    return count;
}

LRESULT SendThumbnail(HWND frame, LPARAM replyWindow, CImageController* controller, int index)
{
    if (index >= controller->GetItemContainer()->GetCount())
        return -1;
    IImage* thumbnail =
        controller->GetThumbnailState(index) == kLoadStateLoaded ? controller->GetThumbnail(index) : nullptr;
    if (thumbnail == nullptr)
        return 0;
    CImage picture;
    if (!CVqdImageDecoder::ImageToCImage(thumbnail, &picture) || !picture.IsValid())
        return -1;
    const CMainFrame::ProbeThumbnailHeader header{picture.GetWidth(), picture.GetHeight()};
    std::vector<uint32_t> reply(2 + static_cast<size_t>(header.width) * static_cast<size_t>(header.height));
    static_assert(sizeof(header) == 2 * sizeof(uint32_t));
    std::memcpy(reply.data(), &header, sizeof(header));
    size_t at = 2;
    for (int row = 0; row < header.height; ++row)
        for (int x = 0; x < header.width; ++x)
            reply[at++] = picture.GetPixelColor(x, row, true);
    return SendProbeReply(frame, replyWindow, CMainFrame::kProbeThumbnail, reply.data(),
                          reply.size() * sizeof(uint32_t)) < 0
               ? -1
               : 1;
}

} // namespace

LRESULT CMainFrame::AnswerProbe(WPARAM query, LPARAM replyWindow) const
{
    if (m_controller == nullptr)
        return 0;
    switch (LOWORD(query)) {
    case kProbeItemCount:
        return m_controller->GetItemContainer()->GetCount();
    case kProbeThumbnailCount: {
        int loaded = 0;
        const int count = m_controller->GetItemContainer()->GetCount();
        for (int i = 0; i < count; ++i)
            if (m_controller->GetThumbnailState(i) == kLoadStateLoaded)
                ++loaded;
        // The browse has ended: the stage table, when one was asked for.
        if (count > 0 && loaded == count)
            CStageClock::WriteEnvironmentTable();
        return loaded;
    }
    case kProbeLocationOpen:
        return m_controller->IsOpen() ? 1 : 0;
    case kProbeImageIndex: {
        CImageWindow* window = const_cast<CMainFrame*>(this)->GetImageWindow();
        return window != nullptr ? window->GetCurrentIndex() : -1;
    }
    case kProbeScreenMode:
        return m_context.GetScreenMode();
    case kProbeListIndex: {
        CThumbnailView* thumbnails = GetThumbnailView();
        return thumbnails != nullptr ? thumbnails->GetContext().GetCurrentIndex() : -1;
    }
    case kProbeImageViewWindow: {
        CImageWindow* window = const_cast<CMainFrame*>(this)->GetImageWindow();
        return window != nullptr ? reinterpret_cast<LRESULT>(window->GetView()->GetHandle()) : 0;
    }
    case kProbeItemNames:
        return SendItemNames(m_window, replyWindow, m_controller);
    case kProbeThumbnail:
        return SendThumbnail(m_window, replyWindow, m_controller, HIWORD(query));
    }
    return 0;
}

void CMainFrame::UnregisterOpenHandler()
{
    if (m_environment.serviceManager != nullptr && m_environment.serviceManager->GetOpenHandler() == this)
        m_environment.serviceManager->SetOpenHandler(nullptr);
}

// --- accessors ---

CImageWindow* CMainFrame::GetImageWindow()
{
    return m_mainSplitter.GetImageWindow();
}

CImageView* CMainFrame::GetImageView()
{
    return m_mainSplitter.GetImageView();
}

CThumbnailView* CMainFrame::GetThumbnailView() const
{
    return m_mainSplitter.GetThumbnailView();
}

CFolderView* CMainFrame::GetFolderView() const
{
    return dynamic_cast<CFolderView*>(m_mainSplitter.GetFolderView());
}

bool CMainFrame::IsFolderViewShown() const
{
    return m_mainSplitter.IsFolderViewVisible();
}

CMenuImageMgr* CMainFrame::GetToolBarImages()
{
    return m_mainBar.GetCurrentImageMgr();
}

bool CMainFrame::GetCurrentItemAddress(CString* extension, CString* address)
{
    CImageItem* item = m_mainSplitter.GetImageWindow()->GetCurrentItem();
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return false;
    const CString name = source->GetUri() != nullptr ? source->GetUri() : L"";
    if (address != nullptr)
        *address = name;
    if (extension != nullptr) {
        const wchar_t* dot = std::wcsrchr(name.GetText(), L'.');
        const wchar_t* slash = std::wcsrchr(name.GetText(), L'\\');
        *extension = dot != nullptr && (slash == nullptr || dot > slash) ? dot + 1 : L"";
    }
    return true;
}

bool CMainFrame::GetSourceAddress(CString& address) const
{
    return m_controller != nullptr && m_controller->GetOpenLocation(address);
}

bool CMainFrame::IsLocationOpen() const
{
    return m_controller != nullptr && m_controller->IsOpen();
}

bool CMainFrame::HasItems() const
{
    return IsLocationOpen() && m_controller->GetItemContainer()->GetCount() > 0;
}

bool CMainFrame::IsSearching() const
{
    return m_controller != nullptr && m_controller->IsSearching();
}

CImageMenuHandler* CMainFrame::GetMenuHandler()
{
    if (m_menuImagesLoaded == 0) {
        m_menuImagesLoaded = 1;
        CMenuImageMgr* toolImages = m_mainBar.GetImageMgr(m_context.GetToolSize());
        const int imageSize = toolImages != nullptr && toolImages->IsCreated() ? toolImages->GetImageSize().cx
                                                                               : GetIconMetrics(true).cx;
        AddProviderIcons(m_menuImages, imageSize);
    }
    return &m_menuImages;
}

void CMainFrame::AddProviderIcons(CImageMenuHandler& handler, int imageSize)
{
    CMenuImageMgr* dynamic = handler.GetDynamicImageMgr();
    if (!dynamic->IsCreated() && !dynamic->Create(CSize(imageSize, imageSize), ILC_COLOR32 | ILC_MASK))
        return;
    if (m_environment.serviceManager == nullptr)
        return;
    const CProviderObjectMgr* objects = m_environment.serviceManager->GetProviderObjectMgr();
    auto add = [&](UINT id, HICON icon) {
        if (icon == nullptr)
            return;
        CIcon owned(icon);
        HICON converted = ConvertIconForImageList(icon);
        // The conversion answers the icon itself when no copy was needed.
        CIcon convertedOwner(converted != icon ? converted : nullptr);
        dynamic->AddIcon(CToolBarImageMgr::Normal, id, converted);
        CIcon disabled = CreateDisabledIcon(icon);
        if (disabled)
            dynamic->AddIcon(CToolBarImageMgr::Disabled, id, disabled);
    };
    const auto& processors = objects->GetProcessors();
    for (size_t i = 0; i < processors.size(); ++i)
        if (processors[i] != nullptr)
            add(kFirstProcessorCommand + static_cast<UINT>(i), processors[i]->GetIcon(0, imageSize));
    const auto& editors = objects->GetEditors();
    for (size_t i = 0; i < editors.size(); ++i)
        if (editors[i] != nullptr)
            add(kFirstEditorCommand + static_cast<UINT>(i), editors[i]->GetIcon(0, imageSize));
    auto addExplorers = [&](int list, UINT first) {
        const CProviderPtrArray* explorers = objects->GetExplorerList(list);
        if (explorers == nullptr)
            return;
        for (int i = 0; i < explorers->GetCount(); ++i)
            if (auto* explorer = static_cast<IExplorer*>(explorers->GetAt(i)))
                add(first + static_cast<UINT>(i), explorer->GetIcon(0, imageSize));
    };
    addExplorers(kExplorerListNew, kFirstNewImageExplorerCommand);
    addExplorers(kExplorerListOpen, kFirstOpenExplorerCommand);
    addExplorers(kExplorerListStorageFolder, kFirstStorageExplorerCommand);
    addExplorers(kExplorerListStorageFolder, kFirstStorageExplorerCommand2);
    addExplorers(kExplorerListStorageFolder, kFirstStorageExplorerCommand3);
    addExplorers(kExplorerListStorageFile, kFirstSaveAsExplorerCommand);
    addExplorers(kExplorerListOnSite, kFirstOnSiteExplorerCommand);
    addExplorers(kExplorerListContextMenu, kFirstContextMenuExplorerCommand);
    if (const CProviderPtrArray* viewers = objects->GetViewerList(kViewerListOffSite))
        for (int i = 0; i < viewers->GetCount(); ++i)
            if (auto* viewer = static_cast<IOffSiteViewer*>(viewers->GetAt(i)))
                add(kFirstOffSiteViewerCommand + static_cast<UINT>(i), viewer->GetIcon(0, imageSize));
}

void CMainFrame::SetListViewServices(IImageListOperations* operations, IImageListTransfer* transfer)
{
    m_itemOperations = operations;
    m_mainSplitter.GetImageSplitter().SetListViewServices(operations, transfer);
}
