#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

class CModule;

// Asks for an explicit crop size: two edits of at most five digits. OK
// takes the two numbers only when both lie in 1..65535, the range the stored
// crop size can hold; otherwise the dialog stays open. A size of 0 shows as
// an empty edit.
//
// Made, run and destroyed on the window thread of its owner.
class CDialogCustomizeCropSize : public CDialog
{
public:
    static constexpr UINT kTemplateId = 273;
    static constexpr int kWidthId = 1086;
    static constexpr int kHeightId = 1087;
    static constexpr int kMaxDigits = 5;
    static constexpr int kMaxSide = 65535;

    // module: where template 273 is read; null for the program's text module.
    CDialogCustomizeCropSize(HWND parent, int width, int height, const CModule* module = nullptr);

    // IDOK or IDCANCEL; -1 without a template.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // A decimal side of 1..65535 with nothing else around it; false for
    // anything else.
    static bool ParseSide(const CString& text, int& side);

private:
    bool OnOk();

    const CModule* m_resources;
    int m_width;
    int m_height;
};
