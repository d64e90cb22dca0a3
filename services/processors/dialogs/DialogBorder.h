#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/BorderOption.h"

// The options of "Border" (template 406): the four margins in edit boxes
// that take a minus sign (a negative margin crops that side) and the
// border's colour on a swatch.
class CDialogBorder : public CDecorationDialog<CBorderOption>
{
public:
    static constexpr UINT kTemplateId = 406;
    static constexpr int kColorId = 1489;

    // module null: the program's own.
    explicit CDialogBorder(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    void GetStatusText(CString& text) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The margins read once more, then IDOK.
    void OnOK() override;

    const CColorButton& GetSwatch() const { return m_swatch; }

protected:
    int ApplyEffect(CImage* image, const CBorderOption& option) override;

private:
    void ReadMargins();

    CColorButton m_swatch;
    // Clear while InitControls fills the boxes.
    bool m_initialised = false;
};
