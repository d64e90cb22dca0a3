#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Gaussian Blur": listed under the "Blur" submenu; applying it shows its options first.
class CProcessorGaussianBlur final : public CProcessorBase
{
public:
    explicit CProcessorGaussianBlur(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2016; }
    UINT GetCategoryId() const override { return 2022; }
};
