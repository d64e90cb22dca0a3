#include "base/core/Platform.h"

#include "dialogs/properties/FilePropertiesAdvancedPage.h"

#include "window/controls/WindowDpi.h"

#include <commctrl.h>

namespace {

// The rows' one small icon.
constexpr UINT kRowIconId = 230;
constexpr short kPageWidth = 252;
constexpr short kPageHeight = 218;
constexpr short kMargin = 7;

} // namespace

CFilePropertiesAdvancedPage::CFilePropertiesAdvancedPage() : CPropertyPage(nullptr, 0)
{
    SetTitle(L"Advanced");
}

bool CFilePropertiesAdvancedPage::PrepareTemplate()
{
    m_template.Release();
    m_template.Clear();
    m_page.pResource = nullptr;
    const bool built =
        m_template.SetHeader(WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, kPageWidth, kPageHeight) &&
        m_template.SetFont(8, L"MS Shell Dlg") &&
        m_template.AddItem(kMargin, kMargin, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin, kListId,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                               LVS_NOSORTHEADER | LVS_SINGLESEL | LVS_SHAREIMAGELISTS,
                           WC_LISTVIEWW, L"");
    const DLGTEMPLATE* result = built ? m_template.Build() : nullptr;
    m_page.pResource = result;
    return result != nullptr;
}

int CFilePropertiesAdvancedPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    if (m_images.Create(iconSize, ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 1, 1))
        ImageListAddResourceIcon(::GetModuleHandleW(nullptr), kRowIconId, iconSize, m_images);
    if (!m_list.SubclassDlgItem(kListId, this))
        return TRUE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int percent = static_cast<int>(GetWindowDpiPercent(m_window));
    const struct
    {
        const wchar_t* title;
        int width;
    } columns[] = {{L"Name", kNameWidth}, {L"Value", kValueWidth}};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[i].title);
        column.cx = MulDiv(columns[i].width, percent, 100);
        m_list.InsertColumn(i, column);
    }
    ListView_SetImageList(m_list.GetHandle(), m_images.GetHandle(), LVSIL_SMALL);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(m_rows[i].name.GetText());
        const int row = m_list.InsertItem(item);
        if (row >= 0)
            m_list.SetItem(row, 1, LVIF_TEXT, m_rows[i].value.GetText(), 0, 0, 0, 0);
    }
    return TRUE;
}

bool CFilePropertiesAdvancedPage::OnApply()
{
    m_applied = true;
    return CPropertyPage::OnApply();
}

LRESULT CFilePropertiesAdvancedPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
        m_list.Detach();
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}
