#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Contrast": listed under the "Colors" submenu; applying it shows its options first.
class CProcessorAdjustContrast final : public CProcessorBase
{
public:
    explicit CProcessorAdjustContrast(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1651; }
    UINT GetCategoryId() const override { return 2011; }
};
