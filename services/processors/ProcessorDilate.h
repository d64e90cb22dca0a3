#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Dilate": listed under the "Figure" submenu; one slider sets dilation over a window of 1 to 100 pixels.
class CProcessorDilate final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorDilate(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 2) {}

    UINT GetNameId() const override { return 2014; }
    UINT GetCategoryId() const override { return 1929; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 1; }
    int GetValueMin() override { return 1; }
    int GetSliderMax() override { return 100; }
    int GetValueMax() override { return 100; }
};
