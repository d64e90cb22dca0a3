#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Skew": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorSkew final : public CProcessorBase
{
public:
    explicit CProcessorSkew(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2008; }
    UINT GetCategoryId() const override { return 2010; }
};
