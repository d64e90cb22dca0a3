#include "base/core/Platform.h"

#include "services/processors/preview/ImagePreview.h"

#include "appcore/settings/AppContext.h"
#include "services/processors/preview/ImagePreviewObserver.h"

namespace {

constexpr double kHalfZoom = 0.5;

} // namespace

CImagePreview::CImagePreview(CAppContext* settings) : m_settings(settings) {}

CImagePreview::~CImagePreview()
{
    // A view whose dialog failed before destroying its children must not
    // leave a window bound to a freed object.
    if (m_window != nullptr)
        DestroyWindow();
}

CAppContext* CImagePreview::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

bool CImagePreview::Create(HWND owner, UINT id)
{
    m_owner = owner;
    const RECT empty{0, 0, 0, 0};
    return CreateView(owner, id, WS_VISIBLE | WS_TABSTOP, &empty, true) != 0;
}

bool CImagePreview::SetImage(CImage* image)
{
    if (image == nullptr || !m_image.TakeOver(*image, true))
        return false;
    Refresh();
    return true;
}

bool CImagePreview::Subscribe(CImagePreviewObserver* observer, void* data, int flags)
{
    return AddObserver(observer, data, flags);
}

bool CImagePreview::Unsubscribe(CImagePreviewObserver* observer)
{
    return RemoveObserver(observer);
}

LRESULT CImagePreview::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CImageScrollView::HandleMessage(message, wParam, lParam);
        Settings()->ReadInt(nullptr, L"ShowCheckBoard", &m_checkerBoard);
        return result;
    }
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        // Then the hand drag starts as in every image view.
        break;
    case WM_LBUTTONDBLCLK:
        if (m_doubleClickZoom != 0) {
            OnDoubleClick();
            return 0;
        }
        break;
    }
    return CImageScrollView::HandleMessage(message, wParam, lParam);
}

void CImagePreview::OnLeftButtonDown(POINT point)
{
    RECT rect{};
    if (m_image.IsValid()) {
        rect = RECT{0, 0, m_image.GetWidth(), m_image.GetHeight()};
        ClientToImage(point);
    } else {
        GetClientRect(m_window, &rect);
    }
    if (CObserver* observer = GetObserver())
        static_cast<CImagePreviewObserver*>(observer)->OnPreviewClick(rect, point);
}

void CImagePreview::OnDoubleClick()
{
    if (IsFitToWindow())
        Zoom(kHalfZoom);
    else if (GetZoom() == kHalfZoom)
        Zoom(1.0);
    else
        ZoomToFit();
}

void CImagePreview::OnZoomChanged(double zoom)
{
    if (CObserver* observer = GetObserver())
        static_cast<CImagePreviewObserver*>(observer)->OnPreviewZoom(static_cast<float>(zoom));
}

void CImagePreview::DrawImage(HDC dc, const RECT& rect)
{
    if (!m_image.IsValid())
        return;
    const uint32_t background = 0xFFFFFFFFu;
    uint32_t flags = 0;
    if (m_checkerBoard != 0)
        flags |= CImage::kDrawChecker | CImage::kDrawTintChecker;
    if (Settings()->GetEnableOutputColorManagement() != 0)
        flags |= CImage::kDrawColorManaged;
    m_image.DrawInRect(dc, rect, nullptr, &background, flags, CImage::kDrawAuto, &GetDrawCache());
}
