#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Add Image": listed under the top level; applying it shows its options first.
class CProcessorAddImage final : public CProcessorBase
{
public:
    explicit CProcessorAddImage(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1681; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 257; }
    int GetCommandStyle() override { return 1; }
    int GetCommandIndex() override { return 1; }
};
