#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Gamma": listed under the "Colors" submenu; applying it shows its options first.
class CProcessorAdjustGamma final : public CProcessorBase
{
public:
    explicit CProcessorAdjustGamma(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1653; }
    UINT GetCategoryId() const override { return 2011; }
};
