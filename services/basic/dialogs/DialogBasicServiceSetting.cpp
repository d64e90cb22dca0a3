#include "base/core/Platform.h"

#include "services/basic/dialogs/DialogBasicServiceSetting.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "services/basic/dialogs/BasicDialogModal.h"

namespace {

// The stored value is the item's index: "List" comes before "Most" in the
// list although its string number comes after.
constexpr UINT kLevelTextIds[] = {2044, 2045, 2047, 2046, 2063, 2072};
// The index is the payload kind of the layered format's frames.
constexpr UINT kVqdTextIds[] = {2041, 2042, 2043};

constexpr CTextEntry kEnglishTexts[] = {
    {2041, L"Bitmap (Biggest in Size, No Compression)"},
    {2042, L"PNG Format (Middle in Size, Lossless Compression)"},
    {2043, L"JPG Format (Smallest in Size, Loss Compression)"},
    {2044, L"Least (No details & thumbnails)"},
    {2045, L"Optimized (Some details & thumbnails)"},
    {2046, L"Most (Most details & thumbnails)"},
    {2047, L"List (Most details but no thumbnails)"},
    {2063, L"Icon (Windows Icon)"},
    {2072, L"Image (Show the first image)"},
};

} // namespace

CDialogBasicServiceSetting::CDialogBasicServiceSetting(HWND parent, const CModule* module)
    : CDialog(nullptr, kTemplateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule())
{}

int CDialogBasicServiceSetting::DoModal()
{
    return RunBasicDialog(*this, m_resources, kTemplateId);
}

int CDialogBasicServiceSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    CheckDlgButton(kAutoOrientationId, m_autoOrientation);
    CheckDlgButton(kTrySystemThumbnailCacheId, m_trySystemThumbnailCache);
    CheckDlgButton(kTransparentBitmapId, m_transparentBitmap);
    FillList(kShowDetailsId, kLevelTextIds, 6, m_showDetails);
    FillList(kThumbnailLevelId, kLevelTextIds, 6, m_thumbnailInformationLevel);
    CheckDlgButton(kSpecifyThumbnailLevelId, m_shareInformationLevel == 0);
    FillList(kVqdFormatId, kVqdTextIds, 3, m_vqdFormat);
    UpdateThumbnailLevel();
    return TRUE;
}

LRESULT CDialogBasicServiceSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kSpecifyThumbnailLevelId:
            UpdateThumbnailLevel();
            return 0;
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            // The system's dialog processing ends nothing by itself.
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogBasicServiceSetting::FillList(int id, const UINT* textIds, int count, int selected)
{
    HWND list = ::GetDlgItem(m_window, id);
    for (int index = 0; index < count; ++index) {
        CString text;
        LoadTextWithFallback(m_resources, textIds[index], kEnglishTexts, text);
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetText()));
    }
    // An index outside the list selects nothing (CB_SETCURSEL with -1 or a
    // too large index clears the selection).
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < count ? selected : -1),
                   0);
}

int CDialogBasicServiceSetting::ReadSelection(int id, int fallback) const
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
    // CB_ERR (-1) means no selection: the readers of these settings know
    // only the list's indices, so the default goes in its place.
    return selected >= 0 ? static_cast<int>(selected) : fallback;
}

void CDialogBasicServiceSetting::UpdateThumbnailLevel()
{
    ::EnableWindow(::GetDlgItem(m_window, kThumbnailLevelId), IsDlgButtonChecked(kSpecifyThumbnailLevelId));
}

void CDialogBasicServiceSetting::OnOk()
{
    m_autoOrientation = IsDlgButtonChecked(kAutoOrientationId) ? 1 : 0;
    m_trySystemThumbnailCache = IsDlgButtonChecked(kTrySystemThumbnailCacheId) ? 1 : 0;
    m_transparentBitmap = IsDlgButtonChecked(kTransparentBitmapId) ? 1 : 0;
    m_shareInformationLevel = IsDlgButtonChecked(kSpecifyThumbnailLevelId) ? 0 : 1;
    m_showDetails = ReadSelection(kShowDetailsId, kDefaultInformationLevel);
    m_thumbnailInformationLevel = ReadSelection(kThumbnailLevelId, kDefaultInformationLevel);
    m_vqdFormat = ReadSelection(kVqdFormatId, kDefaultVqdFormat);
    ::EndDialog(m_window, IDOK);
}
