#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameOpen.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/texts/TextHelpers.h"
#include "base/files/Path.h"
#include "base/shell/ShellDrops.h"
#include "base/text/StringImpl.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/favorites/Favorite.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenRequest.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/frame/FrameOperations.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/frame/NewInstance.h"
#include "mainwindow/frame/OpenClassification.h"
#include "mainwindow/frame/OpenExplorerRunner.h"
#include "services/basic/LocationAddress.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ServiceManager.h"
#include "viewer/windows/ImageWindow.h"
#include "window/controls/WindowDpi.h"

#include <new>

namespace {

constexpr UINT kViewerBusyTextId = 2175;
constexpr UINT kModifiedConfirmTextId = 1280;

bool GetItemSourceText(CImageItem* item, bool extension, CString& text)
{
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return false;
    const wchar_t* value = extension ? source->GetExtension() : source->GetUri();
    text = value != nullptr ? value : L"";
    return !text.IsEmpty() || extension;
}

} // namespace

// --- the one road ---

int CMainFrameOpen::Open(const COpenRequest& request, const CFilter* filter, int autoLocate,
                         int navigationKind)
{
    if (filter == nullptr && m_currentFilter.IsEnabled() && m_currentFilter.HasCriteria())
        filter = &m_currentFilter;
    return OpenWithFilter(request, filter, autoLocate, navigationKind);
}

int CMainFrameOpen::OpenWithFilter(const COpenRequest& request, const CFilter* filter, int autoLocate,
                                   int navigationKind)
{
    // An empty request would close the browse the user has for nothing.
    if (request.addresses.GetSize() == 0)
        return -1;
    GetOpenImageWindow()->SetPendingName(nullptr);
    // Stored before the controller closes the old browse: RecordNavigation
    // files the place being left by the kind of this open.
    m_navigationKind = navigationKind;
    if (m_frame.m_controller == nullptr)
        return -1;
    if (m_autoOpenTimer != 0) {
        if (m_frame.GetHandle() != nullptr)
            ::KillTimer(m_frame.GetHandle(), CMainFrame::kAutoOpenTimer);
        m_autoOpenTimer = 0;
    }
    m_frame.m_browseObserver.Attach(m_frame.m_controller);
    const int result = m_frame.m_controller->Open(request, filter);
    if (result < 0)
        return result;
    CString address;
    const bool located = m_frame.m_controller->GetOpenLocation(address);
    CAppContext* settings = m_frame.m_environment.settings;
    if (located && autoLocate == 1 && settings != nullptr && settings->GetAutoLocate() != 0)
        LocateInFolderView(address);
    if (located && m_frame.GetRunMode() == CStartupOption::kNormalProgram && request.dontRemember == 0 &&
        settings != nullptr && settings->GetOpenLast() != 0)
        settings->WriteString(nullptr, L"LastAddress", address);
    return 0;
}

int CMainFrameOpen::OpenAddress(const wchar_t* address, const CFilter* filter, int autoLocate,
                                int navigationKind)
{
    if (address == nullptr || *address == L'\0')
        return -1;
    return Open(COpenRequest(address), filter, autoLocate, navigationKind);
}

int CMainFrameOpen::OpenAddress(const wchar_t* address)
{
    return OpenAddress(address, nullptr, 1, kOpenedOrdinarily);
}

int CMainFrameOpen::OpenRequestWithFilter(const COpenRequest& request, const CFilter* filter)
{
    if (filter != nullptr && filter->IsEnabled())
        m_currentFilter = *filter;
    else
        m_currentFilter.Clear();
    return OpenWithFilter(request, filter, 1, kOpenedOrdinarily);
}

// --- start-up, DDE and the last address ---

int CMainFrameOpen::OpenLocations(const COpenRequest& request)
{
    if (request.addresses.GetSize() == 0)
        return -1;
    COpenRequest classified(request);
    PrepareLocationRequest(GetOpenServiceManager(), classified, nullptr);
    const int autoLocate = m_frame.m_context.GetScreenMode() == 0 ? 1 : 0;
    return Open(classified, nullptr, autoLocate, kOpenedOrdinarily);
}

int CMainFrameOpen::OpenInitialLocations(const COpenRequest& request)
{
    if (request.addresses.GetSize() == 0)
        return -1;
    COpenRequest classified(request);
    bool singleImage = false;
    const int classification = PrepareLocationRequest(GetOpenServiceManager(), classified, &singleImage);
    const int folderFullScreen =
        m_frame.m_environment.settings != nullptr ? m_frame.m_environment.settings->GetFolderFullScreen() : 0;
    const bool screen = OpensInScreenMode(classification, singleImage, folderFullScreen);
    if (Open(classified, nullptr, screen ? 0 : 1, kOpenedOrdinarily) < 0)
        return -1;
    if (!screen) {
        EnterOpenScreenMode(0, false);
        return 0;
    }
    const bool fullScreen = m_frame.m_context.GetPreferredScreenMode() == 2;
    EnterOpenScreenMode(fullScreen ? 2 : 1, fullScreen);
    return 0;
}

void CMainFrameOpen::EnterOpenScreenMode(int screenMode, bool exitOnLeave)
{
    // The frame starts in the window layout of its frame style until it
    // switches screen modes itself.
}

bool CMainFrameOpen::ScheduleReopenLast()
{
    int delay = kDefaultAutoOpenDelay;
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->ReadInt(nullptr, L"AutoOpenDelay", &delay);
    if (delay < 1 || delay > 5000)
        delay = kDefaultAutoOpenDelay;
    if (m_frame.GetHandle() == nullptr ||
        ::SetTimer(m_frame.GetHandle(), CMainFrame::kAutoOpenTimer, static_cast<UINT>(delay), nullptr) == 0)
        return false;
    m_autoOpenTimer = static_cast<UINT>(CMainFrame::kAutoOpenTimer);
    return true;
}

void CMainFrameOpen::ReopenLastAddress()
{
    if (m_frame.GetHandle() != nullptr)
        ::KillTimer(m_frame.GetHandle(), CMainFrame::kAutoOpenTimer);
    // KillTimer leaves a WM_TIMER already queued where it is: once an open
    // has cancelled the reopening, a late tick must not replace that open.
    if (m_autoOpenTimer == 0)
        return;
    m_autoOpenTimer = 0;
    CString last;
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->ReadString(nullptr, L"LastAddress", last);
    if (last.IsEmpty())
        return;
    OpenLocations(COpenRequest(last));
}

// --- services and drops ---

int CMainFrameOpen::OpenLocationFromService(const wchar_t* address)
{
    if (address == nullptr || *address == L'\0')
        return -1;
    return OpenAddress(address, nullptr, 1, kOpenedOrdinarily);
}

int CMainFrameOpen::OpenLocation(const wchar_t* uri)
{
    return OpenLocationFromService(uri);
}

HWND CMainFrameOpen::GetMainWindow()
{
    return m_frame.GetHandle();
}

int CMainFrameOpen::GetDpi()
{
    return m_frame.GetHandle() != nullptr ? static_cast<int>(GetWindowDpi(m_frame.GetHandle())) : 96;
}

bool CMainFrameOpen::OpenDroppedFiles(HDROP drop)
{
    if (drop == nullptr)
        return false;
    CStringArray paths;
    if (!GetDroppedFiles(drop, paths) || paths.GetSize() == 0)
        return false;
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (IsDirectory(paths[i]) == 1) {
            CString address;
            MakeFolderSourceUri(paths[i], address);
            paths[i] = address;
        }
    }
    ActivateFrame();
    Open(COpenRequest(paths), nullptr, 1, kOpenedOrdinarily);
    return true;
}

// --- items of the browse and off-site viewers ---

bool CMainFrameOpen::OpenItem(int index, int forceBrowse)
{
    CImageItem* item = m_frame.m_controller != nullptr ? m_frame.m_controller->GetItem(index) : nullptr;
    if (item == nullptr)
        return false;
    if (!item->IsContainer())
        return ViewItemExternally(item);
    if (forceBrowse == 0 && item->IsContainerFile() && item->OpensAsImage())
        return ViewItemExternally(item);
    return BrowseIntoItem(item);
}

bool CMainFrameOpen::BrowseIntoItem(CImageItem* item)
{
    // A copy: the open clears the items, this one with them.
    CString address;
    if (!GetItemSourceText(item, false, address))
        return false;
    return OpenAddress(address, nullptr, 1, kOpenedOrdinarily) == 0;
}

bool CMainFrameOpen::ViewItemExternally(CImageItem* item)
{
    CString extension;
    IServiceManager* manager = GetOpenServiceManager();
    if (manager == nullptr || !GetItemSourceText(item, true, extension))
        return false;
    IOffSiteViewer* viewer = manager->FindViewer(extension);
    if (viewer == nullptr)
        return false;
    return RunViewer(viewer);
}

bool CMainFrameOpen::RunViewer(IOffSiteViewer* viewer)
{
    if (viewer == nullptr)
        return false;
    if (IsViewerBusy(viewer)) {
        ShowInfoMessageById(kViewerBusyTextId);
        return true;
    }
    return RunOffSiteViewer(viewer);
}

bool CMainFrameOpen::IsViewerBusy(IOffSiteViewer* viewer) const
{
    if (!m_viewerSession)
        return m_viewerModal != 0;
    if (m_viewerSession->GetViewer() == viewer && viewer != nullptr && viewer->CanReuseSession() != 0)
        return m_viewerModal != 0;
    return true;
}

bool CMainFrameOpen::RunOffSiteViewer(IOffSiteViewer* viewer)
{
    if (viewer == nullptr)
        return false;
    CControllerLockScope lock(m_frame.m_controller);
    IOffSiteViewerServiceController* part = &m_frame;
    COpenImageWindow* imageWindow = GetOpenImageWindow();
    if (m_viewerSession) {
        // A reusable session runs already (its window is up): it takes the
        // new image.
        if (m_viewerSession->GetViewer() != viewer || viewer->CanReuseSession() == 0)
            return false;
        m_viewerSession->SetController(part);
        return imageWindow->HandOverToViewer(m_viewerSession.Get());
    }
    if (viewer->CanReuseSession() != 0) {
        if (viewer->CreateService(m_viewerSession.Out()) == 0 || !m_viewerSession) {
            m_viewerSession.Reset();
            return false;
        }
        m_viewerSession->SetController(part);
        const bool shown = imageWindow->HandOverToViewer(m_viewerSession.Get());
        ActivateFrame();
        m_viewerSession.Reset();
        return shown;
    }
    CKnownPtr<IOffSiteViewerService> session;
    if (viewer->CreateService(session.Out()) == 0 || !session)
        return false;
    m_viewerModal = 1;
    session->SetController(part);
    const bool shown = imageWindow->HandOverToViewer(session.Get());
    ActivateFrame();
    session.Reset();
    m_viewerModal = 0;
    return shown;
}

// --- favorites, history and explorers ---

int CMainFrameOpen::OpenFavorite(const CFavorite* favorite)
{
    if (favorite == nullptr || favorite->GetAddresses().GetSize() == 0)
        return -1;
    const CFilter& filter = favorite->GetFilter();
    return Open(COpenRequest(favorite->GetAddresses()), filter.HasCriteria() ? &filter : nullptr, 1,
                kOpenedOrdinarily);
}

bool CMainFrameOpen::OpenHistoryItem(int index)
{
    COpenHistory* history = GetOpenHistoryList();
    CString address;
    if (history == nullptr || !history->GetAt(index, address) || address.IsEmpty())
        return false;
    return OpenAddress(address, nullptr, 1, kOpenedOrdinarily) == 0;
}

bool CMainFrameOpen::OpenWithOpenExplorer(int index)
{
    return RunExplorerForOpen(kExplorerListOpen, index, false);
}

bool CMainFrameOpen::OpenWithNewExplorer(int index)
{
    return RunExplorerForOpen(kExplorerListNew, index, true);
}

bool CMainFrameOpen::RunExplorerForOpen(int kind, int index, bool createNew)
{
    IExplorer* explorer = GetOpenExplorer(kind, index);
    if (explorer == nullptr || m_explorerRunner == nullptr)
        return false;
    CString names;
    bool chosen = false;
    if (createNew) {
        // The new images are made while no browse may change the items.
        CControllerLockScope lock(m_frame.m_controller);
        chosen = m_explorerRunner->RunOpenExplorer(explorer, m_frame.GetHandle(), names);
    } else {
        chosen = m_explorerRunner->RunOpenExplorer(explorer, m_frame.GetHandle(), names);
    }
    CStringArray list;
    if (!chosen || !SplitQuotedPaths(names, list) || list.GetSize() == 0 || list[0].IsEmpty())
        return false;
    if (!createNew && IsShiftDown())
        OpenInNewWindow(list);
    else
        Open(COpenRequest(list), nullptr, 1, kOpenedOrdinarily);
    return true;
}

int CMainFrameOpen::RunContextMenuExplorer(int index)
{
    IExplorer* explorer = GetOpenExplorer(kExplorerListContextMenu, index);
    void* part = nullptr;
    if (explorer == nullptr || explorer->QueryInterface(IID_IContextMenuExplorer, &part) == 0 ||
        part == nullptr)
        return 0;
    auto* contextMenu = static_cast<IContextMenuExplorer*>(part);
    CControllerLockScope lock(m_frame.m_controller);
    CString address;
    if (!m_frame.GetSourceAddress(address) || address.IsEmpty())
        return 0;
    CKnownPtr<IContextMenuExplorerService> session;
    if (contextMenu->CreateService(session.Out()) == 0 || !session)
        return 0;
    CImageSourceSelection selection;
    const bool selected = contextMenu->UsesSelection() != 0 && m_frame.GetSelection(selection);
    return session->Run(m_frame.GetHandle(), address, 0, selected ? &selection : nullptr);
}

int CMainFrameOpen::ShowOnSiteExplorer(int index)
{
    IExplorer* explorer = GetOpenExplorer(kExplorerListOnSite, index);
    CFolderView* folderView = m_frame.GetFolderView();
    if (explorer == nullptr || folderView == nullptr)
        return 0;
    if (!m_frame.IsFolderViewShown())
        folderView->Show();
    return folderView->SelectExplorer(explorer);
}

IExplorer* CMainFrameOpen::GetOpenExplorer(int kind, int index) const
{
    if (m_frame.m_environment.serviceManager == nullptr || index < 0)
        return nullptr;
    const CProviderPtrArray* list =
        m_frame.m_environment.serviceManager->GetProviderObjectMgr()->GetExplorerList(kind);
    if (list == nullptr || index >= list->GetCount())
        return nullptr;
    return list->GetExplorerAt(index);
}

IServiceManager* CMainFrameOpen::GetOpenServiceManager() const
{
    return m_frame.m_environment.serviceManager;
}

COpenHistory* CMainFrameOpen::GetOpenHistoryList() const
{
    return m_frame.m_environment.settings != nullptr ? m_frame.m_environment.settings->GetOpenHistory()
                                                     : nullptr;
}

// --- Back, Forward and Up ---

bool CMainFrameOpen::OpenBack()
{
    return StepBackOrForward(true);
}

bool CMainFrameOpen::OpenForward()
{
    return StepBackOrForward(false);
}

bool CMainFrameOpen::StepBackOrForward(bool back)
{
    COpenTrackerEntry entry;
    if (IsShiftDown()) {
        if (!(back ? m_tracker.PeekBack(entry) : m_tracker.PeekForward(entry)))
            return false;
        return StartNewInstance(entry.location) == 0;
    }
    if (!(back ? m_tracker.PopBack(entry) : m_tracker.PopForward(entry)))
        return false;
    if (OpenAddress(entry.location, nullptr, 1, back ? kOpenedByBack : kOpenedByForward) < 0) {
        // The place was not reached (the user kept his modified images, or
        // the location is gone for now): it stays where it was.
        if (back)
            m_tracker.PushBack(entry);
        else
            m_tracker.PushForward(entry);
        return false;
    }
    GetOpenImageWindow()->SetPendingName(entry.item);
    return true;
}

bool CMainFrameOpen::OpenParent()
{
    CString current;
    IServiceManager* manager = GetOpenServiceManager();
    if (manager == nullptr || !m_frame.GetSourceAddress(current) || current.IsEmpty())
        return false;
    ISourceProvider* provider = manager->FindSourceProvider(current);
    CKnownPtr<IString> answer(new (std::nothrow) CStringImpl());
    if (provider == nullptr || !answer || provider->GetParentUri(current, answer.Get()) == 0)
        return false;
    const CString parent(answer->GetString());
    if (parent.IsEmpty())
        return false;
    if (IsShiftDown())
        return StartNewInstance(parent) == 0;
    if (OpenAddress(parent, nullptr, 1, kOpenedByForward) < 0)
        return false;
    GetOpenImageWindow()->SetPendingName(current);
    return true;
}

bool CMainFrameOpen::IsShiftDown() const
{
    return IsShiftKeyDown();
}

// --- new instances ---

int CMainFrameOpen::StartNewInstance(const wchar_t* path)
{
    if (path == nullptr)
        return -1;
    CStringArray addresses;
    addresses.Add(CString(path));
    return StartNewInstanceWith(m_frame.GetHandle(), addresses);
}

int CMainFrameOpen::OpenInNewWindow(const CStringArray& addresses)
{
    if (addresses.GetSize() == 0)
        return -1;
    return StartNewInstanceWith(m_frame.GetHandle(), addresses);
}

bool CMainFrameOpen::CanOpenInPlace() const
{
    const int sameWindow =
        m_frame.m_environment.settings != nullptr ? m_frame.m_environment.settings->GetOpenInSameWindow() : 1;
    return CanOpenLocationInPlace(m_frame.m_controller, sameWindow);
}

// --- browse events ---

int CMainFrameOpen::ConfirmDiscardModified()
{
    // An edit already saved keeps its history but loses nothing when the
    // browse closes: only unsaved changes are asked about.
    if (m_frame.m_controller == nullptr || !m_frame.m_controller->IsOpen() ||
        !m_frame.m_controller->HasUnsavedItems())
        return 1;
    if (m_frame.m_environment.host == nullptr)
        return 1;
    CString text;
    LoadMessageText(kModifiedConfirmTextId, text);
    return m_frame.m_environment.host->Confirm(m_frame.GetHandle(), L"ModifiedConfirm", text) ? 1 : 0;
}

int CMainFrameOpen::RecordNavigation()
{
    if (m_frame.m_sessionEnding != 0)
        return 0;
    if (!ConfirmDiscardModified())
        return -3;
    COpenTrackerEntry entry;
    if (m_frame.m_controller == nullptr || !m_frame.m_controller->GetOpenLocation(entry.location))
        return 0;
    GetOpenImageWindow()->GetCurrentName(entry.item);
    if (m_navigationKind == kOpenedByBack)
        m_tracker.PushForward(entry);
    else if (m_navigationKind == kOpenedByForward)
        m_tracker.PushBack(entry);
    else
        m_tracker.Push(entry);
    return 0;
}

void CMainFrameOpen::OnBrowseOpened()
{
    SetBusyIndicators(true);
    UpdateAddress();
}

void CMainFrameOpen::UpdateAddress()
{
    const COpenSession* session =
        m_frame.m_controller != nullptr ? m_frame.m_controller->GetOpenSession() : nullptr;
    CString location;
    if (session == nullptr || session->GetSourceCount() < 1 || !session->GetLocation(location))
        return;
    if (session->GetRequest().dontRemember == 0) {
        if (COpenHistory* history = GetOpenHistoryList())
            history->Add(location);
    }
    ShowAddress(location);
}

void CMainFrameOpen::OnSearchFinished()
{
    SetBusyIndicators(false);
}

void CMainFrameOpen::OnBrowseClosed()
{
    OnSearchFinished();
    if (m_frame.m_statusBar.GetHandle() != nullptr)
        m_frame.m_statusBar.SetLoadIndicator(false);
    ShowAddress(L"");
}

void CMainFrameOpen::SetBusyIndicators(bool on)
{
    if (m_frame.m_statusBar.GetHandle() != nullptr)
        m_frame.m_statusBar.SetSearchIndicator(on);
}

void CMainFrameOpen::ShowAddress(const wchar_t* address)
{
    // The screen status window's strip shows the same address.
    if (CScreenStatusWindow* status = m_frame.GetScreenStatusWindow()) {
        if (address != nullptr && *address != L'\0')
            status->RecordAddress(address);
        else
            status->SetAddress(L"");
    }
    if (m_frame.GetRunMode() != CStartupOption::kNormalProgram || m_frame.m_mainBar.GetHandle() == nullptr ||
        !m_frame.m_mainBar.HasAddressBar())
        return;
    if (address != nullptr && *address != L'\0')
        m_frame.m_mainBar.PushAddress(address);
    else
        m_frame.m_mainBar.SetAddressText(L"");
}

bool CMainFrameOpen::LocateInFolderView(const wchar_t* address)
{
    CFolderView* folderView = m_frame.GetFolderView();
    if (address == nullptr || *address == L'\0' || folderView == nullptr || !m_frame.IsFolderViewShown())
        return false;
    return folderView->SelectLocation(address) > 0;
}

void CMainFrameOpen::ActivateFrame()
{
    if (m_frame.GetHandle() != nullptr)
        ::SetForegroundWindow(m_frame.GetHandle());
}

// --- seams ---

void CMainFrameOpen::SetOpenImageWindow(COpenImageWindow* window)
{
    m_openImageWindow = window;
}

COpenImageWindow* CMainFrameOpen::GetOpenImageWindow() const
{
    if (m_openImageWindow != nullptr)
        return m_openImageWindow;
    return const_cast<COwnImageWindow*>(&m_ownImageWindow);
}

bool CMainFrameOpen::COwnImageWindow::GetPendingName(CString& name)
{
    if (m_pending.IsEmpty())
        return false;
    name = m_pending;
    return true;
}

bool CMainFrameOpen::COwnImageWindow::GetCurrentName(CString& name)
{
    CImageWindow* window = m_frame.GetImageWindow();
    return window != nullptr && window->GetCurrentName(name);
}

bool CMainFrameOpen::COwnImageWindow::HandOverToViewer(IOffSiteViewerService* session)
{
    IFrameOperations* operations = m_frame.GetOperations();
    return session != nullptr && operations != nullptr &&
           operations->RunViewerService(m_frame.GetController(), m_frame.GetCurrentIndex(), session);
}

CMainFrameOpen::CBrowseObserver::~CBrowseObserver()
{
    if (m_controller != nullptr)
        m_controller->Unsubscribe(this);
}

void CMainFrameOpen::CBrowseObserver::Attach(CImageController* controller)
{
    if (m_controller != nullptr || controller == nullptr)
        return;
    if (controller->Subscribe(this) == 0)
        m_controller = controller;
}

int CMainFrameOpen::CBrowseObserver::OnOpened()
{
    m_frame.OnBrowseOpened();
    return 0;
}

int CMainFrameOpen::CBrowseObserver::OnSearchFinished()
{
    m_frame.OnSearchFinished();
    m_frame.ApplyAutoSort();
    return 0;
}

int CMainFrameOpen::CBrowseObserver::QueryClose()
{
    return m_frame.RecordNavigation();
}

int CMainFrameOpen::CBrowseObserver::OnClosed()
{
    m_frame.OnBrowseClosed();
    return 0;
}
