#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Threshold": listed under the "Figure" submenu; one slider sets black and white split at a level of 0 to
// 255.
class CProcessorThreshold final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorThreshold(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 125) {}

    UINT GetNameId() const override { return 1661; }
    UINT GetCategoryId() const override { return 1929; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return 0; }
    int GetSliderMax() override { return 255; }
    int GetValueMax() override { return 255; }
};
