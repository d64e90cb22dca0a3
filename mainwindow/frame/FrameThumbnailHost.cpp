#include "base/core/Platform.h"

#include "mainwindow/frame/FrameThumbnailHost.h"

#include "browser/controller/ImageController.h"
#include "browser/listview/ImageListLayout.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/MainFrame.h"
#include "viewer/windows/ImageWindow.h"

bool CFrameThumbnailHost::IsDragOutAllowed()
{
    return m_frame.IsCopyOutAllowed();
}

HWND CFrameThumbnailHost::GetMainWindow()
{
    return m_frame.GetHandle();
}

IThumbnailImageWindow* CFrameThumbnailHost::GetImageWindow()
{
    return m_frame.GetImageWindow() != nullptr ? this : nullptr;
}

void CFrameThumbnailHost::SetStatusText(int field, const wchar_t* text)
{
    CMainStatusBar& status = m_frame.GetStatusBar();
    if (status.GetHandle() != nullptr && field >= 0 && field < CMainStatusBar::kSearchPane)
        status.SetPaneText(field, text != nullptr ? text : L"", nullptr);
}

void CFrameThumbnailHost::DrawBackgroundPicture(HWND window, HDC dc, COLORREF color)
{
    // The idle pane is its colour, with the updater's picture over it.
    RECT client{};
    if (window == nullptr || dc == nullptr || !::GetClientRect(window, &client))
        return;
    const COLORREF previous = ::SetBkColor(dc, color & 0x00FFFFFF);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    ::SetBkColor(dc, previous);
    m_frame.DrawBackgroundPicture(window, dc, color);
}

void CFrameThumbnailHost::GetBackgroundPictureRect(HWND window, RECT& rect)
{
    m_frame.GetBackgroundPictureRect(window, rect);
}

bool CFrameThumbnailHost::IsPointInVisibleRect(HWND window, POINT point)
{
    return m_frame.IsPointInVisibleRect(window, point);
}

bool CFrameThumbnailHost::OpenItem(int index, int forceBrowse)
{
    // Containers are browsed into and viewers run by the frame; an image it
    // leaves is shown in the image window.
    if (m_frame.OpenItem(index, forceBrowse))
        return true;
    CImageWindow* window = m_frame.GetImageWindow();
    CImageController* controller = m_frame.GetController();
    if (window == nullptr || controller == nullptr || index < 0 || index >= controller->GetItemCount())
        return false;
    // Quiet: the list already shows it as current.
    window->SetCurrentIndex(index, true);
    // Beside the thumbnails the picture is already current; opening it means
    // the screen given to the picture.
    if (m_frame.GetScreenMode() == 0)
        m_frame.ToggleScreenMode();
    return true;
}

void CFrameThumbnailHost::ToggleScreenMode()
{
    m_frame.ToggleScreenMode();
}

void CFrameThumbnailHost::ToggleFullScreen()
{
    m_frame.ToggleFullScreen();
}

int CFrameThumbnailHost::SearchOnTyping(wchar_t character)
{
    return m_frame.SearchOnTyping(character);
}

int CFrameThumbnailHost::SortBy(int kind, int attribute)
{
    return m_frame.SortBy(kind, attribute) == 0 ? 1 : -1;
}

bool CFrameThumbnailHost::ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName)
{
    return m_frame.ShowPrintPreview(owner, image, documentName);
}

bool CFrameThumbnailHost::IsFolderViewVisible()
{
    return m_frame.IsFolderViewShown();
}

int CFrameThumbnailHost::GetShowCheckBoard()
{
    return m_frame.GetContext()->GetShowCheckBoard();
}

int CFrameThumbnailHost::GetOperationMode()
{
    return m_frame.GetContext()->GetOperationMode();
}

int CFrameThumbnailHost::GetAutoRebuild()
{
    return m_frame.GetContext()->GetAutoRebuild();
}

int CFrameThumbnailHost::OnCommand(UINT id)
{
    CImageWindow* window = m_frame.GetImageWindow();
    return window != nullptr ? window->OnCommand(id, 0, 0) : 1;
}

int CFrameThumbnailHost::OnUpdateCommand(CCmdUI* commandUI, UINT id)
{
    CImageWindow* window = m_frame.GetImageWindow();
    return window != nullptr ? window->OnUpdateCommand(commandUI, id, 0) : 1;
}

int CFrameThumbnailHost::GetCurrentIndex()
{
    CImageWindow* window = m_frame.GetImageWindow();
    return window != nullptr ? window->GetCurrentIndex() : -1;
}

int CFrameThumbnailHost::GetScrollLineLevel(int axis)
{
    // The level is kept with the image view's settings, which hold it in
    // its range.
    CImageWindow* window = m_frame.GetImageWindow();
    if (window == nullptr || window->GetView()->GetWindow() == nullptr)
        return CImageListLayout::kDefaultScrollLineLevel;
    return window->GetView()->GetContext().GetThumbnailScrollLineLevel();
}

bool CFrameThumbnailHost::Subscribe(CImageWindowObserver* observer, void* data, int flags)
{
    CImageWindow* window = m_frame.GetImageWindow();
    if (window == nullptr || observer == nullptr)
        return false;
    // Noted first: the window asks for the list to follow as it subscribes.
    CThumbnailView* thumbnails = dynamic_cast<CThumbnailView*>(observer);
    CThumbnailView* previous = m_subscribed;
    if (thumbnails != nullptr)
        m_subscribed = thumbnails;
    if (!window->Subscribe(observer, data, flags)) {
        m_subscribed = previous;
        return false;
    }
    return true;
}

bool CFrameThumbnailHost::Unsubscribe(CImageWindowObserver* observer, void* data)
{
    CImageWindow* window = m_frame.GetImageWindow();
    if (observer == nullptr || window == nullptr)
        return false;
    const bool left = window->Unsubscribe(observer, data);
    if (dynamic_cast<CThumbnailView*>(observer) == m_subscribed)
        m_subscribed = nullptr;
    return left;
}

void CFrameThumbnailHost::OpenBackgroundLink()
{
    m_frame.OpenBackgroundLink();
}
