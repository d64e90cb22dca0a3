#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Contrast": listed under the "Colors" submenu; one slider sets the contrast shifted by -100 to 100,
// brightness left alone.
class CProcessorAdjustContrast final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorAdjustContrast(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 0)
    {}

    UINT GetNameId() const override { return 1651; }
    UINT GetCategoryId() const override { return 2011; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return -100; }
    int GetSliderMax() override { return 200; }
    int GetValueMax() override { return 100; }
    // The slider's middle is no change.
    int SliderToValue(int position) override { return position - 100; }
    int ValueToSlider(int value) override { return value + 100; }
};
