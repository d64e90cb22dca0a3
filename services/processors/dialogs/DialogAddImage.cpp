#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogAddImage.h"

#include "appcore/controls/OptionControls.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceManager.h"
#include "services/processors/ProcessorAddImage.h"
#include "services/processors/ProcessorServiceAddImage.h"
#include "services/processors/ProcessorText.h"
#include "window/dialogs/FileDialog.h"

#include <commctrl.h>

#include <new>
#include <string>

namespace {

constexpr UINT kClickHintId = 1977;
constexpr UINT kPreviewHintId = 1976;
constexpr UINT kAllFilesId = 1133;

const CControlAnchor kAnchors[] = {
    {1667, CResizeLayout::kStretch, CResizeLayout::kMove},
    {CDialogAddImage::kOpacitySliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1232, CResizeLayout::kMove, CResizeLayout::kMove},
    {1668, CResizeLayout::kStretch, CResizeLayout::kMove},
    {CDialogAddImage::kPathId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {CDialogAddImage::kBrowseId, CResizeLayout::kMove, CResizeLayout::kMove},
};

CString ItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    const int length = item != nullptr ? ::GetWindowTextLengthW(item) : 0;
    if (length <= 0)
        return CString(L"");
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(item, buffer.data(), length + 1);
    return CString(buffer.c_str());
}

} // namespace

CDialogAddImage::CDialogAddImage(HWND owner, CProcessorServiceAddImage* service, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{0, 400}), m_service(service)
{
    ReportFailedEffect();
    GetPreview().Subscribe(this);
}

CDialogAddImage::~CDialogAddImage()
{
    GetPreview().Unsubscribe(this);
}

IServiceManager* CDialogAddImage::GetServiceManager() const
{
    return m_service != nullptr ? m_service->GetServiceManager() : nullptr;
}

void CDialogAddImage::InitControls()
{
    // The path's change notice runs as the user's would and asks for a
    // preview, which the render worker, not running yet, refuses.
    ::SetDlgItemTextW(m_window, kPathId, m_option.GetFileName());
    // The margins' notices would read boxes not yet written.
    m_updating = true;
    FillVerticalAlignCombo(::GetDlgItem(m_window, kVerticalAlignId));
    FillHorizontalAlignCombo(::GetDlgItem(m_window, kHorizontalAlignId));
    ::SendDlgItemMessageW(m_window, kVerticalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(m_option.GetVerticalAlign()), 0);
    ::SendDlgItemMessageW(m_window, kHorizontalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(m_option.GetHorizontalAlign()), 0);
    SetMarginsToDialog(m_window, *m_option.GetOffsets());
    ::SendDlgItemMessageW(m_window, kOpacitySliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kOpacitySliderId, TBM_SETRANGEMAX, TRUE, CAddImageOption::kMaxOpacity);
    ::SendDlgItemMessageW(m_window, kOpacitySliderId, TBM_SETPOS, TRUE, m_option.GetOpacity());
    ::SetDlgItemTextW(m_window, 1231, L"0");
    ::SetDlgItemTextW(m_window, 1232, L"255");
    WriteItemInt(kOpacityTextId, m_option.GetOpacity());
    m_updating = false;
}

void CDialogAddImage::GetStatusText(CString& text)
{
    CString hint;
    LoadProcessorText(kClickHintId, text);
    LoadProcessorText(kPreviewHintId, hint);
    text += hint;
}

int CDialogAddImage::ApplyEffect(CImage* image, const CAddImageOption& option)
{
    return CProcessorAddImage::ApplyOption(image, option, GetServiceManager());
}

CString CDialogAddImage::BuildOpenFilter() const
{
    CString filter;
    if (IServiceManager* manager = GetServiceManager()) {
        CKnownPtr<CStringImpl> joined(new (std::nothrow) CStringImpl());
        if (joined && manager->GetOpenFilter(joined.Get()) != 0)
            filter = joined->GetString();
    }
    CString allFiles;
    LoadProcessorText(kAllFilesId, allFiles);
    filter += allFiles;
    // The empty part that closes the list.
    if (!filter.IsEmpty())
        filter += L"|";
    return filter;
}

void CDialogAddImage::OnBrowse()
{
    CString path = m_option.GetFileName();
    if (!BrowseForOpenFile(m_window, BuildOpenFilter(), path))
        return;
    // The edit's change notice stores the path and renders.
    ::SetDlgItemTextW(m_window, kPathId, path);
}

void CDialogAddImage::OnHScroll()
{
    const int opacity = ReadSliderPosition(m_window, kOpacitySliderId);
    if (opacity == m_option.GetOpacity())
        return;
    m_option.SetOpacity(opacity);
    WriteItemInt(kOpacityTextId, opacity);
    UpdatePreview();
}

int CDialogAddImage::OnPreviewClick(const RECT& rect, const POINT& point)
{
    m_updating = true;
    SetRelativePositionToDialog(m_window, rect, point, 0, m_option);
    m_updating = false;
    if (!m_option.GetFileName().IsEmpty())
        UpdatePreview();
    return 0;
}

void CDialogAddImage::OnOK()
{
    const CString path = ItemText(m_window, kPathId);
    ChangeText([&](CAddImageOption& option) { option.SetFileName(path); });
    m_option.SetOpacity(ReadSliderPosition(m_window, kOpacitySliderId));
    RECT margins{};
    GetMarginsFromDialog(m_window, margins);
    m_option.SetOffsets(margins);
    const LRESULT horizontal = ::SendDlgItemMessageW(m_window, kHorizontalAlignId, CB_GETCURSEL, 0, 0);
    const LRESULT vertical = ::SendDlgItemMessageW(m_window, kVerticalAlignId, CB_GETCURSEL, 0, 0);
    if (horizontal < 0 || vertical < 0)
        return;
    m_option.SetHorizontalAlign(static_cast<int>(horizontal));
    m_option.SetVerticalAlign(static_cast<int>(vertical));
    CDecorationDialog::OnOK();
}

bool CDialogAddImage::OnCommand(int id, int code)
{
    if (id == kBrowseId && code == BN_CLICKED) {
        OnBrowse();
        return true;
    }
    if (id == kPathId && code == EN_CHANGE) {
        if (!m_updating) {
            const CString path = ItemText(m_window, kPathId);
            ChangeText([&](CAddImageOption& option) { option.SetFileName(path); });
            UpdatePreview();
        }
        return true;
    }
    if (IsMarginId(id) && code == EN_CHANGE) {
        if (!m_updating) {
            RECT margins{};
            GetMarginsFromDialog(m_window, margins);
            m_option.SetOffsets(margins);
            UpdatePreview();
        }
        return true;
    }
    if ((id == kVerticalAlignId || id == kHorizontalAlignId) && code == CBN_SELCHANGE) {
        const LRESULT selected = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
        if (!m_updating && selected >= 0) {
            if (id == kVerticalAlignId)
                m_option.SetVerticalAlign(static_cast<int>(selected));
            else
                m_option.SetHorizontalAlign(static_cast<int>(selected));
            UpdatePreview();
        }
        return true;
    }
    return false;
}

LRESULT CDialogAddImage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
