#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Mosaic": listed under the "Effects" submenu; one slider sets blocks of 1 to 100 pixels.
class CProcessorBlock final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorBlock(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 10) {}

    UINT GetNameId() const override { return 2073; }
    UINT GetCategoryId() const override { return 2019; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 1; }
    int GetValueMin() override { return 1; }
    int GetSliderMax() override { return 100; }
    int GetValueMax() override { return 100; }
};
