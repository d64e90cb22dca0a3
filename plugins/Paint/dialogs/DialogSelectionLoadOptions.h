#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

namespace paint {

// How a saved selection is loaded (template 164): the channel it is read
// from and how it meets the current selection. The combo box's index is the
// channel: 0 alpha, 1 grey and alpha, 2 red and alpha, 3 green and alpha,
// 4 blue and alpha, 5 grey, 6 red, 7 green, 8 blue. The radio group's index
// is the operation: 0 replace, 1 add, 2 subtract, 3 intersect. OK stores
// both; Cancel, Escape and the close box end it with IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogSelectionLoadOptions : public CDialog
{
public:
    static constexpr int kChannelCount = 9;
    static constexpr int kOperationCount = 4;

    explicit CDialogSelectionLoadOptions(HWND parent);
    ~CDialogSelectionLoadOptions() override = default;

    // Out-of-range values start at 0.
    void SetChannel(int channel) { m_channel = channel >= 0 && channel < kChannelCount ? channel : 0; }
    void SetOperation(int operation)
    {
        m_operation = operation >= 0 && operation < kOperationCount ? operation : 0;
    }
    int GetChannel() const { return m_channel; }
    int GetOperation() const { return m_operation; }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_channel = 0;
    int m_operation = 0;
};

} // namespace paint
