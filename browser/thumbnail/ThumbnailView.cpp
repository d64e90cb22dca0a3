#include "base/core/Platform.h"

#include "browser/thumbnail/ThumbnailView.h"

#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/shell/ShellMenus.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "window/core/CmdUI.h"
#include "window/core/WaitCursor.h"

#include <vector>

namespace {

const CTextEntry kMenuTexts[] = {
    {CThumbnailView::kFullScreenTextId, L"Full Screen"},
    {CThumbnailView::kSimpleScreenTextId, L"Simple Screen"},
    {CThumbnailView::kOpenTextId, L"Open"},
};

} // namespace

CThumbnailView::CThumbnailView(CImageController* controller, IThumbnailViewHost* host, CAppContext* settings)
    : CImageListView(controller), m_host(host), m_settings(settings != nullptr ? settings : GetAppContext())
{}

CThumbnailView::~CThumbnailView()
{
    UnsubscribeImageWindow();
}

// --- settings written at once ---

void CThumbnailView::WriteSetting(const wchar_t* name, int value)
{
    if (m_settings != nullptr)
        m_settings->WriteInt(nullptr, name, value);
}

void CThumbnailView::SetStyle(int oldStyle, int newStyle)
{
    WriteSetting(L"ThumbnailStyle", newStyle);
    WriteSetting(L"ThumbnailSize", m_context.GetThumbnailSize());
    WriteSetting(L"CaptionSize", m_context.GetCaptionSize());
    CImageListView::SetStyle(oldStyle, newStyle);
}

void CThumbnailView::SetShowUri(int on)
{
    WriteSetting(L"ThumbnailShowURI", on);
    CImageListView::SetShowUri(on);
}

void CThumbnailView::SetShowExif(int on)
{
    WriteSetting(L"ThumbnailShowExif", on);
    CImageListView::SetShowExif(on);
}

void CThumbnailView::SetShowEncrypt(int on)
{
    WriteSetting(L"ThumbnailShowEncrypt", on);
    CImageListView::SetShowEncrypt(on);
}

void CThumbnailView::SetScrollMode(int vertical, int anchorIndex)
{
    WriteSetting(L"ThumbnailScrollMode", vertical);
    CImageListView::SetScrollMode(vertical, anchorIndex);
}

void CThumbnailView::SetShowExtension(int show, int hideKnown)
{
    WriteSetting(L"ShowExtension", show);
    WriteSetting(L"HideKnownExtension", hideKnown);
    CImageListView::SetShowExtension(show, hideKnown);
}

void CThumbnailView::ApplyStyleSetting()
{
    if (m_settings != nullptr)
        m_settings->LoadThumbnailSettings(m_context);
    if (m_host != nullptr)
        SetCheckerBoard(m_host->GetShowCheckBoard());
    CImageListView::ApplyStyleSetting();
}

// --- drawing ---

void CThumbnailView::DrawItems(HDC dc)
{
    m_painter.SetIconFromFile(m_settings == nullptr || m_settings->GetIconFromFile() != 0);
    CImageListView::DrawItems(dc);
}

void CThumbnailView::ExcludeItemRects(HDC dc)
{
    if (!m_context.GetAttached() && m_host != nullptr && m_window != nullptr) {
        RECT picture{};
        m_host->GetBackgroundPictureRect(m_window, picture);
        if (!::IsRectEmpty(&picture)) {
            // The rectangle is the window's; the DC may be scrolled.
            POINT corners[2] = {{picture.left, picture.top}, {picture.right, picture.bottom}};
            ::DPtoLP(dc, corners, 2);
            RECT logical{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            if (m_context.GetThumbnailStyle() == kListStyleDetails)
                ::OffsetRect(&logical, 0, -m_headerHeight);
            ::ExcludeClipRect(dc, logical.left, logical.top, logical.right, logical.bottom);
        }
    }
    CImageListView::ExcludeItemRects(dc);
}

void CThumbnailView::DrawIdleBackground(HDC dc)
{
    if (m_host != nullptr && m_window != nullptr)
        m_host->DrawBackgroundPicture(m_window, dc, GetBackgroundColor());
}

// --- the controller and the image window ---

void CThumbnailView::AttachController()
{
    CImageListView::AttachController();
    if (m_host != nullptr)
        m_host->SetStatusText(1, L"");
    SubscribeImageWindow();
}

void CThumbnailView::DetachController()
{
    UnsubscribeImageWindow();
    if (m_host != nullptr)
        m_host->SetStatusText(1, L"");
    CImageListView::DetachController();
}

void CThumbnailView::SubscribeImageWindow()
{
    IThumbnailImageWindow* window = m_host != nullptr ? m_host->GetImageWindow() : nullptr;
    if (window == m_subscribed)
        return;
    UnsubscribeImageWindow();
    if (window != nullptr && window->Subscribe(this, nullptr, 0))
        m_subscribed = window;
}

void CThumbnailView::UnsubscribeImageWindow()
{
    if (m_subscribed == nullptr)
        return;
    m_subscribed->Unsubscribe(this, nullptr);
    m_subscribed = nullptr;
}

int CThumbnailView::GetCurrentIndex(int count)
{
    IThumbnailImageWindow* window = m_host != nullptr ? m_host->GetImageWindow() : nullptr;
    if (window == nullptr)
        return CImageListView::GetCurrentIndex(count);
    return window->GetCurrentIndex();
}

int CThumbnailView::GetScrollLineLevel(int axis)
{
    IThumbnailImageWindow* window = m_host != nullptr ? m_host->GetImageWindow() : nullptr;
    if (window == nullptr)
        return CImageListView::GetScrollLineLevel(axis);
    return window->GetScrollLineLevel(axis);
}

bool CThumbnailView::HandleCommand(UINT id)
{
    IThumbnailImageWindow* window = m_host != nullptr ? m_host->GetImageWindow() : nullptr;
    return window != nullptr && window->OnCommand(id) == 0;
}

bool CThumbnailView::HandleUpdateCommand(CCmdUI* commandUI, UINT id)
{
    IThumbnailImageWindow* window = m_host != nullptr ? m_host->GetImageWindow() : nullptr;
    if (window != nullptr)
        window->OnUpdateCommand(commandUI, id);
    return true;
}

// --- the main window's settings ---

bool CThumbnailView::IsOrganizeMode()
{
    return m_host != nullptr && m_host->GetOperationMode() == 1;
}

bool CThumbnailView::IsAutoRebuildEnabled()
{
    return m_host == nullptr || m_host->GetAutoRebuild() != 0;
}

HWND CThumbnailView::GetOwnerWindow()
{
    return m_host != nullptr ? m_host->GetMainWindow() : CImageListView::GetOwnerWindow();
}

// --- mouse ---

int CThumbnailView::OnLButtonDoubleClick(POINT point)
{
    if (m_host == nullptr)
        return 0;
    if (m_context.GetAttached()) {
        const int index = HitTest(point);
        if (index >= 0 && m_host->OpenItem(index, 0))
            return 1;
        m_host->ToggleScreenMode();
        return 1;
    }
    if (m_window != nullptr && m_host->IsPointInVisibleRect(m_window, point))
        return 1;
    m_host->ToggleScreenMode();
    return 1;
}

bool CThumbnailView::CanDragOut()
{
    return m_host == nullptr || m_host->IsDragOutAllowed();
}

int CThumbnailView::OnMButtonDown(POINT point)
{
    if (m_host != nullptr && m_host->GetForceMButtonFullscreen()) {
        m_host->ToggleFullScreen();
        return 1;
    }
    return CImageListView::OnMButtonDown(point);
}

int CThumbnailView::OnLButtonUp(POINT point)
{
    const int result = CImageListView::OnLButtonUp(point);
    if (!m_context.GetAttached() && m_host != nullptr && m_window != nullptr &&
        m_host->IsPointInVisibleRect(m_window, point)) {
        m_host->OpenBackgroundLink();
        return 1;
    }
    return result;
}

// --- what goes to the main window ---

void CThumbnailView::RenameSelection()
{
    if (m_context.GetSelectedCount() < 2 || m_host == nullptr) {
        CImageListView::RenameSelection();
        return;
    }
    m_host->RunBatchRename();
}

int CThumbnailView::SearchOnTyping(int, wchar_t character)
{
    return m_host != nullptr ? m_host->SearchOnTyping(character) : -1;
}

int CThumbnailView::Sort(int kind, int attribute)
{
    return m_host != nullptr ? m_host->SortBy(kind, attribute) : -1;
}

void CThumbnailView::PrintPreview(IImage* image, const wchar_t* documentName)
{
    if (m_host != nullptr)
        m_host->ShowPrintPreview(GetOwnerWindow(), image, documentName);
}

// --- the view's own commands ---

CString CThumbnailView::GetItemAddress(int index) const
{
    if (m_controller == nullptr)
        return CString();
    CImageItem* item = m_controller->GetItem(index);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    const wchar_t* uri = source != nullptr ? source->GetUri() : nullptr;
    return uri != nullptr ? CString(uri) : CString();
}

bool CThumbnailView::CanAddToWallpaperList()
{
    return m_context.GetAttached() && m_context.GetSelectedCount() > 0 && m_host != nullptr &&
           m_host->IsWallpaperSliderAvailable();
}

int CThumbnailView::AddToWallpaperList()
{
    if (m_host == nullptr)
        return -1;
    CWaitCursor wait;
    std::vector<CString> paths;
    const CPositionSet& selection = m_context.GetSelection();
    for (int i = 0; i < selection.GetSize(); ++i) {
        CString path = GetItemAddress(selection.GetAt(i));
        if (!path.IsEmpty())
            paths.push_back(std::move(path));
    }
    if (paths.empty())
        return 0;
    return m_host->AppendToWallpaperList(paths);
}

bool CThumbnailView::CanLocateInFolderView()
{
    return m_context.GetAttached() && m_host != nullptr && m_host->IsFolderViewVisible() &&
           m_context.GetSelectedCount() == 1 && !GetItemAddress(m_context.GetSelection().GetAt(0)).IsEmpty();
}

int CThumbnailView::LocateInFolderView()
{
    if (m_host == nullptr || m_context.GetSelectedCount() != 1)
        return 0;
    const CString address = GetItemAddress(m_context.GetSelection().GetAt(0));
    if (address.IsEmpty())
        return 0;
    return m_host->LocateInFolderView(address) ? 1 : 0;
}

void CThumbnailView::OpenSelection(int forceBrowse)
{
    if (m_host == nullptr)
        return;
    if (m_context.GetSelectedCount() == 1 && m_host->OpenItem(m_context.GetPrimaryIndex(), forceBrowse))
        return;
    m_host->ToggleScreenMode();
}

void CThumbnailView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case kCmdAddToWallpaperList:
        commandUI->Enable(CanAddToWallpaperList());
        return;
    case kCmdLocateInFolderView:
        commandUI->Enable(CanLocateInFolderView());
        return;
    case kCmdOpen:
    case kCmdOpenAsBrowse:
        commandUI->Enable(true);
        return;
    }
    CImageListView::OnUpdateCmdUI(commandUI);
}

// --- the context menu ---

int CThumbnailView::ShowContextMenu(POINT screenPoint)
{
    const CModule* language = GetAppTextModule();
    CMenuOwner loaded(language != nullptr
                          ? language->LoadMenu(kContextMenuId)
                          : ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kContextMenuId)));
    if (!loaded)
        return 0;
    HMENU menu = ::GetSubMenu(loaded.Get(), 0);
    if (menu == nullptr)
        return 0;
    const struct
    {
        UINT text;
        UINT command;
    } top[] = {{kFullScreenTextId, kCmdFullScreen},
               {kSimpleScreenTextId, kCmdSimpleScreen},
               {kOpenTextId, kCmdOpenAsBrowse}};
    UINT at = 0;
    for (const auto& entry : top) {
        CString text;
        LoadTextWithFallback(language, entry.text, kMenuTexts, text);
        ::InsertMenuW(menu, at++, MF_BYPOSITION | MF_STRING, entry.command, text);
    }
    ::InsertMenuW(menu, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    if (m_host != nullptr)
        m_host->AppendServiceMenuItems(menu, static_cast<int>(at));
    TrackContextMenu(menu, screenPoint);
    return 1;
}

void CThumbnailView::TrackContextMenu(HMENU menu, POINT screenPoint)
{
    TrackPopupMenuAt(menu, screenPoint, GetOwnerWindow(), TPM_RIGHTBUTTON);
}

// --- the window ---

LRESULT CThumbnailView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        UnsubscribeImageWindow();
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && !m_context.GetAttached() && m_host != nullptr) {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(m_window, &point);
            if (m_host->IsPointInVisibleRect(m_window, point)) {
                ::SetCursor(LoadHandCursor());
                return TRUE;
            }
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kCmdAddToWallpaperList:
            if (CanAddToWallpaperList())
                AddToWallpaperList();
            return 0;
        case kCmdLocateInFolderView:
            if (CanLocateInFolderView())
                LocateInFolderView();
            return 0;
        case kCmdOpen:
            OpenSelection(0);
            return 0;
        case kCmdOpenAsBrowse:
            OpenSelection(1);
            return 0;
        }
        break;
    }
    return CImageListView::HandleMessage(message, wParam, lParam);
}
