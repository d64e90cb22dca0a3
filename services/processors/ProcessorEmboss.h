#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Emboss": listed under the "Effects" submenu; applying it shows its options first.
class CProcessorEmboss final : public CProcessorBase
{
public:
    explicit CProcessorEmboss(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2087; }
    UINT GetCategoryId() const override { return 2019; }
};
