#include "base/core/Platform.h"

#include "plugins/Paint/options/ToolConfigBox.h"

#include "plugins/Paint/canvas/Tool.h"
#include "window/drawing/IconConversions.h"
#include "plugins/Paint/toolbox/ToolBox.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolConfig.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

namespace paint {

namespace {

constexpr int kToolIconSize = 24;

} // namespace

CToolConfigBox::~CToolConfigBox()
{
    // Destroying the window hides the shown options, which saves them.
    if (m_window != nullptr)
        DestroyWindow();
}

bool CToolConfigBox::Create(CPaintToolFrame* frame, CToolBox* toolBox)
{
    if (frame == nullptr || m_window != nullptr)
        return false;
    m_toolBox = toolBox;
    m_margin = GetSmallIconCaptionPadding() / 2;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    frame->GetFrameWindow(), nullptr, nullptr);
}

bool CToolConfigBox::IsFlatStyle() const
{
    return m_toolBox != nullptr && m_toolBox->IsFlatStyle();
}

void CToolConfigBox::GetIconRect(RECT& rect) const
{
    rect = RECT{};
    if (m_window != nullptr)
        GetClientRect(m_window, &rect);
    rect.right = rect.left + (m_toolBox != nullptr ? m_toolBox->GetToolCellWidth() : 0);
}

void CToolConfigBox::GetOptionRect(RECT& rect) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    RECT icon{};
    GetIconRect(icon);
    rect =
        RECT{icon.right + m_margin, client.top + m_margin, client.right - m_margin, client.bottom - m_margin};
    // A strip narrower or lower than the margins gives an empty rectangle,
    // never one turned inside out.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void CToolConfigBox::HideOptions()
{
    CToolConfig* config = m_config;
    m_config = nullptr;
    if (config != nullptr)
        config->Destroy();
}

bool CToolConfigBox::OnToolChanged()
{
    HideOptions();
    CTool* tool = m_toolBox != nullptr ? m_toolBox->GetCurrentTool() : nullptr;
    if (tool == nullptr)
        return false;
    if (m_window != nullptr) {
        RECT icon{};
        GetIconRect(icon);
        InvalidateRect(m_window, &icon, TRUE);
    }
    // Tools hand their option object out as the interface itself.
    auto* config = static_cast<CToolConfig*>(tool->GetConfig());
    if (config == nullptr)
        return true;
    if (m_config != nullptr)
        return false;
    RECT options{};
    GetOptionRect(options);
    if (!config->Create(this, options, m_margin))
        return false;
    m_config = config;
    return true;
}

void CToolConfigBox::OnSize()
{
    if (m_config == nullptr)
        return;
    const HWND options = m_config->GetWindow();
    if (options == nullptr)
        return;
    RECT rect{};
    GetOptionRect(rect);
    ::MoveWindow(options, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CToolConfigBox::DrawIcon(HDC dc) const
{
    CTool* tool = m_toolBox != nullptr ? m_toolBox->GetCurrentTool() : nullptr;
    if (tool == nullptr)
        return;
    const HICON icon = tool->GetIcon();
    if (icon == nullptr)
        return;
    RECT area{};
    GetIconRect(area);
    DrawIconCentered(dc, area, icon, SIZE{kToolIconSize, kToolIconSize});
}

void CToolConfigBox::OnPaint()
{
    gdi::CPaintDC dc(this);
    DrawIcon(dc);
}

void CToolConfigBox::DrawBackground(HDC dc) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (IsFlatStyle()) {
        if (client.bottom > client.top) {
            FillSolidRectXY(dc, client.left, client.bottom - 1, client.right - client.left, 1,
                            GetSysColor(COLOR_BTNSHADOW));
            --client.bottom;
        }
    } else {
        Draw3dRect(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
        InflateRect(&client, -1, -1);
    }
    if (client.right > client.left && client.bottom > client.top)
        FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
}

LRESULT CToolConfigBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The box window is a child: it still exists here, so its values are
        // saved before it goes.
        HideOptions();
        break;
    case WM_SIZE:
        CWindow::HandleMessage(message, wParam, lParam);
        OnSize();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        DrawIcon(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        DrawBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    default:
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

} // namespace paint
