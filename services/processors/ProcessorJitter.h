#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Jitter": listed under the "Texture" submenu; one slider sets each pixel swapped with one up to 1 to 100
// pixels away.
class CProcessorJitter final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorJitter(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 5) {}

    UINT GetNameId() const override { return 2020; }
    UINT GetCategoryId() const override { return 1928; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 1; }
    int GetValueMin() override { return 1; }
    int GetSliderMax() override { return 100; }
    int GetValueMax() override { return 100; }
};
