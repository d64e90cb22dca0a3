#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Noise": listed under the "Texture" submenu; applying it shows its options first.
class CProcessorAddNoise final : public CProcessorBase
{
public:
    explicit CProcessorAddNoise(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1663; }
    UINT GetCategoryId() const override { return 1928; }
};
