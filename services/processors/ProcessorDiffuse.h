#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Diffuse": listed under the "Texture" submenu; one slider sets pixels scattered by up to 1 to 100 pixels.
class CProcessorDiffuse final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorDiffuse(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 20) {}

    UINT GetNameId() const override { return 2089; }
    UINT GetCategoryId() const override { return 1928; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 1; }
    int GetValueMin() override { return 1; }
    int GetSliderMax() override { return 100; }
    int GetValueMax() override { return 100; }
};
