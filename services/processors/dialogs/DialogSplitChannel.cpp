#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogSplitChannel.h"

#include "services/processors/ProcessorSplitChannel.h"
#include "services/processors/ProcessorText.h"

namespace {

// The list's items in order, with their texts: the record counts channels
// in the byte order of a pixel (blue first), the list names red first.
struct CChannelItem
{
    UINT textId;
    int channel;
};
constexpr CChannelItem kItems[] = {{1979, CSplitChannelOption::kRed},
                                   {1981, CSplitChannelOption::kGreen},
                                   {1983, CSplitChannelOption::kBlue},
                                   {1985, CSplitChannelOption::kAlpha}};

} // namespace

CDialogSplitChannel::CDialogSplitChannel(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, SIZE{400, 400})
{}

void CDialogSplitChannel::InitControls()
{
    HWND list = ::GetDlgItem(m_window, kChannelListId);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // A channel outside the four shows "Red" and keeps its value until
    // another item is chosen.
    int selected = 0;
    for (int index = 0; index < 4; ++index) {
        CString text;
        LoadProcessorText(kItems[index].textId, text);
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetText()));
        if (kItems[index].channel == m_option.GetChannel())
            selected = index;
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SetChecked(kToGrayId, m_option.GetToGray() != 0);
    SetChecked(kPremultiplyId, m_option.m_premultiply != 0);
}

int CDialogSplitChannel::ApplyEffect(CImage* image, const CSplitChannelOption& option)
{
    return CProcessorSplitChannel::ApplyOption(image, option);
}

LRESULT CDialogSplitChannel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kChannelListId && code == CBN_SELCHANGE) {
            const LRESULT selected = ::SendDlgItemMessageW(m_window, kChannelListId, CB_GETCURSEL, 0, 0);
            if (selected >= 0 && selected < 4) {
                m_option.SetChannel(kItems[selected].channel);
                UpdatePreview();
            }
            return TRUE;
        }
        if ((id == kToGrayId || id == kPremultiplyId) && code == BN_CLICKED) {
            if (id == kToGrayId)
                m_option.SetToGray(IsChecked(kToGrayId) ? 1 : 0);
            else
                m_option.m_premultiply = IsChecked(kPremultiplyId) ? 1 : 0;
            UpdatePreview();
            return TRUE;
        }
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
