#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/PinchOption.h"

// A configured "Punch": its record, the effect of CProcessorPinch and the
// dialog CDialogPinch.
class CProcessorServicePinch final : public CProcessorServiceOption<CPinchOption>
{
public:
    CProcessorServicePinch(IProcessor* processor, const CPinchOption& option)
        : CProcessorServiceOption<CPinchOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServicePinch() override = default;
};
