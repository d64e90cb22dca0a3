#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Median": listed under the "Blur" submenu; one slider sets the median over a window of 1 to 100 pixels.
class CProcessorMedian final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorMedian(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 2) {}

    UINT GetNameId() const override { return 2023; }
    UINT GetCategoryId() const override { return 2022; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 1; }
    int GetValueMin() override { return 1; }
    int GetSliderMax() override { return 100; }
    int GetValueMax() override { return 100; }
};
