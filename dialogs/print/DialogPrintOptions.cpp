#include "base/core/Platform.h"

#include "dialogs/print/DialogPrintOptions.h"

#include "base/core/Result.h"
#include "base/geometry/Rect.h"
#include "browser/accessors/ItemAccessors.h"
#include "image/raster/Image.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/print/PrintDialog.h"
#include "window/print/PrinterMgr.h"

#include <cstdlib>
#include <cwchar>

namespace {

constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;
constexpr WORD kComboBox = 0x85;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr double kCentimetresPerInch = 2.54;
// A proportion outside this range is taken as none.
constexpr double kMinRatio = 1e-6;
constexpr double kMaxRatio = 1e6;

constexpr const wchar_t* kVerticalTexts[] = {L"Top", L"Centered", L"Bottom"};
constexpr const wchar_t* kHorizontalTexts[] = {L"Left", L"Centered", L"Right"};
constexpr const wchar_t* kUnitTexts[] = {L"Inch", L"Centimeter"};

// The controls that only mean something for a custom size.
constexpr int kCustomSizeIds[] = {
    CDialogPrintOptions::kUnitLabelId,      CDialogPrintOptions::kUnitId,
    CDialogPrintOptions::kWidthLabelId,     CDialogPrintOptions::kCustomWidthId,
    CDialogPrintOptions::kHeightLabelId,    CDialogPrintOptions::kCustomHeightId,
    CDialogPrintOptions::kKeepProportionId,
};

bool ValidRatio(double ratio)
{
    return ratio > kMinRatio && ratio < kMaxRatio;
}

void FillCombo(HWND window, int id, const wchar_t* const* texts, size_t count, int selected)
{
    for (size_t i = 0; i < count; ++i)
        ::SendDlgItemMessageW(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
    ::SendDlgItemMessageW(window, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int ComboSelection(HWND window, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

} // namespace

CDialogPrintOptions::CDialogPrintOptions(HWND parent, CPrintOption& option)
    : CDialog(nullptr, kTemplateId, parent, false), m_option(option), m_backup(option)
{}

bool CDialogPrintOptions::SetImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid() || !m_preview.SetImage(image))
        return false;
    m_sampleSize = SIZE{image->GetWidth(), std::abs(image->GetHeight())};
    m_sampleDpi = POINT{image->GetXDpi(), image->GetYDpi()};
    return true;
}

int CDialogPrintOptions::DoModal()
{
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 330,
                             192);
    dialogTemplate.SetTitle(L"Print Options");
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const DWORD tab = kChild | WS_TABSTOP;
    const DWORD combo = tab | CBS_DROPDOWNLIST | WS_VSCROLL;
    const DWORD edit = tab | WS_BORDER | ES_AUTOHSCROLL;
    const bool items =
        dialogTemplate.AddItem(7, 7, 150, 178, kPreviewFrameId, kChild | BS_GROUPBOX, kButton, L"") &&
        dialogTemplate.AddItem(165, 10, 48, 8, WORD(-1), kChild | SS_LEFT, kStatic, L"&Vertical:") &&
        dialogTemplate.AddItem(215, 8, 105, 60, kVerticalId, combo | WS_GROUP, kComboBox, L"") &&
        dialogTemplate.AddItem(165, 28, 48, 8, WORD(-1), kChild | SS_LEFT, kStatic, L"&Horizontal:") &&
        dialogTemplate.AddItem(215, 26, 105, 60, kHorizontalId, combo, kComboBox, L"") &&
        dialogTemplate.AddItem(165, 48, 155, 10, kSmartPrintId, tab | WS_GROUP | BS_AUTORADIOBUTTON, kButton,
                               L"&Smart print") &&
        dialogTemplate.AddItem(165, 62, 155, 10, kCustomSizePrintId, kChild | BS_AUTORADIOBUTTON, kButton,
                               L"&Customize size print") &&
        dialogTemplate.AddItem(177, 80, 36, 8, kUnitLabelId, kChild | SS_LEFT | WS_GROUP, kStatic,
                               L"&Unit:") &&
        dialogTemplate.AddItem(215, 78, 105, 40, kUnitId, combo | WS_GROUP, kComboBox, L"") &&
        dialogTemplate.AddItem(177, 98, 36, 8, kWidthLabelId, kChild | SS_LEFT, kStatic, L"&Width:") &&
        dialogTemplate.AddItem(215, 96, 60, 12, kCustomWidthId, edit, kEdit, L"") &&
        dialogTemplate.AddItem(177, 114, 36, 8, kHeightLabelId, kChild | SS_LEFT, kStatic, L"H&eight:") &&
        dialogTemplate.AddItem(215, 112, 60, 12, kCustomHeightId, edit, kEdit, L"") &&
        dialogTemplate.AddItem(177, 130, 143, 10, kKeepProportionId, tab | BS_AUTOCHECKBOX, kButton,
                               L"&Keep proportion") &&
        dialogTemplate.AddItem(165, 148, 75, 14, kPageSetupId, tab | WS_GROUP, kButton, L"Pa&ge Setup...") &&
        dialogTemplate.AddItem(245, 148, 75, 14, kPrintSetupId, tab, kButton, L"&Print Setup...") &&
        dialogTemplate.AddItem(216, 171, 50, 14, IDOK, tab | BS_DEFPUSHBUTTON, kButton, L"OK") &&
        dialogTemplate.AddItem(270, 171, 50, 14, IDCANCEL, tab, kButton, L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogPrintOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    m_allowUpdates = 0;
    m_backup = m_option;
    CreatePreview();
    const auto clampAlign = [](int align) { return align >= 0 && align <= 2 ? align : 1; };
    FillCombo(m_window, kVerticalId, kVerticalTexts, std::size(kVerticalTexts),
              clampAlign(m_option.GetVerticalAlign()));
    FillCombo(m_window, kHorizontalId, kHorizontalTexts, std::size(kHorizontalTexts),
              clampAlign(m_option.GetHorizontalAlign()));
    CheckDlgButton(kSmartPrintId, m_option.IsCustomSize() ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kCustomSizePrintId, m_option.IsCustomSize() ? BST_CHECKED : BST_UNCHECKED);
    FillCombo(m_window, kUnitId, kUnitTexts, std::size(kUnitTexts),
              m_option.GetCustomUnit() == CPrintOption::kCentimeters ? 1 : 0);
    ::SendDlgItemMessageW(m_window, kCustomWidthId, EM_LIMITTEXT, kSizeTextLimit, 0);
    ::SendDlgItemMessageW(m_window, kCustomHeightId, EM_LIMITTEXT, kSizeTextLimit, 0);
    FillCustomSizeFromSample();
    const float width = m_option.GetCustomWidth();
    const float height = m_option.GetCustomHeight();
    m_ratio = width != 0.0f && height != 0.0f ? double(width) / double(height) : 1.0;
    ShowDimensions();
    CheckDlgButton(kKeepProportionId, m_option.IsKeepProportion() ? BST_CHECKED : BST_UNCHECKED);
    EnableCustomSize();
    m_allowUpdates = 1;
    return TRUE;
}

void CDialogPrintOptions::CreatePreview()
{
    m_preview.SetBorder(kPreviewBorder);
    m_preview.SetPrintOptionSource(&m_option);
    m_preview.CreateOverFrame(this, kPreviewId, kPreviewFrameId);
}

void CDialogPrintOptions::FillCustomSizeFromSample()
{
    if ((m_option.GetCustomWidth() != 0.0f && m_option.GetCustomHeight() != 0.0f) || m_sampleSize.cx <= 0 ||
        m_sampleSize.cy <= 0)
        return;
    // Inches at the sample's own resolution; its pixels when it has none.
    double width = m_sampleDpi.x > 0 ? double(m_sampleSize.cx) / m_sampleDpi.x : double(m_sampleSize.cx);
    double height = m_sampleDpi.y > 0 ? double(m_sampleSize.cy) / m_sampleDpi.y : double(m_sampleSize.cy);
    if (m_option.GetCustomUnit() == CPrintOption::kCentimeters) {
        width *= kCentimetresPerInch;
        height *= kCentimetresPerInch;
    }
    m_option.SetCustomDimensions(static_cast<float>(width), static_cast<float>(height));
}

void CDialogPrintOptions::ShowDimension(int id, float value)
{
    CString text;
    text.Format(L"%.*f", 2, double(value));
    const int previous = m_allowUpdates;
    m_allowUpdates = 0;
    SetDlgItemText(id, text);
    m_allowUpdates = previous;
}

void CDialogPrintOptions::ShowDimensions()
{
    ShowDimension(kCustomWidthId, m_option.GetCustomWidth());
    ShowDimension(kCustomHeightId, m_option.GetCustomHeight());
}

void CDialogPrintOptions::EnableCustomSize()
{
    const BOOL custom = m_option.IsCustomSize() ? TRUE : FALSE;
    for (int id : kCustomSizeIds)
        ::EnableWindow(::GetDlgItem(m_window, id), custom);
}

void CDialogPrintOptions::RefreshPreview(bool newSetup)
{
    if (m_preview.GetHandle() != nullptr)
        m_preview.Refresh(newSetup);
}

void CDialogPrintOptions::OnAlignment(int id)
{
    const int selected = ComboSelection(m_window, id);
    if (selected == CB_ERR)
        return;
    if (id == kVerticalId)
        m_option.SetVerticalAlign(selected);
    else
        m_option.SetHorizontalAlign(selected);
    RefreshPreview(false);
}

void CDialogPrintOptions::OnPrintMode()
{
    m_option.SetCustomSize(IsDlgButtonChecked(kCustomSizePrintId));
    EnableCustomSize();
    RefreshPreview(false);
}

void CDialogPrintOptions::OnUnit()
{
    const int selected = ComboSelection(m_window, kUnitId);
    if (selected == CB_ERR || selected == m_option.GetCustomUnit())
        return;
    const double factor =
        selected == CPrintOption::kCentimeters ? kCentimetresPerInch : 1.0 / kCentimetresPerInch;
    m_option.SetCustomUnit(selected);
    m_option.SetCustomDimensions(static_cast<float>(m_option.GetCustomWidth() * factor),
                                 static_cast<float>(m_option.GetCustomHeight() * factor));
    ShowDimensions();
}

void CDialogPrintOptions::OnKeepProportion()
{
    m_option.SetKeepProportion(IsDlgButtonChecked(kKeepProportionId));
    const float width = m_option.GetCustomWidth();
    const float height = m_option.GetCustomHeight();
    if (width != 0.0f && height != 0.0f)
        m_ratio = double(width) / double(height);
}

void CDialogPrintOptions::OnDimensionTyped(int id)
{
    CString text;
    GetDlgItemText(id, text);
    const double typed = std::wcstod(text.GetText(), nullptr);
    const bool keep = m_option.IsKeepProportion() && ValidRatio(m_ratio);
    double width = m_option.GetCustomWidth();
    double height = m_option.GetCustomHeight();
    // Only the other edit is rewritten: the one being typed in keeps its
    // text and caret.
    int other = 0;
    if (id == kCustomWidthId) {
        width = typed;
        if (keep) {
            height = width / m_ratio;
            other = kCustomHeightId;
        }
    } else {
        height = typed;
        if (keep) {
            width = height * m_ratio;
            other = kCustomWidthId;
        }
    }
    m_option.SetCustomDimensions(static_cast<float>(width), static_cast<float>(height));
    if (other != 0)
        ShowDimension(other,
                      other == kCustomWidthId ? m_option.GetCustomWidth() : m_option.GetCustomHeight());
    RefreshPreview(false);
}

void CDialogPrintOptions::OnPageSetup()
{
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr)
        return;
    // The system's dialog measures in the locale's unit, as the margins are
    // stored.
    CRect margins(m_option.GetMargins());
    if (!printers->PageSetup(m_window, margins))
        return;
    m_option.SetMargins(margins);
    RefreshPreview(true);
}

void CDialogPrintOptions::OnPrintSetup()
{
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr)
        return;
    CPrintDialog dialog(true, m_window,
                        PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE);
    if (printers->DoPrintDialog(dialog) == IDOK)
        RefreshPreview(true);
}

LRESULT CDialogPrintOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CDialog::HandleMessage(message, wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kVerticalId:
    case kHorizontalId:
        if (code == CBN_SELCHANGE)
            OnAlignment(id);
        return 0;
    case kSmartPrintId:
    case kCustomSizePrintId:
        if (code == BN_CLICKED)
            OnPrintMode();
        return 0;
    case kUnitId:
        if (code == CBN_SELCHANGE)
            OnUnit();
        return 0;
    case kKeepProportionId:
        if (code == BN_CLICKED)
            OnKeepProportion();
        return 0;
    case kCustomWidthId:
    case kCustomHeightId:
        if (code == EN_CHANGE && m_allowUpdates != 0)
            OnDimensionTyped(id);
        return 0;
    case kPageSetupId:
        if (code == BN_CLICKED)
            OnPageSetup();
        return 0;
    case kPrintSetupId:
        if (code == BN_CLICKED)
            OnPrintSetup();
        return 0;
    case IDOK:
        ::EndDialog(m_window, IDOK);
        return 0;
    case IDCANCEL:
        m_option = m_backup;
        ::EndDialog(m_window, IDCANCEL);
        return 0;
    default:
        return CDialog::HandleMessage(message, wParam, lParam);
    }
}

int RunPrintOptionsDialog(HWND owner, IImage* image, const wchar_t* documentName, CPrintOption& option)
{
    CDialogPrintOptions dialog(owner, option);
    CImage sample;
    if (image != nullptr && CopyImageToCImage(image, sample) == kResultOk)
        dialog.SetImage(&sample);
    dialog.SetTitle(CString(documentName != nullptr ? documentName : L""));
    return dialog.DoModal();
}
