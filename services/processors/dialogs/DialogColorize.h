#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/ColorizeOption.h"

// The options of "Hue Saturation Lightness" and "Red Green Blue" (template
// 263): three sliders of -255 to 255 whose caption and labels follow the
// record's mode.
class CDialogColorize : public CDecorationDialog<CColorizeOption>
{
public:
    static constexpr UINT kTemplateId = 263;
    // Slider, caption and value text of each of the three values.
    static constexpr int kSliderIds[3] = {1480, 1473, 1479};
    static constexpr int kCaptionIds[3] = {1484, 1485, 1486};
    static constexpr int kValueTextIds[3] = {1482, 1464, 1477};

    // module null: the program's own.
    explicit CDialogColorize(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int ApplyEffect(CImage* image, const CColorizeOption& option) override;

private:
    void OnHScroll();
    void WriteValues();
};
