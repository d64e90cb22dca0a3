#include "base/core/Platform.h"

#include "mainwindow/splitter/FolderSplitter.h"

#include "appcore/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/folderview/FolderView.h"
#include "viewer/windows/ImageWindow.h"

CFolderSplitter::CFolderSplitter(CImageController* controller) : m_controller(controller) {}

CFolderSplitter::~CFolderSplitter()
{
    DestroyFolderView();
    if (m_window != nullptr)
        DestroyWindow();
}

void CFolderSplitter::DestroyFolderView()
{
    if (m_folderView.Get() != nullptr && m_center == m_folderView.Get())
        SetCenterWindow(nullptr);
    m_folderView.Destroy();
}

LRESULT CFolderSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSplitterEx::HandleMessage(message, wParam, lParam);
        if (result < 0)
            return result;
        return OnCreate(lParam);
    }
    case WM_DESTROY:
        if (m_folderView.DestroyWithSplitter())
            m_center = nullptr;
        break;
    }
    return CSplitterEx::HandleMessage(message, wParam, lParam);
}

int CFolderSplitter::OnCreate(LPARAM)
{
    m_center = IsFolderViewVisible() ? m_folderView.Get() : nullptr;
    m_panes[m_imageSide].window = m_imageWindow;
    return 0;
}

void CFolderSplitter::AttachImageWindow(CImageWindow* window)
{
    if (window == nullptr)
        return;
    if (m_window != nullptr && window->GetHandle() != nullptr)
        ::SetParent(window->GetHandle(), m_window);
    m_imageWindow = window;
}

void CFolderSplitter::DetachImageWindow()
{
    m_imageWindow = nullptr;
    SetPane(m_imageSide, nullptr);
}

int CFolderSplitter::ShowImagePane()
{
    if (m_imageWindow == nullptr)
        return 0;
    if (!m_imageWindow->IsShown())
        m_imageWindow->ShowWindow();
    SetPane(m_imageSide, m_imageWindow);
    return 1;
}

int CFolderSplitter::HideImagePane(int flag)
{
    if (m_imageWindow == nullptr)
        return 0;
    if (m_imageWindow->IsShown())
        m_imageWindow->HideWindow(flag);
    SetPane(m_imageSide, nullptr);
    return 1;
}

bool CFolderSplitter::IsFolderViewVisible() const
{
    return m_folderView.IsVisible();
}

std::unique_ptr<CFolderView> CFolderSplitter::CreateFolderView()
{
    if (m_window == nullptr)
        return nullptr;
    auto view = std::make_unique<CFolderView>(m_host);
    view->SetFrame(m_frame);
    if (!view->Create(m_window))
        return nullptr;
    return view;
}

int CFolderSplitter::ShowFolderView()
{
    if (IsFolderViewVisible())
        return 1;
    if (!m_folderView.MakeOnce([this] { return CreateFolderView(); }))
        return 0;
    m_folderView->Show();
    m_folderView.SetShown(true);
    CAppContext* settings = GetAppContext();
    CString location;
    if (settings != nullptr && settings->GetAutoLocate() != 0 && m_controller != nullptr &&
        m_controller->GetOpenLocation(location) && !location.IsEmpty())
        m_folderView->SelectLocation(location.GetText());
    SetCenterWindow(m_folderView.Get());
    return 1;
}

int CFolderSplitter::HideFolderView()
{
    if (!IsFolderViewVisible())
        return 0;
    m_folderView->Hide();
    m_folderView.SetShown(false);
    SetCenterWindow(nullptr);
    return 1;
}

void CFolderSplitter::SetImageSide(int side)
{
    MoveSidePane(m_imageSide, side);
}
