#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogAddText.h"

#include "appcore/controls/OptionControls.h"
#include "services/processors/ProcessorAddText.h"
#include "services/processors/ProcessorText.h"
#include "window/dialogs/FontDialog.h"

#include <commctrl.h>

#include <string>

namespace {

constexpr UINT kClickHintId = 1977;
constexpr UINT kPreviewHintId = 1976;
constexpr int kAngleLimit = 3;
constexpr int kFullTurn = 360;

const CControlAnchor kAnchors[] = {
    {1660, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1145, CResizeLayout::kStretch, CResizeLayout::kMove},
    {CDialogAddText::kTextId, CResizeLayout::kStretch, CResizeLayout::kMove},
};

int WholeTurns(int degrees)
{
    return (degrees % kFullTurn + kFullTurn) % kFullTurn;
}

// 0xAARRGGBB to a Windows colour value (red lowest) and back.
COLORREF ToColorRef(uint32_t color)
{
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

uint32_t FromColorRef(COLORREF color)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

} // namespace

CDialogAddText::CDialogAddText(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{0, 400})
{
    GetPreview().Subscribe(this);
}

CDialogAddText::~CDialogAddText()
{
    GetPreview().Unsubscribe(this);
}

void CDialogAddText::InitControls()
{
    // A multi-line edit sends no change notice for text set from outside, so
    // the handler runs here as the user's typing would run it: it asks for a
    // preview, which the render worker, not running yet, refuses.
    ::SetDlgItemTextW(m_window, kTextId, m_option.GetText());
    ReadText();
    UpdatePreview();
    m_updating = true;
    FillHorizontalAlignCombo(::GetDlgItem(m_window, kTextAlignId));
    FillHorizontalAlignCombo(::GetDlgItem(m_window, kHorizontalAlignId));
    FillVerticalAlignCombo(::GetDlgItem(m_window, kVerticalAlignId));
    ::SendDlgItemMessageW(m_window, kHorizontalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(m_option.GetHorizontalAlign()), 0);
    ::SendDlgItemMessageW(m_window, kVerticalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(m_option.GetVerticalAlign()), 0);
    ::SendDlgItemMessageW(m_window, kTextAlignId, CB_SETCURSEL, static_cast<WPARAM>(m_option.GetTextAlign()),
                          0);
    SetMarginsToDialog(m_window, *m_option.GetOffsets());
    for (int spin : {kTextAngleSpinId, kCharAngleSpinId})
        ::SendDlgItemMessageW(m_window, spin, UDM_SETRANGE32, 0, kFullTurn);
    for (int edit : {kTextAngleId, kCharAngleId})
        ::SendDlgItemMessageW(m_window, edit, EM_LIMITTEXT, kAngleLimit, 0);
    WriteItemInt(kTextAngleId, m_option.GetTextAngle());
    WriteItemInt(kCharAngleId, m_option.GetCharAngle());
    ShowSwatch(m_swatch, kColorId, m_option.GetBackgroundColor());
    m_updating = false;
}

void CDialogAddText::GetStatusText(CString& text)
{
    CString hint;
    LoadProcessorText(kClickHintId, text);
    LoadProcessorText(kPreviewHintId, hint);
    text += hint;
}

int CDialogAddText::ApplyEffect(CImage* image, const CAddTextOption& option)
{
    return CProcessorAddText::ApplyOption(image, option);
}

void CDialogAddText::UpdateIfText()
{
    if (!m_option.GetText().IsEmpty())
        UpdatePreview();
}

void CDialogAddText::ReadText()
{
    HWND item = ::GetDlgItem(m_window, kTextId);
    const int length = item != nullptr ? ::GetWindowTextLengthW(item) : 0;
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    if (length > 0)
        ::GetWindowTextW(item, text.data(), length + 1);
    ChangeText([&](CAddTextOption& option) { option.SetText(text.c_str()); });
}

void CDialogAddText::ReadAngles()
{
    m_option.SetTextAngle(WholeTurns(ReadItemInt(kTextAngleId)));
    m_option.SetCharAngle(WholeTurns(ReadItemInt(kCharAngleId)));
}

void CDialogAddText::ReadMargins()
{
    RECT margins{};
    GetMarginsFromDialog(m_window, margins);
    m_option.SetOffsets(margins);
}

void CDialogAddText::OnFont()
{
    LOGFONTW font = m_option.GetFont();
    CHOOSEFONTW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = m_window;
    choice.lpLogFont = &font;
    choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_TTONLY | CF_SCREENFONTS | CF_EFFECTS;
    choice.rgbColors = ToColorRef(m_option.GetTextColor());
    if (!ShowFontDialog(choice))
        return;
    ChangeText([&](CAddTextOption& option) { option.SetFont(font); });
    m_option.SetTextColor(FromColorRef(choice.rgbColors));
    UpdatePreview();
}

int CDialogAddText::OnPreviewClick(const RECT& rect, const POINT& point)
{
    m_updating = true;
    SetRelativePositionToDialog(m_window, rect, point, 0, m_option);
    m_updating = false;
    UpdateIfText();
    return 0;
}

void CDialogAddText::OnOK()
{
    ReadText();
    ReadMargins();
    ReadAngles();
    const LRESULT textAlign = ::SendDlgItemMessageW(m_window, kTextAlignId, CB_GETCURSEL, 0, 0);
    const LRESULT horizontal = ::SendDlgItemMessageW(m_window, kHorizontalAlignId, CB_GETCURSEL, 0, 0);
    const LRESULT vertical = ::SendDlgItemMessageW(m_window, kVerticalAlignId, CB_GETCURSEL, 0, 0);
    if (textAlign < 0 || horizontal < 0 || vertical < 0)
        return;
    m_option.SetTextAlign(static_cast<int>(textAlign));
    m_option.SetHorizontalAlign(static_cast<int>(horizontal));
    m_option.SetVerticalAlign(static_cast<int>(vertical));
    CDecorationDialog::OnOK();
}

bool CDialogAddText::OnCommand(int id, int code)
{
    if (code == BN_CLICKED && id == kFontId) {
        OnFont();
        return true;
    }
    if (code == BN_CLICKED && id == kColorId) {
        uint32_t color = m_option.GetBackgroundColor();
        if (ChooseSwatchColor(m_swatch, color)) {
            m_option.SetBackgroundColor(color);
            UpdatePreview();
        }
        return true;
    }
    if (code == EN_CHANGE && id == kTextId) {
        ReadText();
        UpdatePreview();
        return true;
    }
    if (code == EN_CHANGE && IsMarginId(id)) {
        if (!m_updating) {
            ReadMargins();
            UpdateIfText();
        }
        return true;
    }
    if (code == EN_CHANGE && (id == kTextAngleId || id == kCharAngleId)) {
        if (!m_updating) {
            ReadAngles();
            UpdateIfText();
        }
        return true;
    }
    if (code == CBN_SELCHANGE && (id == kTextAlignId || id == kHorizontalAlignId || id == kVerticalAlignId)) {
        const LRESULT selected = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
        if (!m_updating && selected >= 0) {
            if (id == kTextAlignId)
                m_option.SetTextAlign(static_cast<int>(selected));
            else if (id == kHorizontalAlignId)
                m_option.SetHorizontalAlign(static_cast<int>(selected));
            else
                m_option.SetVerticalAlign(static_cast<int>(selected));
            UpdatePreview();
        }
        return true;
    }
    return false;
}

LRESULT CDialogAddText::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
