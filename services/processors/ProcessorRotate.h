#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Rotate": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorRotate final : public CProcessorBase
{
public:
    explicit CProcessorRotate(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1659; }
    UINT GetCategoryId() const override { return 2010; }
};
