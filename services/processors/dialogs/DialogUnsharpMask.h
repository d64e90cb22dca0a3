#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/UnsharpMaskOption.h"

// The options of "Unsharp Mask" (template 386): the amount (0 to 1 in
// hundredths), the radius (0.1 to 20 in tenths) and the threshold (0 to
// 255) on sliders.
class CDialogUnsharpMask : public CDecorationDialog<CUnsharpMaskOption>
{
public:
    static constexpr UINT kTemplateId = 386;
    static constexpr int kAmountSliderId = 1732;
    static constexpr int kAmountTextId = 1736;
    static constexpr int kRadiusSliderId = 1733;
    static constexpr int kRadiusTextId = 1739;
    static constexpr int kThresholdSliderId = 1744;
    static constexpr int kThresholdTextId = 1742;

    // module null: the program's own.
    explicit CDialogUnsharpMask(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    void InitLayout() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int ApplyEffect(CImage* image, const CUnsharpMaskOption& option) override;

private:
    void OnHScroll();
    void WriteValues();
};
