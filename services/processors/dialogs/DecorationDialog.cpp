#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"

#include "appcore/controls/DialogPrompts.h"
#include "appcore/controls/OptionControls.h"
#include "base/shell/ShellDrops.h"
#include "base/text/String.h"

#include <cwchar>

bool CDecorationDialogBase::ChooseColorValue(uint32_t& color)
{
    return ChooseColor(m_window, color, 0);
}

void CDecorationDialogBase::InitLayout()
{
    CDialogPreviewable::InitLayout();
    for (std::size_t index = 0; index < m_anchorCount; ++index)
        m_layout.SetAnchorById(m_anchors[index].id, m_anchors[index].horizontal, m_anchors[index].vertical);
}

bool CDecorationDialogBase::GetMinTrackSize(CSize& size)
{
    CSize opened(0, 0);
    CDialogPreviewable::GetMinTrackSize(opened);
    size = CSize(m_minimum.cx != 0 ? m_minimum.cx : opened.cx, m_minimum.cy != 0 ? m_minimum.cy : opened.cy);
    return true;
}

LRESULT CDecorationDialogBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return TRUE;
        }
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

void CDecorationDialogBase::OnOK()
{
    ::EndDialog(m_window, IDOK);
}

void CDecorationDialogBase::ShowSwatch(CColorButton& swatch, int id, uint32_t color)
{
    if (swatch.GetHandle() == nullptr)
        swatch.SubclassDlgItem(id, this);
    swatch.SetColor(color);
}

bool CDecorationDialogBase::ChooseSwatchColor(CColorButton& swatch, uint32_t& color)
{
    uint32_t chosen = color;
    if (!ChooseColorValue(chosen))
        return false;
    color = chosen;
    swatch.SetColor(chosen);
    return true;
}

bool CDecorationDialogBase::PickSourceColor(const POINT& point, uint32_t& color) const
{
    const CImage& source = GetSourceImage();
    if (!IsControlKeyDown() || !source.IsValid())
        return false;
    const int row = source.GetHeight() - 1 - point.y;
    if (!source.Contains(point.x, row))
        return false;
    color = source.GetPixelColorChecked(point.x, row, true);
    return true;
}

bool CDecorationDialogBase::IsMarginId(int id)
{
    return id == kMarginLeftId || id == kMarginRightId || id == kMarginTopId || id == kMarginBottomId;
}

int CDecorationDialogBase::ReadItemInt(int id) const
{
    wchar_t text[32] = {};
    ::GetDlgItemTextW(m_window, id, text, 32);
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void CDecorationDialogBase::WriteItemInt(int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    ::SetDlgItemTextW(m_window, id, text);
}

void CDecorationDialogBase::WriteItemFloat(int id, double value, int decimals)
{
    CString text;
    text.Format(L"%.*f", decimals, value);
    ::SetDlgItemTextW(m_window, id, text);
}

bool CDecorationDialogBase::IsChecked(int id) const
{
    return ::IsDlgButtonChecked(m_window, id) == BST_CHECKED;
}

void CDecorationDialogBase::SetChecked(int id, bool checked)
{
    ::CheckDlgButton(m_window, id, checked ? BST_CHECKED : BST_UNCHECKED);
}
