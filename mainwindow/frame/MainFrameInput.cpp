#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "services/model/ImageSourceArray.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/bars/MenuBarEventHandler.h"
#include "window/core/View.h"

#include <vector>

namespace {

// The main menu: 0 File, 1 Edit, 2 View.
constexpr UINT kMainMenuId = 109;
constexpr int kFileMenu = 0;
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;

// Where a tool-bar button's menu comes from: a popup of the main menu (the
// whole popup, or its sub-menu whose first item is holding), or popup 0 of
// a menu resource of its own.
struct DropDownMenu
{
    UINT button;
    UINT resource;
    int popup;
    UINT holding;
};

constexpr DropDownMenu kDropDownMenus[] = {
    {30104, kMainMenuId, kFileMenu, 30104},
    {30115, 227, 0, 0},
    {30116, 228, 0, 0},
    {30185, 364, 0, 0},
    {30226, kMainMenuId, kViewMenu, 30247},
    {30259, kMainMenuId, kViewMenu, 30206},
    {30260, kMainMenuId, kViewMenu, 30113},
    {30293, kMainMenuId, kViewMenu, 30294},
    {30390, kMainMenuId, kFileMenu, 30166},
    {30391, kMainMenuId, kFileMenu, 30182},
    {30392, kMainMenuId, kFileMenu, 30183},
    {30393, kMainMenuId, kEditMenu, 0},
    {30394, kMainMenuId, kFileMenu, 30285},
    {30403, kMainMenuId, kViewMenu, 30404},
};

// The sub-menu of menu whose first item is command; null when none is.
HMENU FindSubMenuHolding(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub != nullptr && ::GetMenuItemCount(sub) > 0 && ::GetMenuItemID(sub, 0) == command)
            return sub;
    }
    return nullptr;
}

// The frame whose hook is installed: one per thread, as the hook is.
thread_local CMainFrame* g_hookedFrame = nullptr;

} // namespace

// --- pre-translation ---

bool CMainFrame::PreTranslateMessage(MSG* message)
{
    // The panes may already be gone: nothing is routed through a frame whose
    // window is being destroyed.
    if (m_window == nullptr || IsDestroying())
        return false;
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB) {
        // Shift+Tab goes the same way: with at most three panes the cycle
        // reaches every shown one either way.
        CView* next = GetNextPane();
        if (next != nullptr && next != GetActiveView())
            SetActiveView(next);
        return true;
    }
    // A control with the focus (the address edit, a rename edit) keeps its
    // keys from the accelerators.
    if (CWindow* focused = CWindow::FromHandlePermanent(::GetFocus()))
        if (focused != this && focused->PreTranslateMessage(message))
            return true;
    if (message->message == WM_XBUTTONUP)
        return OnExtraButton(HIWORD(message->wParam));
    return CFrame::PreTranslateMessage(message);
}

bool CMainFrame::OnExtraButton(UINT button)
{
    if (button == kForwardButton) {
        OpenForward();
        return true;
    }
    if (button == kBackButton) {
        OpenBack();
        return true;
    }
    return false;
}

CView* CMainFrame::GetNextPane()
{
    CView* active = GetActiveView();
    CView* image = GetImageView();
    CView* thumbnails = GetThumbnailView();
    CView* folders = GetFolderView();
    const bool thumbnailsShown = thumbnails != nullptr && m_mainSplitter.IsThumbnailViewVisible();
    const bool foldersShown = folders != nullptr && m_mainSplitter.IsFolderViewVisible();
    if (active == nullptr)
        return active;
    if (active == folders)
        return image;
    if (active == image) {
        if (thumbnailsShown)
            return thumbnails;
        return foldersShown ? folders : image;
    }
    if (active == thumbnails)
        return foldersShown ? folders : image;
    return active;
}

bool CMainFrame::GetSelection(CImageSourceSelection& selection)
{
    CThumbnailView* thumbnails = GetThumbnailView();
    const bool thumbnailsShown = thumbnails != nullptr && m_mainSplitter.IsThumbnailViewVisible();
    CView* active = GetActiveView();
    const bool imageShown = m_mainSplitter.IsImageWindowVisible();
    auto fromThumbnails = [&] {
        std::vector<IImageSource*> sources;
        if (!thumbnails->CollectSelectedSources(sources))
            return false;
        for (IImageSource* source : sources)
            selection.Add(source);
        return selection.GetCount() > 0;
    };
    if (thumbnailsShown && active == thumbnails)
        return fromThumbnails();
    if (!imageShown || active != GetImageView()) {
        if (thumbnailsShown)
            return fromThumbnails();
        if (!imageShown)
            return false;
    }
    CImageItem* item = GetImageWindow()->GetCurrentItem();
    if (item == nullptr || item->GetSource() == nullptr)
        return false;
    selection.Add(item->GetSource());
    return true;
}

// --- the system menu and the tool-bar menus ---

bool CMainFrame::OnSysCommand(WPARAM command, LPARAM lParam)
{
    if (m_context.GetScreenMode() != 2 || GetRunMode() == CStartupOption::kScreenSaver)
        return m_menuBarHook != nullptr && m_menuBarHook->OnSysCommand(command, lParam);
    // Full screen has no menu to open: Alt or F10 alone shows or hides the
    // information instead.
    if ((command & 0xFFF0) == SC_KEYMENU && lParam == 0) {
        ToggleInformationViewFromKeyMenu();
        return true;
    }
    return false;
}

void CMainFrame::ToggleInformationViewFromKeyMenu()
{
    const int show = m_context.GetShowInformationView() != 0 ? 0 : 1;
    m_context.SetShowInformationView(show);
    WriteLayoutInt(L"ShowInformationView", show);
    ApplyInformationView();
}

bool CMainFrame::OnToolBarDropDown(const NMTOOLBARW* notify)
{
    if (notify == nullptr)
        return false;
    if (static_cast<UINT>(notify->iItem) == kColorDropDownCommand) {
        ShowColorDropDown();
        return true;
    }
    const DropDownMenu* entry = nullptr;
    for (const DropDownMenu& candidate : kDropDownMenus)
        if (candidate.button == static_cast<UINT>(notify->iItem))
            entry = &candidate;
    if (entry == nullptr)
        return false;
    CMenuOwner loaded(::LoadMenuW(GetResourceInstance(), MAKEINTRESOURCEW(entry->resource)));
    if (loaded.Get() == nullptr)
        return true;
    HMENU menu = ::GetSubMenu(loaded.Get(), entry->popup);
    if (menu != nullptr && entry->holding != 0)
        menu = FindSubMenuHolding(menu, entry->holding);
    if (menu == nullptr)
        return true;
    RECT button{};
    ::SendMessageW(notify->hdr.hwndFrom, TB_GETRECT, static_cast<WPARAM>(notify->iItem),
                   reinterpret_cast<LPARAM>(&button));
    POINT corner{button.left, button.bottom};
    ::ClientToScreen(notify->hdr.hwndFrom, &corner);
    TrackDropDownMenu(menu, corner);
    return true;
}

void CMainFrame::TrackDropDownMenu(HMENU menu, POINT screen)
{
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, screen.x, screen.y, 0, m_window,
                     nullptr);
}

// --- the mouse hook and the cursor of full screen ---

bool CMainFrame::InstallMouseHook()
{
    if (m_mouseHook.Get() != nullptr)
        return true;
    // Set before the hook: the first call may come while it is being set.
    g_hookedFrame = this;
    m_mouseHook.Attach(
        ::SetWindowsHookExW(WH_MOUSE, &CMainFrame::MouseHookProc, nullptr, ::GetCurrentThreadId()));
    if (m_mouseHook.Get() == nullptr) {
        g_hookedFrame = nullptr;
        return false;
    }
    return true;
}

void CMainFrame::RemoveMouseHook()
{
    m_mouseHook.Close();
    if (g_hookedFrame == this)
        g_hookedFrame = nullptr;
}

LRESULT CALLBACK CMainFrame::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CMainFrame* frame = g_hookedFrame;
    if (code >= 0 && frame != nullptr && lParam != 0) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        switch (wParam) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            frame->OnMouseMoved(mouse->pt);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            frame->ShowMouseCursor();
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            frame->ShowMouseCursor();
            frame->StartCursorTimer();
            break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CMainFrame::OnMouseMoved(POINT point)
{
    if (m_context.GetFullScreenApplied() == 0)
        return;
    // The system repeats moves at the same point (a window appearing under
    // the pointer, a timer): they must not keep the cursor shown.
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return;
    m_lastMousePoint = point;
    ShowMouseCursor();
    StartCursorTimer();
}

bool CMainFrame::StartCursorTimer()
{
    StopCursorTimer();
    if (!IsAutoHideCursorOn() || m_context.GetFullScreenApplied() == 0)
        return false;
    return m_cursorTimer.Start(m_window, kCursorTimer, kCursorHideDelay);
}

void CMainFrame::StopCursorTimer()
{
    m_cursorTimer.Stop();
}

void CMainFrame::HideMouseCursor()
{
    StopCursorTimer();
    m_cursorHidden.Hide();
}

void CMainFrame::ShowMouseCursor()
{
    StopCursorTimer();
    m_cursorHidden.Show();
}

bool CMainFrame::IsAutoHideCursorOn() const
{
    return m_environment.settings == nullptr || m_environment.settings->GetAutoHideCursor() != 0;
}

// --- type-to-find ---

void CMainFrame::ConnectImageView()
{
    if (CImageView* view = GetImageView()) {
        view->SetCharacterHandler([this](wchar_t character) { OnImageViewCharacter(character); });
        m_viewHandlers = CServiceViewHandlerList(m_environment.serviceManager);
        view->SetViewHandlerList(&m_viewHandlers);
    }
}

void CMainFrame::OnImageViewCharacter(wchar_t character)
{
    const int found = SearchOnTyping(character);
    if (found >= 0)
        GetImageWindow()->SetCurrentIndex(found);
}

int CMainFrame::SearchOnTyping(wchar_t character)
{
    if (m_controller == nullptr)
        return -1;
    const int current = GetImageWindow()->GetCurrentIndex();
    return m_typeToFind.Find(m_controller, current, character);
}
