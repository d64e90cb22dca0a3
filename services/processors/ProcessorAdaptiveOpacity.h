#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Adaptive Opacity": listed under the "Background" submenu; one slider sets opacity by brightness from a
// threshold of 0 to 255.
class CProcessorAdaptiveOpacity final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorAdaptiveOpacity(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 0)
    {}

    UINT GetNameId() const override { return 2025; }
    UINT GetCategoryId() const override { return 2027; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return 0; }
    int GetSliderMax() override { return 255; }
    int GetValueMax() override { return 255; }
};
