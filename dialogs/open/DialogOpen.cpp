#include "base/core/Platform.h"

#include "dialogs/open/DialogOpen.h"

#include "window/dialogs/DlgTemplate.h"

#include <string>

std::vector<CString> SplitLines(const wchar_t* text)
{
    std::vector<CString> lines;
    if (text == nullptr)
        return lines;
    const std::wstring all(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = all.size();
        size_t first = start;
        size_t last = end;
        while (first < last && (all[first] == L' ' || all[first] == L'\t'))
            ++first;
        while (last > first && (all[last - 1] == L' ' || all[last - 1] == L'\t'))
            --last;
        if (last > first)
            lines.emplace_back(all.substr(first, last - first).c_str());
        start = end + 1;
    }
    return lines;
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
