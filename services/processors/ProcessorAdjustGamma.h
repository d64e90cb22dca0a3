#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Gamma": listed under the "Colors" submenu; one slider sets a gamma of 0.0 to 5.0 held in tenths.
class CProcessorAdjustGamma final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorAdjustGamma(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 10) {}

    UINT GetNameId() const override { return 1653; }
    UINT GetCategoryId() const override { return 2011; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return 0; }
    int GetSliderMax() override { return 50; }
    int GetValueMax() override { return 5; }
    // Tenths: 10 is "1.0".
    CString FormatValue(int value) override;
};
