#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Gaussian Blur": listed under the "Blur" submenu; one slider sets a blur radius of 0.0 to 100.0 held in
// tenths.
class CProcessorGaussianBlur final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorGaussianBlur(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 10)
    {}

    UINT GetNameId() const override { return 2016; }
    UINT GetCategoryId() const override { return 2022; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return 0; }
    int GetSliderMax() override { return 1000; }
    int GetValueMax() override { return 100; }
    // Tenths: 15 is "1.5".
    CString FormatValue(int value) override;
};
