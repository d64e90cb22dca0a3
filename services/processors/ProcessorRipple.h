#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Ripple": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorRipple final : public CProcessorBase
{
public:
    explicit CProcessorRipple(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2077; }
    UINT GetCategoryId() const override { return 2010; }
};
