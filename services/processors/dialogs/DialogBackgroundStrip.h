#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/BackgroundPickDialog.h"
#include "services/processors/options/BackgroundStripOption.h"

// The options of "Background Strip" (template 387): auto pick, the
// background colour on a swatch (usable while auto pick is off, and picked
// by a Ctrl+click on the preview in any case), the blending rule and the
// tolerance in hundredths on a slider.
class CDialogBackgroundStrip : public CBackgroundPickDialog<CBackgroundStripOption>
{
public:
    static constexpr UINT kTemplateId = 387;
    static constexpr int kReverseId = 1750;

    // module null: the program's own.
    explicit CDialogBackgroundStrip(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int ApplyEffect(CImage* image, const CBackgroundStripOption& option) override;

private:
    void OnHScroll();
};
