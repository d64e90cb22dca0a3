#include "base/core/Platform.h"

#include "window/bars/SimpleBar.h"

#include "window/drawing/Metrics.h"

#include <memory>
#include <new>

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;

} // namespace

LRESULT CSimpleBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CReBarCtrl::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        // A band that fails is simply missing; the bar itself stands.
        CreateBars();
        InsertBands();
        LoadMenu();
        LoadToolBar();
        return 0;
    case WM_CONTEXTMENU:
        // The rebar would hand the menu request on to the frame.
        return 0;
    default:
        return CReBarCtrl::HandleMessage(message, wParam, lParam);
    }
}

bool CSimpleBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE) {
        // Posted: the rebar is still in the middle of its own sizing.
        HWND parent = ::GetParent(m_window);
        if (parent != nullptr) {
            RECT client{};
            ::GetClientRect(parent, &client);
            PostMessageW(parent, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
        }
        if (result != nullptr)
            *result = 0;
        return true;
    }
    return CReBarCtrl::OnChildNotify(message, wParam, lParam, result);
}

bool CSimpleBar::CreateBars()
{
    m_menuBar.SetCmdTarget(m_target);
    m_menuBar.Create(this, kMenuBandId, WS_CHILD | WS_VISIBLE, kMenuBarStyle);
    m_toolBar.SetCmdTarget(m_target);
    const int margin = GetButtonMargin();
    m_toolBar.SetButtonMargin(SIZE{margin, margin});
    m_toolBar.CreateEx(this, kToolBandId, kToolBarStyle);
    return true;
}

bool CSimpleBar::InsertBands()
{
    const struct
    {
        UINT id;
        UINT style;
        CToolBar* bar;
    } bands[] = {{kMenuBandId, RBBS_NOGRIPPER | RBBS_FIXEDBMP, &m_menuBar},
                 {kToolBandId, RBBS_BREAK | RBBS_NOGRIPPER | RBBS_FIXEDBMP, &m_toolBar}};
    bool inserted = false;
    for (const auto& entry : bands) {
        REBARBANDINFOW band{};
        band.cbSize = kBandInfoSize;
        band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
        band.fStyle = entry.style;
        band.hwndChild = entry.bar->GetHandle();
        band.cyMinChild = static_cast<UINT>(entry.bar->GetButtonHeight());
        band.wID = entry.id;
        inserted = SendMessageW(m_window, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(&band)) != 0;
        if (!inserted)
            return false;
    }
    return inserted;
}

void CSimpleBar::GetImageSize(SIZE* size) const
{
    *size = SIZE{24, 24};
}

int CSimpleBar::GetButtonMargin() const
{
    return GetButtonMarginFor(GetIconMetrics(true).cy);
}

int CSimpleBar::GetButtonMarginFor(int smallIconHeight)
{
    return GetCaptionPadding(smallIconHeight) + 4;
}

BOOL CSimpleBar::Recalc()
{
    if (m_window == nullptr)
        return FALSE;
    RECT client{};
    ::GetClientRect(::GetParent(m_window), &client);
    // The rebar keeps the width and takes the height its bands need.
    ::MoveWindow(m_window, 0, 0, client.right, client.bottom, TRUE);
    const bool empty = SendMessageW(m_window, RB_GETBARHEIGHT, 0, 0) == 0;
    return ::ShowWindow(m_window, empty ? SW_HIDE : SW_SHOW);
}

bool CSimpleBar::ShowBand(UINT id, bool show)
{
    if (m_window == nullptr)
        return false;
    const LRESULT index = SendMessageW(m_window, RB_IDTOINDEX, id, 0);
    return SendMessageW(m_window, RB_SHOWBAND, static_cast<WPARAM>(index), show ? TRUE : FALSE) != 0;
}

HBRUSH CSimpleBar::GetBackgroundBrush()
{
    if (!m_backgroundBrush && m_window != nullptr) {
        COLORREF color = static_cast<COLORREF>(SendMessageW(m_window, RB_GETBKCOLOR, 0, 0));
        // A rebar given no colour answers CLR_NONE or CLR_DEFAULT, neither of
        // them a colour; it paints the button face then.
        if (color == CLR_NONE || color == CLR_DEFAULT)
            color = GetSysColor(COLOR_BTNFACE);
        m_backgroundBrush.Attach(CreateSolidBrush(color & 0xFFFFFF));
    }
    return m_backgroundBrush.Get();
}

ToolBitmapDesc CSimpleBar::GetBitmapDesc(UINT bitmapId, HINSTANCE instance) const
{
    ToolBitmapDesc desc;
    desc.instance = instance;
    desc.resource = MAKEINTRESOURCEW(bitmapId);
    desc.flags = ILC_COLOR32 | ILC_MASK;
    desc.mask = 0;
    return desc;
}

bool CSimpleBar::LoadToolBarFromIds(CToolBar& toolBar, const WORD* ids, int count, UINT bitmapId,
                                    HINSTANCE instance)
{
    if (count < 0 || (ids == nullptr && count > 0))
        return false;
    std::unique_ptr<int[]> copy(new (std::nothrow) int[count > 0 ? count : 1]);
    if (!copy)
        return false;
    for (int index = 0; index < count; ++index)
        copy[index] = ids[index];
    SIZE image{};
    GetImageSize(&image);
    if (!toolBar.AddBitmapButtons(copy.get(), count, image, GetBitmapDesc(bitmapId, instance)))
        return false;
    SendMessageW(toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    return true;
}

bool CSimpleBar::LoadToolBarImages(CToolBar& toolBar, UINT bitmapId, HINSTANCE instance)
{
    SIZE image{};
    GetImageSize(&image);
    return toolBar.LoadBitmaps(image, GetBitmapDesc(bitmapId, instance));
}
