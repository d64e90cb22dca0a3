#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Background Strip": listed under the "Background" submenu; applying it shows its options first.
class CProcessorBackgroundStrip final : public CProcessorBase
{
public:
    explicit CProcessorBackgroundStrip(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2066; }
    UINT GetCategoryId() const override { return 2027; }
};
