#include "base/core/Platform.h"

#include "window/tools/TitledToolWindow.h"

#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <algorithm>

void CTitledToolWindow::OnPaint(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    DrawFrame(dc, client);
    RECT text{};
    GetTitleTextRect(client, text);
    DrawTitle(dc, text);
    CToolWindow::OnPaint(dc);
}

void CTitledToolWindow::GetCloseButtonRect(const RECT& client, RECT& button)
{
    CToolWindow::GetCloseButtonRect(client, button);
    const int height = button.bottom - button.top;
    const int offset = std::max(0, (GetTitleHeight() - height) / 2);
    button.top = client.top + offset;
    button.bottom = button.top + height;
}

int CTitledToolWindow::GetTitleHeight()
{
    return GetCaptionHeight();
}

void CTitledToolWindow::GetTitleTextRect(const RECT& client, RECT& text)
{
    text = client;
    text.left = std::min(client.left + 4, client.right);
    text.bottom = text.top + GetTitleHeight();
    RECT button{};
    GetCloseButtonRect(text, button);
    text.right -= button.right - button.left;
    text.top += 4;
    text.bottom -= 4;
    if (text.right < text.left)
        text.right = text.left;
}

void CTitledToolWindow::DrawFrame(HDC dc, const RECT& client)
{
    RECT title = client;
    title.bottom = title.top + GetTitleHeight();
    FillSolidRect(dc, title, GetSysColor(COLOR_BTNFACE));
    RECT body = client;
    body.top = title.bottom;
    DrawBody(dc, body);
}

void CTitledToolWindow::DrawTitle(HDC dc, const RECT& rect)
{
    CString title;
    if (!GetTitle(title))
        return;
    RECT area = rect;
    DrawTextWithFont(dc, title, area, GetTitleTextColor(), GetTitleFont(), DT_SINGLELINE | DT_VCENTER);
}

void CTitledToolWindow::DrawBody(HDC dc, const RECT& rect)
{
    RECT area = rect;
    Draw3dRect(dc, area, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), 1);
    InflateRect(&area, -1, -1);
    Draw3dRect(dc, area, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE), 1);
    InflateRect(&area, -1, -1);
    FillSolidRect(dc, area, GetBodyColor());
}

HFONT CTitledToolWindow::GetTitleFont()
{
    return GetDefaultGuiFont();
}
