#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Crystallize": listed under the "Effects" submenu; applying it shows its options first.
class CProcessorCrystallize final : public CProcessorBase
{
public:
    explicit CProcessorCrystallize(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2093; }
    UINT GetCategoryId() const override { return 2019; }
};
