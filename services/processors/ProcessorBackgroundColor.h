#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// "Background Color": listed under the "Background" submenu; applying it shows its options first.
class CProcessorBackgroundColor final : public CProcessorBase
{
public:
    explicit CProcessorBackgroundColor(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2034; }
    UINT GetCategoryId() const override { return 2027; }
};
