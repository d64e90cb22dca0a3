#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Opacity": listed under the "Background" submenu; one slider sets the opacity shifted by -255 to 255.
class CProcessorAlpha final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorAlpha(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 0) {}

    UINT GetNameId() const override { return 1987; }
    UINT GetCategoryId() const override { return 2027; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return -255; }
    int GetValueMin() override { return -255; }
    int GetSliderMax() override { return 255; }
    int GetValueMax() override { return 255; }
};
