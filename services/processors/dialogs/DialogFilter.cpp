#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogFilter.h"

namespace {

constexpr int kMinWidth = 500;
constexpr int kMinHeight = 500;

} // namespace

void CDialogFilter::InitControls()
{
    SetFilling(true);
    FillControls();
    SetFilling(false);
    UpdateLabels();
}

void CDialogFilter::OnHScroll(WPARAM, LPARAM)
{
    bool changed = false;
    ReadControls(changed);
    if (!changed)
        return;
    UpdateLabels();
    UpdatePreview();
}

LRESULT CDialogFilter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
        break;
    case WM_HSCROLL:
        OnHScroll(wParam, lParam);
        return 0;
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

bool CDialogFilter::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}
