#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Erode": listed under the "Figure" submenu; applying it shows its options first.
class CProcessorErode final : public CProcessorBase
{
public:
    explicit CProcessorErode(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2012; }
    UINT GetCategoryId() const override { return 1929; }
};
