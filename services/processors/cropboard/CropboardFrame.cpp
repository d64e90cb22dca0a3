#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardFrame.h"

#include <algorithm>

namespace {

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool IsKeyDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

CCropboardFrame::~CCropboardFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (IsWindowAlive())
        DestroyWindow();
}

int CCropboardFrame::Create(HWND owner, const wchar_t* title, const CImage* image)
{
    if (image == nullptr || !image->IsValid() || IsWindowAlive())
        return 0;
    if (!m_image.Copy(*image, true, true))
        return 0;
    m_selection = RECT{};
    m_dragging = false;
    m_result = kResultNone;
    if (!RegisterWindowClasses(kGeneralClass))
        return 0;
    // Room for the picture at its own size, within reason; the rest scrolls
    // out of view.
    RECT frame{0, 0, std::min(m_image.GetWidth(), 1024), std::min(m_image.GetHeight(), 768)};
    const DWORD style = WS_OVERLAPPEDWINDOW;
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    if (!CreateEx(0, nullptr, title != nullptr ? title : L"", style, CW_USEDEFAULT, CW_USEDEFAULT,
                  std::max<int>(frame.right - frame.left, 200), std::max<int>(frame.bottom - frame.top, 150),
                  owner, nullptr, nullptr))
        return 0;
    ShowWindow(SW_SHOW);
    return 1;
}

int CCropboardFrame::IsWindowAlive() const
{
    return GetHandle() != nullptr && ::IsWindow(GetHandle()) ? 1 : 0;
}

bool CCropboardFrame::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_KEYDOWN || message->wParam != 'S' || !IsKeyDown(VK_CONTROL))
        return false;
    if (message->hwnd != GetHandle() && !::IsChild(GetHandle(), message->hwnd))
        return false;
    PostMessageW(GetHandle(), WM_COMMAND, IsKeyDown(VK_SHIFT) ? kCommandOkAndSave : kCommandOk, 0);
    return true;
}

LRESULT CCropboardFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_DESTROY:
        if (m_observer != nullptr)
            m_observer->OnCropboardFrameDestroyed();
        break;
    default:
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CCropboardFrame::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(GetHandle(), &paint);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(GetHandle(), &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    if (m_image.IsValid()) {
        const int width = m_image.GetWidth();
        const int height = m_image.GetHeight();
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), m_image.GetBits(), m_image.GetDib(), DIB_RGB_COLORS);
    }
    if (!IsRectEmpty(&m_selection))
        DrawFocusRect(dc, &m_selection);
    EndPaint(GetHandle(), &paint);
}

POINT CCropboardFrame::ToPicture(POINT point) const
{
    point.x = std::clamp<LONG>(point.x, 0, m_image.GetWidth());
    point.y = std::clamp<LONG>(point.y, 0, m_image.GetHeight());
    return point;
}

void CCropboardFrame::OnButtonDown(POINT point)
{
    m_anchor = ToPicture(point);
    m_selection = RECT{m_anchor.x, m_anchor.y, m_anchor.x, m_anchor.y};
    m_dragging = true;
    SetCapture(GetHandle());
    InvalidateRect(GetHandle(), nullptr, FALSE);
}

void CCropboardFrame::OnMouseMove(POINT point)
{
    if (!m_dragging)
        return;
    const POINT end = ToPicture(point);
    m_selection = RECT{std::min(m_anchor.x, end.x), std::min(m_anchor.y, end.y), std::max(m_anchor.x, end.x),
                       std::max(m_anchor.y, end.y)};
    InvalidateRect(GetHandle(), nullptr, FALSE);
}

void CCropboardFrame::OnButtonUp(POINT point)
{
    if (!m_dragging)
        return;
    OnMouseMove(point);
    m_dragging = false;
    if (GetCapture() == GetHandle())
        ReleaseCapture();
}

bool CCropboardFrame::OnCommand(int id)
{
    if (id == kCommandOk) {
        Confirm(kResultOk);
        return true;
    }
    if (id == kCommandOkAndSave) {
        Confirm(kResultOkAndSave);
        return true;
    }
    return false;
}

void CCropboardFrame::Confirm(int result)
{
    if (!IsRectEmpty(&m_selection) && !m_image.Crop(m_selection))
        return;
    m_selection = RECT{};
    m_result = result;
    DestroyWindow();
}
