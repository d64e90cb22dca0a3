#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Water Ripple": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorWater final : public CProcessorBase
{
public:
    explicit CProcessorWater(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2075; }
    UINT GetCategoryId() const override { return 2010; }
};
