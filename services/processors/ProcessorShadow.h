#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Shadow": listed under the "Background" submenu; applying it shows its options first.
class CProcessorShadow final : public CProcessorBase
{
public:
    explicit CProcessorShadow(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2068; }
    UINT GetCategoryId() const override { return 2027; }
};
