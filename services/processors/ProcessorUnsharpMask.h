#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Unsharp Mask": listed under the "Blur" submenu; applying it shows its options first.
class CProcessorUnsharpMask final : public CProcessorBase
{
public:
    explicit CProcessorUnsharpMask(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2064; }
    UINT GetCategoryId() const override { return 2022; }
};
