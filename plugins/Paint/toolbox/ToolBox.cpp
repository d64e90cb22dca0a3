#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolBox.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

namespace paint {

CToolBox::~CToolBox()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CToolBox::Create(CPaintToolFrame* frame)
{
    if (frame == nullptr || m_window != nullptr)
        return false;
    m_frame = frame;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    frame->GetFrameWindow(), nullptr, nullptr);
}

CTool* CToolBox::GetCurrentTool() const
{
    CPaintEditor* editor = m_frame != nullptr ? m_frame->GetEditor() : nullptr;
    return editor != nullptr ? editor->GetCurrentTool() : nullptr;
}

int CToolBox::GetToolCellWidthFor(int scaleStep)
{
    if (scaleStep < 0)
        scaleStep = 0;
    if (scaleStep > 2)
        scaleStep = 2;
    return kCellSizes[scaleStep];
}

int CToolBox::GetToolCellWidth() const
{
    const HWND window = m_frame != nullptr ? m_frame->GetFrameWindow() : m_window;
    return GetToolCellWidthFor(GetUiScaleStep(window));
}

bool CToolBox::IsFlatStyle() const
{
    return m_frame != nullptr && m_frame->IsFlatStyle();
}

void CToolBox::OnToolChanged()
{
    if (m_frame != nullptr)
        m_frame->OnToolChanged();
}

void CToolBox::DrawBackground(HDC dc) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (IsFlatStyle()) {
        if (client.right > client.left) {
            FillSolidRectXY(dc, client.right - 1, client.top, 1, client.bottom - client.top,
                            GetSysColor(COLOR_BTNSHADOW));
            --client.right;
        }
    } else {
        Draw3dRect(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
        InflateRect(&client, -1, -1);
    }
    if (client.right > client.left && client.bottom > client.top)
        FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
}

LRESULT CToolBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND:
        DrawBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    default:
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

} // namespace paint
