#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Edge": listed under the "Figure" submenu; applying it shows its options first.
class CProcessorEdge final : public CProcessorBase
{
public:
    explicit CProcessorEdge(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1675; }
    UINT GetCategoryId() const override { return 1929; }
};
