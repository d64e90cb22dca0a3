#include "base/core/Platform.h"

#include "dialogs/properties/FilePropertiesPage.h"

namespace {

constexpr WORD kStaticClass = 0x82;
constexpr WORD kEditClass = 0x81;
// The longest name the name box takes.
constexpr int kMaxNameLength = 260;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kValueStyle = kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
// Property pages are laid out in the common size of the system's own sheets.
constexpr short kPageWidth = 252;
constexpr short kPageHeight = 218;
constexpr short kMargin = 7;
constexpr short kLabelWidth = 70;
constexpr short kRowHeight = 16;
constexpr short kLineHeight = 10;
// The icon sits above the rows.
constexpr short kIconSize = 20;
constexpr short kFirstRowTop = kMargin + kIconSize + 6;

} // namespace

CFilePropertiesPage::CFilePropertiesPage() : CPropertyPage(nullptr, 0)
{
    SetTitle(L"General");
}

bool CFilePropertiesPage::AddRow(int row, const wchar_t* label, int valueId, DWORD valueStyle,
                                 WORD valueClass)
{
    const short y = static_cast<short>(kFirstRowTop + row * kRowHeight);
    const short valueX = kMargin + kLabelWidth + 4;
    const short valueWidth = kPageWidth - valueX - kMargin;
    // Values go in at OnInitDialog, after the template is laid out; with
    // SS_NOPREFIX an "&" in a file name shows as it is.
    return m_template.AddItem(kMargin, y, kLabelWidth, kLineHeight, WORD(-1), kChild | SS_LEFT, kStaticClass,
                              label) &&
           m_template.AddItem(valueX, y - (valueClass == kEditClass ? 2 : 0), valueWidth,
                              kLineHeight + (valueClass == kEditClass ? 2 : 0), static_cast<WORD>(valueId),
                              valueStyle, valueClass, L"");
}

bool CFilePropertiesPage::PrepareTemplate()
{
    m_template.Release();
    m_template.Clear();
    m_page.pResource = nullptr;
    bool built =
        m_template.SetHeader(WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, kPageWidth, kPageHeight) &&
        m_template.SetFont(8, L"MS Shell Dlg") &&
        m_template.AddItem(kMargin, kMargin, kIconSize, kIconSize, kIconId, kChild | SS_ICON, kStaticClass,
                           L"");
    if (built && m_facts.singleItem) {
        // The name is typed over to rename the item.
        built = AddRow(0, L"Name:", kNameId, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kEditClass) &&
                // A long address keeps its file name in view.
                AddRow(1, L"Location:", kAddressId, kValueStyle | SS_PATHELLIPSIS) &&
                AddRow(2, L"Type:", kTypeId, kValueStyle) &&
                AddRow(3, L"File size:", kFileSizeId, kValueStyle) &&
                AddRow(4, L"Image size:", kImageSizeId, kValueStyle) &&
                AddRow(5, L"Modified:", kModifiedId, kValueStyle) &&
                AddRow(6, L"Created:", kCreatedId, kValueStyle);
    } else if (built) {
        built = AddRow(0, L"Name:", kCountId, kValueStyle) &&
                AddRow(1, L"Location:", kAddressId, kValueStyle) &&
                AddRow(2, L"Type:", kTypeId, kValueStyle) &&
                AddRow(3, L"File size:", kTotalSizeId, kValueStyle) &&
                AddRow(4, L"Image size:", kImageSizeId, kValueStyle) &&
                AddRow(5, L"Modified:", kModifiedId, kValueStyle) &&
                AddRow(6, L"Created:", kCreatedId, kValueStyle);
    }
    const DLGTEMPLATE* result = built ? m_template.Build() : nullptr;
    m_page.pResource = result;
    return result != nullptr;
}

int CFilePropertiesPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    if (m_icon.Get() != nullptr)
        ::SendDlgItemMessageW(m_window, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(m_icon.Get()), 0);
    if (m_facts.singleItem) {
        ::SendDlgItemMessageW(m_window, kNameId, EM_LIMITTEXT, kMaxNameLength, 0);
        SetDlgItemText(kNameId, m_facts.name);
        SetDlgItemText(kAddressId, m_facts.address);
        SetDlgItemText(kTypeId, m_facts.type);
        SetDlgItemText(kFileSizeId, m_facts.fileSize);
        SetDlgItemText(kImageSizeId, m_facts.imageSize);
        SetDlgItemText(kModifiedId, m_facts.modified);
        SetDlgItemText(kCreatedId, m_facts.created);
    } else {
        SetDlgItemText(kCountId, m_facts.count);
        SetDlgItemText(kAddressId, m_facts.address);
        SetDlgItemText(kTypeId, m_facts.type);
        SetDlgItemText(kTotalSizeId, m_facts.totalSize);
        SetDlgItemText(kImageSizeId, m_facts.imageSize);
        SetDlgItemText(kModifiedId, m_facts.modified);
        SetDlgItemText(kCreatedId, m_facts.created);
    }
    return TRUE;
}

bool CFilePropertiesPage::OnApply()
{
    // The sheet has no Apply button: this comes only from OK.
    if (m_facts.singleItem && m_rename) {
        CString typed;
        GetDlgItemText(kNameId, typed);
        // Only a name typed differently renames, a change of letter case
        // included.
        if (::lstrcmpW(typed, m_facts.name) != 0 && !m_rename(m_window, typed))
            return false;
    }
    m_applied = true;
    return CPropertyPage::OnApply();
}
