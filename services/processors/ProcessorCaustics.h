#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Caustics": listed under the "Effects" submenu; applying it shows its options first.
class CProcessorCaustics final : public CProcessorBase
{
public:
    explicit CProcessorCaustics(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2091; }
    UINT GetCategoryId() const override { return 2019; }
};
