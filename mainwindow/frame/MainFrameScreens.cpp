#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameScreens.h"

#include "mainwindow/frame/MainFrame.h"

#include <cmath>
#include <cwchar>
#include <iterator>

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ImageController.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/items/ImageItem.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/carousel/CarouselBar.h"
#include "viewer/windows/ImageWindow.h"
#include "mainwindow/floating/InformationWindow.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "controls/visual/VisualManager.h"
#include "window/core/Monitor.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace {

// Status kinds 0 to 9 to the screen status window's fields; -1: no field.
constexpr int kStatusFieldOfKind[10] = {-1, 1, 3, 4, 5, 6, 7, 8, 0, -1};

bool IsScreenBarKind(int kind)
{
    return kind == CMainFrameContext::kStatusBar || kind == CMainFrameContext::kToolBar ||
           kind == CMainFrameContext::kInformationBar;
}

template <typename T> void DeleteScreenWindow(T* window)
{
    delete window;
}

void FormatNumber(CString& text, int value)
{
    wchar_t buffer[24];
    std::swprintf(buffer, std::size(buffer), L"%d", value);
    text = buffer;
}

// A floating bar takes the whole width of its monitor at its edge.
void PlaceAtMonitorEdge(CFloatingWindow& window, bool top)
{
    RECT monitor{};
    RECT rect{};
    if (!window.GetMonitorRect(monitor) || !::GetWindowRect(window, &rect))
        return;
    const int height = rect.bottom - rect.top;
    ::SetWindowPos(window, nullptr, monitor.left, top ? monitor.top : monitor.bottom - height,
                   monitor.right - monitor.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// --- making the screen windows ---

CMainFrameScreens::ScreenWindowOwner<CScreenStatusWindow> CMainFrameScreens::MakeScreenStatusWindow()
{
    return ScreenWindowOwner<CScreenStatusWindow>(new (std::nothrow) CScreenStatusWindow(),
                                                  &DeleteScreenWindow<CScreenStatusWindow>);
}

CMainFrameScreens::ScreenWindowOwner<CScreenToolWindow> CMainFrameScreens::MakeScreenToolWindow()
{
    return ScreenWindowOwner<CScreenToolWindow>(new (std::nothrow) CScreenToolWindow(),
                                                &DeleteScreenWindow<CScreenToolWindow>);
}

bool CMainFrameScreens::CScreenState::IsImageMode()
{
    CMainSplitter* splitter = m_frame.GetMainSplitter();
    return splitter->IsImageWindowVisible() && !splitter->IsThumbnailViewVisible();
}

bool CMainFrameScreens::CScreenState::IsModernStyle()
{
    return m_frame.GetContext()->GetFrameStyle() == 1;
}

bool CMainFrameScreens::CScreenState::IsFullScreen()
{
    return m_frame.GetContext()->GetScreenMode() == CMainFrame::kFullScreenMode;
}

bool CMainFrameScreens::CScreenState::AreToolButtonsHidden()
{
    return m_frame.GetContext()->GetToolShrinked() != 0;
}

int CMainFrameScreens::CScreenState::GetInteractionMode()
{
    return m_frame.GetContext()->GetInteractionMode();
}

CScreenBarEnvironment CMainFrameScreens::MakeScreenBarEnvironment()
{
    CScreenBarEnvironment environment;
    environment.mainBar = &m_frame.m_mainBar;
    environment.visual = GetVisualManager();
    environment.settings = m_frame.m_environment.settings;
    environment.resources = m_frame.GetResourceInstance();
    environment.owner = m_frame.GetHandle();
    environment.plugins = m_frame.m_environment.plugins;
    environment.frame = &m_screenState;
    return environment;
}

CFloatingWindow* CMainFrameScreens::GetScreenBar(int kind) const
{
    switch (kind) {
    case CMainFrameContext::kStatusBar:
        return m_screenStatusWindow.get();
    case CMainFrameContext::kToolBar:
        return m_screenToolWindow.get();
    case CMainFrameContext::kInformationBar:
        return m_frame.m_mainSplitter.GetInformationWindow();
    default:
        return nullptr;
    }
}

bool CMainFrameScreens::ShowScreenWindow(CFloatingWindow& window)
{
    const bool fullScreen = m_frame.m_context.GetScreenMode() == CMainFrame::kFullScreenMode;
    window.Hide();
    window.SetDocked(m_frame.GetHandle(), !fullScreen);
    if (fullScreen)
        PlaceAtMonitorEdge(window, &window == m_screenStatusWindow.get());
    window.Show();
    m_frame.UpdateLayout();
    return true;
}

bool CMainFrameScreens::ShowScreenStatusWindow()
{
    if (m_frame.GetHandle() == nullptr)
        return false;
    const bool fullScreen = m_frame.m_context.GetScreenMode() == CMainFrame::kFullScreenMode;
    if (m_screenStatusWindow) {
        m_screenStatusWindow->ApplyFrameContext(m_frame.m_context);
        // Already shown in the right form: no hide and show again.
        if (m_screenStatusWindow->IsShown() && m_screenStatusWindow->IsFloating() == fullScreen)
            return true;
    } else {
        ScreenWindowOwner<CScreenStatusWindow> made = MakeScreenStatusWindow();
        if (made) {
            made->SetBarEnvironment(MakeScreenBarEnvironment());
            made->SetCommandTarget(&m_frame);
            // The address strip opens through the frame, with the main
            // bar's history and source icons.
            const CMainFrame::Environment& environment = m_frame.m_environment;
            made->SetAddressOpener(&m_frame);
            made->SetAddressSources(CAddressComboBox::Sources{
                environment.providers,
                environment.settings != nullptr ? environment.settings->GetOpenHistory() : nullptr,
                environment.resources, environment.programFolder});
        }
        if (!made || !made->Create(m_frame.GetHandle(), WS_POPUP, m_frame.m_context))
            return false;
        made->SetCloseHandler([this] { HideStatusFromBar(); });
        m_screenStatusWindow = std::move(made);
    }
    m_screenStatusWindow->Hide();
    UpdateScreenStatusWindow();
    return ShowScreenWindow(*m_screenStatusWindow);
}

bool CMainFrameScreens::ShowScreenToolWindow()
{
    if (m_frame.GetHandle() == nullptr)
        return false;
    const bool fullScreen = m_frame.m_context.GetScreenMode() == CMainFrame::kFullScreenMode;
    if (m_screenToolWindow) {
        m_screenToolWindow->ApplyFrameContext(m_frame.m_context);
        if (m_screenToolWindow->IsShown() && m_screenToolWindow->IsFloating() == fullScreen)
            return true;
    } else {
        ScreenWindowOwner<CScreenToolWindow> made = MakeScreenToolWindow();
        if (made) {
            made->SetBarEnvironment(MakeScreenBarEnvironment());
            made->SetCommandTarget(&m_frame);
            made->SetCarouselSources(m_frame.m_controller, m_frame.m_mainSplitter.GetImageWindow());
        }
        if (!made || !made->Create(m_frame.GetHandle(), WS_POPUP, m_frame.m_context))
            return false;
        made->SetCloseHandler([this] { HideToolBarFromBar(); });
        if (CCarouselBar* carousel = made->GetCarousel())
            carousel->GetPicker().SetActivateHandler([this](int index) { OpenCarouselItem(index); });
        m_screenToolWindow = std::move(made);
    }
    return ShowScreenWindow(*m_screenToolWindow);
}

void CMainFrameScreens::ReleaseCarouselSources()
{
    if (m_screenToolWindow)
        m_screenToolWindow->SetCarouselSources(nullptr, nullptr);
}

void CMainFrameScreens::OpenCarouselItem(int index)
{
    const uint32_t bits = m_frame.GetStartupStyleBits();
    if ((bits & 1) != 0 && (bits & 32) != 0) {
        m_frame.OpenItem(index, 0);
        return;
    }
    // Nothing to browse into or view outside: the picture is what the
    // user wants, so the screen mode gives way to the window.
    if (!m_frame.OpenItem(index, 0))
        m_frame.ToggleScreenMode();
}

void CMainFrameScreens::HideScreenStatusWindow()
{
    if (!m_screenStatusWindow)
        return;
    m_screenStatusWindow->Hide();
    m_frame.UpdateLayout();
}

void CMainFrameScreens::HideScreenToolWindow()
{
    if (!m_screenToolWindow)
        return;
    m_screenToolWindow->Hide();
    m_frame.UpdateLayout();
}

void CMainFrameScreens::LayoutScreenWindows(RECT& client)
{
    CScreenStatusWindow* status = m_screenStatusWindow.get();
    if (status != nullptr && status->IsShown() && !status->IsFloating()) {
        const int height = std::min<int>(status->GetBarHeight(), client.bottom - client.top);
        ::SetWindowPos(*status, nullptr, client.left, client.top, client.right - client.left, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        client.top += height;
    }
    CScreenToolWindow* tools = m_screenToolWindow.get();
    if (tools != nullptr && tools->IsShown() && !tools->IsFloating()) {
        const int height = std::min<int>(tools->GetBarHeight(), client.bottom - client.top);
        ::SetWindowPos(*tools, nullptr, client.left, client.bottom - height, client.right - client.left,
                       height, SWP_NOZORDER | SWP_NOACTIVATE);
        client.bottom -= height;
    }
}

void CMainFrameScreens::HideFloatingScreenWindows()
{
    if (m_frame.m_context.GetScreenMode() != CMainFrame::kFullScreenMode)
        return;
    if (m_screenStatusWindow)
        m_screenStatusWindow->Hide();
    if (m_frame.m_mainSplitter.GetHandle() != nullptr)
        m_frame.m_mainSplitter.HideInformationView();
    if (m_screenToolWindow)
        m_screenToolWindow->Hide();
}

void CMainFrameScreens::ReapplyFloatingScreenWindows()
{
    if (m_frame.m_context.GetScreenMode() != CMainFrame::kFullScreenMode)
        return;
    m_frame.ApplyScreenStatusWindow();
    m_frame.ApplyInformationView();
    m_frame.ApplyScreenToolWindow();
}

// --- filling the screen status window ---

void CMainFrameScreens::UpdateScreenStatusWindow()
{
    CScreenStatusWindow* status = m_screenStatusWindow.get();
    if (status == nullptr)
        return;
    CImageWindow* image = m_frame.m_mainSplitter.GetImageWindow();
    CString address;
    CString name;
    image->GetCurrentItemLabel(address, name);
    status->SetPane(0, name, nullptr);

    CString selected;
    if (CThumbnailView* thumbnails = m_frame.m_mainSplitter.GetThumbnailView())
        if (m_frame.m_mainSplitter.IsThumbnailViewVisible() && thumbnails->GetSelection().GetSize() > 1)
            FormatNumber(selected, thumbnails->GetSelection().GetSize());
    status->SetPane(1, selected, nullptr);

    int zoom = 0;
    image->GetZoom(zoom);
    CString text;
    if (zoom != 0) {
        wchar_t buffer[24];
        std::swprintf(buffer, std::size(buffer), L"%d%%", zoom);
        text = buffer;
    }
    status->SetPane(2, text, nullptr);

    image->GetCurrentDimensionText(text);
    status->SetPane(3, text, nullptr);
    image->GetCurrentSizeText(text);
    status->SetPane(4, text, nullptr);

    const int index = image->GetCurrentIndex();
    text = L"";
    if (index >= 0)
        FormatNumber(text, index + 1);
    status->SetPane(5, text, nullptr);

    const int pages = image->GetCurrentPageCount();
    text = L"";
    if (pages != 0)
        FormatNumber(text, pages);
    status->SetPane(6, text, nullptr);

    const CStatusIndicatorIcons& indicators = m_frame.m_statusBar.GetIndicators();
    status->SetSearchingState(indicators.GetSearchState());
    status->SetLoadingState(indicators.GetLoadState());
}

void CMainFrameScreens::UpdateStatusPanes()
{
    CMainStatusBar& bar = m_frame.m_statusBar;
    if (bar.GetHandle() == nullptr)
        return;
    CImageWindow* image = m_frame.m_mainSplitter.GetImageWindow();
    CThumbnailView* thumbnails = m_frame.m_mainSplitter.GetThumbnailView();
    const bool thumbnailsShown = thumbnails != nullptr && m_frame.m_mainSplitter.IsThumbnailViewVisible();
    // A browse shows a list even while it is still empty; before any, and
    // after it closed, the panes say nothing.
    CImageController* controller = m_frame.GetController();
    const int count = controller != nullptr ? controller->GetItemCount() : 0;
    const bool browsing = controller != nullptr && (controller->IsOpen() || count > 0);
    // The item the user picked: the one the image window shows, else the
    // thumbnail last clicked or moved to.
    int index = image->GetCurrentIndex();
    const bool fromImage = index >= 0;
    if (!fromImage && thumbnailsShown)
        index = thumbnails->GetContext().GetCurrentIndex();
    CImageItem* item = browsing && index >= 0 && index < count ? controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    const bool shown = source != nullptr;

    CString address;
    if (shown && source->GetUri() != nullptr)
        address = source->GetUri();
    if (address != m_statusAddress) {
        m_statusAddress = address;
        CIcon icon;
        SHFILEINFOW info{};
        if (!address.IsEmpty() &&
            ::SHGetFileInfoW(address, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) != 0)
            icon.Attach(info.hIcon);
        SetStatusText(0, address, icon.Get());
    }

    CString text;
    if (shown && thumbnailsShown && thumbnails->GetSelection().GetSize() > 1)
        FormatNumber(text, thumbnails->GetSelection().GetSize());
    SetStatusText(1, text);

    text = L"";
    if (shown && fromImage) {
        image->GetCurrentDimensionText(text);
    } else if (shown) {
        // Known from the decoded picture or the file's header, once read.
        SIZE size{};
        if (item->GetImageSize(size, true) && size.cx > 0 && size.cy > 0) {
            wchar_t buffer[48];
            std::swprintf(buffer, std::size(buffer), L"%d * %d", static_cast<int>(size.cx),
                          static_cast<int>(size.cy));
            text = buffer;
        }
    }
    SetStatusText(2, text);

    text = L"";
    const int64_t fileSize = shown ? GetItemFileSize(item) : -1;
    wchar_t sizeBuffer[64];
    if (fileSize >= 0 && ::StrFormatByteSizeW(fileSize, sizeBuffer, static_cast<UINT>(std::size(sizeBuffer))))
        text = sizeBuffer;
    SetStatusText(3, text);

    text = L"";
    if (shown)
        FormatNumber(text, index + 1);
    SetStatusText(4, text);

    text = L"";
    if (browsing && count > 0)
        FormatNumber(text, count);
    SetStatusText(5, text);
}

int CMainFrameScreens::SetStatusText(int kind, const wchar_t* text, HICON icon)
{
    if (kind < 0 || kind > kStatusImageNote)
        return 0;
    if (m_screenStatusWindow && m_screenStatusWindow->IsShown() && kStatusFieldOfKind[kind] >= 0)
        m_screenStatusWindow->SetPane(kStatusFieldOfKind[kind], text, icon);
    if (kind == kStatusImageTitle) {
        SetImageTitle(text, icon);
        return 0;
    }
    if (kind == kStatusImageNote) {
        SetImageNote(text);
        return 0;
    }
    if (kind == 2) {
        // Each idle pass sets the dimensions again: the information view
        // reads its item afresh only when the item or what is known of it
        // changed.
        const int index = m_frame.m_mainSplitter.GetImageWindow()->GetCurrentIndex();
        const wchar_t* dimensions = text != nullptr ? text : L"";
        if (index != m_informationIndex || m_informationDimensions != dimensions) {
            m_informationIndex = index;
            m_informationDimensions = dimensions;
            UpdateInformationView(index);
        }
    }
    if (kind <= 5) {
        if (m_frame.m_statusBar.GetHandle() == nullptr)
            return 0;
        return m_frame.m_statusBar.SetPaneText(kind, text != nullptr ? text : L"", kind == 0 ? icon : nullptr)
                   ? 1
                   : 0;
    }
    return 0;
}

void CMainFrameScreens::SetImageTitle(const wchar_t* text, HICON icon)
{
    m_frame.m_mainSplitter.GetImageWindow()->SetTitle(text, icon);
    m_frame.UpdateTitle();
}

void CMainFrameScreens::SetImageNote(const wchar_t* text)
{
    m_frame.m_mainSplitter.GetImageWindow()->SetBandText(text);
}

void CMainFrameScreens::SetZoomText(double zoom)
{
    CString text;
    const long percent = std::lround(zoom);
    if (percent != 0) {
        wchar_t buffer[32];
        std::swprintf(buffer, std::size(buffer), L"%ld%%", percent);
        text = buffer;
    }
    m_frame.m_mainSplitter.GetImageWindow()->SetTitleDetail(text);
    m_frame.UpdateTitle();
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetPane(2, text, nullptr);
}

void CMainFrameScreens::SetTitleFormat(int format)
{
    m_frame.m_mainSplitter.GetImageWindow()->SetTitleFormat(format);
    m_frame.UpdateTitle();
}

void CMainFrameScreens::OnSkinChanged()
{
    m_frame.m_menuImagesLoaded = 0;
    if (m_frame.m_mainBar.GetHandle() != nullptr)
        m_frame.m_mainBar.ReloadImages();
    if (m_screenToolWindow)
        m_screenToolWindow->OnSkinChanged();
}

void CMainFrameScreens::ShowLoadIndicator()
{
    if (m_frame.m_statusBar.GetHandle() != nullptr)
        m_frame.m_statusBar.SetLoadIndicator(true);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetLoadingState(true);
}

void CMainFrameScreens::HideLoadIndicator()
{
    if (m_frame.m_statusBar.GetHandle() != nullptr)
        m_frame.m_statusBar.SetLoadIndicator(false);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetLoadingState(false);
}

void CMainFrameScreens::SetSearchIndicator(bool on)
{
    if (m_frame.m_statusBar.GetHandle() != nullptr)
        m_frame.m_statusBar.SetSearchIndicator(on);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetSearchingState(on);
}

void CMainFrameScreens::UpdateInformationView(int index, int suppress)
{
    if (suppress == 0)
        m_frame.m_mainSplitter.UpdateInformationView(index);
}

void CMainFrameScreens::LendInformationWindowFrame()
{
    CInformationWindow* information = m_frame.m_mainSplitter.GetInformationWindow();
    if (information == nullptr || information->GetFileOpener() != nullptr)
        return;
    information->SetMenuEnvironment(MakeScreenBarEnvironment());
    information->SetFileOpener(&m_frame);
}

// --- the screen bars ---

int CMainFrameScreens::GetScreenBarAtEdge(int edge)
{
    for (int kind :
         {CMainFrameContext::kStatusBar, CMainFrameContext::kToolBar, CMainFrameContext::kInformationBar}) {
        CFloatingWindow* bar = GetScreenBar(kind);
        if (bar != nullptr && bar->IsAtEdge() && bar->GetDockEdge() == edge)
            return kind;
    }
    return 0;
}

bool CMainFrameScreens::IsScreenBarShown(int kind) const
{
    CFloatingWindow* bar = GetScreenBar(kind);
    if (bar == nullptr || !bar->IsShown())
        return false;
    return !bar->IsFloating() || bar->GetShowState() != CFloatingWindow::kShowHidden;
}

bool CMainFrameScreens::IsScreenBarAtEdge(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->IsAtEdge();
}

bool CMainFrameScreens::SlideOutScreenBar(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->SlideOut() != 0;
}

bool CMainFrameScreens::SlideInScreenBar(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->SlideIn() != 0;
}

void CMainFrameScreens::ToggleScreenBars()
{
    if (IsScreenBarShown(CMainFrameContext::kToolBar)) {
        SlideOutScreenBar(CMainFrameContext::kToolBar);
        SlideOutScreenBar(CMainFrameContext::kStatusBar);
    } else {
        SlideInScreenBar(CMainFrameContext::kToolBar);
        SlideInScreenBar(CMainFrameContext::kStatusBar);
    }
}

void CMainFrameScreens::SetScreenBarAutoHide(int kind, bool on)
{
    if (!IsScreenBarKind(kind))
        return;
    m_frame.m_context.SetBarAutoHide(kind, on ? 1 : 0);
    if (m_frame.m_environment.settings != nullptr) {
        CString name(CAppContext::GetScreenBarSection(kind));
        name += L"AutoHide";
        m_frame.m_environment.settings->WriteInt(nullptr, name, on ? 1 : 0);
    }
    if (CFloatingWindow* bar = GetScreenBar(kind))
        bar->SetAutoHide(on);
}

void CMainFrameScreens::SetScreenBarLock(int kind, bool on)
{
    if (!IsScreenBarKind(kind))
        return;
    m_frame.m_context.SetBarLocked(kind, on ? 1 : 0);
    if (m_frame.m_environment.settings != nullptr) {
        CString name(CAppContext::GetScreenBarSection(kind));
        name += L"Lock";
        m_frame.m_environment.settings->WriteInt(nullptr, name, on ? 1 : 0);
    }
    if (CFloatingWindow* bar = GetScreenBar(kind))
        bar->SetLocked(on);
}

bool CMainFrameScreens::ExpandCarousel(bool expand)
{
    if (m_frame.m_context.GetFrameStyle() != 1)
        return false;
    const bool shrunk = m_frame.m_context.GetCarouselShrinked() != 0;
    if (expand != shrunk)
        return false;
    m_frame.m_context.SetCarouselShrinked(expand ? 0 : 1);
    if (m_screenToolWindow)
        m_screenToolWindow->SetCarouselShrinked(!expand);
    m_frame.WriteLayoutInt(L"CarouselShrinked", m_frame.m_context.GetCarouselShrinked());
    m_frame.UpdateLayout();
    return true;
}

void CMainFrameScreens::HideStatusFromBar()
{
    m_frame.m_context.SetShowStatus(0);
    m_frame.WriteLayoutInt(L"ShowStatus", 0);
    m_frame.ApplyScreenStatusWindow();
}

void CMainFrameScreens::HideToolBarFromBar()
{
    m_frame.m_context.SetShowToolBar(0);
    m_frame.WriteLayoutInt(L"ShowToolBar", 0);
    m_frame.ApplyScreenToolWindow();
}

void CMainFrameScreens::HideInformationFromBar()
{
    m_frame.m_context.SetShowInformationView(0);
    m_frame.WriteLayoutInt(L"ShowInformationView", 0);
    m_frame.ApplyInformationView();
}
