#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Ratio": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorAspectRatio final : public CProcessorBase
{
public:
    explicit CProcessorAspectRatio(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1704; }
    UINT GetCategoryId() const override { return 2010; }
};
