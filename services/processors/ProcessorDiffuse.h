#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Diffuse": listed under the "Texture" submenu; applying it shows its options first.
class CProcessorDiffuse final : public CProcessorBase
{
public:
    explicit CProcessorDiffuse(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2089; }
    UINT GetCategoryId() const override { return 1928; }
};
