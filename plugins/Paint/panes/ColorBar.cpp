#include "base/core/Platform.h"

#include "plugins/Paint/panes/ColorBar.h"

#include "plugins/Paint/frame/PaintFrame.h"
#include "window/drawing/Fills.h"

namespace paint {

CColorBar::~CColorBar()
{
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorBar::Create(CPaintFrame* frame)
{
    return frame != nullptr && Create(frame->GetHandle(), frame);
}

bool CColorBar::Create(HWND parent, CPaintFrame* frame)
{
    m_frame = frame;
    return CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, nullptr,
                    nullptr) &&
           m_window != nullptr;
}

bool CColorBar::IsFlatStyle() const
{
    return m_frame != nullptr && m_frame->IsFlatStyle();
}

void CColorBar::DrawBorder(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (IsFlatStyle()) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        Draw3dRect(dc, client, face, face, 1);
    } else {
        Draw3dRect(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
    }
}

LRESULT CColorBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return m_colorBox.Create(this) ? 0 : -1;
    case WM_SIZE:
        if (m_colorBox.GetHandle() != nullptr) {
            RECT client{};
            GetClientRect(m_window, &client);
            InflateRect(&client, -1, -1);
            if (client.right < client.left)
                client.right = client.left;
            if (client.bottom < client.top)
                client.bottom = client.top;
            m_colorBox.MoveWindow(client);
        }
        break;
    case WM_ERASEBKGND:
        DrawBorder(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        // The colour box paints itself; the border comes with the erase,
        // which BeginPaint sends while the update region asks for one.
        PAINTSTRUCT paint;
        BeginPaint(m_window, &paint);
        EndPaint(m_window, &paint);
        return 0;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

} // namespace paint
