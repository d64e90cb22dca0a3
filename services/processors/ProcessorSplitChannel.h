#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Split Channel": listed under the "Colors" submenu; applying it shows its options first.
class CProcessorSplitChannel final : public CProcessorBase
{
public:
    explicit CProcessorSplitChannel(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2031; }
    UINT GetCategoryId() const override { return 2011; }
};
