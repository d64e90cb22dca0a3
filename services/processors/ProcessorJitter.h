#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Jitter": listed under the "Texture" submenu; applying it shows its options first.
class CProcessorJitter final : public CProcessorBase
{
public:
    explicit CProcessorJitter(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2020; }
    UINT GetCategoryId() const override { return 1928; }
};
