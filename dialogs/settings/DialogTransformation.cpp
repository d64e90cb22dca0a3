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
constexpr DWORD kPush = CFormDialog::kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kList = CFormDialog::kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT;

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
                                          L"4 bit (16 colors)", L"8 bit (256 colors)",
                                          L"24 bit (true color)", L"32 bit (true color and transparent)"};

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

CDialogTransformation::CDialogTransformation(HWND parent, const CChoice& choice, int page)
    : CFormDialog(parent, 0, L"Transformation", 330, 290), m_choice(choice), m_page(page)
{}

bool CDialogTransformation::AddControls(CDlgTemplate& dialogTemplate)
{
    if (!dialogTemplate.AddItem(7, 7, 60, 10, kByPercentId, kRadio | WS_GROUP | WS_TABSTOP, kButton,
                                L"P&ercent:") ||
        !dialogTemplate.AddItem(70, 6, 40, 12, kPercentId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit,
                                L"") ||
        !dialogTemplate.AddItem(7, 22, 60, 10, kByPixelsId, kRadio, kButton, L"Pi&xel:") ||
        !dialogTemplate.AddItem(70, 21, 40, 12, kWidthId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit,
                                L"") ||
        !dialogTemplate.AddItem(114, 23, 8, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"x") ||
        !dialogTemplate.AddItem(124, 21, 40, 12, kHeightId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER,
                                kEdit, L"") ||
        !dialogTemplate.AddItem(7, 37, 200, 10, kEnlargeId, kCheckBox | WS_GROUP, kButton,
                                L"Enlarge image if smaller than specified size"))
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
        if (!dialogTemplate.AddItem(165, depthY, 160, 10, static_cast<WORD>(kFirstDepthId + i), style, kButton,
                                    kDepthTexts[i]))
            return false;
        depthY = static_cast<short>(depthY + 13);
    }
    return dialogTemplate.AddItem(7, y, 150, 10, kFlipVerticalId, kCheckBox | WS_GROUP, kButton,
                                  L"Flip &vertical") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 13), 150, 10, kFlipHorizontalId, kCheckBox,
                                  kButton, L"Flip hori&zontal") &&
           dialogTemplate.AddItem(7, static_cast<short>(y + 27), 206, 8, kPreviewSizeId, kChild | SS_LEFT,
                                  kStatic, L"") &&
           dialogTemplate.AddItem(7, 150, 130, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"Available processors") &&
           dialogTemplate.AddItem(7, 160, 130, 76, kAvailableId, kList | WS_GROUP, kListBox, L"") &&
           dialogTemplate.AddItem(142, 165, 46, 14, kAddId, kPush, kButton, L"->") &&
           dialogTemplate.AddItem(142, 182, 46, 14, kRemoveId, kPush, kButton, L"<-") &&
           dialogTemplate.AddItem(142, 199, 46, 14, kSettingsId, kPush, kButton, L"Settings...") &&
           dialogTemplate.AddItem(142, 216, 22, 14, kUpId, kPush, kButton, L"<") &&
           dialogTemplate.AddItem(166, 216, 22, 14, kDownId, kPush, kButton, L">") &&
           dialogTemplate.AddItem(193, 150, 130, 8, 0xFFFF, kChild | SS_LEFT, kStatic,
                                  L"Se&lected processors:") &&
           dialogTemplate.AddItem(193, 160, 130, 76, kSelectedId, kList, kListBox, L"") &&
           dialogTemplate.AddItem(7, 240, 316, 24, kDescriptionId, kChild | SS_LEFT, kStatic, L"");
}

int CDialogTransformation::HighlightedStep() const
{
    const LRESULT line = ::SendDlgItemMessageW(m_window, kSelectedId, LB_GETCURSEL, 0, 0);
    return line >= 0 && line < m_chain.GetCount() ? static_cast<int>(line) : -1;
}

void CDialogTransformation::FillChain(int highlight)
{
    const HWND list = ::GetDlgItem(m_window, kSelectedId);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_chain.GetCount(); ++i) {
        IProcessor* processor = m_chain.GetAt(i)->GetProcessor();
        const wchar_t* name = processor != nullptr ? processor->GetName() : nullptr;
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name != nullptr ? name : L""));
    }
    if (highlight >= m_chain.GetCount())
        highlight = m_chain.GetCount() - 1;
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(highlight), 0);
    EnableChainButtons();
}

void CDialogTransformation::EnableChainButtons()
{
    const LRESULT available = ::SendDlgItemMessageW(m_window, kAvailableId, LB_GETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_window, kAddId), available >= 0 ? TRUE : FALSE);
    const int step = HighlightedStep();
    IProcessor* processor = step >= 0 ? m_chain.GetAt(step)->GetProcessor() : nullptr;
    ::EnableWindow(::GetDlgItem(m_window, kRemoveId), step >= 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, kSettingsId),
                   processor != nullptr && processor->OpensDialog() != 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, kUpId), step > 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, kDownId),
                   step >= 0 && step + 1 < m_chain.GetCount() ? TRUE : FALSE);
}

void CDialogTransformation::AddHighlighted()
{
    const LRESULT line = ::SendDlgItemMessageW(m_window, kAvailableId, LB_GETCURSEL, 0, 0);
    if (line < 0)
        return;
    auto* processor = reinterpret_cast<IProcessor*>(
        ::SendDlgItemMessageW(m_window, kAvailableId, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
    CKnownPtr<IProcessorService> service;
    // A processor that cannot make a step adds nothing.
    if (processor == nullptr || processor->CreateService(service.Out()) == 0 || !service ||
        !m_chain.Add(service.Detach()))
        return;
    FillChain(m_chain.GetCount() - 1);
}

void CDialogTransformation::RemoveHighlighted()
{
    const int step = HighlightedStep();
    if (step >= 0 && m_chain.RemoveAt(step))
        FillChain(step);
}

void CDialogTransformation::MoveHighlighted(int step)
{
    const int from = HighlightedStep();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_chain.GetCount())
        return;
    IProcessorService* moved = m_chain.DetachAt(from);
    if (!m_chain.InsertAt(to, moved)) {
        // InsertAt refused it, so the step is still ours to let go.
        CKnownPtr<IProcessorService> lost(moved);
        FillChain(from);
        return;
    }
    FillChain(to);
}

void CDialogTransformation::ConfigureHighlighted()
{
    const int step = HighlightedStep();
    if (step < 0)
        return;
    IProcessorService* service = m_chain.GetAt(step);
    IProcessor* processor = service->GetProcessor();
    if (processor == nullptr || processor->OpensDialog() == 0)
        return;
    // The options dialog previews on the sheet's image in the program's own
    // frame container; without one (or when it cannot be encoded) it gets
    // none.
    CKnownPtr<IImageData> data;
    if (m_preview != nullptr && m_preview->IsValid())
        data = EncodePreview(*m_preview);
    service->ShowOptions(m_window, data.Get());
}

void CDialogTransformation::ShowDescription()
{
    const LRESULT line = ::SendDlgItemMessageW(m_window, kAvailableId, LB_GETCURSEL, 0, 0);
    auto* processor = line >= 0 ? reinterpret_cast<IProcessor*>(::SendDlgItemMessageW(
                                      m_window, kAvailableId, LB_GETITEMDATA, static_cast<WPARAM>(line), 0))
                                : nullptr;
    const wchar_t* description = processor != nullptr ? processor->GetDescription() : nullptr;
    SetDlgItemText(kDescriptionId, CString(description != nullptr ? description : L""));
}

void CDialogTransformation::EnableSizes()
{
    const BOOL pixels = IsDlgButtonChecked(kByPixelsId) ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, kPercentId), !pixels);
    for (int id : {kWidthId, kHeightId, kEnlargeId})
        ::EnableWindow(::GetDlgItem(m_window, id), pixels);
}

LRESULT CDialogTransformation::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED && (id == kByPercentId || id == kByPixelsId))
            EnableSizes();
        else if ((code == BN_CLICKED && id == kAddId) || (code == LBN_DBLCLK && id == kAvailableId))
            AddHighlighted();
        else if (code == BN_CLICKED && id == kRemoveId)
            RemoveHighlighted();
        else if (code == BN_CLICKED && (id == kUpId || id == kDownId))
            MoveHighlighted(id == kUpId ? -1 : 1);
        else if ((code == BN_CLICKED && id == kSettingsId) || (code == LBN_DBLCLK && id == kSelectedId))
            ConfigureHighlighted();
        else if (code == LBN_SELCHANGE && id == kAvailableId) {
            ShowDescription();
            EnableChainButtons();
        } else if (code == LBN_SELCHANGE && id == kSelectedId)
            EnableChainButtons();
    }
    return CFormDialog::HandleMessage(message, wParam, lParam);
}

int CDialogTransformation::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    ::SendDlgItemMessageW(m_window, kPercentId, EM_LIMITTEXT, 3, 0);
    ::SendDlgItemMessageW(m_window, kWidthId, EM_LIMITTEXT, 5, 0);
    ::SendDlgItemMessageW(m_window, kHeightId, EM_LIMITTEXT, 5, 0);
    SetDlgItemText(kPercentId, CString(m_choice.percent));
    SetDlgItemText(kWidthId, CString(m_choice.width));
    SetDlgItemText(kHeightId, CString(m_choice.height));
    SetCheck(kByPercentId, !m_choice.byPixels);
    SetCheck(kByPixelsId, m_choice.byPixels);
    SetCheck(kEnlargeId, m_choice.enlarge);
    // A rotation the sheet does not offer shows, and is saved, as none.
    bool known = false;
    for (const auto& rotation : kRotations)
        known = known || rotation.degrees == m_choice.rotation;
    for (const auto& rotation : kRotations)
        SetCheck(rotation.id, known ? rotation.degrees == m_choice.rotation : rotation.degrees == 0);
    // A depth outside the list shows as the last, 32 bits.
    size_t depth = std::size(kDepths) - 1;
    for (size_t i = 0; i < std::size(kDepths); ++i)
        if (kDepths[i] == m_choice.bitDepth)
            depth = i;
    for (size_t i = 0; i < std::size(kDepths); ++i)
        SetCheck(static_cast<int>(kFirstDepthId + i), i == depth);
    SetCheck(kFlipVerticalId, m_choice.flipVertical);
    SetCheck(kFlipHorizontalId, m_choice.flipHorizontal);
    if (m_preview != nullptr && m_preview->IsValid()) {
        CString size;
        size.Format(L"%d x %d", m_preview->GetWidth(), m_preview->GetHeight());
        SetDlgItemText(kPreviewSizeId, size);
    }
    EnableSizes();
    const HWND available = ::GetDlgItem(m_window, kAvailableId);
    for (IProcessor* processor : m_available) {
        const wchar_t* name = processor != nullptr ? processor->GetName() : nullptr;
        if (name == nullptr || *name == L'\0')
            continue;
        const LRESULT line = ::SendMessageW(available, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        if (line >= 0)
            ::SendMessageW(available, LB_SETITEMDATA, static_cast<WPARAM>(line),
                           reinterpret_cast<LPARAM>(processor));
    }
    FillChain(-1);
    if (m_page == 1)
        ::SetFocus(available);
    return m_page == 1 ? FALSE : TRUE;
}

bool CDialogTransformation::Accept()
{
    CChoice chosen = m_choice;
    chosen.byPixels = IsDlgButtonChecked(kByPixelsId);
    int refused = 0;
    if (chosen.byPixels) {
        CString width;
        CString height;
        GetDlgItemText(kWidthId, width);
        GetDlgItemText(kHeightId, height);
        const long long w = ReadNumber(width, kMaxSide);
        const long long h = ReadNumber(height, kMaxSide);
        if (w <= 0)
            refused = kWidthId;
        else if (h <= 0)
            refused = kHeightId;
        chosen.width = static_cast<int>(w);
        chosen.height = static_cast<int>(h);
        chosen.enlarge = IsDlgButtonChecked(kEnlargeId);
    } else {
        CString text;
        GetDlgItemText(kPercentId, text);
        const long long percent = ReadNumber(text, kMaxPercent);
        // A size the image library cannot make keeps the sheet open on the entry.
        if (percent < kMinPercent)
            refused = kPercentId;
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
        if (IsDlgButtonChecked(static_cast<int>(kFirstDepthId + i)))
            chosen.bitDepth = kDepths[i];
    chosen.flipVertical = IsDlgButtonChecked(kFlipVerticalId);
    chosen.flipHorizontal = IsDlgButtonChecked(kFlipHorizontalId);
    m_choice = chosen;
    return true;
}
