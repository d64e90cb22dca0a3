#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Perspective": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorPerspective final : public CProcessorBase
{
public:
    explicit CProcessorPerspective(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2128; }
    UINT GetCategoryId() const override { return 2010; }
};
