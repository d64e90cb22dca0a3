#include "base/core/Platform.h"

#include "dialogs/settings/DialogTransformation.h"

#include "image/raster/Image.h"
#include "window/dialogs/DlgTemplate.h"

#include <cwchar>

namespace {

constexpr DWORD kCheckBox = CFormDialog::kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = CFormDialog::kChild | BS_AUTORADIOBUTTON;

constexpr struct
{
    int id;
    int degrees;
    const wchar_t* text;
} kRotations[] = {
    {CDialogTransformation::kRotateNoneId, 0, L"&No rotation"},
    {CDialogTransformation::kRotateRightId, 90, L"Rotate &right"},
    {CDialogTransformation::kRotateHalfId, 180, L"Rotate &180"},
    {CDialogTransformation::kRotateLeftId, 270, L"Rotate &left"},
};

} // namespace

CDialogTransformation::CDialogTransformation(HWND parent, const CChoice& choice, int page)
    : CFormDialog(parent, 0, L"Transformation", 220, 150), m_choice(choice), m_page(page)
{}

bool CDialogTransformation::AddControls(CDlgTemplate& dialogTemplate)
{
    if (!dialogTemplate.AddItem(7, 9, 100, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"&Size (percent):") ||
        !dialogTemplate.AddItem(110, 7, 60, 12, kPercentId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER,
                                kEdit, L""))
        return false;
    short y = 25;
    bool first = true;
    for (const auto& rotation : kRotations) {
        // The group's first button starts the group and takes the tab stop.
        const DWORD style = first ? kRadio | WS_GROUP | WS_TABSTOP : kRadio;
        if (!dialogTemplate.AddItem(7, y, 206, 10, static_cast<WORD>(rotation.id), style, kButton,
                                    rotation.text))
            return false;
        first = false;
        y = static_cast<short>(y + 13);
    }
    return dialogTemplate.AddItem(7, y, 206, 10, kFlipVerticalId, kCheckBox | WS_GROUP, kButton,
                                  L"Flip &vertical") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 13), 206, 10, kFlipHorizontalId, kCheckBox,
                                  kButton, L"Flip &horizontal") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 27), 206, 8, kPreviewSizeId, kChild | SS_LEFT,
                                  kStatic, L"");
}

int CDialogTransformation::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetDlgItemText(kPercentId, CString(m_choice.percent));
    for (const auto& rotation : kRotations)
        SetCheck(rotation.id, rotation.degrees == m_choice.rotation);
    SetCheck(kFlipVerticalId, m_choice.flipVertical);
    SetCheck(kFlipHorizontalId, m_choice.flipHorizontal);
    if (m_preview != nullptr && m_preview->IsValid()) {
        CString size;
        size.Format(L"%d x %d", m_preview->GetWidth(), m_preview->GetHeight());
        SetDlgItemText(kPreviewSizeId, size);
    }
    return TRUE;
}

bool CDialogTransformation::Accept()
{
    CString text;
    GetDlgItemText(kPercentId, text);
    wchar_t* end = nullptr;
    const long long percent = std::wcstoll(text.GetText(), &end, 10);
    // A size the image library cannot make keeps the sheet open on the entry.
    if (text.IsEmpty() || end == nullptr || *end != L'\0' || percent < kMinPercent || percent > kMaxPercent) {
        ::MessageBeep(MB_ICONWARNING);
        ::SetFocus(::GetDlgItem(m_window, kPercentId));
        return false;
    }
    m_choice.percent = static_cast<int>(percent);
    for (const auto& rotation : kRotations)
        if (IsDlgButtonChecked(rotation.id))
            m_choice.rotation = rotation.degrees;
    m_choice.flipVertical = IsDlgButtonChecked(kFlipVerticalId);
    m_choice.flipHorizontal = IsDlgButtonChecked(kFlipHorizontalId);
    return true;
}
