#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Image Size": listed under the top level; applying it shows its options first.
class CProcessorResize final : public CProcessorBase
{
public:
    explicit CProcessorResize(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1854; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 366; }
    int GetCommandStyle() override { return 2; }
    int GetCommandIndex() override { return 3; }
};
