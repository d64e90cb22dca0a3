#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include <cmath>
#include <cwchar>
#include <iterator>

#include "app/settings/AppContext.h"
#include "app/startup/StartupOption.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/bars/MainBar.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/InformationWindow.h"
#include "viewer/windows/ScreenStatusWindow.h"
#include "viewer/windows/ScreenToolWindow.h"
#include "window/core/Monitor.h"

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

CMainFrame::ScreenWindowOwner<CScreenStatusWindow> CMainFrame::MakeScreenStatusWindow()
{
    return ScreenWindowOwner<CScreenStatusWindow>(new (std::nothrow) CScreenStatusWindow(),
                                                  &DeleteScreenWindow<CScreenStatusWindow>);
}

CMainFrame::ScreenWindowOwner<CScreenToolWindow> CMainFrame::MakeScreenToolWindow()
{
    return ScreenWindowOwner<CScreenToolWindow>(new (std::nothrow) CScreenToolWindow(),
                                                &DeleteScreenWindow<CScreenToolWindow>);
}

CFloatingWindow* CMainFrame::GetScreenBar(int kind) const
{
    switch (kind) {
    case CMainFrameContext::kStatusBar:
        return m_screenStatusWindow.get();
    case CMainFrameContext::kToolBar:
        return m_screenToolWindow.get();
    case CMainFrameContext::kInformationBar:
        return m_mainSplitter.GetInformationWindow();
    default:
        return nullptr;
    }
}

bool CMainFrame::ShowScreenWindow(CFloatingWindow& window)
{
    const bool fullScreen = m_context.GetScreenMode() == kFullScreenMode;
    window.Hide();
    window.SetDocked(m_window, !fullScreen);
    if (fullScreen)
        PlaceAtMonitorEdge(window, &window == m_screenStatusWindow.get());
    window.Show();
    UpdateLayout();
    return true;
}

bool CMainFrame::ShowScreenStatusWindow()
{
    if (m_window == nullptr)
        return false;
    const bool fullScreen = m_context.GetScreenMode() == kFullScreenMode;
    if (m_screenStatusWindow) {
        m_screenStatusWindow->ApplyContext(m_context);
        // Already shown in the right form: no hide and show again.
        if (m_screenStatusWindow->IsShown() && m_screenStatusWindow->IsFloating() == fullScreen)
            return true;
    } else {
        ScreenWindowOwner<CScreenStatusWindow> made = MakeScreenStatusWindow();
        if (!made || !made->Create(m_window, WS_POPUP, m_context))
            return false;
        made->SetCloseHandler([this] { HideStatusFromBar(); });
        m_screenStatusWindow = std::move(made);
    }
    m_screenStatusWindow->Hide();
    UpdateScreenStatusWindow();
    return ShowScreenWindow(*m_screenStatusWindow);
}

bool CMainFrame::ShowScreenToolWindow()
{
    if (m_window == nullptr)
        return false;
    const bool fullScreen = m_context.GetScreenMode() == kFullScreenMode;
    if (m_screenToolWindow) {
        m_screenToolWindow->ApplyContext(m_context);
        if (m_screenToolWindow->IsShown() && m_screenToolWindow->IsFloating() == fullScreen)
            return true;
    } else {
        ScreenWindowOwner<CScreenToolWindow> made = MakeScreenToolWindow();
        if (!made || !made->Create(m_window, WS_POPUP, m_context))
            return false;
        made->SetCloseHandler([this] { HideToolBarFromBar(); });
        m_screenToolWindow = std::move(made);
    }
    return ShowScreenWindow(*m_screenToolWindow);
}

void CMainFrame::HideScreenStatusWindow()
{
    if (!m_screenStatusWindow)
        return;
    m_screenStatusWindow->Hide();
    UpdateLayout();
}

void CMainFrame::HideScreenToolWindow()
{
    if (!m_screenToolWindow)
        return;
    m_screenToolWindow->Hide();
    UpdateLayout();
}

void CMainFrame::LayoutScreenWindows(RECT& client)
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

void CMainFrame::HideFloatingScreenWindows()
{
    if (m_context.GetScreenMode() != kFullScreenMode)
        return;
    if (m_screenStatusWindow)
        m_screenStatusWindow->Hide();
    if (m_mainSplitter.GetHandle() != nullptr)
        m_mainSplitter.HideInformationView();
    if (m_screenToolWindow)
        m_screenToolWindow->Hide();
}

void CMainFrame::ReapplyFloatingScreenWindows()
{
    if (m_context.GetScreenMode() != kFullScreenMode)
        return;
    ApplyScreenStatusWindow();
    ApplyInformationView();
    ApplyScreenToolWindow();
}

// --- filling the screen status window ---

void CMainFrame::UpdateScreenStatusWindow()
{
    CScreenStatusWindow* status = m_screenStatusWindow.get();
    if (status == nullptr)
        return;
    CImageWindow* image = m_mainSplitter.GetImageWindow();
    CString address;
    CString name;
    image->GetCurrentItemLabel(address, name);
    status->SetField(0, name, nullptr);

    CString selected;
    if (CThumbnailView* thumbnails = m_mainSplitter.GetThumbnailView())
        if (m_mainSplitter.IsThumbnailViewVisible() && thumbnails->GetSelection().GetSize() > 1)
            FormatNumber(selected, thumbnails->GetSelection().GetSize());
    status->SetField(1, selected, nullptr);

    int zoom = 0;
    image->GetZoom(zoom);
    CString text;
    if (zoom != 0) {
        wchar_t buffer[24];
        std::swprintf(buffer, std::size(buffer), L"%d%%", zoom);
        text = buffer;
    }
    status->SetField(2, text, nullptr);

    image->GetCurrentDimensionText(text);
    status->SetField(3, text, nullptr);
    image->GetCurrentSizeText(text);
    status->SetField(4, text, nullptr);

    const int index = image->GetCurrentIndex();
    text = L"";
    if (index >= 0)
        FormatNumber(text, index + 1);
    status->SetField(5, text, nullptr);

    const int pages = image->GetCurrentPageCount();
    text = L"";
    if (pages != 0)
        FormatNumber(text, pages);
    status->SetField(6, text, nullptr);

    const CStatusIndicatorIcons& indicators = m_statusBar.GetIndicators();
    status->SetSearchState(indicators.GetSearchState());
    status->SetLoadIndicator(indicators.GetLoadState());
}

int CMainFrame::SetStatusText(int kind, const wchar_t* text, HICON icon)
{
    if (kind < 0 || kind > kStatusImageNote)
        return 0;
    if (m_screenStatusWindow && m_screenStatusWindow->IsShown() && kStatusFieldOfKind[kind] >= 0)
        m_screenStatusWindow->SetField(kStatusFieldOfKind[kind], text, icon);
    if (kind == kStatusImageTitle) {
        SetImageTitle(text, icon);
        return 0;
    }
    if (kind == kStatusImageNote) {
        SetImageNote(text);
        return 0;
    }
    if (kind == 2)
        UpdateInformationView(m_mainSplitter.GetImageWindow()->GetCurrentIndex());
    if (kind <= 5) {
        if (m_statusBar.GetHandle() == nullptr)
            return 0;
        return m_statusBar.SetPaneText(kind, text != nullptr ? text : L"", kind == 0 ? icon : nullptr) ? 1
                                                                                                       : 0;
    }
    return 0;
}

void CMainFrame::SetImageTitle(const wchar_t* text, HICON icon)
{
    m_mainSplitter.GetImageWindow()->SetTitle(text, icon);
    UpdateTitle();
}

void CMainFrame::SetImageNote(const wchar_t* text)
{
    m_mainSplitter.GetImageWindow()->SetNote(text);
}

void CMainFrame::SetZoomText(double zoom)
{
    CString text;
    const long percent = std::lround(zoom);
    if (percent != 0) {
        wchar_t buffer[32];
        std::swprintf(buffer, std::size(buffer), L"%ld%%", percent);
        text = buffer;
    }
    m_mainSplitter.GetImageWindow()->SetZoomText(text);
    UpdateTitle();
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetField(2, text, nullptr);
}

void CMainFrame::SetTitleFormat(int format)
{
    m_mainSplitter.GetImageWindow()->SetTitleFormat(format);
    UpdateTitle();
}

void CMainFrame::OnSkinChanged()
{
    m_menuImagesLoaded = 0;
    if (m_mainBar.GetHandle() != nullptr)
        m_mainBar.ReloadImages();
    if (m_screenToolWindow)
        m_screenToolWindow->OnSkinChanged();
}

void CMainFrame::ShowLoadIndicator()
{
    if (m_statusBar.GetHandle() != nullptr)
        m_statusBar.SetLoadIndicator(true);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetLoadIndicator(true);
}

void CMainFrame::HideLoadIndicator()
{
    if (m_statusBar.GetHandle() != nullptr)
        m_statusBar.SetLoadIndicator(false);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetLoadIndicator(false);
}

void CMainFrame::SetSearchIndicator(bool on)
{
    if (m_statusBar.GetHandle() != nullptr)
        m_statusBar.SetSearchIndicator(on);
    if (m_screenStatusWindow)
        m_screenStatusWindow->SetSearchState(on);
}

void CMainFrame::UpdateInformationView(int index, int suppress)
{
    if (suppress == 0)
        m_mainSplitter.UpdateInformationView(index);
}

// --- the screen bars ---

int CMainFrame::GetScreenBarAtEdge(int edge)
{
    for (int kind :
         {CMainFrameContext::kStatusBar, CMainFrameContext::kToolBar, CMainFrameContext::kInformationBar}) {
        CFloatingWindow* bar = GetScreenBar(kind);
        if (bar != nullptr && bar->IsAtEdge() && bar->GetDockEdge() == edge)
            return kind;
    }
    return 0;
}

bool CMainFrame::IsScreenBarShown(int kind) const
{
    CFloatingWindow* bar = GetScreenBar(kind);
    if (bar == nullptr || !bar->IsShown())
        return false;
    return !bar->IsFloating() || bar->GetShowState() != CFloatingWindow::kShowHidden;
}

bool CMainFrame::IsScreenBarAtEdge(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->IsAtEdge();
}

bool CMainFrame::SlideOutScreenBar(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->SlideOut() != 0;
}

bool CMainFrame::SlideInScreenBar(int kind)
{
    CFloatingWindow* bar = GetScreenBar(kind);
    return bar != nullptr && bar->SlideIn() != 0;
}

void CMainFrame::ToggleScreenBars()
{
    if (IsScreenBarShown(CMainFrameContext::kToolBar)) {
        SlideOutScreenBar(CMainFrameContext::kToolBar);
        SlideOutScreenBar(CMainFrameContext::kStatusBar);
    } else {
        SlideInScreenBar(CMainFrameContext::kToolBar);
        SlideInScreenBar(CMainFrameContext::kStatusBar);
    }
}

void CMainFrame::SetScreenBarAutoHide(int kind, bool on)
{
    if (!IsScreenBarKind(kind))
        return;
    m_context.SetBarAutoHide(kind, on ? 1 : 0);
    if (m_environment.settings != nullptr) {
        CString name(CAppContext::GetScreenBarSection(kind));
        name += L"AutoHide";
        m_environment.settings->WriteInt(nullptr, name, on ? 1 : 0);
    }
    if (CFloatingWindow* bar = GetScreenBar(kind))
        bar->SetAutoHide(on);
}

void CMainFrame::SetScreenBarLock(int kind, bool on)
{
    if (!IsScreenBarKind(kind))
        return;
    m_context.SetBarLocked(kind, on ? 1 : 0);
    if (m_environment.settings != nullptr) {
        CString name(CAppContext::GetScreenBarSection(kind));
        name += L"Lock";
        m_environment.settings->WriteInt(nullptr, name, on ? 1 : 0);
    }
    if (CFloatingWindow* bar = GetScreenBar(kind))
        bar->SetLocked(on);
}

bool CMainFrame::ExpandCarousel(bool expand)
{
    if (m_context.GetFrameStyle() != 1)
        return false;
    const bool shrunk = m_context.GetCarouselShrinked() != 0;
    if (expand != shrunk)
        return false;
    m_context.SetCarouselShrinked(expand ? 0 : 1);
    if (m_screenToolWindow)
        m_screenToolWindow->ShrinkCarousel(!expand);
    WriteLayoutInt(L"CarouselShrinked", m_context.GetCarouselShrinked());
    UpdateLayout();
    return true;
}

void CMainFrame::HideStatusFromBar()
{
    m_context.SetShowStatus(0);
    WriteLayoutInt(L"ShowStatus", 0);
    ApplyScreenStatusWindow();
}

void CMainFrame::HideToolBarFromBar()
{
    m_context.SetShowToolBar(0);
    WriteLayoutInt(L"ShowToolBar", 0);
    ApplyScreenToolWindow();
}

void CMainFrame::HideInformationFromBar()
{
    m_context.SetShowInformationView(0);
    WriteLayoutInt(L"ShowInformationView", 0);
    ApplyInformationView();
}

void CMainFrame::BeginImageWindowDrag(POINT screen)
{
    m_mainSplitter.BeginImageWindowDrag(screen);
}
