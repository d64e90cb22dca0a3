#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Marble": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorMarble final : public CProcessorBase
{
public:
    explicit CProcessorMarble(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2079; }
    UINT GetCategoryId() const override { return 2010; }
};
