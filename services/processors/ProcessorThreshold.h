#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Threshold": listed under the "Figure" submenu; applying it shows its options first.
class CProcessorThreshold final : public CProcessorBase
{
public:
    explicit CProcessorThreshold(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1661; }
    UINT GetCategoryId() const override { return 1929; }
};
