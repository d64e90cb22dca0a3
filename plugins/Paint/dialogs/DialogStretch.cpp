#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogStretch.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/dialogs/DialogProperties.h"

#include <cwchar>
#include <iterator>

namespace paint {

namespace {

constexpr int kStretchFields[] = {IDC_PAINT_PERCENT_WIDTH, IDC_PAINT_PERCENT_HEIGHT, IDC_PAINT_SIZE_WIDTH,
                                  IDC_PAINT_SIZE_HEIGHT};

// a x b / c, rounded; 0 when c is 0.
int Scale(int a, int b, int c)
{
    return c != 0 ? ::MulDiv(a, b, c) : 0;
}

} // namespace

CDialogStretch::CDialogStretch(HWND parent) : CDialog(kit::GetApplication(), IDD_PAINT_STRETCH, parent, false)
{}

int CDialogStretch::DoModal()
{
    const int result = CDialog::DoModal();
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogStretch::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (int id : kStretchFields)
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, CDialogProperties::kMaxDigits, 0);
    m_width = m_startWidth;
    m_height = m_startHeight;
    m_percentWidth = 100;
    m_percentHeight = 100;
    WriteFields(0);
    return TRUE;
}

void CDialogStretch::Recompute(int changedId)
{
    switch (changedId) {
    case IDC_PAINT_SIZE_WIDTH:
        if (m_keep)
            m_height = Scale(m_width, m_startHeight, m_startWidth);
        m_percentWidth = Scale(m_width, 100, m_startWidth);
        if (m_keep)
            m_percentHeight = m_percentWidth;
        break;
    case IDC_PAINT_SIZE_HEIGHT:
        if (m_keep)
            m_width = Scale(m_height, m_startWidth, m_startHeight);
        m_percentHeight = Scale(m_height, 100, m_startHeight);
        if (m_keep)
            m_percentWidth = m_percentHeight;
        break;
    case IDC_PAINT_PERCENT_WIDTH:
        if (m_keep)
            m_percentHeight = m_percentWidth;
        m_width = Scale(m_startWidth, m_percentWidth, 100);
        if (m_keep)
            m_height = Scale(m_startHeight, m_percentHeight, 100);
        break;
    case IDC_PAINT_PERCENT_HEIGHT:
        if (m_keep)
            m_percentWidth = m_percentHeight;
        m_height = Scale(m_startHeight, m_percentHeight, 100);
        if (m_keep)
            m_width = Scale(m_startWidth, m_percentWidth, 100);
        break;
    }
}

void CDialogStretch::ReadFields()
{
    m_percentWidth = ReadPositiveNumber(m_window, IDC_PAINT_PERCENT_WIDTH);
    m_percentHeight = ReadPositiveNumber(m_window, IDC_PAINT_PERCENT_HEIGHT);
    m_width = ReadPositiveNumber(m_window, IDC_PAINT_SIZE_WIDTH);
    m_height = ReadPositiveNumber(m_window, IDC_PAINT_SIZE_HEIGHT);
    m_keep = IsDlgButtonChecked(IDC_PAINT_KEEP_PROPORTION);
}

void CDialogStretch::WriteFields(int except)
{
    m_writing = true;
    const int values[] = {m_percentWidth, m_percentHeight, m_width, m_height};
    for (size_t i = 0; i < std::size(kStretchFields); ++i) {
        if (kStretchFields[i] == except)
            continue;
        wchar_t text[16] = {};
        std::swprintf(text, 16, L"%d", values[i]);
        ::SetDlgItemTextW(m_window, kStretchFields[i], text);
    }
    CheckDlgButton(IDC_PAINT_KEEP_PROPORTION, m_keep ? BST_CHECKED : BST_UNCHECKED);
    m_writing = false;
}

void CDialogStretch::OnFieldChanged(int id)
{
    if (m_writing)
        return;
    ReadFields();
    Recompute(id);
    WriteFields(id);
}

void CDialogStretch::OnOk()
{
    ReadFields();
    if (m_width < 1 || m_height < 1)
        return;
    if (!CDialogProperties::ConfirmBigImage(m_window, m_width, m_height))
        return;
    ::EndDialog(m_window, IDOK);
}

LRESULT CDialogStretch::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (code == EN_CHANGE && (id == IDC_PAINT_PERCENT_WIDTH || id == IDC_PAINT_PERCENT_HEIGHT ||
                                  id == IDC_PAINT_SIZE_WIDTH || id == IDC_PAINT_SIZE_HEIGHT)) {
            OnFieldChanged(id);
            return 0;
        }
        if (code == BN_CLICKED) {
            switch (id) {
            case IDC_PAINT_KEEP_PROPORTION:
                if (!m_writing && IsDlgButtonChecked(IDC_PAINT_KEEP_PROPORTION))
                    OnFieldChanged(IDC_PAINT_PERCENT_WIDTH);
                else
                    m_keep = IsDlgButtonChecked(IDC_PAINT_KEEP_PROPORTION);
                return 0;
            case IDOK:
                OnOk();
                return 0;
            case IDCANCEL:
                ::EndDialog(m_window, IDCANCEL);
                return 0;
            }
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

} // namespace paint
