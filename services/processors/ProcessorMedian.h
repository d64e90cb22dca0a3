#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Median": listed under the "Blur" submenu; applying it shows its options first.
class CProcessorMedian final : public CProcessorBase
{
public:
    explicit CProcessorMedian(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2023; }
    UINT GetCategoryId() const override { return 2022; }
};
