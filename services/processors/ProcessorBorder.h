#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Border": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorBorder final : public CProcessorBase
{
public:
    explicit CProcessorBorder(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2146; }
    UINT GetCategoryId() const override { return 2010; }
};
