#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Noise": listed under the "Texture" submenu; one slider sets random noise of 0 to 255.
class CProcessorAddNoise final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorAddNoise(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 0) {}

    UINT GetNameId() const override { return 1663; }
    UINT GetCategoryId() const override { return 1928; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return 0; }
    int GetSliderMax() override { return 255; }
    int GetValueMax() override { return 255; }
};
