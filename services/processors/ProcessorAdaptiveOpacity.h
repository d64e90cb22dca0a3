#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Adaptive Opacity": listed under the "Background" submenu; applying it shows its options first.
class CProcessorAdaptiveOpacity final : public CProcessorBase
{
public:
    explicit CProcessorAdaptiveOpacity(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2025; }
    UINT GetCategoryId() const override { return 2027; }
};
