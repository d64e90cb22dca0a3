#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Opacity": listed under the "Background" submenu; applying it shows its options first.
class CProcessorAlpha final : public CProcessorBase
{
public:
    explicit CProcessorAlpha(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1987; }
    UINT GetCategoryId() const override { return 2027; }
};
