#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogSelectionLoadOptions.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintDialogsResources.h"

namespace paint {

namespace {

// The channel names in the order of the channel numbers.
constexpr UINT kChannelNames[CDialogSelectionLoadOptions::kChannelCount] = {
    IDS_PAINT_CHANNEL_ALPHA,       IDS_PAINT_CHANNEL_GRAY_ALPHA, IDS_PAINT_CHANNEL_RED_ALPHA,
    IDS_PAINT_CHANNEL_GREEN_ALPHA, IDS_PAINT_CHANNEL_BLUE_ALPHA, IDS_PAINT_CHANNEL_GRAY,
    IDS_PAINT_CHANNEL_RED,         IDS_PAINT_CHANNEL_GREEN,      IDS_PAINT_CHANNEL_BLUE};

// The radio buttons in the order of the operation numbers (their ids are not).
constexpr int kOperationButtons[CDialogSelectionLoadOptions::kOperationCount] = {
    IDC_PAINT_LOAD_REPLACE, IDC_PAINT_LOAD_ADD, IDC_PAINT_LOAD_SUBTRACT, IDC_PAINT_LOAD_INTERSECT};

} // namespace

CDialogSelectionLoadOptions::CDialogSelectionLoadOptions(HWND parent)
    : CDialog(kit::GetApplication(), IDD_PAINT_SELECTION_LOAD, parent, false)
{}

int CDialogSelectionLoadOptions::DoModal()
{
    const int result = CDialog::DoModal();
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogSelectionLoadOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (UINT id : kChannelNames) {
        CString name;
        kit::LoadLibraryText(id, name);
        ::SendDlgItemMessageW(m_window, IDC_PAINT_LOAD_CHANNEL, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(name.GetText()));
    }
    ::SendDlgItemMessageW(m_window, IDC_PAINT_LOAD_CHANNEL, CB_SETCURSEL, static_cast<WPARAM>(m_channel), 0);
    for (int i = 0; i < kOperationCount; ++i)
        CheckDlgButton(kOperationButtons[i], i == m_operation ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogSelectionLoadOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK: {
            const LRESULT channel =
                ::SendDlgItemMessageW(m_window, IDC_PAINT_LOAD_CHANNEL, CB_GETCURSEL, 0, 0);
            SetChannel(channel == CB_ERR ? 0 : static_cast<int>(channel));
            for (int i = 0; i < kOperationCount; ++i) {
                if (IsDlgButtonChecked(kOperationButtons[i]))
                    m_operation = i;
            }
            ::EndDialog(m_window, IDOK);
            return 0;
        }
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

} // namespace paint
