#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Whirl": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorTwirl final : public CProcessorBase
{
public:
    explicit CProcessorTwirl(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2085; }
    UINT GetCategoryId() const override { return 2010; }
};
