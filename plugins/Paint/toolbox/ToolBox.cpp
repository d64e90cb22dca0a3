#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolBox.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

#include <utility>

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

void CToolBox::SetUiScaleStepSource(UiScaleStepSource source)
{
    m_scaleSource = std::move(source);
}

int CToolBox::GetUiScaleStep() const
{
    const HWND window = m_frame != nullptr ? m_frame->GetFrameWindow() : m_window;
    const int step = m_scaleSource ? m_scaleSource(window) : ::GetUiScaleStep(window);
    return step < 0 ? 0 : (step > 2 ? 2 : step);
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
    // The cells laid out win over a step that may have changed since, so
    // the option strip's icon area stays as wide as the cells shown.
    if (m_picker.GetHandle() != nullptr && m_picker.GetItemSize().cx > 0)
        return m_picker.GetItemSize().cx;
    return GetToolCellWidthFor(GetUiScaleStep());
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

CTool* CToolBox::SelectToolByName(const wchar_t* name)
{
    return m_picker.SelectToolByName(name);
}

CTool* CToolBox::SelectToolByIndex(int index)
{
    return m_picker.SelectToolByIndex(index);
}

CTool* CToolBox::ReactivateTool()
{
    const int index = m_picker.IndexOfTool(GetCurrentTool());
    return index >= 0 ? m_picker.SelectToolByIndex(index) : nullptr;
}

void CToolBox::RefreshTools()
{
    m_picker.RefreshTools();
}

int CToolBox::GetPreferredWidth()
{
    return m_picker.GetContentWidth() + 1;
}

int CToolBox::GetPreferredHeight()
{
    return m_window != nullptr ? m_picker.GetContentHeight() + 2 : 2;
}

void CToolBox::LayoutPicker()
{
    if (m_picker.GetHandle() == nullptr)
        return;
    // One pixel of the border stays uncovered at the top, right and bottom.
    RECT client{};
    GetClientRect(m_window, &client);
    const int width = client.right - client.left - 1;
    const int height = client.bottom - client.top - 2;
    m_picker.MoveWindow(client.left, client.top + 1, width > 0 ? width : 0, height > 0 ? height : 0);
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
    case WM_CREATE:
        if (CWindow::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return m_picker.Create(this) ? 0 : -1;
    case WM_SIZE:
        LayoutPicker();
        break;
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
