#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Oil": listed under the "Effects" submenu; applying it shows its options first.
class CProcessorOil final : public CProcessorBase
{
public:
    explicit CProcessorOil(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2081; }
    UINT GetCategoryId() const override { return 2019; }
};
