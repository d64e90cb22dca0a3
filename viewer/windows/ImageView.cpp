#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "image/interface/ImageInterfaces.h"
#include "window/drawing/Layout.h"

namespace {
// Holds the controller's data lock while an item's image is read and drawn,
// so a loader that replaces the image cannot free it under the view.
class CDataLockScope
{
public:
    explicit CDataLockScope(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->EnterDataLock();
    }
    ~CDataLockScope()
    {
        if (m_controller != nullptr)
            m_controller->LeaveDataLock();
    }
    CDataLockScope(const CDataLockScope&) = delete;
    CDataLockScope& operator=(const CDataLockScope&) = delete;

private:
    CImageController* m_controller;
};
} // namespace

CImageView::~CImageView()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CImageView::CreateView(HWND parent, const RECT& rect)
{
    return Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent, nullptr, nullptr);
}

LRESULT CImageView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(m_window, &point);
            if (IsPictureLinkAt(point)) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONUP:
        if (IsPictureLinkAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))})) {
            m_picture->OpenLink();
            return 0;
        }
        break;
    case WM_COMMAND:
        return 1;
    case WM_SIZE:
        InvalidateRect(m_window, nullptr, FALSE);
        break;
    case WM_CHAR:
        if (m_characterHandler) {
            m_characterHandler(static_cast<wchar_t>(wParam));
            return 0;
        }
        break;
    }
    return CView::HandleMessage(message, wParam, lParam);
}

void CImageView::SetIndex(int index)
{
    if (index < -1)
        index = -1;
    if (m_index == index)
        return;
    m_index = index;
    Redraw();
}

void CImageView::SetMessage(const wchar_t* text)
{
    m_message = text != nullptr ? text : L"";
    Redraw();
}

void CImageView::SetBackColor(COLORREF color)
{
    m_backColor = color;
    Redraw();
}

void CImageView::SetBorder(bool on)
{
    const int value = on ? 1 : 0;
    if (m_border == value)
        return;
    m_border = value;
    if (m_window != nullptr) {
        ModifyStyleEx(on ? 0 : WS_EX_CLIENTEDGE, on ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
        Redraw();
    }
}

void CImageView::Redraw()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

bool CImageView::GetImageSize(SIZE& size)
{
    size = SIZE{0, 0};
    if (m_controller == nullptr || m_index < 0)
        return false;
    CDataLockScope lock(m_controller);
    IImage* image = m_controller->GetImage(m_index);
    int extent[2] = {0, 0};
    if (image == nullptr || !image->GetSize(extent) || extent[0] <= 0 || extent[1] <= 0)
        return false;
    size = SIZE{extent[0], extent[1]};
    return true;
}

bool CImageView::GetImageRect(RECT& rect)
{
    SIZE size{};
    if (m_window == nullptr || !GetImageSize(size))
        return false;
    RECT client{};
    GetClientRect(m_window, &client);
    RECT box = client;
    FitSizeToRect(size, box, FitPicture);
    CenterRectInRect(client, box);
    rect = box;
    return true;
}

int CImageView::GetZoom()
{
    SIZE size{};
    RECT rect{};
    if (!GetImageSize(size) || !GetImageRect(rect) || size.cx == 0)
        return 0;
    return MulDiv(rect.right - rect.left, 100, size.cx);
}

void CImageView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (dc != nullptr) {
        RECT client{};
        GetClientRect(m_window, &client);
        Draw(dc, client);
    }
    EndPaint(m_window, &paint);
}

void CImageView::Draw(HDC dc, const RECT& client)
{
    const COLORREF back = m_backColor != CLR_INVALID ? m_backColor : GetSysColor(COLOR_WINDOW);
    CGdiObject<HBRUSH> brush(CreateSolidBrush(back));
    RECT image{};
    if (GetImageRect(image)) {
        // Only the margins around the picture are filled, so it does not
        // flicker on a repaint.
        const RECT margins[4] = {{client.left, client.top, client.right, image.top},
                                 {client.left, image.bottom, client.right, client.bottom},
                                 {client.left, image.top, image.left, image.bottom},
                                 {image.right, image.top, client.right, image.bottom}};
        for (const RECT& margin : margins) {
            if (margin.right > margin.left && margin.bottom > margin.top)
                FillRect(dc, &margin, brush.Get());
        }
        CDataLockScope lock(m_controller);
        IImage* picture = m_controller->GetImage(m_index);
        if (picture == nullptr || !picture->Draw(dc, &image, nullptr, nullptr, 0, 0, nullptr))
            FillRect(dc, &image, brush.Get());
        return;
    }
    FillRect(dc, &client, brush.Get());
    if (m_picture != nullptr)
        m_picture->Draw(m_window, dc, back);
    if (!m_message.IsEmpty()) {
        RECT text = client;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, m_message.GetText(), -1, &text, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

bool CImageView::IsPictureLinkAt(POINT point)
{
    RECT image{};
    // An image shown covers the picture.
    return m_picture != nullptr && m_window != nullptr && !GetImageRect(image) &&
           m_picture->IsLinkAt(m_window, point);
}
