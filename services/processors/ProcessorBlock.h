#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Mosaic": listed under the "Effects" submenu; applying it shows its options first.
class CProcessorBlock final : public CProcessorBase
{
public:
    explicit CProcessorBlock(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2073; }
    UINT GetCategoryId() const override { return 2019; }
};
