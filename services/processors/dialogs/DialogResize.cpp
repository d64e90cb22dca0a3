#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogResize.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/system/Module.h"
#include "base/text/Compare.h"
#include "services/processors/ProcessorResize.h"
#include "services/processors/dialogs/PreviewLayout.h"
#include "window/drawing/IconConversions.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSizeLimit = 5;
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 400;
constexpr int kSwapIconWidth = 16;
constexpr int kSwapIconHeight = 32;

// The radio buttons in mode order.
constexpr int kModeIds[] = {CDialogResize::kWidthAndHeightId, CDialogResize::kWidthOnlyId,
                            CDialogResize::kHeightOnlyId, CDialogResize::kLongerSideId};
constexpr int kModeCount = 4;

int ModeIndexOf(int id)
{
    for (int mode = 0; mode < kModeCount; ++mode) {
        if (kModeIds[mode] == id)
            return mode;
    }
    return -1;
}

// A mode outside the list shows, and acts, as the longer side.
int ModeButtonOf(int mode)
{
    return mode >= 0 && mode < kModeCount ? kModeIds[mode] : CDialogResize::kLongerSideId;
}

int ReadNumber(HWND dialog, int id)
{
    BOOL read = FALSE;
    const UINT value = ::GetDlgItemInt(dialog, id, &read, FALSE);
    // Five digits at most: an unread box is 0.
    return read ? static_cast<int>(std::min<UINT>(value, 2147483647u)) : 0;
}

bool IsValidSize(const CResizeOption& option)
{
    switch (option.GetMode()) {
    case CResizeOption::kWidthAndHeight:
        return option.GetWidth() >= 1 && option.GetHeight() >= 1;
    case CResizeOption::kWidth:
        return option.GetWidth() >= 1;
    case CResizeOption::kHeight:
        return option.GetHeight() >= 1;
    default:
        return option.GetLongerSide() >= 1;
    }
}

} // namespace

const CDialogResize::StandardSize CDialogResize::kStandardSizes[kStandardSizeCount] = {
    {160, 120},   {320, 240},   {400, 300},   {480, 360},   {640, 480},   {800, 600},
    {960, 600},   {1024, 768},  {1280, 720},  {1280, 768},  {1280, 800},  {1280, 960},
    {1280, 1024}, {1366, 768},  {1440, 900},  {1440, 960},  {1440, 1080}, {1600, 900},
    {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {1920, 1440}, {2560, 1600},
};

CDialogResize::CDialogResize(HWND owner, CModule* module)
    : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{}

void CDialogResize::InitControls()
{
    HWND list = ::GetDlgItem(m_window, kSizeListId);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const StandardSize& size : kStandardSizes) {
        const int divisor = GreatestCommonDivisor(size.width, size.height);
        CString text;
        text.Format(L"%d * %d (%d : %d)", size.width, size.height, size.width / divisor,
                    size.height / divisor);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
    }

    if (m_swap.GetHandle() == nullptr)
        m_swap.SubclassDlgItem(kSwapId, this);
    HICON icon = LoadIconImage(m_module->GetInstance(), kSwapIconId, kSwapIconWidth, kSwapIconHeight);
    m_swap.SetImageIcon(icon, 0);
    // Without the picture the button would be blank.
    if (icon == nullptr)
        ::SetWindowTextW(m_swap.GetHandle(), L"<>");
    m_swap.SetToolbarLook(true);

    FillControls();
    EnableSizeBoxes();
}

void CDialogResize::FillControls()
{
    m_updating = true;
    ::CheckRadioButton(m_window, kWidthAndHeightId, kHeightOnlyId, ModeButtonOf(m_option.GetMode()));
    for (int id : {kWidthId, kHeightId, kLongerId})
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kSizeLimit, 0);
    ::SetDlgItemInt(m_window, kWidthId, static_cast<UINT>(m_option.GetWidth()), TRUE);
    ::SetDlgItemInt(m_window, kHeightId, static_cast<UINT>(m_option.GetHeight()), TRUE);
    ::SetDlgItemInt(m_window, kLongerId, static_cast<UINT>(m_option.GetLongerSide()), TRUE);
    m_updating = false;
}

void CDialogResize::EnableSizeBoxes()
{
    const int mode = m_option.GetMode();
    const bool longer = mode < CResizeOption::kWidthAndHeight || mode > CResizeOption::kHeight;
    ::EnableWindow(::GetDlgItem(m_window, kWidthId),
                   mode == CResizeOption::kWidthAndHeight || mode == CResizeOption::kWidth);
    ::EnableWindow(::GetDlgItem(m_window, kHeightId),
                   mode == CResizeOption::kWidthAndHeight || mode == CResizeOption::kHeight);
    ::EnableWindow(::GetDlgItem(m_window, kLongerId), longer);
}

void CDialogResize::ReadSizes()
{
    m_option.SetWidth(ReadNumber(m_window, kWidthId));
    m_option.SetHeight(ReadNumber(m_window, kHeightId));
    m_option.SetLongerSide(ReadNumber(m_window, kLongerId));
}

void CDialogResize::OnModeClicked(int id)
{
    // The radio buttons are not one tab group with the boxes between them,
    // so the check moves here.
    ::CheckRadioButton(m_window, kWidthAndHeightId, kHeightOnlyId, id);
    m_option.SetMode(ModeIndexOf(id));
    EnableSizeBoxes();
    UpdatePreview();
}

void CDialogResize::OnSizeChosen()
{
    const LRESULT index = ::SendDlgItemMessageW(m_window, kSizeListId, LB_GETCURSEL, 0, 0);
    if (index < 0 || index >= kStandardSizeCount)
        return;
    const StandardSize& size = kStandardSizes[index];
    m_option.SetWidth(size.width);
    m_option.SetHeight(size.height);
    m_option.SetLongerSide(std::max(size.width, size.height));
    FillControls();
    UpdatePreview();
}

void CDialogResize::OnSwap()
{
    if (m_option.GetWidth() == m_option.GetHeight())
        return;
    const int width = m_option.GetWidth();
    m_option.SetWidth(m_option.GetHeight());
    m_option.SetHeight(width);
    FillControls();
    UpdatePreview();
}

void CDialogResize::OnOK()
{
    ReadSizes();
    if (!IsValidSize(m_option)) {
        ShowErrorMessageById(kInvalidValueTextId);
        return;
    }
    ::EndDialog(m_window, IDOK);
}

LRESULT CDialogResize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CDialogPreviewable::HandleMessage(message, wParam, lParam);
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        ::EndDialog(m_window, IDCANCEL);
        return TRUE;
    case kWidthAndHeightId:
    case kWidthOnlyId:
    case kHeightOnlyId:
    case kLongerSideId:
        if (code == BN_CLICKED)
            OnModeClicked(id);
        return TRUE;
    case kWidthId:
    case kHeightId:
    case kLongerId:
        if (code == EN_CHANGE && !m_updating) {
            ReadSizes();
            UpdatePreview();
        }
        return TRUE;
    case kSizeListId:
        if (code == LBN_SELCHANGE)
            OnSizeChosen();
        return TRUE;
    case kSwapId:
        if (code == BN_CLICKED)
            OnSwap();
        return TRUE;
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

void CDialogResize::InitLayout()
{
    CDialogPreviewable::InitLayout();
    // Everything keeps its place by default; the list grows downwards, the
    // size group sideways and the preview both ways.
    m_layout.SetAllAnchors(CResizeLayout::kStay, CResizeLayout::kStay);
    AnchorPreviewItems(m_layout, GetPreview().GetHandle());
    m_layout.SetAnchorById(1709, CResizeLayout::kStay, CResizeLayout::kStretch);
    m_layout.SetAnchorById(kSizeListId, CResizeLayout::kStay, CResizeLayout::kStretch);
    m_layout.SetAnchorById(1710, CResizeLayout::kStretch, CResizeLayout::kStay);
}

bool CDialogResize::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}

int CDialogResize::Render()
{
    BeginRender();
    const CResizeOption option = m_option;
    if (GetSourceImage().IsValid())
        CProcessorResize::ApplyOption(&GetResultImage(), option);
    return EndRender();
}
