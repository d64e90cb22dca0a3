#include "base/core/Platform.h"

#include "program/application/AppPrintPreviewFrame.h"

#include "image/raster/Image.h"
#include "operations/print/PrintPlacement.h"
#include "window/core/MessageDispatcher.h"
#include "window/drawing/WindowCloaking.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

bool IsHiddenOrMinimized(UINT show)
{
    return show == SW_HIDE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE;
}

} // namespace

CAppPrintPreviewFrame::CAppPrintPreviewFrame(HWND owner, CMessageDispatcher* dispatcher)
    : m_owner(owner), m_dispatcher(dispatcher)
{}

CAppPrintPreviewFrame::~CAppPrintPreviewFrame() = default;

bool CAppPrintPreviewFrame::CreateFrame()
{
    if (m_owner == nullptr)
        return CPrintPreviewFrame::CreateFrame();
    if (!RegisterWindowClasses(kGeneralClass)) {
        PostNcDestroy();
        return false;
    }
    // Invisible until it stands where the owner stood.
    return Create(LoadText(kTextCaption), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr,
                  nullptr);
}

void CAppPrintPreviewFrame::InitialUpdateFrame()
{
    CPrintPreviewFrame::InitialUpdateFrame();
    if (m_owner != nullptr && ::IsWindow(m_owner))
        TakeOwnerPlace();
}

void CAppPrintPreviewFrame::PaintCloaked(void* frame, HDC dc, const RECT& client)
{
    auto* self = static_cast<CAppPrintPreviewFrame*>(frame);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    HWND view = self->GetView().GetHandle();
    if (view == nullptr || !::IsWindowVisible(view))
        return;
    // The view's rectangle in the frame window's coordinates, which the
    // client rectangle is given in.
    RECT frameRect{};
    RECT viewRect{};
    ::GetWindowRect(self->GetHandle(), &frameRect);
    ::GetWindowRect(view, &viewRect);
    ::OffsetRect(&viewRect, -frameRect.left, -frameRect.top);
    RECT shown{};
    if (::IntersectRect(&shown, &viewRect, &client))
        ::FillRect(dc, &shown, ::GetSysColorBrush(COLOR_APPWORKSPACE));
}

void CAppPrintPreviewFrame::TakeOwnerPlace()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_owner, &placement)) {
        // A hidden or minimised owner would hide the preview too.
        if (IsHiddenOrMinimized(placement.showCmd))
            placement.showCmd = SW_SHOWNORMAL;
        SetWindowPlacementCloaked(m_window, placement, ::GetSysColorBrush(COLOR_BTNFACE), &PaintCloaked,
                                  this);
    } else {
        ::ShowWindow(m_window, SW_SHOWNORMAL);
    }
    Layout();
    ::UpdateWindow(m_window);
    ::ShowWindow(m_owner, SW_HIDE);
    if (m_dispatcher != nullptr)
        m_previousMainWindow = m_dispatcher->SetMainWindow(this);
    m_tookPlace = 1;
}

void CAppPrintPreviewFrame::DefaultRestorePlacement(HWND owner, const WINDOWPLACEMENT& placement)
{
    if (owner == nullptr || !::IsWindow(owner))
        return;
    if (IsHiddenOrMinimized(placement.showCmd)) {
        ::ShowWindow(owner, SW_SHOW);
        return;
    }
    WINDOWPLACEMENT applied = placement;
    applied.length = sizeof(applied);
    ::SetWindowPlacement(owner, &applied);
}

void CAppPrintPreviewFrame::GiveBack(const WINDOWPLACEMENT* placement)
{
    if (!m_tookPlace)
        return;
    m_tookPlace = 0;
    // Only while the loop still names the preview: whoever set another main
    // window since keeps it.
    if (m_dispatcher != nullptr && m_dispatcher->GetMainWindow() == this)
        m_dispatcher->SetMainWindow(m_previousMainWindow);
    m_previousMainWindow = nullptr;
    if (m_owner == nullptr || !::IsWindow(m_owner))
        return;
    if (placement == nullptr) {
        ::ShowWindow(m_owner, SW_SHOW);
        return;
    }
    if (m_restorer)
        m_restorer(m_owner, *placement);
    else
        DefaultRestorePlacement(m_owner, *placement);
}

void CAppPrintPreviewFrame::OnClose()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GiveBack(::GetWindowPlacement(m_window, &placement) ? &placement : nullptr);
    CPrintPreviewFrame::OnClose();
}

bool CAppPrintPreviewFrame::OnFrameCommand(UINT id)
{
    if (id == kCmdEscape) {
        ::SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    }
    return CPrintPreviewFrame::OnFrameCommand(id);
}

LRESULT CAppPrintPreviewFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window destroyed without WM_CLOSE still gives the main window back:
    // the loop must never keep a frame that is about to delete itself.
    if (message == WM_DESTROY)
        GiveBack(nullptr);
    return CPrintPreviewFrame::HandleMessage(message, wParam, lParam);
}

bool ShowPrintPreview(HWND owner, const CImage* image, const wchar_t* title,
                      const CAppPrintPreviewSetup& setup)
{
    if (image == nullptr || !image->IsValid())
        return false;
    (void)GetPrintDevModeForSize(SIZE{image->GetWidth(), std::abs(image->GetHeight())});
    // A view asks with the window it sits in (a pane of the main window):
    // the place to take is its top-level window's.
    if (owner != nullptr && ::IsWindow(owner))
        owner = ::GetAncestor(owner, GA_ROOT);
    std::unique_ptr<CAppPrintPreviewFrame> frame(new (std::nothrow)
                                                     CAppPrintPreviewFrame(owner, setup.dispatcher));
    if (!frame)
        return false;
    CPrintPreview& view = frame->GetView();
    if (!view.SetImage(image))
        return false;
    view.SetTitle(title != nullptr ? title : L"");
    view.SetPrintOptionSource(setup.option);
    view.SetPrintOptionsRunner(setup.optionsRunner);
    frame->SetPlacementRestorer(setup.restorer);
    // From here on the frame deletes itself, also when it cannot be made.
    return frame.release()->CreateFrame();
}
