#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPerspective.h"

#include "services/processors/ProcessorPerspective.h"

#include <algorithm>

namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 400;
constexpr int kCornerBoxLimit = 5;

int ReadNumber(HWND dialog, int id)
{
    BOOL read = FALSE;
    const UINT value = ::GetDlgItemInt(dialog, id, &read, FALSE);
    return read ? static_cast<int>(std::min<UINT>(value, 2147483647u)) : 0;
}

} // namespace

CDialogPerspective::CDialogPerspective(HWND owner, CModule* module)
    : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{
    GetPreview().Subscribe(this);
}

CDialogPerspective::~CDialogPerspective()
{
    GetPreview().Unsubscribe(this);
}

bool CDialogPerspective::SetImage(CImage* image)
{
    const bool sized = image != nullptr && image->IsValid();
    m_width = sized ? image->GetWidth() : 0;
    m_height = sized ? image->GetHeight() : 0;
    if (!CDialogPreviewable::SetImage(image))
        return false;
    m_corners[0] = POINT{0, 0};
    m_corners[1] = POINT{m_width, 0};
    m_corners[2] = POINT{m_width, m_height};
    m_corners[3] = POINT{0, m_height};
    UpdateTransform();
    if (m_window != nullptr)
        WriteCorners();
    return true;
}

void CDialogPerspective::InitControls()
{
    ::CheckRadioButton(m_window, kFirstCornerButtonId, kLastCornerButtonId, kFirstCornerButtonId);
    for (int id = kFirstCornerBoxId; id < kFirstCornerBoxId + 2 * kCornerCount; ++id)
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kCornerBoxLimit, 0);
    WriteCorners();
}

POINT CDialogPerspective::ClampToImage(POINT point) const
{
    return POINT{std::clamp<LONG>(point.x, 0, m_width), std::clamp<LONG>(point.y, 0, m_height)};
}

void CDialogPerspective::UpdateTransform()
{
    // Without a picture there is no rectangle to map from: the record keeps
    // its map.
    if (m_width <= 0 || m_height <= 0)
        return;
    // The filter's map works in units of the picture's width and height.
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    CPerspectiveTransform transform;
    transform.SetSquareToQuad(m_corners[0].x / w, m_corners[0].y / h, m_corners[1].x / w, m_corners[1].y / h,
                              m_corners[2].x / w, m_corners[2].y / h, m_corners[3].x / w, m_corners[3].y / h);
    m_option.SetTransform(transform);
}

void CDialogPerspective::WriteCorners()
{
    m_filling = true;
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const int id = kFirstCornerBoxId + 2 * corner;
        ::SetDlgItemInt(m_window, id, static_cast<UINT>(m_corners[corner].x), TRUE);
        ::SetDlgItemInt(m_window, id + 1, static_cast<UINT>(m_corners[corner].y), TRUE);
    }
    m_filling = false;
}

void CDialogPerspective::ReadCorners()
{
    // A typed corner beyond the picture is held to its edge; the box keeps
    // what was typed.
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const int id = kFirstCornerBoxId + 2 * corner;
        m_corners[corner] = ClampToImage(POINT{ReadNumber(m_window, id), ReadNumber(m_window, id + 1)});
    }
    UpdateTransform();
    UpdatePreview();
}

int CDialogPerspective::GetChosenCorner() const
{
    for (int corner = 0; corner < kCornerCount - 1; ++corner) {
        if (::IsDlgButtonChecked(m_window, kFirstCornerButtonId + corner) == BST_CHECKED)
            return corner;
    }
    return kCornerCount - 1;
}

int CDialogPerspective::OnPreviewClick(const RECT&, const POINT& point)
{
    // A click on the margin around the picture puts the corner on the
    // nearest edge.
    m_corners[GetChosenCorner()] = ClampToImage(point);
    UpdateTransform();
    WriteCorners();
    UpdatePreview();
    return 0;
}

LRESULT CDialogPerspective::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == IDOK || id == IDCANCEL) {
            ::EndDialog(m_window, id);
            return TRUE;
        }
        if (id >= kFirstCornerButtonId && id <= kLastCornerButtonId) {
            // Boxes between the buttons split them into tab groups of their
            // own, so the check moves here.
            if (code == BN_CLICKED)
                ::CheckRadioButton(m_window, kFirstCornerButtonId, kLastCornerButtonId, id);
            return TRUE;
        }
        if (id >= kFirstCornerBoxId && id < kFirstCornerBoxId + 2 * kCornerCount) {
            if (code == EN_CHANGE && !m_filling)
                ReadCorners();
            return TRUE;
        }
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

bool CDialogPerspective::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}

int CDialogPerspective::Render()
{
    BeginRender();
    // The preview keeps the picture's size, so the corners stay where they
    // were clicked.
    CPerspectiveOption option = m_option;
    option.SetKeepSize(1);
    if (!GetSourceImage().IsValid())
        return EndRender();
    const int applied = CProcessorPerspective::ApplyOption(&GetResultImage(), option);
    const int result = EndRender();
    return applied == 0 && result == kRenderOk ? kRenderFailed : result;
}

void CDialogPerspective::OnTaskCompleted(void* data, int index, int result)
{
    if (result == kRenderFailed) {
        SetStatus(false);
        return;
    }
    CDialogPreviewable::OnTaskCompleted(data, index, result);
}
