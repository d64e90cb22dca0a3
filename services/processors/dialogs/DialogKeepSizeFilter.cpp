#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogKeepSizeFilter.h"

#include "services/processors/options/TransformOption.h"

namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 400;

} // namespace

void CDialogKeepSizeFilter::FillControls()
{
    CDialogTransformFilter::FillControls();
    ::CheckDlgButton(m_window, kKeepSizeId, GetOption().GetKeepSize() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int CDialogKeepSizeFilter::ReadKeepSize() const
{
    return ::IsDlgButtonChecked(m_window, kKeepSizeId) == BST_CHECKED ? 1 : 0;
}

void CDialogKeepSizeFilter::OnOK()
{
    GetOption().SetKeepSize(ReadKeepSize());
    CDialogTransformFilter::OnOK();
}

LRESULT CDialogKeepSizeFilter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kKeepSizeId && HIWORD(wParam) == BN_CLICKED) {
        GetOption().SetKeepSize(ReadKeepSize());
        UpdatePreview();
        return TRUE;
    }
    return CDialogTransformFilter::HandleMessage(message, wParam, lParam);
}

bool CDialogKeepSizeFilter::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}
