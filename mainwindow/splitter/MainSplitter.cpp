#include "base/core/Platform.h"

#include "mainwindow/splitter/MainSplitter.h"

#include "base/graphics/GdiOwners.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/context/MainFrameContext.h"
#include "viewer/windows/ImageView.h"
#include "mainwindow/floating/InformationWindow.h"

namespace {
POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool IsValidSide(int side)
{
    return side >= CSplitter::kLeft && side <= CSplitter::kBottom;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

bool CMainSplitter::CDragDC::Acquire(HWND window, DWORD flags)
{
    Release();
    m_dc = GetDCEx(window, nullptr, flags);
    m_window = m_dc != nullptr ? window : nullptr;
    return m_dc != nullptr;
}

void CMainSplitter::CDragDC::Release()
{
    if (m_dc != nullptr)
        ReleaseDC(m_window, m_dc);
    m_dc = nullptr;
    m_window = nullptr;
}

bool CMainSplitter::CUpdateLock::Lock(HWND window)
{
    Unlock();
    m_locked = LockWindowUpdate(window) ? 1 : 0;
    return m_locked != 0;
}

void CMainSplitter::CUpdateLock::Unlock()
{
    if (m_locked != 0)
        LockWindowUpdate(nullptr);
    m_locked = 0;
}

CMainSplitter::CMainSplitter(CImageController* controller)
    : m_imageSplitter(controller), m_folderSplitter(controller), m_imageWindow(controller)
{}

CMainSplitter::~CMainSplitter()
{
    CancelImageWindowDrag();
    // The thumbnail view leaves the image window it follows when it goes, so
    // it goes while the image window is still there.
    m_imageSplitter.DestroyThumbnailView();
    m_folderSplitter.DestroyFolderView();
    if (m_informationWindow != nullptr && m_informationWindow->GetHandle() != nullptr)
        m_informationWindow->DestroyWindow();
    m_informationWindow.reset();
    if (m_window != nullptr)
        DestroyWindow();
}

bool CMainSplitter::Create(CWindow* parent)
{
    if (CreateSplitter(parent) == 0)
        return false;
    ModifyStyle(0, WS_CLIPCHILDREN);
    return true;
}

void CMainSplitter::SetFrameContext(const CMainFrameContext* context)
{
    m_context = context;
    m_imageSplitter.SetFrameContext(context);
}

void CMainSplitter::SetFrame(CFrame* frame)
{
    m_folderSplitter.SetFrame(frame);
    m_imageSplitter.SetFrame(frame);
    m_imageWindow.GetView()->SetFrame(frame);
}

int CMainSplitter::GetScreenMode() const
{
    return m_context != nullptr ? m_context->GetScreenMode() : 0;
}

LRESULT CMainSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSplitterEx::HandleMessage(message, wParam, lParam);
        if (result < 0)
            return result;
        return OnCreate(lParam);
    }
    case WM_MOUSEMOVE:
        if (m_dragging != 0) {
            OnDragMove(PointFromLParam(lParam), wParam);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging != 0) {
            OnDragEnd(PointFromLParam(lParam));
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a pop-up, Alt+Tab, a message box):
        // the button-up will never come here.
        if (m_dragging != 0 && reinterpret_cast<HWND>(lParam) != m_window)
            CancelImageWindowDrag();
        break;
    case WM_CANCELMODE:
        CancelImageWindowDrag();
        break;
    case WM_KEYDOWN:
        if (m_dragging != 0 && wParam == VK_ESCAPE) {
            CancelImageWindowDrag();
            return 0;
        }
        break;
    case WM_DESTROY:
        CancelImageWindowDrag();
        if (m_informationWindow != nullptr && m_informationWindow->GetHandle() != nullptr)
            m_informationWindow->DestroyWindow();
        break;
    }
    return CSplitterEx::HandleMessage(message, wParam, lParam);
}

int CMainSplitter::OnCreate(LPARAM)
{
    if (!m_imageWindow.Create(this) || m_folderSplitter.CreateSplitter(this) == 0 ||
        m_imageSplitter.CreateSplitter(this) == 0)
        return -1;
    if (m_imageWindowHost == kHostImageArea)
        m_imageSplitter.SetCentre(&m_imageWindow);
    else
        m_folderSplitter.AttachImageWindow(&m_imageWindow);
    const bool image = m_imageSplitter.HasVisiblePanes() != 0;
    const bool folder = m_folderSplitter.HasVisiblePanes() != 0;
    m_center = image ? &m_imageSplitter : nullptr;
    for (Pane& pane : m_panes)
        pane.window = nullptr;
    m_panes[kLeft].window = folder ? &m_folderSplitter : nullptr;
    if (!image)
        m_imageSplitter.ShowWindow(SW_HIDE);
    if (!folder)
        m_folderSplitter.ShowWindow(SW_HIDE);
    return 0;
}

// --- areas ---

void CMainSplitter::SyncFolderBeforeAdd()
{
    if (m_folderSplitter.HasVisiblePanes() == 0) {
        m_folderSplitter.ShowWindow(SW_SHOW);
        SetPane(kLeft, &m_folderSplitter);
    }
}

void CMainSplitter::SyncFolderAfterRemove()
{
    if (m_folderSplitter.HasVisiblePanes() == 0) {
        SetPane(kLeft, nullptr);
        m_folderSplitter.ShowWindow(SW_HIDE);
    }
}

void CMainSplitter::SyncImageBeforeAdd()
{
    if (m_imageSplitter.HasVisiblePanes() == 0) {
        m_imageSplitter.ShowWindow(SW_SHOW);
        SetCenterWindow(&m_imageSplitter);
    }
}

void CMainSplitter::SyncImageAfterRemove()
{
    if (m_imageSplitter.HasVisiblePanes() == 0) {
        SetCenterWindow(nullptr);
        m_imageSplitter.ShowWindow(SW_HIDE);
    }
}

void CMainSplitter::MoveImageWindowTo(int host)
{
    if (host == m_imageWindowHost)
        return;
    if (host == kHostImageArea) {
        m_folderSplitter.DetachImageWindow();
        SyncFolderAfterRemove();
        m_imageSplitter.SetCentre(&m_imageWindow);
    } else {
        m_imageSplitter.ClearCentre();
        SyncImageAfterRemove();
        m_folderSplitter.AttachImageWindow(&m_imageWindow);
    }
    m_imageWindowHost = host;
}

int CMainSplitter::PlaceImageWindow(int host, int side)
{
    if (host == kHostImageArea) {
        if (!IsValidSide(side))
            side = kTop;
        if (m_window != nullptr) {
            MoveImageWindowTo(kHostImageArea);
            m_imageSplitter.SetListSide(OppositeSide(side));
            ShowImageWindow();
        } else {
            m_imageWindowHost = kHostImageArea;
            m_imageSplitter.SetListSide(OppositeSide(side));
        }
        return 1;
    }
    if (!IsValidSide(side))
        side = kBottom;
    if (m_window != nullptr) {
        MoveImageWindowTo(kHostFolderPane);
        m_folderSplitter.SetImageSide(side);
        ShowImageWindow();
    } else {
        m_imageWindowHost = kHostFolderPane;
        m_folderSplitter.SetImageSide(side);
    }
    return 1;
}

int CMainSplitter::ShowImageWindow()
{
    if (m_imageWindowHost == kHostImageArea) {
        SyncImageBeforeAdd();
        const int result = m_imageSplitter.ShowImageWindow();
        if (result == 0)
            SyncImageAfterRemove();
        return result;
    }
    SyncFolderBeforeAdd();
    const int result = m_folderSplitter.ShowImagePane();
    if (result == 0)
        SyncFolderAfterRemove();
    return result;
}

int CMainSplitter::HideImageWindow(int flag)
{
    if (m_imageWindowHost == kHostImageArea) {
        const int result = m_imageSplitter.HideImageWindow(flag);
        SyncImageAfterRemove();
        return result;
    }
    const int result = m_folderSplitter.HideImagePane(flag);
    SyncFolderAfterRemove();
    return result;
}

int CMainSplitter::ShowThumbnailView()
{
    SyncImageBeforeAdd();
    const int result = m_imageSplitter.ShowListView();
    if (result == 0)
        SyncImageAfterRemove();
    return result;
}

int CMainSplitter::HideThumbnailView()
{
    const int result = m_imageSplitter.HideListView();
    if (result != 0)
        SyncImageAfterRemove();
    return result;
}

int CMainSplitter::ShowFolderView()
{
    SyncFolderBeforeAdd();
    const int result = m_folderSplitter.ShowFolderView();
    if (result == 0)
        SyncFolderAfterRemove();
    return result;
}

int CMainSplitter::HideFolderView()
{
    const int result = m_folderSplitter.HideFolderView();
    if (result != 0)
        SyncFolderAfterRemove();
    return result;
}

bool CMainSplitter::IsImageWindowVisible() const
{
    if (!m_imageWindow.IsShown())
        return false;
    if (m_imageWindowHost == kHostImageArea)
        return m_imageSplitter.GetCenterWindow() == &m_imageWindow;
    return m_folderSplitter.GetPane(m_folderSplitter.GetImageSide()) == &m_imageWindow;
}

CView* CMainSplitter::GetMainView()
{
    CThumbnailView* thumbnails = m_imageSplitter.GetThumbnailView();
    if (thumbnails == nullptr || !IsThumbnailViewVisible() ||
        (IsImageWindowVisible() && m_imageWindowHost == kHostImageArea))
        return m_imageWindow.GetView();
    return thumbnails;
}

// --- information window ---

int CMainSplitter::ShowInformationView()
{
    if (m_window == nullptr)
        return 0;
    if (m_informationWindow == nullptr) {
        auto window = std::make_unique<CInformationWindow>();
        if (!window->Create(GetAncestor(m_window, GA_ROOT), WS_POPUP))
            return 0;
        m_informationWindow = std::move(window);
    }
    m_informationWindow->ShowItem(m_imageWindow.GetController(), m_imageWindow.GetCurrentIndex());
    if (GetScreenMode() == 2) {
        SetPane(kRight, nullptr);
        m_informationWindow->Hide();
        m_informationWindow->Float();
        m_informationWindow->Show();
    } else {
        m_informationWindow->Hide();
        m_informationWindow->Dock(m_window);
        m_informationWindow->Show();
        SetPane(kRight, m_informationWindow.get());
    }
    return 1;
}

int CMainSplitter::HideInformationView()
{
    if (!IsInformationViewVisible())
        return 0;
    m_informationWindow->Hide();
    SetPane(kRight, nullptr);
    return 1;
}

bool CMainSplitter::IsInformationViewVisible() const
{
    return m_informationWindow != nullptr && m_informationWindow->GetHandle() != nullptr &&
           m_informationWindow->IsShown();
}

int CMainSplitter::UpdateInformationView(int index)
{
    if (!IsInformationViewVisible())
        return 0;
    m_informationWindow->ShowItem(m_imageWindow.GetController(), index);
    return 1;
}

// --- sizes and layout ---

int CMainSplitter::GetFolderPaneSize(bool& collapsed) const
{
    return GetPaneLayout(kLeft, collapsed);
}

void CMainSplitter::SetFolderPaneSize(int size, bool collapsed)
{
    SetPaneLayout(kLeft, size, collapsed);
}

int CMainSplitter::GetInformationPaneSize(bool& collapsed) const
{
    return GetPaneLayout(kRight, collapsed);
}

void CMainSplitter::SetInformationPaneSize(int size, bool collapsed)
{
    SetPaneLayout(kRight, size, collapsed);
}

void CMainSplitter::RestoreLayout(const CMainFrameContext& context)
{
    PlaceImageWindow(context.GetImageViewAttach(), context.GetImageViewAlign());
    SetImagePaneSize(context.GetImageViewPos(), context.GetImageViewShrinked() != 0);
    SetThumbnailPaneSize(context.GetThumbnailViewPos(), context.GetThumbnailViewShrinked() != 0);
    SetFolderPaneSize(context.GetFolderViewPos(), context.GetFolderViewShrinked() != 0);
    SetInformationPaneSize(context.GetInformationViewPos(), context.GetInformationViewShrinked() != 0);
}

void CMainSplitter::StoreLayout(CMainFrameContext& context, int screenMode) const
{
    bool collapsed = false;
    if (screenMode == 0) {
        context.SetImageViewPos(GetImagePaneSize(collapsed));
        context.SetImageViewShrinked(collapsed ? 1 : 0);
        context.SetThumbnailViewPos(GetThumbnailPaneSize(collapsed));
        context.SetThumbnailViewShrinked(collapsed ? 1 : 0);
        context.SetFolderViewPos(GetFolderPaneSize(collapsed));
        context.SetFolderViewShrinked(collapsed ? 1 : 0);
    }
    if (screenMode != 2) {
        context.SetInformationViewPos(GetInformationPaneSize(collapsed));
        context.SetInformationViewShrinked(collapsed ? 1 : 0);
    }
}

void CMainSplitter::OnLanguageChanged()
{
    m_imageWindow.RefreshLanguage();
    if (CFolderView* folders = m_folderSplitter.GetFolderView())
        folders->OnLanguageChanged();
    if (m_informationWindow != nullptr)
        m_informationWindow->Reload();
}

void CMainSplitter::OnSettingsChanged()
{
    m_imageWindow.RefreshSettings();
    if (CThumbnailView* thumbnails = m_imageSplitter.GetThumbnailView())
        thumbnails->RefreshIcons();
    if (CFolderView* folders = m_folderSplitter.GetFolderView())
        folders->OnSettingsChanged();
}

// --- dragging the image window ---

POINT CMainSplitter::ClientToWindowPoint(POINT client) const
{
    POINT point = client;
    ::ClientToScreen(m_window, &point);
    RECT window{};
    GetWindowRect(m_window, &window);
    return POINT{point.x - window.left, point.y - window.top};
}

RECT CMainSplitter::PaneClientInWindow(const CWindow& pane) const
{
    RECT rect{};
    if (pane.GetHandle() == nullptr)
        return rect;
    GetClientRect(pane.GetHandle(), &rect);
    MapWindowPoints(pane.GetHandle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    RECT window{};
    GetWindowRect(m_window, &window);
    OffsetRect(&rect, -window.left, -window.top);
    return rect;
}

void CMainSplitter::BeginImageWindowDrag(POINT screen)
{
    if (m_dragging != 0 || m_window == nullptr || m_imageWindow.GetHandle() == nullptr)
        return;
    RECT window{};
    GetWindowRect(m_window, &window);
    m_dragStart = POINT{screen.x - window.left, screen.y - window.top};
    m_dragging = 1;
    SetCapture(m_window);
    RECT image{};
    GetWindowRect(m_imageWindow.GetHandle(), &image);
    OffsetRect(&image, -window.left, -window.top);
    m_dragRect = image;
    m_updateLock.Lock(m_window);
    m_dragDC.Acquire(m_window, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    // Keys go to the focus, not to the capture: the splitter takes the focus
    // for the drag so that Escape reaches it.
    m_focusBeforeDrag = SetFocus(m_window);
    DrawDragFrame(m_dragRect);
    m_lastFrame = m_dragRect;
}

void CMainSplitter::OnDragMove(POINT client, WPARAM keys)
{
    const POINT point = ClientToWindowPoint(client);
    RECT frame{};
    if (GetDropRect(point, frame) == 0) {
        frame = m_dragRect;
        OffsetRect(&frame, point.x - m_dragStart.x, point.y - m_dragStart.y);
    }
    if (SameRect(frame, m_lastFrame) || (keys & MK_LBUTTON) == 0)
        return;
    DrawDragFrame(m_lastFrame);
    DrawDragFrame(frame);
    m_lastFrame = frame;
}

void CMainSplitter::EndDrag()
{
    DrawDragFrame(m_lastFrame);
    m_dragDC.Release();
    m_updateLock.Unlock();
    m_dragging = 0;
    if (GetCapture() == m_window)
        ReleaseCapture();
    HWND focus = m_focusBeforeDrag;
    m_focusBeforeDrag = nullptr;
    if (focus != nullptr && focus != m_window && IsWindow(focus) && GetFocus() == m_window)
        SetFocus(focus);
}

void CMainSplitter::CancelImageWindowDrag()
{
    if (m_dragging != 0)
        EndDrag();
}

void CMainSplitter::OnDragEnd(POINT client)
{
    EndDrag();
    const int target = HitTestDropTarget(ClientToWindowPoint(client));
    const int host = target >> 16;
    const int side = target & 0xFFFF;
    if (host > kHostImageArea || side > kBottom)
        return;
    PlaceDropped(host, side);
}

void CMainSplitter::PlaceDropped(int host, int side)
{
    if (m_placementHandler) {
        m_placementHandler(host, side);
        return;
    }
    // The image area must keep a window when the image window leaves it.
    if (host == kHostFolderPane && !IsThumbnailViewVisible())
        ShowThumbnailView();
    PlaceImageWindow(host, side);
}

void CMainSplitter::DrawDragFrame(const RECT& frame)
{
    HDC dc = m_dragDC.Get();
    if (dc == nullptr)
        return;
    // A halftone checkerboard: rows of 0xAA and 0x55; monochrome bitmap rows
    // are WORD aligned.
    static const WORD kPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CGdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 1, kPattern));
    if (!bitmap)
        return;
    CGdiObject<HBRUSH> brush(CreatePatternBrush(bitmap.Get()));
    if (!brush)
        return;
    CSelectedObject selected(dc, brush.Get());
    const int x = frame.left;
    const int y = frame.top;
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    PatBlt(dc, x + 3, y, w - 3, 3, PATINVERT);
    PatBlt(dc, x + w - 3, y + 3, 3, h - 3, PATINVERT);
    PatBlt(dc, x, y + h - 3, w - 3, 3, PATINVERT);
    PatBlt(dc, x, y, 3, h - 3, PATINVERT);
}

int CMainSplitter::ChooseDropHost(POINT point)
{
    if (m_imageSplitter.HasVisiblePanes() == 0)
        return kHostFolderPane;
    if (m_folderSplitter.HasVisiblePanes() == 0)
        return kHostImageArea;
    const RECT image = PaneClientInWindow(m_imageSplitter);
    if (!PtInRect(&image, point)) {
        const RECT folder = PaneClientInWindow(m_folderSplitter);
        return PtInRect(&folder, point) && IsFolderViewVisible() ? kHostFolderPane : kHostNone;
    }
    return IsThumbnailViewVisible() ? kHostImageArea : kHostNone;
}

int CMainSplitter::HitTestDropTarget(POINT point)
{
    const int host = ChooseDropHost(point);
    CSplitterEx& splitter = host == kHostImageArea ? static_cast<CSplitterEx&>(m_imageSplitter)
                                                   : static_cast<CSplitterEx&>(m_folderSplitter);
    const RECT client = PaneClientInWindow(splitter);
    const POINT local{point.x - client.left, point.y - client.top};
    RECT size{0, 0, client.right - client.left, client.bottom - client.top};
    const int side = HitTestSideIn(size, local);
    return (host << 16) | side;
}

int CMainSplitter::GetDropRect(POINT point, RECT& rect)
{
    const int target = HitTestDropTarget(point);
    const int host = target >> 16;
    const int side = target & 0xFFFF;
    if (host > kHostImageArea || side > kBottom)
        return 0;
    RECT centre{};
    RECT pane{};
    RECT result{};
    CSplitterEx* splitter = nullptr;
    if (host == kHostImageArea) {
        splitter = &m_imageSplitter;
        m_imageSplitter.ComputePlacement(m_imageSplitter.GetThumbnailView(), OppositeSide(side), centre,
                                         pane);
        result = centre;
    } else {
        splitter = &m_folderSplitter;
        m_folderSplitter.ComputePlacement(&m_imageWindow, side, centre, pane);
        result = pane;
    }
    const RECT client = PaneClientInWindow(*splitter);
    OffsetRect(&result, client.left, client.top);
    rect = result;
    return 1;
}
