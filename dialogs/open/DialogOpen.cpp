#include "base/core/Platform.h"

#include "dialogs/open/DialogOpen.h"

#include "appcore/lists/ListFile.h"
#include "window/dialogs/DlgTemplate.h"

#include <string>

std::vector<CString> SplitLines(const wchar_t* text)
{
    return text != nullptr ? SplitListEntries(text) : std::vector<CString>();
}

CString JoinLines(const std::vector<CString>& lines)
{
    std::wstring joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += L"\r\n";
        joined.append(lines[i].GetText(), lines[i].GetLength());
    }
    return CString(joined.c_str());
}

CDialogOpen::CDialogOpen(HWND parent) : CFormDialog(parent, kTemplateId, L"Open", 260, 150) {}

bool CDialogOpen::AddControls(CDlgTemplate& dialogTemplate)
{
    constexpr DWORD kEditStyle = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    return dialogTemplate.AddItem(7, 7, 246, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"&Location:") &&
           dialogTemplate.AddItem(7, 17, 246, 44, kPathsId,
                                  kEditStyle | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
                                  kEdit, L"") &&
           dialogTemplate.AddItem(7, 66, 246, 10, kNewWindowId, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                                  kButton, L"Open in new &window") &&
           dialogTemplate.AddItem(7, 80, 246, 10, kSearchOptionsId, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                                  kButton, L"&Search options") &&
           dialogTemplate.AddItem(7, 95, 60, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"&Name:") &&
           dialogTemplate.AddItem(70, 93, 183, 12, kNamePatternsId, kEditStyle, kEdit, L"");
}

int CDialogOpen::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetDlgItemText(kPathsId, JoinLines(m_paths));
    SetDlgItemText(kNamePatternsId, m_filter.GetNamePatterns());
    SetCheck(kNewWindowId, m_newWindow);
    SetCheck(kSearchOptionsId, m_searchOptions);
    return TRUE;
}

bool CDialogOpen::Accept()
{
    CString text;
    GetDlgItemText(kPathsId, text);
    m_paths = SplitLines(text.GetText());
    CString patterns;
    GetDlgItemText(kNamePatternsId, patterns);
    m_filter.SetNamePatterns(patterns.GetText());
    m_newWindow = IsDlgButtonChecked(kNewWindowId);
    m_searchOptions = IsDlgButtonChecked(kSearchOptionsId);
    return true;
}
