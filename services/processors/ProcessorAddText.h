#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Add Text": listed under the top level; applying it shows its options first.
class CProcessorAddText final : public CProcessorBase
{
public:
    explicit CProcessorAddText(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1649; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 256; }
    int GetCommandStyle() override { return 1; }
    int GetCommandIndex() override { return 2; }
};
