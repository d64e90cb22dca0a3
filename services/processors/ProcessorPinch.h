#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Punch": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorPinch final : public CProcessorBase
{
public:
    explicit CProcessorPinch(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2083; }
    UINT GetCategoryId() const override { return 2010; }
};
