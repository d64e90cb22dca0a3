#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

namespace paint {

// The "Text Angle" dialog: the line angle and the character angle in whole
// degrees, each an edit of three characters with a spin from 0 to 360. OK
// reads both fields modulo 360. Window thread; run modally by the text
// input window, whose top-level window it disables while it runs.
class CDialogTextAngle : public CDialog
{
public:
    static constexpr int kMaxChars = 3;

    CDialogTextAngle(HWND parent, int lineAngle, int charAngle);

    // The leading decimal number of text (0 when it does not start with
    // one) taken modulo 360 into 0 to 359.
    static int ParseAngle(const wchar_t* text);

    int GetLineAngle() const { return m_lineAngle; }
    int GetCharAngle() const { return m_charAngle; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnOK();

    int m_lineAngle;
    int m_charAngle;
};

} // namespace paint
