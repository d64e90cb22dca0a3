#include "base/core/Platform.h"

#include "plugins/Paint/tools/ViewContext.h"

#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/view/PaintView.h"
#include "window/colors/ColorBox.h"

namespace paint {

CViewContext::~CViewContext() = default;

void CViewContext::SetView(CPaintView* view)
{
    m_view = view;
}

void CViewContext::SetFrame(CPaintToolFrame* frame)
{
    m_frame = frame;
}

HWND CViewContext::GetWindow() const
{
    return m_view != nullptr ? m_view->GetWindow() : nullptr;
}

POINT CViewContext::GetScrollOrigin() const
{
    return m_view != nullptr ? m_view->GetScrollOrigin() : POINT{0, 0};
}

int CViewContext::GetDecodeFlag() const
{
    return m_decodeFlag;
}

void CViewContext::SetDecodeFlag(int flag)
{
    m_decodeFlag = flag;
}

SIZE CViewContext::ScrollBy(int dx, int dy)
{
    if (m_view == nullptr)
        return SIZE{0, 0};
    return m_view->ScrollViewBy(SIZE{dx, dy});
}

POINT CViewContext::ClientToContent(POINT point) const
{
    const POINT origin = GetScrollOrigin();
    return POINT{point.x + origin.x, point.y + origin.y};
}

RECT CViewContext::ClientToContent(const RECT& rect) const
{
    const POINT origin = GetScrollOrigin();
    return RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

POINT CViewContext::ContentToClient(POINT point) const
{
    const POINT origin = GetScrollOrigin();
    return POINT{point.x - origin.x, point.y - origin.y};
}

RECT CViewContext::ContentToClient(const RECT& rect) const
{
    const POINT origin = GetScrollOrigin();
    return RECT{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

SIZE CViewContext::GetAutoScrollStep(POINT clientPoint)
{
    if (m_view == nullptr)
        return SIZE{0, 0};
    return m_view->GetAutoScrollStep(clientPoint);
}

void CViewContext::SetActiveColor(uint32_t color)
{
    CColorBox* colorBox = m_frame != nullptr ? m_frame->GetColorBox() : nullptr;
    if (colorBox != nullptr)
        colorBox->SetActiveColor(color);
}

void CViewContext::SetRulerPosition(POINT imagePoint)
{
    if (m_view != nullptr)
        m_view->SetRulerMarks(imagePoint);
}

void CViewContext::SetStatusText(const wchar_t* text1, const wchar_t* text2)
{
    if (m_view != nullptr)
        m_view->SetToolStatus(text1, text2);
}

bool CViewContext::StartTimer(UINT_PTR id, UINT milliseconds)
{
    return m_view != nullptr && m_view->StartToolTimer(id, milliseconds);
}

void CViewContext::StopTimer(UINT_PTR id)
{
    if (m_view != nullptr)
        m_view->StopToolTimer(id);
}

bool CViewContext::ZoomAt(POINT clientPoint, bool zoomIn)
{
    return m_view != nullptr && m_view->ZoomAt(clientPoint, zoomIn) != 0;
}

} // namespace paint
