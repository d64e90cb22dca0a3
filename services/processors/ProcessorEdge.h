#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

// "Edge": listed under the "Figure" submenu; one slider sets edges over a window of 2 to 20 pixels.
class CProcessorEdge final : public CProcessorSimpleOptionBase
{
public:
    explicit CProcessorEdge(IProcessorProvider* provider) : CProcessorSimpleOptionBase(provider, 2) {}

    UINT GetNameId() const override { return 1675; }
    UINT GetCategoryId() const override { return 1929; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override;
    int GetSliderMin() override { return 2; }
    int GetValueMin() override { return 2; }
    int GetSliderMax() override { return 20; }
    int GetValueMax() override { return 20; }
};
