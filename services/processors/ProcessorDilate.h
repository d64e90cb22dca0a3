#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Dilate": listed under the "Figure" submenu; applying it shows its options first.
class CProcessorDilate final : public CProcessorBase
{
public:
    explicit CProcessorDilate(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2014; }
    UINT GetCategoryId() const override { return 1929; }
};
