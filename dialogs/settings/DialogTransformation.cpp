#include "base/core/Platform.h"

#include "dialogs/settings/DialogTransformation.h"

#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "base/core/KnownPtr.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/dialogs/DlgTemplate.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr DWORD kCheckBox = CFormDialog::kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = CFormDialog::kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kChild = CFormDialog::kChild;
constexpr WORD kButton = CFormDialog::kButton;
constexpr WORD kEdit = CFormDialog::kEdit;
constexpr WORD kStatic = CFormDialog::kStatic;
constexpr WORD kListBox = CFormDialog::kListBox;
constexpr short kPageWidth = 330;
constexpr short kPageHeight = 175;
constexpr DWORD kPush = CFormDialog::kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kList =
    CFormDialog::kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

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

constexpr int kDepths[] = {0, 1, 4, 8, 24, 32};
constexpr const wchar_t* kDepthTexts[] = {L"No change of &bit depth", L"1 bit (black and white)",
                                          L"4 bit (16 colors)",       L"8 bit (256 colors)",
                                          L"24 bit (true color)",     L"32 bit (true color and transparent)"};

// A whole number of at most max, or -1 for anything else (empty included).
long long ReadNumber(const CString& text, long long max)
{
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.GetText(), &end, 10);
    if (text.IsEmpty() || end == nullptr || *end != L'\0' || value < 0 || value > max)
        return -1;
    return value;
}

// The preview as image data of the program's frame container, rewound; null
// when it cannot be made.
CKnownPtr<IImageData> EncodePreview(const CImage& preview)
{
    CImage copy(preview, true, true);
    CKnownPtr<IImageData> data(new (std::nothrow) CImageDataMemory());
    if (!data || !copy.IsValid())
        return nullptr;
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    if (!helper.EncodeImage(&copy) || !data->Seek(0, 0, nullptr))
        return nullptr;
    return data;
}

} // namespace

CDialogTransformation::CChoice CDialogTransformation::ChoiceFrom(const CTransformationSetting& setting)
{
    CChoice choice;
    choice.percent = setting.GetPercent();
    choice.rotation = setting.GetRotation();
    choice.flipVertical = setting.GetFlipVertical() != 0;
    choice.flipHorizontal = setting.GetFlipHorizontal() != 0;
    choice.byPixels = setting.GetResizeByPixels() != 0;
    choice.width = setting.GetWidth();
    choice.height = setting.GetHeight();
    choice.enlarge = setting.GetEnlarge() != 0;
    choice.bitDepth = setting.GetBitDepth();
    return choice;
}

void CDialogTransformation::ApplyChoice(const CChoice& choice, CTransformationSetting& setting)
{
    if (choice.byPixels) {
        setting.SetResizeByPixels(1);
        setting.SetWidth(choice.width);
        setting.SetHeight(choice.height);
        setting.SetEnlarge(choice.enlarge ? 1 : 0);
        setting.SetKeepAspect(0);
    } else {
        setting.SetResizeByPixels(0);
        setting.SetPercent(choice.percent);
    }
    setting.SetRotation(choice.rotation);
    setting.SetFlipVertical(choice.flipVertical ? 1 : 0);
    setting.SetFlipHorizontal(choice.flipHorizontal ? 1 : 0);
    setting.SetBitDepth(choice.bitDepth);
}

CTransformationPage::CTransformationPage(CDialogTransformation& sheet, const wchar_t* title)
    : CPropertyPage(nullptr, 0), m_sheet(sheet)
{
    SetTitle(title);
}

bool CTransformationPage::OnApply()
{
    m_sheet.m_accepted = true;
    return true;
}

bool CTransformationPage::Prepare()
{
    m_template.Release();
    m_template.SetHeader(WS_CHILD | WS_CAPTION | DS_CONTROL | DS_SETFONT, 0, 0, 0, kPageWidth, kPageHeight);
    m_template.SetFont(8, L"MS Shell Dlg");
    const DLGTEMPLATE* built = AddControls(m_template) ? m_template.Build() : nullptr;
    m_page.pResource = built;
    return built != nullptr;
}

CDialogTransformation::CDialogTransformation(HWND parent, const CChoice& choice, int page)
    : CPropertySheet(nullptr, parent), m_general(*this), m_advanced(*this), m_choice(choice), m_page(page)
{
    CPropertySheet::SetTitle(CString(L"Transformation"));
    AddPage(&m_general);
    AddPage(&m_advanced);
}

int CDialogTransformation::DoModal()
{
    m_working = m_choice;
    m_accepted = false;
    if (!m_general.Prepare() || !m_advanced.Prepare())
        return IDCANCEL;
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    m_header.nStartPage = m_page == 1 ? 1 : 0;
    const int result = CPropertySheet::DoModal();
    if (result == IDCANCEL || !m_accepted)
        return IDCANCEL;
    m_choice = m_working;
    return IDOK;
}

bool CTransformationGeneralPage::AddControls(CDlgTemplate& dialogTemplate)
{
    if (!dialogTemplate.AddItem(7, 7, 60, 10, CDialogTransformation::kByPercentId,
                                kRadio | WS_GROUP | WS_TABSTOP, kButton, L"P&ercent:") ||
        !dialogTemplate.AddItem(70, 6, 40, 12, CDialogTransformation::kPercentId,
                                kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit, L"") ||
        !dialogTemplate.AddItem(7, 22, 60, 10, CDialogTransformation::kByPixelsId, kRadio, kButton,
                                L"Pi&xel:") ||
        !dialogTemplate.AddItem(70, 21, 40, 12, CDialogTransformation::kWidthId,
                                kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit, L"") ||
        !dialogTemplate.AddItem(114, 23, 8, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"x") ||
        !dialogTemplate.AddItem(124, 21, 40, 12, CDialogTransformation::kHeightId,
                                kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit, L"") ||
        !dialogTemplate.AddItem(7, 37, 200, 10, CDialogTransformation::kEnlargeId, kCheckBox | WS_GROUP,
                                kButton, L"Enlarge image if smaller than specified size"))
        return false;
    short y = 52;
    bool first = true;
    for (const auto& rotation : kRotations) {
        // The group's first button starts the group and takes the tab stop.
        const DWORD style = first ? kRadio | WS_GROUP | WS_TABSTOP : kRadio;
        if (!dialogTemplate.AddItem(7, y, 150, 10, static_cast<WORD>(rotation.id), style, kButton,
                                    rotation.text))
            return false;
        first = false;
        y = static_cast<short>(y + 13);
    }
    short depthY = 52;
    for (size_t i = 0; i < std::size(kDepths); ++i) {
        const DWORD style = i == 0 ? kRadio | WS_GROUP | WS_TABSTOP : kRadio;
        if (!dialogTemplate.AddItem(165, depthY, 160, 10,
                                    static_cast<WORD>(CDialogTransformation::kFirstDepthId + i), style,
                                    kButton, kDepthTexts[i]))
            return false;
        depthY = static_cast<short>(depthY + 13);
    }
    return dialogTemplate.AddItem(7, y, 150, 10, CDialogTransformation::kFlipVerticalId, kCheckBox | WS_GROUP,
                                  kButton, L"Flip &vertical") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 13), 150, 10,
                                  CDialogTransformation::kFlipHorizontalId, kCheckBox, kButton,
                                  L"Flip hori&zontal") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 27), 206, 8,
                                  CDialogTransformation::kPreviewSizeId, kChild | SS_LEFT, kStatic, L"");
}

bool CTransformationProcessorPage::AddControls(CDlgTemplate& dialogTemplate)
{
    using D = CDialogTransformation;
    return dialogTemplate.AddItem(7, 7, 130, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"Available processors") &&
           dialogTemplate.AddItem(7, 17, 130, 110, D::kAvailableId, kList | WS_GROUP, kListBox, L"") &&
           dialogTemplate.AddItem(142, 27, 46, 14, D::kAddId, kPush, kButton, L"->") &&
           dialogTemplate.AddItem(142, 44, 46, 14, D::kRemoveId, kPush, kButton, L"<-") &&
           dialogTemplate.AddItem(142, 61, 46, 14, D::kSettingsId, kPush, kButton, L"Settings...") &&
           dialogTemplate.AddItem(142, 78, 22, 14, D::kUpId, kPush, kButton, L"<") &&
           dialogTemplate.AddItem(166, 78, 22, 14, D::kDownId, kPush, kButton, L">") &&
           dialogTemplate.AddItem(193, 7, 130, 8, 0xFFFF, kChild | SS_LEFT, kStatic,
                                  L"Se&lected processors:") &&
           dialogTemplate.AddItem(193, 17, 130, 110, D::kSelectedId, kList, kListBox, L"") &&
           dialogTemplate.AddItem(7, 132, 316, 30, D::kDescriptionId, kChild | SS_LEFT, kStatic, L"");
}

int CTransformationProcessorPage::HighlightedStep() const
{
    const LRESULT line =
        ::SendDlgItemMessageW(m_window, CDialogTransformation::kSelectedId, LB_GETCURSEL, 0, 0);
    return line >= 0 && line < m_sheet.m_chain.GetCount() ? static_cast<int>(line) : -1;
}

void CTransformationProcessorPage::FillChain(int highlight)
{
    const HWND list = ::GetDlgItem(m_window, CDialogTransformation::kSelectedId);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_sheet.m_chain.GetCount(); ++i) {
        IProcessor* processor = m_sheet.m_chain.GetAt(i)->GetProcessor();
        const wchar_t* name = processor != nullptr ? processor->GetName() : nullptr;
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name != nullptr ? name : L""));
    }
    if (highlight >= m_sheet.m_chain.GetCount())
        highlight = m_sheet.m_chain.GetCount() - 1;
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(highlight), 0);
    EnableChainButtons();
}

void CTransformationProcessorPage::EnableChainButtons()
{
    const LRESULT available =
        ::SendDlgItemMessageW(m_window, CDialogTransformation::kAvailableId, LB_GETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kAddId), available >= 0 ? TRUE : FALSE);
    const int step = HighlightedStep();
    IProcessor* processor = step >= 0 ? m_sheet.m_chain.GetAt(step)->GetProcessor() : nullptr;
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kRemoveId), step >= 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kSettingsId),
                   processor != nullptr && processor->OpensDialog() != 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kUpId), step > 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kDownId),
                   step >= 0 && step + 1 < m_sheet.m_chain.GetCount() ? TRUE : FALSE);
}

void CTransformationProcessorPage::AddHighlighted()
{
    const LRESULT line =
        ::SendDlgItemMessageW(m_window, CDialogTransformation::kAvailableId, LB_GETCURSEL, 0, 0);
    if (line < 0)
        return;
    auto* processor = reinterpret_cast<IProcessor*>(::SendDlgItemMessageW(
        m_window, CDialogTransformation::kAvailableId, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
    CKnownPtr<IProcessorService> service;
    // A processor that cannot make a step adds nothing.
    if (processor == nullptr || processor->CreateService(service.Out()) == 0 || !service ||
        !m_sheet.m_chain.Add(service.Detach()))
        return;
    FillChain(m_sheet.m_chain.GetCount() - 1);
}

void CTransformationProcessorPage::RemoveHighlighted()
{
    const int step = HighlightedStep();
    if (step >= 0 && m_sheet.m_chain.RemoveAt(step))
        FillChain(step);
}

void CTransformationProcessorPage::MoveHighlighted(int step)
{
    const int from = HighlightedStep();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_sheet.m_chain.GetCount())
        return;
    IProcessorService* moved = m_sheet.m_chain.DetachAt(from);
    if (!m_sheet.m_chain.InsertAt(to, moved)) {
        // InsertAt refused it, so the step is still ours to let go.
        CKnownPtr<IProcessorService> lost(moved);
        FillChain(from);
        return;
    }
    FillChain(to);
}

void CTransformationProcessorPage::ConfigureHighlighted()
{
    const int step = HighlightedStep();
    if (step < 0)
        return;
    IProcessorService* service = m_sheet.m_chain.GetAt(step);
    IProcessor* processor = service->GetProcessor();
    if (processor == nullptr || processor->OpensDialog() == 0)
        return;
    // The options dialog previews on the sheet's image in the program's own
    // frame container; without one (or when it cannot be encoded) it gets
    // none.
    CKnownPtr<IImageData> data;
    if (m_sheet.m_preview != nullptr && m_sheet.m_preview->IsValid())
        data = EncodePreview(*m_sheet.m_preview);
    // The sheet owns the options dialog, as it owns the page.
    service->ShowOptions(::GetParent(m_window), data.Get());
}

void CTransformationProcessorPage::ShowDescription()
{
    const LRESULT line =
        ::SendDlgItemMessageW(m_window, CDialogTransformation::kAvailableId, LB_GETCURSEL, 0, 0);
    auto* processor = line >= 0 ? reinterpret_cast<IProcessor*>(
                                      ::SendDlgItemMessageW(m_window, CDialogTransformation::kAvailableId,
                                                            LB_GETITEMDATA, static_cast<WPARAM>(line), 0))
                                : nullptr;
    const wchar_t* description = processor != nullptr ? processor->GetDescription() : nullptr;
    SetDlgItemText(CDialogTransformation::kDescriptionId,
                   CString(description != nullptr ? description : L""));
}

void CTransformationGeneralPage::EnableSizes()
{
    const BOOL pixels = IsDlgButtonChecked(CDialogTransformation::kByPixelsId) ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, CDialogTransformation::kPercentId), !pixels);
    for (int id : {CDialogTransformation::kWidthId, CDialogTransformation::kHeightId,
                   CDialogTransformation::kEnlargeId})
        ::EnableWindow(::GetDlgItem(m_window, id), pixels);
}

LRESULT CTransformationGeneralPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    using D = CDialogTransformation;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == D::kByPercentId || LOWORD(wParam) == D::kByPixelsId))
        EnableSizes();
    return CTransformationPage::HandleMessage(message, wParam, lParam);
}

LRESULT CTransformationProcessorPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    using D = CDialogTransformation;
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if ((code == BN_CLICKED && id == D::kAddId) || (code == LBN_DBLCLK && id == D::kAvailableId))
            AddHighlighted();
        else if (code == BN_CLICKED && id == D::kRemoveId)
            RemoveHighlighted();
        else if (code == BN_CLICKED && (id == D::kUpId || id == D::kDownId))
            MoveHighlighted(id == D::kUpId ? -1 : 1);
        else if ((code == BN_CLICKED && id == D::kSettingsId) || (code == LBN_DBLCLK && id == D::kSelectedId))
            ConfigureHighlighted();
        else if (code == LBN_SELCHANGE && id == D::kAvailableId) {
            ShowDescription();
            EnableChainButtons();
        } else if (code == LBN_SELCHANGE && id == D::kSelectedId)
            EnableChainButtons();
    }
    return CTransformationPage::HandleMessage(message, wParam, lParam);
}

int CTransformationGeneralPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CTransformationPage::OnInitDialog(wParam, lParam);
    const CDialogTransformation::CChoice& choice = m_sheet.m_working;
    const CImage* preview = m_sheet.m_preview;
    ::SendDlgItemMessageW(m_window, CDialogTransformation::kPercentId, EM_LIMITTEXT, 3, 0);
    ::SendDlgItemMessageW(m_window, CDialogTransformation::kWidthId, EM_LIMITTEXT, 5, 0);
    ::SendDlgItemMessageW(m_window, CDialogTransformation::kHeightId, EM_LIMITTEXT, 5, 0);
    SetDlgItemText(CDialogTransformation::kPercentId, CString(choice.percent));
    SetDlgItemText(CDialogTransformation::kWidthId, CString(choice.width));
    SetDlgItemText(CDialogTransformation::kHeightId, CString(choice.height));
    SetCheck(CDialogTransformation::kByPercentId, !choice.byPixels);
    SetCheck(CDialogTransformation::kByPixelsId, choice.byPixels);
    SetCheck(CDialogTransformation::kEnlargeId, choice.enlarge);
    // A rotation the sheet does not offer shows, and is saved, as none.
    bool known = false;
    for (const auto& rotation : kRotations)
        known = known || rotation.degrees == choice.rotation;
    for (const auto& rotation : kRotations)
        SetCheck(rotation.id, known ? rotation.degrees == choice.rotation : rotation.degrees == 0);
    // A depth outside the list shows as the last, 32 bits.
    size_t depth = std::size(kDepths) - 1;
    for (size_t i = 0; i < std::size(kDepths); ++i)
        if (kDepths[i] == choice.bitDepth)
            depth = i;
    for (size_t i = 0; i < std::size(kDepths); ++i)
        SetCheck(static_cast<int>(CDialogTransformation::kFirstDepthId + i), i == depth);
    SetCheck(CDialogTransformation::kFlipVerticalId, choice.flipVertical);
    SetCheck(CDialogTransformation::kFlipHorizontalId, choice.flipHorizontal);
    if (preview != nullptr && preview->IsValid()) {
        CString size;
        size.Format(L"%d x %d", preview->GetWidth(), preview->GetHeight());
        SetDlgItemText(CDialogTransformation::kPreviewSizeId, size);
    }
    EnableSizes();
    return TRUE;
}

int CTransformationProcessorPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CTransformationPage::OnInitDialog(wParam, lParam);
    const HWND available = ::GetDlgItem(m_window, CDialogTransformation::kAvailableId);
    for (IProcessor* processor : m_sheet.m_available) {
        const wchar_t* name = processor != nullptr ? processor->GetName() : nullptr;
        if (name == nullptr || *name == L'\0')
            continue;
        const LRESULT line = ::SendMessageW(available, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        if (line >= 0)
            ::SendMessageW(available, LB_SETITEMDATA, static_cast<WPARAM>(line),
                           reinterpret_cast<LPARAM>(processor));
    }
    FillChain(-1);
    return TRUE;
}

bool CTransformationGeneralPage::OnKillActive()
{
    CDialogTransformation::CChoice chosen = m_sheet.m_working;
    chosen.byPixels = IsDlgButtonChecked(CDialogTransformation::kByPixelsId);
    int refused = 0;
    if (chosen.byPixels) {
        CString width;
        CString height;
        GetDlgItemText(CDialogTransformation::kWidthId, width);
        GetDlgItemText(CDialogTransformation::kHeightId, height);
        const long long w = ReadNumber(width, CDialogTransformation::kMaxSide);
        const long long h = ReadNumber(height, CDialogTransformation::kMaxSide);
        if (w <= 0)
            refused = CDialogTransformation::kWidthId;
        else if (h <= 0)
            refused = CDialogTransformation::kHeightId;
        chosen.width = static_cast<int>(w);
        chosen.height = static_cast<int>(h);
        chosen.enlarge = IsDlgButtonChecked(CDialogTransformation::kEnlargeId);
    } else {
        CString text;
        GetDlgItemText(CDialogTransformation::kPercentId, text);
        const long long percent = ReadNumber(text, CDialogTransformation::kMaxPercent);
        // A size the image library cannot make keeps the sheet open on the entry.
        if (percent < CDialogTransformation::kMinPercent)
            refused = CDialogTransformation::kPercentId;
        chosen.percent = static_cast<int>(percent);
    }
    if (refused != 0) {
        ::MessageBeep(MB_ICONWARNING);
        ::SetFocus(::GetDlgItem(m_window, refused));
        return false;
    }
    chosen.rotation = 0;
    for (const auto& rotation : kRotations)
        if (IsDlgButtonChecked(rotation.id))
            chosen.rotation = rotation.degrees;
    for (size_t i = 0; i < std::size(kDepths); ++i)
        if (IsDlgButtonChecked(static_cast<int>(CDialogTransformation::kFirstDepthId + i)))
            chosen.bitDepth = kDepths[i];
    chosen.flipVertical = IsDlgButtonChecked(CDialogTransformation::kFlipVerticalId);
    chosen.flipHorizontal = IsDlgButtonChecked(CDialogTransformation::kFlipHorizontalId);
    m_sheet.m_working = chosen;
    return true;
}
