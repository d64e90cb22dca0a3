#include "base/core/Platform.h"

#include "mainwindow/splitter/ImageSplitter.h"

#include "appcore/settings/AppContext.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/context/MainFrameContext.h"
#include "viewer/windows/ImageWindow.h"

CImageSplitter::CImageSplitter(CImageController* controller) : m_controller(controller) {}

CImageSplitter::~CImageSplitter()
{
    DestroyThumbnailView();
    if (m_window != nullptr)
        DestroyWindow();
}

void CImageSplitter::DestroyThumbnailView()
{
    if (IsThumbnailViewVisible())
        SetPane(m_thumbnailSide, nullptr);
    m_thumbnailView.Destroy();
}

LRESULT CImageSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSplitterEx::HandleMessage(message, wParam, lParam);
        if (result < 0)
            return result;
        return OnCreate(lParam);
    }
    case WM_DESTROY:
        if (m_thumbnailView.DestroyWithSplitter())
            m_panes[m_thumbnailSide].window = nullptr;
        break;
    }
    return CSplitterEx::HandleMessage(message, wParam, lParam);
}

int CImageSplitter::OnCreate(LPARAM)
{
    CAppContext* settings = GetAppContext();
    const int runMode = settings != nullptr ? settings->GetRunMode() : kRunModeNormal;
    if (m_context != nullptr && runMode == kRunModeNormal && m_context->GetFrameStyle() == 0 &&
        m_context->GetShowThumbnail() != 0) {
        m_thumbnailView.Keep(CreateThumbnailView());
        if (m_thumbnailView.Get() != nullptr) {
            m_thumbnailView.SetShown(true);
            m_center = m_centreWindow;
            m_panes[m_thumbnailSide].window = m_thumbnailView.Get();
        }
    }
    return 0;
}

bool CImageSplitter::SetCentre(CImageWindow* window)
{
    if (window == nullptr || m_window == nullptr || window->GetHandle() == nullptr)
        return false;
    if (::SetParent(window->GetHandle(), m_window) == nullptr)
        return false;
    m_centreWindow = window;
    return true;
}

int CImageSplitter::ClearCentre()
{
    m_centreWindow = nullptr;
    SetCenterWindow(nullptr);
    return 1;
}

int CImageSplitter::HideImageWindow(int flag)
{
    if (m_centreWindow == nullptr)
        return 0;
    if (m_centreWindow->IsShown())
        m_centreWindow->HideWindow(flag);
    SetCenterWindow(nullptr);
    return 1;
}

int CImageSplitter::ShowImageWindow()
{
    if (m_centreWindow == nullptr)
        return 0;
    if (!m_centreWindow->IsShown())
        m_centreWindow->ShowWindow();
    SetCenterWindow(m_centreWindow);
    return 1;
}

bool CImageSplitter::IsThumbnailViewVisible() const
{
    return m_thumbnailView.IsVisible();
}

void CImageSplitter::SetListViewServices(IImageListOperations* operations, IImageListTransfer* transfer)
{
    m_operations = operations;
    m_transfer = transfer;
    if (m_thumbnailView.Get() != nullptr) {
        m_thumbnailView->SetOperations(operations);
        m_thumbnailView->SetTransfer(transfer);
    }
}

std::unique_ptr<CThumbnailView> CImageSplitter::CreateThumbnailView()
{
    if (m_window == nullptr)
        return nullptr;
    auto view = std::make_unique<CThumbnailView>(m_controller, m_host);
    view->SetFrame(m_frame);
    view->SetOperations(m_operations);
    view->SetTransfer(m_transfer);
    if (!view->Create(m_window))
        return nullptr;
    return view;
}

int CImageSplitter::ShowListView()
{
    if (IsThumbnailViewVisible())
        return 1;
    if (!m_thumbnailView.MakeOnce([this] { return CreateThumbnailView(); }))
        return 0;
    m_thumbnailView->ShowWindow(SW_SHOW);
    m_thumbnailView.SetShown(true);
    SetPane(m_thumbnailSide, m_thumbnailView.Get());
    return 1;
}

int CImageSplitter::HideListView()
{
    if (!IsThumbnailViewVisible())
        return 0;
    m_thumbnailView->ShowWindow(SW_HIDE);
    m_thumbnailView.SetShown(false);
    SetPane(m_thumbnailSide, nullptr);
    return 1;
}

int CImageSplitter::SetListSide(int side)
{
    if (side < kLeft || side > kBottom)
        return 0;
    // The whole record moves, so the list keeps its size and flags on the
    // new side; the same side leaves the layout alone.
    ExchangePanes(m_thumbnailSide, side);
    m_thumbnailSide = side;
    return 1;
}
